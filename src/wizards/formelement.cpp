/*
 * Writes the FORM wizard's element, with its attributes in a fixed order, around the saved
 * selection, and gives the sending methods offered.
 */
#include "wizards/formelement.h"

#include "wizards/urlfields.h"
#include "wizards/wizardtext.h"

using WizardText::appendAttribute;

namespace FormElement {

QString build(const Fields &f, const QString &saved)
{
    QString out = QStringLiteral("<FORM");
    appendAttribute(out, "ACTION", UrlFields::address(f.scheme, f.url));
    appendAttribute(out, "ACCEPT-CHARSET", f.acceptCharset);
    appendAttribute(out, "ENCTYPE", f.encType);
    appendAttribute(out, "METHOD", f.method);
    appendAttribute(out, "NAME", f.name);
    appendAttribute(out, "TARGET", f.comboTarget);
    // Both target fields are passed in turn, comboTarget first; appendAttribute decides for each
    // whether it is written.
    appendAttribute(out, "TARGET", f.boxTarget);
    appendAttribute(out, "CLASS", f.cssClass);
    appendAttribute(out, "STYLE", f.style);
    // The saved text sits between the tags unchanged and with no line breaks, unlike the CR LF
    // pairs the BODY wizard adds.
    out += u'>' + saved + QStringLiteral("</FORM>");
    return out;
}

QStringList methods()
{
    return {QStringLiteral("get"), QStringLiteral("post")};
}

} // namespace FormElement
