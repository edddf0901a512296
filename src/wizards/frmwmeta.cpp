/*
 * Builds the META wizard: HTTP-EQUIV and NAME lists, a content line with a list of proposals under
 * it, an add button, and a box that collects META lines. A pick in either list clears the other
 * and asks MetaBuilder for a proposal, which propose() loads into the list and the line. Choosing
 * a list entry copies it into the line. The add button writes MetaBuilder::lines at the box's
 * caret, and apply() writes only when MetaBuilder::placement accepts the box's whole text.
 * ShowMetaWizard builds one dialog on the stack per call.
 */
#include "wizards/frmwmeta.h"

#include "document/richtextbox.h"
#include "platform/dialogs.h"
#include "platform/fieldwidgets.h"
#include "platform/services.h"
#include "wizards/metabuilder.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

frmWmeta::frmWmeta(const QString &settingsPath, QWidget *parent)
    : WizardDialog(QStringLiteral("frmWmeta"), tr(" META"), parent)
    , m_settingsPath(settingsPath)
{
    cboHttp = comboBox("cboHttp", MetaBuilder::httpEquivNames());
    addRow(tr("HTTP Meta data:"), QStringLiteral("HTTP-EQUIV="), cboHttp);
    cboName = comboBox("cboName", MetaBuilder::names());
    addRow(tr("Jméno Meta data:"), QStringLiteral("Name="), cboName);
    cboContent = lineEdit("cboContent");
    addRow(tr("Obsah Meta data:"), QStringLiteral("Content="), cboContent);
    lstContent = new QListWidget(this);
    lstContent->setObjectName(QStringLiteral("lstContent"));
    lstContent->setFixedHeight(90);
    cmdAdd = new QPushButton(tr("&Přidat"), this);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    // Without auto-default, the add button does not become the dialog's default when it has focus,
    // so Enter is not taken by it.
    cmdAdd->setAutoDefault(false);
    rtbMeta = new RichTextBox(this);
    rtbMeta->setObjectName(QStringLiteral("rtbMeta"));
    rtbMeta->setMinimumSize(460, 120);

    QGridLayout *grid = fieldGrid();
    // The list goes in the first free row under the content line, the button in the next row
    // aligned right, and the box in the row after that, spanning both columns.
    const int row = grid->rowCount();
    grid->addWidget(lstContent, row, 1);
    grid->addWidget(cmdAdd, row + 1, 1, Qt::AlignRight);
    grid->addWidget(rtbMeta, row + 2, 0, 1, 2);

    // A pick in one drop-down empties the other; typing does not propose anything.
    FieldWidgets::onPick(cboHttp, this, [this](int index) {
        cboName->setEditText({});
        QString refusal;
        const MetaBuilder::Proposal p =
            MetaBuilder::forHttpEquiv(cboHttp->itemText(index), &refusal);
        propose(p.content, p.entries);
        if (!refusal.isEmpty())
            Services::dialogs().message(this, refusal, Dialogs::Icon::Warning);
    });
    FieldWidgets::onPick(cboName, this, [this](int index) {
        cboHttp->setEditText({});
        const MetaBuilder::Proposal p =
            MetaBuilder::forName(cboName->itemText(index), m_settingsPath);
        propose(p.content, p.entries);
    });
    // Picking an entry in the list replaces the content line's text.
    connect(lstContent, &QListWidget::currentTextChanged, cboContent, &QLineEdit::setText);
    connect(cmdAdd, &QPushButton::clicked, this, [this] {
        const QString text =
            MetaBuilder::lines(cboHttp->currentText(), cboName->currentText(), cboContent->text());
        // An empty result from lines() leaves the box unchanged.
        if (!text.isEmpty())
            rtbMeta->setSelText(text);
    });
}

void frmWmeta::showEvent(QShowEvent *event)
{
    // The box shows its lines in the editor's font.
    if (RichTextBox *doc = editor())
        rtbMeta->setFont(doc->Font());
    WizardDialog::showEvent(event);
}

void frmWmeta::propose(const QString &content, const QStringList &entries)
{
    // Blocking signals stops clear() and addItems() from firing currentTextChanged, which would
    // copy entries into the content line. The line ends up holding the proposed content.
    const QSignalBlocker quiet(lstContent);
    lstContent->clear();
    lstContent->addItems(entries);
    cboContent->setText(content);
}

void frmWmeta::apply(RichTextBox *editor)
{
    // When placement yields nothing, the document is left untouched.
    if (const auto placement = MetaBuilder::placement(rtbMeta->Text()))
        writeAtEndTag(editor, *placement);
}

void ShowMetaWizard(QWidget *parent, RichTextBox *editor, const QString &settingsPath)
{
    // The dialog lives on the stack, so each call starts with new fields and an empty box, and the
    // dialog is destroyed when run returns.
    frmWmeta wizard(settingsPath, parent);
    wizard.run(editor);
}
