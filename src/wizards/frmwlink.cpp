/*
 * Builds the LINK wizard: a URL row with the style sheet filter, plus relation and type lists that
 * start at LinkFields' default values. apply() builds the LINK text from the fields and the
 * selection and hands it to writeAtEndTag instead of writing over the selection.
 */
#include "wizards/frmwlink.h"

#include "document/richtextbox.h"
#include "wizards/urlfieldgroup.h"
#include "wizards/wizardlists.h"

#include <QComboBox>

frmWlink::frmWlink(QWidget *parent)
    : WizardDialog(QStringLiteral("frmWlink"), QStringLiteral(" LINK"), parent)
{
    // A default-constructed record supplies the starting relation and type for the two lists.
    const LinkElements::LinkFields start;
    url = addUrlRow(
        tr("URL adresa:"), QStringLiteral("Href="),
        {UrlFields::webSchemes(), QStringLiteral("LINK href=url"), UrlFields::Filter::StyleSheet});
    cboRel = comboBox("cboRel", LinkElements::relations(), start.rel);
    addRow(tr("Vztah spojení:"), QStringLiteral("Rel="), cboRel);
    cboType = comboBox("cboType", WizardLists::mimeTypes(), start.type);
    addRow(tr("Typ:"), QStringLiteral("Type="), cboType);
}

void frmWlink::UrlControlText(const QString &text)
{
    url->UrlControlText(text);
}

LinkElements::LinkFields frmWlink::fields() const
{
    // The braced values are taken in order: scheme, URL, relation, type.
    return {url->schemeText(), url->urlText(), cboRel->currentText(), cboType->currentText()};
}

void frmWlink::apply(RichTextBox *editor)
{
    writeAtEndTag(editor, LinkElements::link(fields(), editor->SelText()));
}
