#pragma once

#include "print/pagesetup.h"

#include <QDialog>

#include <array>

class QComboBox;
class QGroupBox;
class QPushButton;

/// The page setup dialog: the four margins in inches and centimetres beside a small picture of
/// the page, and a button that asks for the document to be printed. It is loaded on first use
/// and then only hidden, so that its lists keep what they showed; the main window's unload
/// closes it.
class frmPrintSetup : public QDialog
{
    Q_OBJECT

public:
    /// The margins in the order of the dialog's rows.
    enum Row { Left, Right, Top, Bottom };

    /// The loaded dialog, shown or hidden; null when it is not loaded.
    static frmPrintSetup *loaded();
    /// The loaded dialog, loading it first when needed.
    static frmPrintSetup *load(QWidget *parent);
    /// Closes the dialog if it is open and unloads it.
    static void unload();

    /// Places the text image of the page picture between the margin lines.
    void ImageView();

    QGroupBox *fraMargins = nullptr;
    QComboBox *cboLeft = nullptr;
    QComboBox *cboRight = nullptr;
    QComboBox *cboTop = nullptr;
    QComboBox *cboBottom = nullptr;
    QComboBox *cboLeftCm = nullptr;
    QComboBox *cboRightCm = nullptr;
    QComboBox *cboTopCm = nullptr;
    QComboBox *cboBottomCm = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdUsing = nullptr;
    QPushButton *cmdCancel = nullptr;
    QWidget *picPrint = nullptr;
    /// Where the margin lines of the page picture stand.
    PageSketch sketch;

private:
    explicit frmPrintSetup(QWidget *parent);
    QComboBox *inchCombo(Row row) const;
    QComboBox *centimetreCombo(Row row) const;
    void pickInches(Row row);
    void pickCentimetres(Row row);
    void moveLine(Row row);
    void apply();
};
