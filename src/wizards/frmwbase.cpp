/*
 * Sets up a URL row with UrlFields::webFtpSchemes and a target row. fields() packs scheme, address
 * and the target's combo and box texts into LinkElements::BaseFields, and apply hands them with
 * the selected text to LinkElements::base and writes the result through writeAtEndTag rather than
 * over the selection.
 */
#include "wizards/frmwbase.h"

#include "document/richtextbox.h"
#include "wizards/targetpair.h"
#include "wizards/urlfieldgroup.h"

frmWbase::frmWbase(QWidget *parent)
    : WizardDialog(QStringLiteral("frmWbase"), QStringLiteral(" BASE"), parent)
{
    url = addUrlRow(
        tr("URL adresa:"), QStringLiteral("Href="),
        {UrlFields::webFtpSchemes(), QStringLiteral("BASE href=url"), UrlFields::Filter::Page});
    target = new TargetPair(this);
    addRow(tr("Cílové okno:"), QStringLiteral("Target="), target);
}

void frmWbase::UrlControlText(const QString &text)
{
    url->UrlControlText(text);
}

LinkElements::BaseFields frmWbase::fields() const
{
    return {url->schemeText(), url->urlText(), target->comboText(), target->boxText()};
}

void frmWbase::apply(RichTextBox *editor)
{
    writeAtEndTag(editor, LinkElements::base(fields(), editor->SelText()));
}
