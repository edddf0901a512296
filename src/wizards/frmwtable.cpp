/*
 * Builds the table wizard: three tabs of table, cell and row attributes, a cell content line that
 * can load a file, a work area, and TR, TD and TH toggles with two counters. Each toggle click
 * asks the TableBuilder member for the next piece of text. writeToWorkArea puts that text at the
 * work area's caret, then sets every toggle and counter from the builder, so the widgets always
 * follow its state. apply() has TableBuilder::table combine the table attributes, the work area's
 * text and the editor's selection, and writes the result as one edit. ShowTableWizard opens the
 * dialog through WizardDialog::openFresh.
 */
#include "wizards/frmwtable.h"

#include "document/richtextbox.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "wizards/colorfield.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The empty first entry lets a field stay blank. The cell and row tabs share both lists.
const QStringList kCellAligns = {"", "center", "char", "justify", "left", "right"};
const QStringList kCellValigns = {"", "baseline", "bottom", "middle", "top"};

// A tab whose labelled rows fill two columns, left first; each label carries its attribute as
// tool tip.
class TwoColumns
{
public:
    // Rows fill the left column until rowsLeft of them have been added; the rest go right. The
    // table tab's 13 rows split 7 and 6, the cell tab's 11 split 6 and 5, and the row tab's 5
    // split 3 and 2.
    TwoColumns(QWidget *tab, int rowsLeft) : m_tab(tab), m_rowsLeft(rowsLeft)
    {
        // The member initializers have already created both form layouts. They belong to the tab
        // once they are added here, so they outlive this helper, which lives only on the stack
        // inside each tab builder.
        auto *layout = new QHBoxLayout(tab);
        layout->addLayout(m_left, 1);
        layout->addSpacing(12);
        layout->addLayout(m_right, 1);
    }
    void add(const QString &label, const QString &toolTip, QWidget *field)
    {
        // The label belongs to the tab and shows the attribute as its tool tip. The test in the
        // next line compares before incrementing, so with rowsLeft 7 the calls counted 0 to 6 go
        // left.
        auto *l = new QLabel(label, m_tab);
        l->setToolTip(toolTip);
        (m_added++ < m_rowsLeft ? m_left : m_right)->addRow(l, field);
    }
    /// A colour field with its button.
    void addColor(const QString &label, const QString &toolTip, QLineEdit *field,
                  QPushButton *button)
    {
        // A zero-margin container keeps the field and its button aligned with single-widget rows,
        // and the field takes the spare width.
        auto *pair = new QWidget(m_tab);
        auto *layout = new QHBoxLayout(pair);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(field, 1);
        layout->addWidget(button);
        add(label, toolTip, pair);
    }

private:
    QWidget *m_tab;
    QFormLayout *m_left = new QFormLayout;
    QFormLayout *m_right = new QFormLayout;
    int m_rowsLeft;
    int m_added = 0;
};

// Makes a checkable tool button at least 40 pixels wide. Its checked state is set afterwards by
// writeToWorkArea, not by the user alone.
QToolButton *toggle(QWidget *parent, const char *name, const QString &text, const QString &toolTip)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setToolTip(toolTip);
    b->setCheckable(true);
    b->setMinimumWidth(40);
    return b;
}

} // namespace

