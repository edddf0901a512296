/*
 * Builds the page skeleton wizard with a document type list and a title field. apply() passes the
 * chosen type, the title and the editor's selection to PageElements::html and writes the result
 * over the selection.
 */
#include "wizards/frmwhtml.h"

#include "document/richtextbox.h"
#include "wizards/pageelements.h"

#include <QComboBox>
#include <QLineEdit>

frmWhtml::frmWhtml(QWidget *parent)
    : WizardDialog(QStringLiteral("frmWhtml"), QStringLiteral(" HTML"), parent)
{
    cboType = new QComboBox(this);
    cboType->setObjectName(QStringLiteral("cboType"));
    cboType->addItems(PageElements::documentTypes());
    // The list starts at PageElements::defaultDocumentType, which is an index into
    // documentTypes().
    cboType->setCurrentIndex(PageElements::defaultDocumentType);
    addRow(tr("Dokumentový typ:"), QStringLiteral("<!DOCTYPE>"), cboType);
    txtTitle = lineEdit("txtTitle");
    addRow(tr("Titulek:"), QStringLiteral("<TITLE>"), txtTitle);
}

void frmWhtml::apply(RichTextBox *editor)
{
    writeOverSelection(
        editor, PageElements::html(cboType->currentText(), txtTitle->text(), editor->SelText()));
}
