/*
 * Holds the code assistants' word lists for HTML 4 markup as static tables: the attributes each
 * tag may take, and the values each attribute key may take. Marks such as "@mime" stand in a row
 * for a fixed run of MIME types, charsets, language codes, link types, common attributes or font
 * families, and append() expands them. Each table is hashed by name once, on first use.
 * FillAttributeList and FillValueList copy one row into an AssistList with its runs expanded. One
 * attribute such as "type=" takes different values and help on different tags, so valueKey and the
 * two help-section functions pick a numbered key or section from small rule tables, falling back
 * to the entry's own text.
 */
#include "authoring/htmlvocabulary.h"

#include <QFontDatabase>
#include <QHash>

namespace {

// Marks in the tables below that stand for a fixed run of entries.
const QString kCommonRun = QStringLiteral("@common");
// append() compares each mark whole against table entries; no attribute or value in the tables
// begins with '@', so a mark never meets a real entry.
const QString kMimeRun = QStringLiteral("@mime");
const QString kCharsetRun = QStringLiteral("@charset");
const QString kLanguageRun = QStringLiteral("@lang");
const QString kLinkTypeRun = QStringLiteral("@linktype");
const QString kFontRun = QStringLiteral("@fonts");

// One line of a table: every name in `names` maps to the same `entries`, which may mix plain
// entries with run marks.
struct Row
{
    QStringList names; // the tags or value keys sharing this list
    // In attribute rows an entry ending in '=' takes a value and a bare one such as "disabled"
    // stands alone; the !DOCTYPE row lists version texts instead. In value rows each entry is a
    // value as written.
    QStringList entries;
};

// The attributes of each tag, keyed by upper-case tag name. The first row gives its 27 tags only
// the six common attributes through kCommonRun.
const QList<Row> &attributeRows()
{
    // Built on the first call and kept for the program's life.
    static const QList<Row> rows{
        {{"ABBR",  "ACRONYM", "ADDRESS", "B",      "BDO", "BIG",      "CITE", "CODE", "DD",
          "DFN",   "DT",      "EM",      "I",      "KBD", "NOFRAMES", "Q",    "S",    "SAMP",
          "SMALL", "SPAN",    "STRIKE",  "STRONG", "SUB", "SUP",      "TT",   "U",    "VAR"},
         {kCommonRun}},
        {{"!DOCTYPE"},
         {"3.2//EN", "3.2 FINAL//EN", "3.2 DRAFT//EN", "4.01//EN", "4.01 TRANSITIONAL//EN",
          "4.01 FRAMESET//EN"}},
        {{"A"},
         {"class=", "dir=", "href=", "hreflang=", "charset=", "id=", "lang=", "name=", "rel=",
          "rev=", "style=", "tabindex=", "target=", "title=", "type="}},
        {{"APPLET"},
         {"align=", "alt=", "archive=", "class=", "code=", "codebase=", "height=", "hspace=", "id=",
          "lang=", "name=", "object=", "style=", "title=", "vspace=", "width="}},
        {{"AREA"},
         {"accesskey=", "alt=", "class=", "coords=", "dir=", "href=", "id=", "lang=", "name=",
          "nohref", "shape=", "style=", "tabindex=", "target=", "title="}},
        {{"BASE"}, {"href=", "id=", "target="}},
        {{"BLOCKQUOTE"}, {"cite=", "class=", "dir=", "id=", "lang=", "style=", "title="}},
        {{"BODY"},
         {"alink=", "background=", "bgcolor=", "class=", "dir=", "id=", "lang=", "link=", "style=",
          "text=", "title=", "vlink="}},
        {{"BR"}, {"class=", "clear=", "id=", "style=", "title="}},
        {{"BUTTON"},
         {"accesskey=", "class=", "dir=", "disabled",
          "id=", "lang=", "name=", "style=", "tabindex=", "title=", "type=", "value="}},
        {{"CAPTION"}, {"align=", "class=", "dir=", "id=", "lang=", "style=", "title=", "valign="}},
        {{"COL", "COLGROUP"},
         {"align=", "char=", "charoff=", "class=", "dir=", "id=", "lang=", "span=", "style=",
          "title=", "valign=", "width="}},
        {{"DEL", "INS"},
         {"cite=", "class=", "datetime=", "dir=", "id=", "lang=", "style=", "title="}},
        {{"DIV", "H", "P"}, {"align=", "class=", "dir=", "id=", "lang=", "style=", "title="}},
        {{"DL"}, {"class=", "compact", "dir=", "id=", "lang=", "style=", "title="}},
        {{"FIELDSET", "LEGEND"},
         {"accesskey=", "align=", "class=", "dir=", "id=", "lang=", "style=", "title="}},
        {{"FONT"},
         {"class=", "color=", "dir=", "face=", "id=", "lang=", "size=", "style=", "title="}},
        {{"FORM"},
         {"accept-charset=", "action=", "class=", "dir=", "enctype=", "id=", "lang=", "method=",
          "name=", "style=", "target=", "title="}},
        {{"FRAME"},
         {"class=", "frameborder=", "id=", "lang=", "longdesc=", "marginheight=", "marginwidth=",
          "name=", "scrolling=", "src=", "style=", "title="}},
        {{"FRAMESET"}, {"class=", "cols=", "id=", "lang=", "rows=", "style=", "title="}},
        {{"HEAD"}, {"dir=", "lang=", "profile="}},
        {{"HR"},
         {"align=", "class=", "dir=", "id=", "lang=", "noshade",
          "size=", "style=", "title=", "width="}},
        {{"HTML"}, {"dir=", "lang=", "version="}},
        {{"IFRAME"},
         {"align=", "class=", "frameborder=", "height=", "id=", "longdesc=", "marginheight=",
          "marginwidth=", "name=", "scrolling=", "src=", "style=", "title=", "width="}},
        {{"IMG"},
         {"align=", "alt=", "border=", "class=", "dir=", "height=", "hspace=", "id=", "ismap",
          "lang=", "longdesc=", "name=", "src=", "style=", "title=", "usemap=", "vspace=",
          "width="}},
        {{"INPUT"},
         {"accept=", "accesskey=", "align=",    "alt=",   "class=",     "dir=",    "disabled",
          "checked", "id=",        "ismap",     "lang=",  "maxlength=", "name=",   "size=",
          "src=",    "style=",     "tabindex=", "title=", "type=",      "usemap=", "value="}},
        {{"LABEL"}, {"accesskey=", "class=", "dir=", "for=", "id=", "lang=", "style=", "title="}},
        {{"LI"}, {"class=", "dir=", "id=", "lang=", "style=", "title=", "type=", "value="}},
        {{"LINK"},
         {"class=", "dir=", "href=", "hreflang=", "charset=", "id=", "lang=", "media=", "rel=",
          "rev=", "style=", "target=", "title=", "type="}},
        {{"MAP"}, {"class=", "dir=", "id=", "lang=", "name=", "style=", "title="}},
        {{"META"}, {"content=", "dir=", "http-equiv=", "lang=", "name=", "scheme="}},
        {{"OBJECT"}, {"align=",    "archive=", "border=", "class=",   "classid=", "codebase=",
                      "codetype=", "data=",    "declare", "dir=",     "height=",  "hspace=",
                      "id=",       "lang=",    "name=",   "standby=", "style=",   "tabindex=",
                      "title=",    "type=",    "usemap=", "vspace=",  "width="}},
        {{"OL"},
         {"class=", "compact", "dir=", "id=", "lang=", "start=", "style=", "title=", "type="}},
        {{"OPTGROUP"},
         {"class=", "dir=", "disabled", "id=", "label=", "lang=", "style=", "title="}},
        {{"OPTION"},
         {"class=", "dir=", "disabled", "id=", "label=", "lang=", "selected",
          "style=", "title=", "value="}},
        {{"PARAM"}, {"id=", "name=", "type=", "value=", "valuetype="}},
        {{"PRE"}, {"class=", "dir=", "id=", "lang=", "style=", "title=", "width="}},
        {{"SCRIPT"}, {"defer", "charset=", "language=", "src=", "type="}},
        {{"SELECT"},
         {"class=", "dir=", "disabled", "id=", "lang=", "multiple",
          "name=", "size=", "style=", "tabindex=", "title="}},
        {{"STYLE"}, {"dir=", "lang=", "media=", "type="}},
        {{"TABLE"},
         {"align=", "bgcolor=", "border=", "cellpadding=", "cellspacing=", "class=", "dir=",
          "frame=", "id=", "lang=", "rules=", "style=", "summary=", "title=", "width="}},
        {{"TBODY", "TFOOT", "THEAD"},
         {"align=", "class=", "dir=", "char=", "charoff=", "id=", "lang=", "style=", "title=",
          "valign="}},
        {{"TD", "TH"},
         {"abbr=",    "align=",  "axis=",  "bgcolor=", "class=",  "colspan=", "dir=",
          "headers=", "height=", "char=",  "charoff=", "id=",     "lang=",    "nowrap",
          "rowspan=", "scope=",  "style=", "title=",   "valign=", "width="}},
        {{"TEXTAREA"},
         {"accesskey=", "class=", "cols=", "dir=", "disabled", "id=", "lang=", "name=", "readonly",
          "rows=", "style=", "tabindex=", "title="}},
        {{"TITLE"}, {"dir=", "lang="}},
        {{"TR"},
         {"align=", "bgcolor=", "class=", "dir=", "char=", "charoff=", "id=", "lang=", "style=",
          "title=", "valign="}},
        {{"UL"}, {"class=", "compact", "dir=", "id=", "lang=", "style=", "title=", "type="}},
    };
    return rows;
}

// The values of each attribute key. A key is an attribute entry as written, such as "align=", or a
// numbered key such as "type=1" to "type=5" or "name=2" that valueKey picks for a tag whose
// attribute takes values of its own.
const QList<Row> &valueRows()
{
    // Several rows hold only a run mark. "face=" lists whatever the FontSource passed to
    // FillValueList gives, and nothing when none is passed.
    static const QList<Row> rows{
        {{"accept="}, {kMimeRun}},
        {{"accept-charset="}, {kCharsetRun}},
        {{"align="}, {"bottom", "center", "left", "middle", "right", "top"}},
        {{"clear="}, {"all", "left", "none"}},
        {{"dir="}, {"ltr", "rtl"}},
        {{"enctype="}, {kMimeRun}},
        {{"face="}, {kFontRun}},
        {{"frame="}, {"above", "below", "border", "box", "hsides", "lhs", "rhs", "void", "vsides"}},
        {{"frameborder="}, {"0", "1"}},
        {{"hreflang="}, {kLanguageRun}},
        {{"http-equiv="}, {"Content-Language", "Content-Type", "Expires", "Refresh", "Reply-To"}},
        {{"charset="}, {kCharsetRun}},
        {{"lang="}, {kLanguageRun}},
        {{"language="}, {"ecmascript", "javascript", "jscript", "php", "vbscript"}},
        {{"media="},
         {"all", "aural", "braille", "handheld", "print", "projection", "screen", "tv", "tty"}},
        {{"method="}, {"get", "post"}},
        {{"name=2"},
         {"author", "copyright", "date", "DC.identifier", "description", "generator", "keywords"}},
        {{"rel=", "rev="}, {kLinkTypeRun}},
        {{"rules="}, {"all", "cols", "groups", "none", "rows"}},
        {{"scope="}, {"col", "colgroup", "row", "rowgroup"}},
        {{"scrolling="}, {"auto", "no", "yes"}},
        {{"shape="}, {"circle", "poly", "rect"}},
        {{"target="}, {"_blank", "_parent", "_self", "_top"}},
        {{"type="}, {kMimeRun}},
        {{"type=1"}, {"button", "reset", "submit"}},
        {{"type=2"}, {"1", "a", "A", "i", "I"}},
        {{"type=3"}, {"circle", "disc", "square"}},
        {{"type=4"},
         {"button", "checkbox", "file", "hidden", "image", "password", "radio", "reset", "submit",
          "text"}},
        {{"type=5"}, {"1", "a", "A", "i", "I", "circle", "disc", "square"}},
        {{"valign="}, {"bottom", "middle", "top"}},
        {{"valuetype="}, {"data", "object", "ref"}},
    };
    return rows;
}

// Each tag or value key of a table with its list; a name shared by a row gets the row's list.
QHash<QString, QStringList> byName(const QList<Row> &rows)
{
    // QHash::insert replaces an earlier value, so a name given in two rows would keep the later
    // row's list.
    QHash<QString, QStringList> lists;
    for (const Row &row : rows) {
        for (const QString &name : row.names)
            lists.insert(name, row.entries);
    }
    return lists;
}

// The attribute row of a tag, or nullptr when there is none. The lookup is exact, so "a" finds
// nothing while "A" finds its row.
const QStringList *attributeList(QStringView tag)
{
    // Built on the first call and never changed afterwards, so the returned pointer into it stays
    // valid.
    static const QHash<QString, QStringList> lists = byName(attributeRows());
    const auto it = lists.constFind(tag.toString());
    return it == lists.cend() ? nullptr : &*it;
}

// The same lookup for value keys: "rel=" and "rev=" both find the link-type row.
const QStringList *valueList(QStringView key)
{
    static const QHash<QString, QStringList> lists = byName(valueRows());
    const auto it = lists.constFind(key.toString());
    return it == lists.cend() ? nullptr : &*it;
}

// Appends a table list to `list`, expanding each run mark where it stands. For example the "@mime"
// entry of "accept=" becomes the 32 MIME types of AddMimeTypes; any other entry is appended as
// written.
void append(QStringList &list, const QStringList &entries, HtmlVocabulary::FontSource fonts)
{
    for (const QString &e : entries) {
        // The font run asks `fonts` at each expansion; with a null FontSource it adds nothing.
        if (e == kCommonRun)
            HtmlVocabulary::AddCommonAttributes(list);
        else if (e == kMimeRun)
            HtmlVocabulary::AddMimeTypes(list);
        else if (e == kCharsetRun)
            HtmlVocabulary::AddCharsets(list);
        else if (e == kLanguageRun)
            HtmlVocabulary::AddLanguageCodes(list);
        else if (e == kLinkTypeRun)
            HtmlVocabulary::AddLinkTypes(list);
        else if (e == kFontRun)
            list += fonts ? fonts() : QStringList();
        else
            list.append(e);
    }
}

// One attribute or value text that means different things in different places, and the
// section its help is filed under there.
struct SectionRule
{
    // The attribute or value text as it appears in a list, compared exactly.
    const char *entry;
    const char *where; // blank-separated tags or value keys; empty: everywhere
    // The key or section returned when both entry and place match.
    const char *section;
};

// Help sections of attributes whose meaning depends on the tag: "size=" on FONT is filed under
// "size=1" and on SELECT under "size=2". On any other tag it stays "size=", because
// attributeHelpSection falls back to the entry.
constexpr SectionRule kAttributeSections[]{
    {"cols=", "TEXTAREA", "cols=1"}, {"name=", "A", "name=1"},
    {"name=", "META", "name=2"},     {"rows=", "TEXTAREA", "rows=1"},
    {"size=", "FONT", "size=1"},     {"size=", "SELECT", "size=2"},
    {"type=", "BUTTON", "type=1"},   {"type=", "LI OL UL", "type=2"},
    {"type=", "INPUT", "type=3"},    {"usemap=", "OBJECT", "usemap=1"},
    {"value=", "LI", "value=1"},     {"value=", "INPUT", "value=2"},
    {"value=", "PARAM", "value=3"},
};

// Maps an attribute on a tag to the value key whose row holds the values it takes there: "type="
// on OL gives "type=2" (1, a, A, i, I) and on INPUT "type=4". A tag without a rule, such as LINK,
// keeps "type=", whose row is the MIME run.
constexpr SectionRule kValueKeys[]{
    {"name=", "META", "name=2"}, {"type=", "BUTTON", "type=1"}, {"type=", "OL", "type=2"},
    {"type=", "UL", "type=3"},   {"type=", "INPUT", "type=4"},  {"type=", "LI", "type=5"},
};

// Value rules name either the value key (ending in "=" or a digit) or the tag.
constexpr SectionRule kValueSectionsByKey[]{
    {"A", "", "A1"},
    {"I", "", "I1"},
    {"all", "media=", "all1"},
    {"all", "rules=", "all2"},
    {"copyright", "rel= rev=", "copyright1"},
    {"left", "clear=", "left1"},
    {"none", "rules=", "none1"},
};
constexpr SectionRule kValueSectionsByTag[]{
    {"circle", "UL", "circle1"},
    {"1", "OL", "1a"},
};

// Whether `name` is one of the blank-separated names in `where`; an empty `where` matches every
// name.
bool listed(const char *where, QStringView name)
{
    if (!*where)
        return true;
    const QStringList names = QString::fromLatin1(where).split(u' ');
    // The comparison is exact, so "li" does not match "LI".
    return names.contains(name);
}

// The section of the first rule whose entry equals `entry` and whose places include `where`, or
// nullptr. With kAttributeSections, entry "type=" and where "UL" match the "LI OL UL" rule and
// give "type=2".
template<typename Rules>
const char *ruleSection(const Rules &rules, QStringView entry, QStringView where)
{
    for (const SectionRule &r : rules) {
        if (entry == QLatin1StringView(r.entry) && listed(r.where, where))
            return r.section;
    }
    return nullptr;
}

} // namespace