frmWtable::frmWtable(QWidget *parent)
    : WizardDialog(QStringLiteral("frmWtable"), tr(" TABLE"), parent)
{
    tabTable = new QTabWidget(this);
    tabTable->setObjectName(QStringLiteral("tabTable"));
    // Each tab builder also creates that tab's field widgets, so all three must run before any
    // fields() method is called.
    tabTable->addTab(tableTab(), tr("Tabulka"));
    tabTable->addTab(cellTab(), tr("Buňka"));
    tabTable->addTab(rowTab(), tr("Řádek"));

    rtbCell = new RichTextBox(this);
    rtbCell->setObjectName(QStringLiteral("rtbCell"));
    // The cell line is one text line tall, plus 12 pixels.
    rtbCell->setFixedHeight(rtbCell->fontMetrics().height() + 12);
    cmdFile = ellipsisButton("cmdFile");
    rtbTable = new RichTextBox(this);
    rtbTable->setObjectName(QStringLiteral("rtbTable"));
    rtbTable->setMinimumHeight(140);

    chkTr = toggle(this, "chkTr", QStringLiteral("TR"), QStringLiteral("<TR>"));
    chkTd = toggle(this, "chkTd", QStringLiteral("TD"), QStringLiteral("<TD>"));
    chkTh = toggle(this, "chkTh", QStringLiteral("TH"), {});
    // TD and TH start disabled. From the first write on, writeToWorkArea enables them whenever the
    // builder's cellsEnabled() allows.
    chkTd->setEnabled(false);
    chkTh->setEnabled(false);
    // The counters show "0" until the first write to the work area updates them.
    lblCells = new QLabel(QStringLiteral("0"), this);
    lblCells->setObjectName(QStringLiteral("lblCells"));
    lblTotalCells = new QLabel(QStringLiteral("0"), this);
    lblTotalCells->setObjectName(QStringLiteral("lblTotalCells"));

    auto *cellLine = new QHBoxLayout;
    cellLine->addWidget(rtbCell, 1);
    cellLine->addWidget(cmdFile);
    auto *toggles = new QVBoxLayout;
    for (QToolButton *b : {chkTr, chkTd, chkTh})
        toggles->addWidget(b);
    toggles->addStretch();
    auto *counters = new QFormLayout;
    counters->addRow(new QLabel(tr("Buňka:"), this), lblCells);
    counters->addRow(new QLabel(tr("Celkem buněk:"), this), lblTotalCells);
    toggles->addLayout(counters);
    auto *work = new QHBoxLayout;
    work->addWidget(rtbTable, 1);
    work->addLayout(toggles);

    QGridLayout *grid = fieldGrid();
    // The tabs span row 0, the cell content line is row 1, and the work area with its toggles
    // spans row 2.
    grid->addWidget(tabTable, 0, 0, 1, 2);
    grid->addWidget(new QLabel(tr("Obsah buňky:"), this), 1, 0);
    grid->addLayout(cellLine, 1, 1);
    grid->addLayout(work, 2, 0, 1, 2);
    setMinimumWidth(560);

    // By the time clicked fires, the button has already flipped its own check. writeToWorkArea
    // then resets the check from the builder, so the builder's state decides what the button
    // shows.
    connect(chkTr, &QToolButton::clicked, this,
            [this] { writeToWorkArea(m_builder.toggleRow(rowFields())); });
    connect(chkTd, &QToolButton::clicked, this, [this] { toggleCell(TableBuilder::Cell::Data); });
    connect(chkTh, &QToolButton::clicked, this, [this] { toggleCell(TableBuilder::Cell::Header); });
    // The file button only fills the cell content line; nothing reaches the work area until a cell
    // is toggled.
    connect(cmdFile, &QPushButton::clicked, this, &frmWtable::loadCellFile);
}

