#pragma once

#include "wizards/linkelements.h"
#include "wizards/wizarddialog.h"

class QLineEdit;
class TargetPair;
class UrlFieldGroup;

/// The anchor wizard: an A element with address, name, target, caption, class and style
/// around the selected text. Kept for the run: its fields stay as they were left.
class frmWa : public WizardDialog
{
    Q_OBJECT

public:
    explicit frmWa(QWidget *parent = nullptr);

    UrlFieldGroup *url = nullptr;
    QLineEdit *txtName = nullptr;
    TargetPair *target = nullptr;
    QLineEdit *txtTitle = nullptr;
    QLineEdit *txtClass = nullptr;
    QLineEdit *txtStyle = nullptr;

    void UrlControlText(const QString &text);
    LinkElements::AnchorFields fields() const;

protected:
    void apply(RichTextBox *editor) override;
};
