/*
 * Sets up the FORM wizard as labelled rows, each paired with its attribute name such as Method= or
 * Target=. fields() reads every row back into one FormElement::Fields, and apply() writes the
 * markup that FormElement::build makes from those fields over the editor's selection.
 */
#include "wizards/frmwforms.h"

#include "document/richtextbox.h"
#include "wizards/targetpair.h"
#include "wizards/urlfieldgroup.h"
#include "wizards/wizardlists.h"

#include <QComboBox>
#include <QLineEdit>

frmWforms::frmWforms(QWidget *parent)
    : WizardDialog(QStringLiteral("frmWforms"), QStringLiteral(" FORM"), parent)
{
    // A default-constructed Fields supplies the starting choice of each combo box, so the dialog
    // opens on the same values that FormElement::Fields starts with.
    const FormElement::Fields start;
    url = addUrlRow(tr("URL adresa k aplikaci:"), QStringLiteral("Action="),
                    {UrlFields::webFtpMailSchemes(), QStringLiteral("FORM action=url"),
                     UrlFields::Filter::Page});
    cboMethods = comboBox("cboMethods", FormElement::methods(), start.method);
    addRow(tr("Metoda odeslání:"), QStringLiteral("Method="), cboMethods);
    cboType = comboBox("cboType", WizardLists::mimeTypes(), start.encType);
    addRow(tr("Typ odeslaných dat:"), QStringLiteral("Enctype="), cboType);
    txtName = lineEdit("txtName");
    addRow(tr("Jméno:"), QStringLiteral("Name="), txtName);
    target = new TargetPair(this);
    addRow(tr("Cílové okno:"), QStringLiteral("Target="), target);
    // The empty first entry lets the user leave Accept-Charset blank.
    cboAccept = comboBox("cboAccept", QStringList{QString()} + WizardLists::charsets(),
                         start.acceptCharset);
    addRow(tr("Povolené kódování:"), QStringLiteral("Accept-Charset="), cboAccept);
    std::tie(txtClass, txtStyle) = addCssRows();
}

void frmWforms::UrlControlText(const QString &text)
{
    url->UrlControlText(text);
}

// Fields are read as they currently stand. The scheme and address are kept apart, and the target
// is kept as both its combo text and its box text.
FormElement::Fields frmWforms::fields() const
{
    FormElement::Fields f;
    f.scheme = url->schemeText();
    f.url = url->urlText();
    f.acceptCharset = cboAccept->currentText();
    f.encType = cboType->currentText();
    f.method = cboMethods->currentText();
    f.name = txtName->text();
    f.comboTarget = target->comboText();
    f.boxTarget = target->boxText();
    f.cssClass = txtClass->text();
    f.style = txtStyle->text();
    return f;
}

void frmWforms::apply(RichTextBox *editor)
{
    // Calls SelText on editor, so editor must not be null here. The selected text goes to build,
    // and the result replaces the selection.
    writeOverSelection(editor, FormElement::build(fields(), editor->SelText()));
}
