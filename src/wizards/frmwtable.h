#pragma once

#include "wizards/tablebuilder.h"
#include "wizards/wizarddialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class RichTextBox;

/// The table wizard: the table's, a cell's and a row's attributes on three tabs, a work area
/// built row by row and cell by cell with three toggles, and apply, which writes the whole
/// table over the document's selection as one edit. Enter and Esc apply; "&Zrušit" leaves
/// without writing. The dialog is made for one use and starts empty every time.
class frmWtable : public WizardDialog
{
    Q_OBJECT

public:
    explicit frmWtable(QWidget *parent = nullptr);

    QTabWidget *tabTable = nullptr;

    // "Tabulka"
    QLineEdit *txtCaption = nullptr;
    QComboBox *cboCalign = nullptr;
    QComboBox *cboAlign = nullptr;
    QComboBox *cboBorder = nullptr;
    QLineEdit *txtHeight = nullptr;
    QLineEdit *txtWidth = nullptr;
    QLineEdit *txtCellPadding = nullptr;
    QLineEdit *txtCellSpacing = nullptr;
    QComboBox *cboFrame = nullptr;
    QComboBox *cboRules = nullptr;
    QLineEdit *txtClass = nullptr;
    QLineEdit *txtStyle = nullptr;
    QLineEdit *txtBgcolor = nullptr;
    QPushButton *cmdBgColor = nullptr;

    // "Buňka"
    QComboBox *cboTdAlign = nullptr;
    QComboBox *cboTdValign = nullptr;
    QLineEdit *txtChar = nullptr;
    QLineEdit *txtCharoff = nullptr;
    QLineEdit *txtColspan = nullptr;
    QLineEdit *txtRowspan = nullptr;
    QLineEdit *txtTdHeight = nullptr;
    QLineEdit *txtTdWidth = nullptr;
    QLineEdit *txtTdClass = nullptr;
    QLineEdit *txtTdStyle = nullptr;
    QLineEdit *txtTdBgcolor = nullptr;
    QPushButton *cmdTdBgcolor = nullptr;

    // "Řádek"
    QComboBox *cboTrAlign = nullptr;
    QComboBox *cboTrValign = nullptr;
    QLineEdit *txtTrClass = nullptr;
    QLineEdit *txtTrStyle = nullptr;
    QLineEdit *txtTrBgcolor = nullptr;
    QPushButton *cmdTrBgcolor = nullptr;

    // Work area
    RichTextBox *rtbCell = nullptr;
    QPushButton *cmdFile = nullptr;
    RichTextBox *rtbTable = nullptr;
    QToolButton *chkTr = nullptr;
    QToolButton *chkTd = nullptr;
    QToolButton *chkTh = nullptr;
    QLabel *lblCells = nullptr;
    QLabel *lblTotalCells = nullptr;

protected:
    void apply(RichTextBox *editor) override;

private:
    QWidget *tableTab();
    QWidget *cellTab();
    QWidget *rowTab();
    TableFields tableFields() const;
    TableRowFields rowFields() const;
    TableCellFields cellFields() const;
    void toggleCell(TableBuilder::Cell cell);
    /// Writes at the work area's caret and shows the toggles and counters as they now stand.
    void writeToWorkArea(const QString &text);
    void loadCellFile();

    TableBuilder m_builder;
};

/// Shows the table wizard modally over `parent`; it writes into `editor` (may be null).
void ShowTableWizard(QWidget *parent, RichTextBox *editor);
