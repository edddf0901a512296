#include "wizards/frmwtable.h"

#include "document/richtextbox.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "wizards/wizardform.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace WizardForm;

namespace {

const QStringList kCellAligns = {"", "center", "char", "justify", "left", "right"};
const QStringList kCellValigns = {"", "baseline", "bottom", "middle", "top"};

// A tab whose rows fill two columns, left first.
class TwoColumns
{
public:
    TwoColumns(QWidget *tab, int rowsLeft) : m_rowsLeft(rowsLeft)
    {
        auto *layout = new QHBoxLayout(tab);
        layout->addLayout(m_left, 1);
        layout->addSpacing(12);
        layout->addLayout(m_right, 1);
    }
    void add(QLabel *label, QWidget *field) { next()->addRow(label, field); }
    void add(QLabel *label, QLayout *fields) { next()->addRow(label, fields); }

private:
    QFormLayout *next() { return m_added++ < m_rowsLeft ? m_left : m_right; }
    QFormLayout *m_left = new QFormLayout;
    QFormLayout *m_right = new QFormLayout;
    int m_rowsLeft;
    int m_added = 0;
};

QToolButton *toggle(QWidget *parent, const char *name, const QString &text,
                    const QString &toolTip)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1StringView(name));
    b->setText(text);
    b->setToolTip(toolTip);
    b->setCheckable(true);
    b->setMinimumWidth(40);
    return b;
}

} // namespace

frmWtable::frmWtable(QWidget *parent, RichTextBox *editor)
    : QDialog(parent, WizardForm::windowFlags(false)), m_editor(editor)
{
    setObjectName(QStringLiteral("frmWtable"));
    setWindowTitle(tr(" TABLE"));
    setModal(true);

    tabTable = new QTabWidget(this);
    tabTable->setObjectName(QStringLiteral("tabTable"));
    tabTable->addTab(tableTab(), tr("Tabulka"));
    tabTable->addTab(cellTab(), tr("Buňka"));
    tabTable->addTab(rowTab(), tr("Řádek"));

    rtbCell = new RichTextBox(this);
    rtbCell->setObjectName(QStringLiteral("rtbCell"));
    rtbCell->setFixedHeight(rtbCell->fontMetrics().height() + 12);
    cmdFile = button(this, "cmdFile", QStringLiteral("..."));
    rtbTable = new RichTextBox(this);
    rtbTable->setObjectName(QStringLiteral("rtbTable"));
    rtbTable->setMinimumHeight(140);
    if (editor)
        rtbTable->setFont(editor->Font());

    chkTr = toggle(this, "chkTr", QStringLiteral("TR"), QStringLiteral("<TR>"));
    chkTd = toggle(this, "chkTd", QStringLiteral("TD"), QStringLiteral("<TD>"));
    chkTh = toggle(this, "chkTh", QStringLiteral("TH"), {});
    lblCells = new QLabel(QStringLiteral("0"), this);
    lblCells->setObjectName(QStringLiteral("lblCells"));
    lblTotalCells = new QLabel(QStringLiteral("0"), this);
    lblTotalCells->setObjectName(QStringLiteral("lblTotalCells"));

    cmdApply = button(this, "cmdApply", tr("&Použit"));
    cmdApply->setDefault(true);
    cmdCancel = button(this, "cmdCancel", tr("&Zrušit"));

    auto *cellLine = new QHBoxLayout;
    cellLine->addWidget(label(this, tr("Obsah buňky:")));
    cellLine->addWidget(rtbCell, 1);
    cellLine->addWidget(cmdFile);
    auto *toggles = new QVBoxLayout;
    for (QToolButton *b : {chkTr, chkTd, chkTh})
        toggles->addWidget(b);
    toggles->addStretch();
    auto *counters = new QFormLayout;
    counters->addRow(label(this, tr("Buňka:")), lblCells);
    counters->addRow(label(this, tr("Celkem buněk:")), lblTotalCells);
    toggles->addLayout(counters);
    auto *work = new QHBoxLayout;
    work->addWidget(rtbTable, 1);
    work->addLayout(toggles);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdApply);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabTable);
    layout->addLayout(cellLine);
    layout->addLayout(work, 1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(560);

    chkTd->setEnabled(false);
    chkTh->setEnabled(false);

    connect(chkTr, &QToolButton::clicked, this,
            [this] { writeToWorkArea(m_builder.toggleRow(rowFields())); });
    connect(chkTd, &QToolButton::clicked, this,
            [this] { toggleCell(TableBuilder::Cell::Data); });
    connect(chkTh, &QToolButton::clicked, this,
            [this] { toggleCell(TableBuilder::Cell::Header); });
    connect(cmdFile, &QPushButton::clicked, this, &frmWtable::loadCellFile);
    connect(cmdApply, &QPushButton::clicked, this, &frmWtable::apply);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { QDialog::reject(); });
}

