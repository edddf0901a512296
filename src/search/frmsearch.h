#pragma once

#include <QDialog>
#include <QPointer>

#include <array>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class RichTextBox;

/// The find and replace dialog. It is loaded on first use, hidden (keeping its fields) by
/// "&Zrušit" or Esc, and unloaded by every search step that finds something; the next use
/// after that loads it afresh from the search state.
class frmSearch : public QDialog
{
    Q_OBJECT

public:
    /// The loaded dialog, shown or hidden; null when it is not loaded.
    static frmSearch *loaded();
    /// The loaded dialog, loading it first when needed.
    static frmSearch *load(QWidget *parent);
    /// Closes the dialog if it is open and unloads it.
    static void unload();

    /// The editor the dialog's buttons act on while it is shown.
    void setEditor(RichTextBox *editor);

    QLineEdit *txtFind = nullptr;
    QLineEdit *txtReplace = nullptr;
    QGroupBox *fraDirection = nullptr;
    std::array<QRadioButton *, 2> optDirection{}; ///< 0 up, 1 down
    QCheckBox *chkCase = nullptr;
    QPushButton *cmdFind = nullptr;
    QPushButton *cmdReplace = nullptr;
    QPushButton *cmdReplaceAll = nullptr;
    QPushButton *cmdExit = nullptr;

public slots:
    /// "&Zrušit", Esc and the close box: keeps the fields in the search state and hides.
    void reject() override;

private:
    explicit frmSearch(QWidget *parent);
    void takeFields();

    QPointer<RichTextBox> m_editor;
};
