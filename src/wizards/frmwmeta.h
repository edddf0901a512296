#pragma once

#include "wizards/wizarddialog.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class RichTextBox;

/// The META wizard: pick an HTTP-EQUIV name or a NAME, take or change the proposed content,
/// add the META line to the box with "&Přidat" as often as wanted, and apply, which writes the
/// box in front of the document's "</HEAD>" (or over the selection without one) as one edit.
/// Enter and Esc apply; "&Zrušit" leaves without writing. Made for one use.
class frmWmeta : public WizardDialog
{
    Q_OBJECT

public:
    /// `settingsPath` is the settings file the author names and the copyright come from.
    explicit frmWmeta(const QString &settingsPath, QWidget *parent = nullptr);

    QComboBox *cboHttp = nullptr;
    QComboBox *cboName = nullptr;
    QLineEdit *cboContent = nullptr;   ///< the content line
    QListWidget *lstContent = nullptr; ///< the content list, always open under the line
    QPushButton *cmdAdd = nullptr;
    RichTextBox *rtbMeta = nullptr;

protected:
    void apply(RichTextBox *editor) override;
    void showEvent(QShowEvent *event) override;

private:
    void propose(const QString &content, const QStringList &entries);

    QString m_settingsPath;
};

/// Shows the META wizard modally over `parent`; it writes into `editor` (may be null) and reads
/// the user profile from the settings file at `settingsPath`.
void ShowMetaWizard(QWidget *parent, RichTextBox *editor, const QString &settingsPath);
