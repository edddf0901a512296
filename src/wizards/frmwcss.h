#pragma once

#include "wizards/cssstyle.h"

#include <QDialog>
#include <QPointer>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class RichTextBox;
class UrlFieldGroup;

/// The CSS style wizard. Eight property tabs append their declarations to the style box
/// ("&Použít") or reset their fields ("&Vyčistit"); the collected declarations then go into
/// the document as a STYLE attribute, as a CLASS attribute with a rule in the document's style
/// block, or as a rule onto the style sheet tab, which is opened from and saved to .css files.
/// The dialog is made for one use and starts with its start values every time.
class frmWcss : public QDialog
{
    Q_OBJECT

public:
    enum Tab { Background, Border, Font, Lists, Spacing, Text, Size, Other, TabCount };

    /// `editor` is the document written into; null when no document is open.
    frmWcss(QWidget *parent, RichTextBox *editor);

    QTabWidget *tabProperties = nullptr;
    std::array<QPushButton *, TabCount> cmdUse{};   ///< "&Použít" of each tab
    std::array<QPushButton *, TabCount> cmdClear{}; ///< "&Vyčistit" of each tab

    // "Pozadí"
    QLineEdit *txtBackgroundColor = nullptr;
    QPushButton *cmdBackgroundColor = nullptr;
    UrlFieldGroup *backgroundUrl = nullptr; ///< cboHref, cboUrl, cmdFile
    QComboBox *cboBackgroundRepeat = nullptr;
    QComboBox *cboBackgroundPosition = nullptr;
    QCheckBox *chkBackgroundAttachment = nullptr;

    // "Ohraničení"
    QComboBox *cboBorderColor = nullptr;
    QLineEdit *txtBorderColor = nullptr;
    QPushButton *cmdBorderColor = nullptr;
    QComboBox *cboBorderStyle = nullptr;
    QComboBox *cboBorderStyleC = nullptr;
    QLabel *picBorderStyle = nullptr;
    QComboBox *cboBorderWidth = nullptr;
    QComboBox *cboBorderWidthC = nullptr;
    QLineEdit *txtBorderWidthC = nullptr;
    QComboBox *cboBorderWidthCt = nullptr;

    // "Písmo"
    QComboBox *cboFontFamily = nullptr;
    QListWidget *lstFontFamily = nullptr;
    QComboBox *cboFontSize = nullptr;
    QComboBox *cboFontSize2 = nullptr;
    QLineEdit *txtColor = nullptr;
    QPushButton *cmdColor = nullptr;
    QComboBox *cboFontWeight = nullptr;
    QComboBox *cboFontStyle = nullptr;
    QComboBox *cboTextDecoration = nullptr;
    QComboBox *cboFontVariant = nullptr;
    QComboBox *cboTextTransform = nullptr;

    // "Seznamy"
    UrlFieldGroup *listUrl = nullptr; ///< cboLhref, cboLurl, cmdLfile
    QComboBox *cboListPosition = nullptr;
    QComboBox *cboListType = nullptr;
    QLabel *picListType = nullptr;

    // "Odsazení"
    QComboBox *cboMargin = nullptr;
    QLineEdit *txtMargin = nullptr;
    QComboBox *cboMargin2 = nullptr;
    QComboBox *cboPadding = nullptr;
    QLineEdit *txtPadding = nullptr;
    QComboBox *cboPadding2 = nullptr;

    // "Text"
    QLineEdit *txtLetterSpacing = nullptr;
    QComboBox *cboLetterSpacing = nullptr;
    QLineEdit *txtWordSpacing = nullptr;
    QComboBox *cboWordSpacing = nullptr;
    QComboBox *cboTextAlign = nullptr;
    QComboBox *cboVerticalAlign = nullptr;
    QLineEdit *txtTextIndent = nullptr;
    QComboBox *cboTextIndent = nullptr;
    QLineEdit *txtLineHeight = nullptr;
    QComboBox *cboLineHeight = nullptr;

    // "Velikost"
    QLineEdit *txtHeight = nullptr;
    QComboBox *cboHeight = nullptr;
    QLineEdit *txtWidth = nullptr;
    QComboBox *cboWidth = nullptr;
    QComboBox *cboOverflow = nullptr;

    // "Jiné"
    QComboBox *cboClear = nullptr;
    QComboBox *cboDisplay = nullptr;
    QComboBox *cboFloat = nullptr;
    QComboBox *cboPosition = nullptr;
    QComboBox *cboVisibility = nullptr;
    QLineEdit *txtZindex = nullptr;
    QComboBox *cboSize = nullptr;
    QLineEdit *txtSize = nullptr;
    QComboBox *cboSize2 = nullptr;

    // The rule: "Kaskádový styl"
    QTabWidget *tabRule = nullptr;
    QComboBox *cboSelector = nullptr;
    QLineEdit *txtSelector = nullptr;
    QLineEdit *txtClass = nullptr;
    QComboBox *cboPseudo = nullptr;
    QCheckBox *chkImportant = nullptr;
    RichTextBox *rtbStyle = nullptr;
    QPushButton *cmdToFile = nullptr;
    QPushButton *cmdAsStyle = nullptr;
    QPushButton *cmdAsClass = nullptr;
    QPushButton *cmdCancel = nullptr;

    // The style sheet: "Do souboru"
    RichTextBox *rtbCss = nullptr;
    QPushButton *cmdOpen = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdCancel2 = nullptr;

private:
    QWidget *backgroundTab();
    QWidget *borderTab();
    QWidget *fontTab();
    QWidget *listsTab();
    QWidget *spacingTab();
    QWidget *textTab();
    QWidget *sizeTab();
    QWidget *otherTab();
    QWidget *ruleTab();
    QWidget *sheetTab();

    /// The declarations of a tab as its fields stand.
    QString declarations(Tab tab) const;
    void clearTab(Tab tab);
    void showBorderSample(const QString &style);
    void showBulletSample(const QString &type);
    QString selectorText() const;

    void asStyle();
    void asClass();
    void toFile();
    void openSheet();
    void saveSheet();

    QPointer<RichTextBox> m_editor;
};

/// Shows the CSS style wizard modally over `parent`; it writes into `editor` (may be null).
void ShowCssWizard(QWidget *parent, RichTextBox *editor);
