#pragma once

#include "wizards/pageelements.h"
#include "wizards/wizarddialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class UrlFieldGroup;

/// The picture wizard: an IMG element after the selected text. A GIF or JPEG picture picked
/// with the file button shows in the preview square and fills in its size in pixels. Kept for
/// the run, preview included.
class frmWimg : public WizardDialog
{
    Q_OBJECT

public:
    explicit frmWimg(QWidget *parent = nullptr);

    UrlFieldGroup *url = nullptr;
    QLineEdit *txtAlt = nullptr;
    QComboBox *cboAlign = nullptr;
    QComboBox *cboBorder = nullptr;
    QLineEdit *txtHeight = nullptr;
    QLineEdit *txtWidth = nullptr;
    QLineEdit *txtHspace = nullptr;
    QLineEdit *txtVspace = nullptr;
    QLineEdit *txtClass = nullptr;
    QLineEdit *txtStyle = nullptr;
    QLineEdit *txtUsemap = nullptr;
    QCheckBox *chkIsmap = nullptr;
    /// The preview square (225 pixels), the picture stretched to fill it.
    QLabel *imgIMG = nullptr;
    /// Hidden: the picture at its natural size, which gives the size fields.
    QLabel *picImg = nullptr;

    void UrlControlText(const QString &text);
    PageElements::ImgFields fields() const;

protected:
    void apply(RichTextBox *editor) override;

private:
    void showPicture(const QString &path);
};
