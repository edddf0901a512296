/*
 * Builds the HTML text that the A, BASE and LINK wizards write from their field values and the
 * saved selection. Each builder first checks the fields it needs and returns nothing when they are
 * empty. It then appends the attributes in a fixed order through WizardText::appendAttribute, with
 * the HREF value made by UrlFields::address from the scheme and URL. The anchor wraps the
 * selection directly, while BASE and LINK go through inHead, which yields a placement that puts
 * the element in front of the head's end tag.
 */
#include "wizards/linkelements.h"

#include "wizards/urlfields.h"

using WizardText::appendAttribute;
using WizardText::EndTagPlacement;

namespace LinkElements {
namespace {

// The element goes in front of "</HEAD>". Where the document has none there (or the selected
// text holds none), the element follows the selected text, which stays. Where "</HEAD>" is
// found it alone is replaced, so a selection that holds it keeps all of its text once.
EndTagPlacement inHead(const QString &element, const QString &saved)
{
    const QString endTag = QStringLiteral("</HEAD>");
    // The replacement keeps the end tag after the element and a CR LF, so "</HEAD>" starts the
    // next line; the fallback puts the element straight after the selection with no line end.
    return {endTag, element + WizardText::crlf + endTag, saved + element};
}

} // namespace

std::optional<QString> anchor(const AnchorFields &f, const QString &saved)
{
    if (f.url.isEmpty() && f.name.isEmpty())
        return std::nullopt;
    QString out = QStringLiteral("<A");
    appendAttribute(out, "HREF", UrlFields::address(f.scheme, f.url));
    appendAttribute(out, "NAME", f.name);
    appendAttribute(out, "CLASS", f.cssClass);
    appendAttribute(out, "STYLE", f.style);
    appendAttribute(out, "TARGET", f.comboTarget);
    appendAttribute(out, "TARGET", f.boxTarget);
    appendAttribute(out, "TITLE", f.title);
    out += u'>' + saved + QStringLiteral("</A>");
    return out;
}

std::optional<EndTagPlacement> base(const BaseFields &f, const QString &saved)
{
    if (f.url.isEmpty() && f.comboTarget.isEmpty() && f.boxTarget.isEmpty())
        return std::nullopt;
    QString element = QStringLiteral("   <BASE");
    appendAttribute(element, "HREF", UrlFields::address(f.scheme, f.url));
    appendAttribute(element, "TARGET", f.comboTarget);
    appendAttribute(element, "TARGET", f.boxTarget);
    element += u'>';
    return inHead(element, saved);
}

std::optional<EndTagPlacement> link(const LinkFields &f, const QString &saved)
{
    if (f.url.isEmpty())
        return std::nullopt;
    QString element = QStringLiteral("   <LINK");
    appendAttribute(element, "HREF", UrlFields::address(f.scheme, f.url));
    appendAttribute(element, "REL", f.rel);
    appendAttribute(element, "TYPE", f.type);
    element += u'>';
    return inHead(element, saved);
}

// Index 0 is the empty entry, for a LINK without REL; the other 16 follow in the order the wizard
// lists them.
QStringList relations()
{
    return {QString(),
            QStringLiteral("alternate"),
            QStringLiteral("appendix"),
            QStringLiteral("bookmark"),
            QStringLiteral("chapter"),
            QStringLiteral("contents"),
            QStringLiteral("copyright"),
            QStringLiteral("glossary"),
            QStringLiteral("help"),
            QStringLiteral("index"),
            QStringLiteral("next"),
            QStringLiteral("prev"),
            QStringLiteral("previous"),
            QStringLiteral("start"),
            QStringLiteral("section"),
            QStringLiteral("stylesheet"),
            QStringLiteral("subsection")};
}

} // namespace LinkElements
