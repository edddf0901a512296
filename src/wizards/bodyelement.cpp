/*
 * Builds the BODY wizard's text: a start tag with its attributes in a fixed order, then three
 * strings the caller chooses among by whether "</HTML>" is found.
 */
#include "wizards/bodyelement.h"

#include "wizards/urlfields.h"

using WizardText::appendAttribute;
using WizardText::crlf;

namespace BodyElement {

WizardText::EndTagPlacement build(const Fields &f, const QString &saved)
{
    QString start = QStringLiteral("<BODY");
    appendAttribute(start, "BACKGROUND", UrlFields::address(f.scheme, f.url));
    appendAttribute(start, "BGCOLOR", f.bgcolor);
    appendAttribute(start, "ALINK", f.alink);
    appendAttribute(start, "LINK", f.link);
    appendAttribute(start, "VLINK", f.vlink);
    appendAttribute(start, "TEXT", f.text);
    appendAttribute(start, "CLASS", f.cssClass);
    appendAttribute(start, "STYLE", f.style);
    start += u'>' + crlf;
    const QString end = crlf + QStringLiteral("</BODY>");
    const QString endTag = QStringLiteral("</HTML>");
    // With no attributes, the second string is "<BODY>" CR LF CR LF "</BODY></HTML>", which puts
    // the end tag back after the element.
    return {endTag, start + end + endTag, start + saved + end};
}

} // namespace BodyElement