QWidget *frmWtable::tableTab()
{
    auto *tab = new QWidget;
    // Seven rows go in the left column: caption through cell padding.
    TwoColumns rows(tab, 7);
    txtCaption = lineEdit("txtCaption");
    rows.add(tr("Nadpis tabulky:"), QStringLiteral("<CAPTION>"), txtCaption);
    cboCalign = comboBox("cboCalign", {"", "bottom", "left", "right", "top"});
    rows.add(tr("Zarovnání nadpisu:"), QStringLiteral("Align="), cboCalign);
    cboAlign = comboBox("cboAlign", {"", "center", "left", "right"});
    rows.add(tr("Zarovnání tabulky:"), QStringLiteral("Align="), cboAlign);
    QStringList borders;
    // The border list offers 0 to 10.
    for (int i = 0; i <= 10; ++i)
        borders << QString::number(i);
    cboBorder = comboBox("cboBorder", borders);
    rows.add(tr("Ohraničení:"), QStringLiteral("Border="), cboBorder);
    txtHeight = lineEdit("txtHeight");
    rows.add(tr("Výška:"), QStringLiteral("Height="), txtHeight);
    txtWidth = lineEdit("txtWidth");
    rows.add(tr("Šířka:"), QStringLiteral("Width="), txtWidth);
    txtCellPadding = lineEdit("txtCellPadding");
    rows.add(tr("Odsazení v buňkách:"), QStringLiteral("CellPadding="), txtCellPadding);
    txtCellSpacing = lineEdit("txtCellSpacing");
    rows.add(tr("Odsazení mezi buňkami:"), QStringLiteral("CellSpacing="), txtCellSpacing);
    cboFrame = comboBox("cboFrame", {"", "above", "below", "border", "box", "hsides", "lhs", "rhs",
                                     "void", "vsides"});
    rows.add(tr("Viditelnost ramečku:"), QStringLiteral("Frame="), cboFrame);
    cboRules = comboBox("cboRules", {"", "all", "cols", "groups", "none", "rows"});
    rows.add(tr("Pravidla pro ramečky:"), QStringLiteral("Rules="), cboRules);
    txtClass = lineEdit("txtClass");
    rows.add(tr("Třída CSS:"), QStringLiteral("Class="), txtClass);
    txtStyle = lineEdit("txtStyle");
    rows.add(tr("Styl CSS:"), QStringLiteral("Style="), txtStyle);
    txtBgcolor = lineEdit("txtBgcolor");
    // ColorField::button makes the button that serves txtBgcolor. The cell and row tabs pair their
    // own colour fields the same way.
    cmdBgColor = ColorField::button(this, "cmdBgColor", txtBgcolor);
    rows.addColor(tr("Barva pozadí:"), QStringLiteral("BgColor="), txtBgcolor, cmdBgColor);
    return tab;
}

QWidget *frmWtable::cellTab()
{
    auto *tab = new QWidget;
    // Six rows go in the left column: alignment through row span.
    TwoColumns rows(tab, 6);
    cboTdAlign = comboBox("cboTdAlign", kCellAligns);
    rows.add(tr("Zarovnání horizontálně:"), QStringLiteral("Align="), cboTdAlign);
    cboTdValign = comboBox("cboTdValign", kCellValigns);
    rows.add(tr("Zarovnání vertikálně:"), QStringLiteral("Valign="), cboTdValign);
    txtChar = lineEdit("txtChar");
    rows.add(tr("Zarovnávací znak:"), QStringLiteral("Char="), txtChar);
    txtCharoff = lineEdit("txtCharoff");
    rows.add(tr("Offset zarovnáva. znaku:"), QStringLiteral("Charoff="), txtCharoff);
    txtColspan = lineEdit("txtColspan");
    rows.add(tr("Spojit buňky v sloupcích:"), QStringLiteral("Colspan="), txtColspan);
    txtRowspan = lineEdit("txtRowspan");
    rows.add(tr("Spojit buňky v řádcích:"), QStringLiteral("Rowspan="), txtRowspan);
    txtTdHeight = lineEdit("txtTdHeight");
    rows.add(tr("Výška:"), QStringLiteral("Height="), txtTdHeight);
    txtTdWidth = lineEdit("txtTdWidth");
    rows.add(tr("Šířka:"), QStringLiteral("Width="), txtTdWidth);
    txtTdClass = lineEdit("txtTdClass");
    rows.add(tr("Třída CSS:"), QStringLiteral("Class="), txtTdClass);
    txtTdStyle = lineEdit("txtTdStyle");
    rows.add(tr("Styl CSS:"), QStringLiteral("Style="), txtTdStyle);
    txtTdBgcolor = lineEdit("txtTdBgcolor");
    cmdTdBgcolor = ColorField::button(this, "cmdTdBgcolor", txtTdBgcolor);
    rows.addColor(tr("Barva pozadí:"), QStringLiteral("Bgcolor="), txtTdBgcolor, cmdTdBgcolor);
    return tab;
}

