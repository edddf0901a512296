#pragma once

#include "wizards/linkelements.h"
#include "wizards/wizarddialog.h"

class QComboBox;
class UrlFieldGroup;

/// The LINK wizard: a style sheet or other related document, written in front of "</HEAD>".
/// Kept for the run; starts with the relation "stylesheet" and the type "text/css".
class frmWlink : public WizardDialog
{
    Q_OBJECT

public:
    explicit frmWlink(QWidget *parent = nullptr);

    UrlFieldGroup *url = nullptr;
    QComboBox *cboRel = nullptr;
    QComboBox *cboType = nullptr;

    void UrlControlText(const QString &text);
    LinkElements::LinkFields fields() const;

protected:
    void apply(RichTextBox *editor) override;
};
