#pragma once

#include <QDialog>
#include <QPointer>

#include <array>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class RichTextBox;

/// The list wizard: a bullet or numbering type, items added one by one with "LI" to an item
/// box, and apply, which writes the whole list over the document's selection as one edit.
/// Enter applies, Esc and "&Zavřít" leave without writing. Made for one use.
class frmBullets : public QDialog
{
    Q_OBJECT

public:
    /// `editor` is the document written into; null when no document is open.
    frmBullets(QWidget *parent, RichTextBox *editor);

    QGroupBox *fraType = nullptr;
    std::array<QRadioButton *, 8> optType{};
    QLineEdit *txtBullet = nullptr;
    QPushButton *cmdLi = nullptr;
    RichTextBox *rtbLi = nullptr;
    QPushButton *cmdApply = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    int chosenType() const;
    void addItem();
    void apply();

    QPointer<RichTextBox> m_editor;
};

/// Shows the list wizard modally over `parent`; it writes into `editor` (may be null).
void ShowListWizard(QWidget *parent, RichTextBox *editor);