namespace HtmlVocabulary {

// The font families Qt reports for this system; QFontDatabase needs a QGuiApplication to exist for
// this.
QStringList screenFontFamilies()
{
    return QFontDatabase::families();
}

// Every tag the assistant offers, in alphabetical order and upper case, as the tables key them.
// Not all have an attribute row: "NOSCRIPT" has none.
const QStringList &tags()
{
    static const QStringList list{
        "!DOCTYPE", "A",        "ABBR",   "ACRONYM",    "ADDRESS",  "APPLET", "AREA",   "B",
        "BASE",     "BDO",      "BIG",    "BLOCKQUOTE", "BODY",     "BR",     "BUTTON", "CAPTION",
        "CITE",     "CODE",     "COL",    "COLGROUP",   "DD",       "DEL",    "DFN",    "DIV",
        "DL",       "DT",       "EM",     "FIELDSET",   "FONT",     "FORM",   "FRAME",  "FRAMESET",
        "H",        "HEAD",     "HR",     "HTML",       "I",        "IFRAME", "IMG",    "INPUT",
        "INS",      "KBD",      "LABEL",  "LEGEND",     "LI",       "LINK",   "MAP",    "META",
        "NOFRAMES", "NOSCRIPT", "OBJECT", "OL",         "OPTGROUP", "OPTION", "P",      "PARAM",
        "PRE",      "Q",        "S",      "SAMP",       "SCRIPT",   "SELECT", "SMALL",  "SPAN",
        "STRIKE",   "STRONG",   "STYLE",  "SUB",        "SUP",      "TABLE",  "TBODY",  "TD",
        "TEXTAREA", "TFOOT",    "TH",     "THEAD",      "TITLE",    "TR",     "TT",     "U",
        "UL",       "VAR",
    };
    return list;
}

// Whether a tag has no end tag; the check is case-sensitive, so only upper-case names match.
bool isEmptyElement(QStringView tag)
{
    static const QStringList empty{"!DOCTYPE", "AREA", "BASE",  "BR",   "COL",  "FRAME",
                                   "HR",       "IMG",  "INPUT", "LINK", "META", "PARAM"};
    return empty.contains(tag);
}

// Copies the tag's row with its runs expanded and marks the result ready. For a tag without a row,
// such as "NOSCRIPT", the result is returned as constructed, not ready. No FontSource is passed
// because no attribute row holds the font mark.
AssistList FillAttributeList(QStringView tag)
{
    AssistList result;
    if (const QStringList *entries = attributeList(tag)) {
        append(result.entries, *entries, nullptr);
        result.ready = true;
    }
    return result;
}

// Fills the value list of a key as valueKey returns it, so "type=4" yields the input types while a
// bare "type=" yields MIME types.
AssistList FillValueList(QStringView key, FontSource fonts)
{
    AssistList result;
    if (const QStringList *entries = valueList(key)) {
        append(result.entries, *entries, fonts);
        // For "enctype=" the list is the whole MIME run, in which "text/plain" is the 24th entry,
        // so highlighted becomes 23.
        result.ready = true;
        // Of the run only text/plain is a form encoding that browsers send; start there.
        if (key == u"enctype=")
            result.highlighted = result.entries.indexOf(QStringLiteral("text/plain"));
    }
    return result;
}

// The six attributes kCommonRun stands for, appended in this order.
void AddCommonAttributes(QStringList &list)
{
    list += {"class=", "dir=", "id=", "lang=", "style=", "title="};
}

// The run behind "@mime", used by "accept=", "enctype=" and a bare "type=".
void AddMimeTypes(QStringList &list)
{
    list += {"application/msword",
             "application/pdf",
             "application/postscript",
             "application/sgml",
             "application/vnd.ms-excel",
             "application/vnd.ms-works",
             "application/xml",
             "application/zip",
             "audio/basic",
             "audio/mpeg",
             "audio/vnd.qcelp",
             "audio/x-aiff",
             "audio/x-wav",
             "audio/x-mp3",
             "image/gif",
             "image/jpeg",
             "image/png",
             "image/tiff",
             "text/css",
             "text/ecmascript",
             "text/html",
             "text/jscript",
             "text/javascript",
             "text/plain",
             "text/rtf",
             "text/sgml",
             "text/vbscript",
             "text/xml",
             "video/quicktime",
             "video/mpeg",
             "video/x-msvideo",
             "video/x-sgi-movie"};
}

// The run behind "@charset", used by "accept-charset=" and "charset=".
void AddCharsets(QStringList &list)
{
    list +=
        {"iso-8859-1",   "macintosh",     "windows-1252", "iso-8859-2",        "x-mac-ce",
         "windows-1250", "iso-8859-4",    "windows-1257", "iso-8859-5",        "x-mac-cyrillic",
         "windows-1251", "iso-8859-6",    "x-mac-arabic", "windows-1256",      "iso-8859-7",
         "x-mac-greek",  "windows-1253",  "iso-8859-8",   "x-mac-hebrew",      "windows-1255",
         "iso-8859-9",   "x-mac-turkish", "windows-1254", "iso-2022-jp",       "x-mac-japanese",
         "shift-jis",    "iso-2022-kr",   "x-mac-korean", "x-mac-chinesetrad", "x-mac-chinesesimp"};
}

// The run behind "@lang", used by "lang=" and "hreflang=".
void AddLanguageCodes(QStringList &list)
{
    list += {"af", "ar", "bg", "be", "cs", "da", "de", "el", "en", "es", "et", "fa", "fi",
             "fr", "in", "is", "it", "ja", "ko", "lt", "mk", "ms", "nl", "no", "pl", "pt",
             "ro", "ru", "sb", "sq", "sk", "sl", "sr", "sv", "th", "tr", "uk", "vi", "zh"};
}

// The run behind "@linktype", used by "rel=" and "rev=".
void AddLinkTypes(QStringList &list)
{
    list += {"alternate", "appendix", "bookmark", "chapter",    "contents",  "copyright",
             "glossary",  "help",     "index",    "next",       "offline",   "prev",
             "previous",  "section",  "start",    "stylesheet", "subsection"};
}

// The value key for an attribute entry on a tag: the numbered key from kValueKeys when a rule
// matches, else the entry itself.
QString valueKey(QStringView entry, QStringView tag)
{
    if (const char *key = ruleSection(kValueKeys, entry, tag))
        return QString::fromLatin1(key);
    return entry.toString();
}

// The help section for an attribute entry on a tag: "name=" on META gives "name=2", on A "name=1",
// and on FORM "name=" itself.
QString attributeHelpSection(QStringView entry, QStringView tag)
{
    if (const char *section = ruleSection(kAttributeSections, entry, tag))
        return QString::fromLatin1(section);
    return entry.toString();
}

// Key rules are tried before tag rules, so a value both could match takes the key's section. "all"
// under "rules=" gives "all2" and under "media=" "all1"; a value no rule matches keeps its own
// text.
QString valueHelpSection(QStringView entry, QStringView key, QStringView tag)
{
    if (const char *section = ruleSection(kValueSectionsByKey, entry, key))
        return QString::fromLatin1(section);
    if (const char *section = ruleSection(kValueSectionsByTag, entry, tag))
        return QString::fromLatin1(section);
    return entry.toString();
}

} // namespace HtmlVocabulary
