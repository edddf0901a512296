#pragma once

#include "wizards/formelement.h"
#include "wizards/wizarddialog.h"

class QComboBox;
class QLineEdit;
class TargetPair;
class UrlFieldGroup;

/// The FORM wizard: the selected text wrapped in a FORM element. Kept for the run; starts
/// with the method "get".
class frmWforms : public WizardDialog
{
    Q_OBJECT

public:
    explicit frmWforms(QWidget *parent = nullptr);

    UrlFieldGroup *url = nullptr;
    QComboBox *cboMethods = nullptr;
    QComboBox *cboType = nullptr;
    QLineEdit *txtName = nullptr;
    TargetPair *target = nullptr;
    QComboBox *cboAccept = nullptr;
    QLineEdit *txtClass = nullptr;
    QLineEdit *txtStyle = nullptr;

    void UrlControlText(const QString &text);
    FormElement::Fields fields() const;

protected:
    void apply(RichTextBox *editor) override;
};