QWidget *frmWtable::tableTab()
{
    auto *tab = new QWidget;
    TwoColumns rows(tab, 7);
    txtCaption = lineEdit(tab, "txtCaption");
    rows.add(label(tab, tr("Nadpis tabulky:"), QStringLiteral("<CAPTION>")), txtCaption);
    cboCalign = comboBox(tab, "cboCalign", {"", "bottom", "left", "right", "top"});
    rows.add(label(tab, tr("Zarovnání nadpisu:"), QStringLiteral("Align=")), cboCalign);
    cboAlign = comboBox(tab, "cboAlign", {"", "center", "left", "right"});
    rows.add(label(tab, tr("Zarovnání tabulky:"), QStringLiteral("Align=")), cboAlign);
    QStringList borders;
    for (int i = 0; i <= 10; ++i)
        borders << QString::number(i);
    cboBorder = comboBox(tab, "cboBorder", borders);
    rows.add(label(tab, tr("Ohraničení:"), QStringLiteral("Border=")), cboBorder);
    txtHeight = lineEdit(tab, "txtHeight");
    rows.add(label(tab, tr("Výška:"), QStringLiteral("Height=")), txtHeight);
    txtWidth = lineEdit(tab, "txtWidth");
    rows.add(label(tab, tr("Šířka:"), QStringLiteral("Width=")), txtWidth);
    txtCellPadding = lineEdit(tab, "txtCellPadding");
    rows.add(label(tab, tr("Odsazení v buňkách:"), QStringLiteral("CellPadding=")),
             txtCellPadding);
    txtCellSpacing = lineEdit(tab, "txtCellSpacing");
    rows.add(label(tab, tr("Odsazení mezi buňkami:"), QStringLiteral("CellSpacing=")),
             txtCellSpacing);
    cboFrame = comboBox(tab, "cboFrame",
                        {"", "above", "below", "border", "box", "hsides", "lhs", "rhs", "void",
                         "vsides"});
    rows.add(label(tab, tr("Viditelnost ramečku:"), QStringLiteral("Frame=")), cboFrame);
    cboRules = comboBox(tab, "cboRules", {"", "all", "cols", "groups", "none", "rows"});
    rows.add(label(tab, tr("Pravidla pro ramečky:"), QStringLiteral("Rules=")), cboRules);
    txtClass = lineEdit(tab, "txtClass");
    rows.add(label(tab, tr("Třída CSS:"), QStringLiteral("Class=")), txtClass);
    txtStyle = lineEdit(tab, "txtStyle");
    rows.add(label(tab, tr("Styl CSS:"), QStringLiteral("Style=")), txtStyle);
    txtBgcolor = lineEdit(tab, "txtBgcolor");
    cmdBgColor = colorButton(this, "cmdBgColor", txtBgcolor);
    rows.add(label(tab, tr("Barva pozadí:"), QStringLiteral("BgColor=")),
             row({txtBgcolor, cmdBgColor}));
    return tab;
}

QWidget *frmWtable::cellTab()
{
    auto *tab = new QWidget;
    TwoColumns rows(tab, 6);
    cboTdAlign = comboBox(tab, "cboTdAlign", kCellAligns);
    rows.add(label(tab, tr("Zarovnání horizontálně:"), QStringLiteral("Align=")), cboTdAlign);
    cboTdValign = comboBox(tab, "cboTdValign", kCellValigns);
    rows.add(label(tab, tr("Zarovnání vertikálně:"), QStringLiteral("Valign=")), cboTdValign);
    txtChar = lineEdit(tab, "txtChar");
    rows.add(label(tab, tr("Zarovnávací znak:"), QStringLiteral("Char=")), txtChar);
    txtCharoff = lineEdit(tab, "txtCharoff");
    rows.add(label(tab, tr("Offset zarovnáva. znaku:"), QStringLiteral("Charoff=")),
             txtCharoff);
    txtColspan = lineEdit(tab, "txtColspan");
    rows.add(label(tab, tr("Spojit buňky v sloupcích:"), QStringLiteral("Colspan=")),
             txtColspan);
    txtRowspan = lineEdit(tab, "txtRowspan");
    rows.add(label(tab, tr("Spojit buňky v řádcích:"), QStringLiteral("Rowspan=")), txtRowspan);
    txtTdHeight = lineEdit(tab, "txtTdHeight");
    rows.add(label(tab, tr("Výška:"), QStringLiteral("Height=")), txtTdHeight);
    txtTdWidth = lineEdit(tab, "txtTdWidth");
    rows.add(label(tab, tr("Šířka:"), QStringLiteral("Width=")), txtTdWidth);
    txtTdClass = lineEdit(tab, "txtTdClass");
    rows.add(label(tab, tr("Třída CSS:"), QStringLiteral("Class=")), txtTdClass);
    txtTdStyle = lineEdit(tab, "txtTdStyle");
    rows.add(label(tab, tr("Styl CSS:"), QStringLiteral("Style=")), txtTdStyle);
    txtTdBgcolor = lineEdit(tab, "txtTdBgcolor");
    cmdTdBgcolor = colorButton(this, "cmdTdBgcolor", txtTdBgcolor);
    rows.add(label(tab, tr("Barva pozadí:"), QStringLiteral("Bgcolor=")),
             row({txtTdBgcolor, cmdTdBgcolor}));
    return tab;
}

