/*
 * Builds the anchor wizard's rows on WizardDialog: a URL row with UrlFields::webFtpMailSchemes and
 * a page filter, then name, target, caption and the CSS rows. fields() reads every row into
 * LinkElements::AnchorFields in the structure's order, and apply passes these with the editor's
 * selected text to LinkElements::anchor and hands the result to writeOverSelection.
 */
#include "wizards/frmwa.h"

#include "document/richtextbox.h"
#include "wizards/targetpair.h"
#include "wizards/urlfieldgroup.h"

#include <QLineEdit>

frmWa::frmWa(QWidget *parent) : WizardDialog(QStringLiteral("frmWa"), QStringLiteral(" A"), parent)
{
    url = addUrlRow(
        tr("URL adresa:"), QStringLiteral("Href="),
        {UrlFields::webFtpMailSchemes(), QStringLiteral("A href=url"), UrlFields::Filter::Page});
    txtName = lineEdit("txtName");
    addRow(tr("Kotva:"), QStringLiteral("Name="), txtName);
    target = new TargetPair(this);
    addRow(tr("Cílové okno:"), QStringLiteral("Target="), target);
    txtTitle = lineEdit("txtTitle");
    addRow(tr("Popisek:"), QStringLiteral("Title="), txtTitle);
    std::tie(txtClass, txtStyle) = addCssRows();
}

void frmWa::UrlControlText(const QString &text)
{
    url->UrlControlText(text);
}

LinkElements::AnchorFields frmWa::fields() const
{
    return {url->schemeText(), url->urlText(),   txtName->text(),  target->comboText(),
            target->boxText(), txtTitle->text(), txtClass->text(), txtStyle->text()};
}

void frmWa::apply(RichTextBox *editor)
{
    writeOverSelection(editor, LinkElements::anchor(fields(), editor->SelText()));
}