QWidget *frmWtable::rowTab()
{
    auto *tab = new QWidget;
    // Three rows go in the left column: both alignments and the class.
    TwoColumns rows(tab, 3);
    cboTrAlign = comboBox("cboTrAlign", kCellAligns);
    rows.add(tr("Zarovnání horizontálně:"), QStringLiteral("Align="), cboTrAlign);
    cboTrValign = comboBox("cboTrValign", kCellValigns);
    rows.add(tr("Zarovnání vertikálně:"), QStringLiteral("Valign="), cboTrValign);
    txtTrClass = lineEdit("txtTrClass");
    rows.add(tr("Třída CSS:"), QStringLiteral("Class="), txtTrClass);
    txtTrStyle = lineEdit("txtTrStyle");
    rows.add(tr("Styl CSS:"), QStringLiteral("Style="), txtTrStyle);
    txtTrBgcolor = lineEdit("txtTrBgcolor");
    cmdTrBgcolor = ColorField::button(this, "cmdTrBgcolor", txtTrBgcolor);
    rows.addColor(tr("Barva pozadí:"), QStringLiteral("Bgcolor="), txtTrBgcolor, cmdTrBgcolor);
    return tab;
}

TableFields frmWtable::tableFields() const
{
    // The braced values are taken in order, so this sequence must match the order TableFields
    // expects. The same holds for the row and cell records below.
    return {txtCaption->text(),       cboCalign->currentText(), cboAlign->currentText(),
            cboBorder->currentText(), txtHeight->text(),        txtWidth->text(),
            txtCellPadding->text(),   txtCellSpacing->text(),   cboFrame->currentText(),
            cboRules->currentText(),  txtBgcolor->text(),       txtClass->text(),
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
    // This is read before toggling: if the cell is open now, this click closes it. The content
    // line then goes into the closing text and is cleared afterwards, so the next cell starts
    // empty. When the click opens a cell, the line is left as it is.
    const bool closing = m_builder.cellOpen(cell);
    writeToWorkArea(m_builder.toggleCell(cell, cellFields(), rtbCell->Text()));
    if (closing)
        rtbCell->setText({});
}

void frmWtable::writeToWorkArea(const QString &text)
{
    // The text replaces the work area's selection, or goes in at its caret, and focus returns
    // there so typing continues in place.
    rtbTable->setSelText(text);
    rtbTable->SetFocus();
    // Every toggle and both counters are set from the builder after each write, whichever button
    // caused it.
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
    // Each entry shows its description alone; the patterns in the last parentheses are the
    // ones used.
    request.filters = {
        QStringLiteral("HTML Soubory (.dhtml, .htm, .html, .shtml)"
                       " (*.dhtml *.htm *.html *.shtml)"),
        QStringLiteral("Script Soubor (.asp, .cgi, .js, .pl, .vb) (*.asp *.cgi *.js *.pl *.vb)"),
        QStringLiteral("PHP Soubor (.php, .php3, .phtml) (*.php *.php3 *.phtml)"),
        QStringLiteral("VB Script2 (*.vbs) (*.vbs)"),
        QStringLiteral("VRML Soubor (*.wrl) (*.wrl)"),
        QStringLiteral("XHTML Soubor (*.xhtml) (*.xhtml)"),
        QStringLiteral("XML Soubor (*.xml) (*.xml)"),
        QStringLiteral("Rich Text Format (*.rtf) (*.rtf)"),
        QStringLiteral("Textový Soubor (*.txt) (*.txt)"),
        tr("Všechny soubory (*.*) (*)"),
    };
    // hidePatterns makes each entry show only its description.
    request.hidePatterns = true;
    const std::optional<FileDialogResult> chosen = Services::dialogs().openFile(this, request);
    // A cancelled dialog or an empty path leaves the cell line unchanged.
    if (!chosen || chosen->path.isEmpty())
        return;
    QString error;
    // A failed load shows the error text that LoadFile returned.
    if (!rtbCell->LoadFile(chosen->path, &error))
        Services::dialogs().message(this, error);
}

void frmWtable::apply(RichTextBox *editor)
{
    // The selection is read first, because the single assignment below replaces it.
    const QString selected = editor->SelText();
    // One assignment, so that the whole table is one edit and one undo step.
    editor->setSelText(TableBuilder::table(tableFields(), rtbTable->Text(), selected));
    // Focus goes back to the document once the table is written.
    editor->SetFocus();
}

void ShowTableWizard(QWidget *parent, RichTextBox *editor)
{
    WizardDialog::openFresh<frmWtable>(parent, editor);
}
