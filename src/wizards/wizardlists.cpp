/*
 * Holds the fixed choice lists that the wizards' drop-downs offer, each written as a table of
 * UTF-16 literals. Every call converts its table into a new QStringList, so nothing is cached and
 * a caller may change its copy freely. Entries keep the spelling, case, spacing and order written
 * here, because the drop-downs show them exactly as they stand.
 */
#include "wizards/wizardlists.h"

namespace WizardLists {
namespace {

// Converts each literal with QString::fromUtf16, which reads up to its terminating zero, and
// appends it in table order. An empty literal becomes an empty entry in the same position.
QStringList fromTable(std::initializer_list<const char16_t *> table)
{
    QStringList out;
    // The table's size is known in advance, so the list is reserved once and never regrows while
    // filling. The size_t count is cast to Qt's qsizetype.
    out.reserve(qsizetype(table.size()));
    for (const char16_t *entry : table)
        out << QString::fromUtf16(entry);
    return out;
}

} // namespace

QStringList targets()
{
    // Five entries, with the empty one first. For example, "_self" sits at index 3.
    return fromTable({u"", u"_blank", u"_parent", u"_self", u"_top"});
}

QStringList mimeTypes()
{
    // Entries are grouped by top-level type in the order application, audio, image, text, video.
    // Within a group they stay in the written order, which is not alphabetical: "audio/x-wav"
    // comes before "audio/x-mp3". Mixed case such as "application/Index" and "video/MP4V-ES" is
    // kept as written.
    return fromTable({
        u"",
        u"application/activemessage",
        u"application/applefile",
        u"application/atomicmail",
        u"application/batch-smtp",
        u"application/beep+xml",
        u"application/cals-1840",
        u"application/cybercash",
        u"application/dca-rft",
        u"application/dvcs",
        u"application/eshop",
        u"application/http",
        u"application/hyperstudio",
        u"application/Index",
        u"application/Index.cmd",
        u"application/Index.response",
        u"application/Index.obj",
        u"application/Index.vnd",
        u"application/mac-binhex40",
        u"application/macwriteii",
        u"application/mathematica",
        u"application/msword",
        u"application/news-message-id",
        u"application/news-transmission",
        u"application/oda",
        u"application/pdf",
        u"application/postscript",
        u"application/remote-printing",
        u"application/rtf",
        u"application/sgml",
        u"application/sgml-open-catalog",
        u"application/vnd.audiograph",
        u"application/vnd.cybank",
        u"application/vnd.eudora.data",
        u"application/vnd.httphone",
        u"application/vnd.mozilla.xul+xml",
        u"application/vnd.ms-excel",
        u"application/vnd.ms-lrm",
        u"application/vnd.ms-powerpoint",
        u"application/vnd.ms-project",
        u"application/vnd.ms-tnef",
        u"application/vnd.ms-works",
        u"application/vnd.musician",
        u"application/vnd.palm",
        u"application/vnd.seemail",
        u"application/vnd.svd",
        u"application/vnd.visio",
        u"application/vnd.wap.sic",
        u"application/vnd.wap.slc",
        u"application/vnd.wap.wbxml",
        u"application/vnd.wap.wmlc",
        u"application/vnd.wap.wmlscriptc",
        u"application/vnd.webturbo",
        u"application/vnd.xara",
        u"application/wordperfect5.1",
        u"application/x-netcdf",
        u"application/x-textinfo",
        u"application/x-troff",
        u"application/x-troff-man",
        u"application/x-troff-me",
        u"application/x-troff-ms",
        u"application/x-wais-source",
        u"application/xml",
        u"application/xml-dtd",
        u"application/xml-external-parsed-entity",
        u"application/zip",
        u"audio/basic",
        u"audio/mpeg ",
        u"audio/telephone-event",
        u"audio/tone",
        u"audio/vnd.qcelp",
        u"audio/vnd.vmx.cvsd",
        u"audio/x-aiff",
        u"audio/x-wav",
        u"audio/x-mp3",
        u"audio/x-mid",
        u"image/cgm",
        u"image/gif",
        u"image/ief",
        u"image/jpeg",
        u"image/png",
        u"image/tiff",
        u"image/vnd.dwg",
        u"image/vnd.dxf",
        u"image/vnd.fpx",
        u"image/vnd.mix",
        u"image/vnd.svf",
        u"image/vnd.wap.wbmp",
        u"image/x-cmu-raster",
        u"image/x-portable-anymap",
        u"image/x-portable-bitmap",
        u"image/x-portable-graymap",
        u"image/x-portable-pixmap",
        u"image/x-rgb",
        u"image/x-xbitmap",
        u"image/x-xpixmap",
        u"image/x-xwindowdump",
        u"text/calendar",
        u"text/css",
        u"text/ecmascript",
        u"text/enriched",
        u"text/html",
        u"text/jscript",
        u"text/javascript",
        u"text/plain",
        u"text/prs.lines.tag",
        u"text/rfc822-headers",
        u"text/richtext",
        u"text/rtf",
        u"text/sgml",
        u"text/tab-separated-values",
        u"text/vbs",
        u"text/vbscript",
        u"text/vnd.abc",
        u"text/vnd.curl",
        u"text/vnd.DMClientScript",
        u"text/vnd.ms -mediapackage",
        u"text/vnd.wap.si",
        u"text/vnd.wap.sl",
        u"text/vnd.wap.wml",
        u"text/vnd.wap.wmlscript",
        u"text/x-setext",
        u"text/xml",
        u"text/xml-external-parsed-entity",
        u"video/quicktime",
        u"video/MP4V-ES",
        u"video/mpeg",
        u"video/pointer",
        u"video/vnd.mpegurl",
        u"video/x-msvideo",
        u"video/x-sgi-movie",
    });
}

QStringList charsets()
{
    // Unlike targets and mimeTypes, this table has no empty entry, so a caller that wants a blank
    // first choice must add one itself. Names mix lower and upper case, such as "utf-8" and
    // "SHIFT_JIS", and are kept as written.
    return fromTable({u"iso-2022-jp",  u"iso-2022-kr",  u"iso-8859-1",   u"iso-8859-2",
                      u"iso-8859-3",   u"iso-8859-4",   u"iso-8859-5",   u"iso-8859-6",
                      u"iso-8859-7",   u"iso-8859-8",   u"iso-8859-9",   u"windows-1250",
                      u"windows-1251", u"windows-1252", u"windows-1253", u"windows-1254",
                      u"windows-1255", u"windows-1256", u"windows-1257", u"EUC-JP",
                      u"SHIFT_JIS",    u"Unicode",      u"utf-8",        u"utf-16"});
}

} // namespace WizardLists