QWidget *frmWtable::rowTab()
{
    auto *tab = new QWidget;
    TwoColumns rows(tab, 3);
    cboTrAlign = comboBox(tab, "cboTrAlign", kCellAligns);
    rows.add(label(tab, tr("Zarovnání horizontálně:"), QStringLiteral("Align=")), cboTrAlign);
    cboTrValign = comboBox(tab, "cboTrValign", kCellValigns);
    rows.add(label(tab, tr("Zarovnání vertikálně:"), QStringLiteral("Valign=")), cboTrValign);
    txtTrClass = lineEdit(tab, "txtTrClass");
    rows.add(label(tab, tr("Třída CSS:"), QStringLiteral("Class=")), txtTrClass);
    txtTrStyle = lineEdit(tab, "txtTrStyle");
    rows.add(label(tab, tr("Styl CSS:"), QStringLiteral("Style=")), txtTrStyle);
    txtTrBgcolor = lineEdit(tab, "txtTrBgcolor");
    cmdTrBgcolor = colorButton(this, "cmdTrBgcolor", txtTrBgcolor);
    rows.add(label(tab, tr("Barva pozadí:"), QStringLiteral("Bgcolor=")),
             row({txtTrBgcolor, cmdTrBgcolor}));
    return tab;
}

TableFields frmWtable::tableFields() const
{
    return {txtCaption->text(),     cboCalign->currentText(), cboAlign->currentText(),
            cboBorder->currentText(), txtHeight->text(),      txtWidth->text(),
            txtCellPadding->text(), txtCellSpacing->text(),   cboFrame->currentText(),
            cboRules->currentText(), txtBgcolor->text(),      txtClass->text(),
            txtStyle->text()};
}

TableRowFields frmWtable::rowFields() const
{
    return {cboTrAlign->currentText(), cboTrValign->currentText(), txtTrClass->text(),
            txtTrStyle->text(), txtTrBgcolor->text()};
}

TableCellFields frmWtable::cellFields() const
{
    return {cboTdAlign->currentText(), cboTdValign->currentText(), txtChar->text(),
            txtCharoff->text(),        txtColspan->text(),         txtRowspan->text(),
            txtTdHeight->text(),       txtTdWidth->text(),         txtTdClass->text(),
            txtTdStyle->text(),        txtTdBgcolor->text()};
}

void frmWtable::toggleCell(TableBuilder::Cell cell)
{
    const bool closing = m_builder.cellOpen(cell);
    writeToWorkArea(m_builder.toggleCell(cell, cellFields(), rtbCell->Text()));
    if (closing)
        rtbCell->setText({});
}

void frmWtable::writeToWorkArea(const QString &text)
{
    rtbTable->setSelText(text);
    rtbTable->SetFocus();
    chkTr->setChecked(m_builder.rowOpen());
    chkTd->setChecked(m_builder.cellOpen(TableBuilder::Cell::Data));
    chkTh->setChecked(m_builder.cellOpen(TableBuilder::Cell::Header));
    chkTd->setEnabled(m_builder.cellsEnabled());
    chkTh->setEnabled(m_builder.cellsEnabled());
    lblCells->setText(QString::number(m_builder.cells()));
    lblTotalCells->setText(QString::number(m_builder.totalCells()));
}

void frmWtable::loadCellFile()
{
    FileDialogRequest request;
    request.filters = {
        QStringLiteral("HTML Soubory (*.dhtml *.htm *.html *.shtml)"),
        QStringLiteral("Script Soubor (*.asp *.cgi *.js *.pl *.vb)"),
        QStringLiteral("PHP Soubor (*.php *.php3 *.phtml)"),
        QStringLiteral("VB Script2 (*.vbs)"),
        QStringLiteral("VRML Soubor (*.wrl)"),
        QStringLiteral("XHTML Soubor (*.xhtml)"),
        QStringLiteral("XML Soubor (*.xml)"),
        QStringLiteral("Rich Text Format (*.rtf)"),
        QStringLiteral("Textový Soubor (*.txt)"),
        tr("Všechny soubory (*)"),
    };
    const std::optional<FileDialogResult> chosen = Services::dialogs().openFile(this, request);
    if (!chosen || chosen->path.isEmpty())
        return;
    QString error;
    if (!rtbCell->LoadFile(chosen->path, &error))
        Services::dialogs().message(this, error);
}

void frmWtable::apply()
{
    if (RichTextBox *doc = m_editor) {
        const QString selected = doc->SelText();
        // One assignment, so that the whole table is one edit and one undo step.
        doc->setSelText(TableBuilder::table(tableFields(), rtbTable->Text(), selected));
        doc->SetFocus();
    }
    accept();
}

void frmWtable::reject()
{
    apply();
}

void ShowTableWizard(QWidget *parent, RichTextBox *editor)
{
    frmWtable dialog(parent, editor);
    dialog.exec();
}
