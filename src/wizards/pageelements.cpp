/*
 * Builds the text of the IMG, HR and HTML wizards and the value lists their drop-downs offer, and
 * works out the HR wizard's preview drawing. img and hr append their attributes through
 * WizardText::appendAttribute in a fixed order; img puts the selection before its element and hr
 * puts it after. html wraps the selection in a page skeleton whose generator lines come from
 * Product. sizePicked maps a picked size to line thickness and shadow offset for the preview.
 */
#include "wizards/pageelements.h"

#include "platform/product.h"
#include "wizards/urlfields.h"
#include "wizards/wizardtext.h"

#include <array>

using WizardText::appendAttribute;
using WizardText::crlf;

namespace PageElements {
namespace {

// The numbers 0 to last inclusive as text, so last + 1 entries: numbers(10) is "0" to "10".
QStringList numbers(int last)
{
    QStringList out;
    for (int i = 0; i <= last; ++i)
        out << QString::number(i);
    return out;
}

} // namespace

std::optional<QString> img(const ImgFields &f, const QString &saved)
{
    if (f.url.isEmpty())
        return std::nullopt;
    // The selected text stays, and the picture follows it.
    QString out = saved + QStringLiteral("<IMG");
    appendAttribute(out, "ALIGN", f.align);
    appendAttribute(out, "ALT", f.alt);
    appendAttribute(out, "BORDER", f.border);
    appendAttribute(out, "HEIGHT", f.height);
    appendAttribute(out, "WIDTH", f.width);
    appendAttribute(out, "HSPACE", f.hspace);
    appendAttribute(out, "VSPACE", f.vspace);
    appendAttribute(out, "CLASS", f.cssClass);
    appendAttribute(out, "STYLE", f.style);
    if (f.ismap)
        out += QStringLiteral(" ISMAP");
    // A map reference is "#" and a name: an empty text, "#" alone and texts that sort before
    // it (a leading blank, "!" or a quote) are no reference.
    if (QString::compare(f.usemap, u"#", Qt::CaseSensitive) > 0)
        appendAttribute(out, "USEMAP", f.usemap);
    // SRC comes last, after the optional ISMAP and USEMAP.
    appendAttribute(out, "SRC", UrlFields::address(f.scheme, f.url));
    out += u'>';
    return out;
}

QString hr(const HrFields &f, const QString &saved)
{
    QString out = QStringLiteral("<HR");
    appendAttribute(out, "ALIGN", f.align);
    appendAttribute(out, "COLOR", f.color);
    if (f.noshade)
        out += QStringLiteral(" NOSHADE");
    appendAttribute(out, "SIZE", f.size);
    appendAttribute(out, "WIDTH", f.width);
    appendAttribute(out, "CLASS", f.cssClass);
    appendAttribute(out, "STYLE", f.style);
    out += u'>' + saved;
    return out;
}

QString html(const QString &documentType, const QString &title, const QString &saved)
{
    // All three parts are written even when zero, so version 2.1 shows as "2.1.0".
    const QVersionNumber v = Product::version();
    const QString version = QStringLiteral("%1.%2.%3")
                                .arg(v.majorVersion())
                                .arg(v.minorVersion())
                                .arg(v.microVersion());
    // CR LF ends each line except the final "</HTML>"; the saved selection sits between "</HEAD>"
    // and "</HTML>" on lines of its own.
    return documentType + crlf + QStringLiteral("<HTML>") + crlf + QStringLiteral("<HEAD>") + crlf +
           QStringLiteral("   <TITLE>") + title + QStringLiteral("</TITLE>") + crlf +
           QStringLiteral("   <META NAME=\"Generator\" CONTENT=\"") + Product::name() +
           QStringLiteral(" v") + version + QStringLiteral("\">") + crlf +
           QStringLiteral("   <META NAME=\"Generator-WebSite\" CONTENT=\"") +
           Product::webAddress() + QStringLiteral("\">") + crlf + QStringLiteral("</HEAD>") + crlf +
           saved + crlf + QStringLiteral("</HTML>");
}

QStringList documentTypes()
{
    struct Type
    {
        const char *publicId;
        const char *systemPath; ///< on the W3C server; null for the older types
    };
    static constexpr std::array<Type, 10> types{{
        {"-//IETF//DTD HTML 2.0//EN", nullptr},
        {"-//W3C//DTD HTML 3.2//EN", nullptr},
        {"-//W3C//DTD HTML 3.2 Final//EN", nullptr},
        {"-//W3C//DTD HTML 3.2 Draft//EN", nullptr},
        {"-//W3C//DTD HTML 4.0//EN", "/TR/REC-html40/strict.dtd"},
        {"-//W3C//DTD HTML 4.0 Transitional//EN", "/TR/REC-html40/loose.dtd"},
        {"-//W3C//DTD HTML 4.0 Frameset//EN", "/TR/REC-html40/frameset.dtd"},
        {"-//W3C//DTD HTML 4.01//EN", "/TR/html4/strict.dtd"},
        {"-//W3C//DTD HTML 4.01 Transitional//EN", "/TR/html4/loose.dtd"},
        {"-//W3C//DTD HTML 4.01 Frameset//EN", "/TR/html4/frameset.dtd"},
    }};
    QStringList out;
    for (const Type &t : types) {
        QString line =
            QStringLiteral("<!DOCTYPE HTML PUBLIC \"") + QLatin1StringView(t.publicId) + u'"';
        // The 4.0 and 4.01 types add a quoted system identifier made of the W3C server address and
        // their path; the first four stop after the public identifier.
        if (t.systemPath) {
            line += QStringLiteral(" \"http://www.w3.org") + QLatin1StringView(t.systemPath) + u'"';
        }
        // Each line closes with ">"; index 8 is the HTML 4.01 Transitional line that
        // defaultDocumentType picks.
        out << line + u'>';
    }
    return out;
}

QStringList imgAlignments()
{
    return {QString(),
            QStringLiteral("bottom"),
            QStringLiteral("left"),
            QStringLiteral("middle"),
            QStringLiteral("right"),
            QStringLiteral("top")};
}

QStringList imgBorders()
{
    return numbers(10);
}

QStringList hrAlignments()
{
    return {QString(), QStringLiteral("center"), QStringLiteral("left"), QStringLiteral("right")};
}

QStringList hrSizes()
{
    return numbers(15);
}

RuleDrawing sizePicked(RuleDrawing drawing, int index, const QString &text)
{
    // The lower line keeps its place here; only the thickness is reset.
    if (text.isEmpty() || text == u"0") {
        drawing.thickness = 1;
        return drawing;
    }
    // Distance of the lower line below the upper one by size entry: thicker rules get a
    // deeper shadow.
    static constexpr std::array<int, 16> offsets{0,  20, 30, 30, 30, 40, 40, 40,
                                                 50, 50, 50, 60, 60, 60, 70, 70};
    // Text that is not a number, or is negative, gives 0 or less from toInt and is held at 1.
    // Example: index 5 with text "5" gives thickness 5 and line2Y 240 + 40 = 280; an index outside
    // 0 to 15 changes the thickness only.
    drawing.thickness = qMax(1, text.toInt());
    if (index >= 0 && index < int(offsets.size()))
        drawing.line2Y = RuleDrawing::line1Y + offsets[size_t(index)];
    return drawing;
}

} // namespace PageElements
