#pragma once

#include "wizards/linkelements.h"
#include "wizards/wizarddialog.h"

class TargetPair;
class UrlFieldGroup;

/// The BASE wizard: the base address and target of a page, written in front of "</HEAD>".
/// Kept for the run.
class frmWbase : public WizardDialog
{
    Q_OBJECT

public:
    explicit frmWbase(QWidget *parent = nullptr);

    UrlFieldGroup *url = nullptr;
    TargetPair *target = nullptr;

    void UrlControlText(const QString &text);
    LinkElements::BaseFields fields() const;

protected:
    void apply(RichTextBox *editor) override;
};
