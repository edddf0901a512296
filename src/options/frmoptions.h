#pragma once

#include "options/linklisteditor.h"
#include "options/userprofile.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class RichTextBox;

/// The options dialog " Možnosti ...": the editor font for new documents, the three link
/// lists, the user's address, five author names, the copyright text and whether previewed
/// local pages may use the network. "&Použít" writes every field that is not empty, and the
/// network switch, to the settings file and keeps the dialog open; "&Zrušit" (Esc) closes it.
/// The link list is saved only by its own button. Made for one use.
class frmOptions : public QDialog
{
    Q_OBJECT

public:
    explicit frmOptions(const QString &settingsPath, QWidget *parent = nullptr);

    QComboBox *cboFontFamily = nullptr;
    QComboBox *cboFontSize = nullptr;
    QLabel *lblText = nullptr; ///< the font sample
    std::array<QRadioButton *, 3> optLinks{};
    RichTextBox *rtbLinks = nullptr;
    QPushButton *cmdSave = nullptr;
    QCheckBox *chkPreviewNetwork = nullptr; ///< "Povolit náhledu síť"
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdCancel = nullptr;

    /// The box of a profile field by its object name ("txtFirm", "txtAuthor1" …).
    QLineEdit *field(const char *name) const;

    /// Shows the list of option `index` (0 "http://", 1 "ftp://", 2 "mailto:").
    void chooseLinks(int index);
    /// "&Použít": writes the fields that are not empty.
    void applyFields();
    /// Saves the shown link list.
    void saveLinks();

signals:
    /// "&Použít" wrote the editor font (what was written; the rest is nullopt).
    void applied(const UserProfile::Applied &font);
    /// "&Použít" wrote the network switch of the preview.
    void previewNetworkApplied(bool allowed);

private:
    void buildControls();
    void loadFields();

    QString m_settingsPath;
    LinkListEditor m_links;
    QList<QLineEdit *> m_fields; ///< one per row of UserProfile::fields()
    bool m_loadingLinks = false;
};
