#pragma once

#include "wizards/wizarddialog.h"

class QComboBox;
class QLineEdit;

/// The page skeleton wizard: document type, head with title and generator lines, and the
/// selected text before "</HTML>". Kept for the run; the document type is HTML 4.01
/// Transitional when it is first loaded and the last one chosen afterwards.
class frmWhtml : public WizardDialog
{
    Q_OBJECT

public:
    explicit frmWhtml(QWidget *parent = nullptr);

    QComboBox *cboType = nullptr;
    QLineEdit *txtTitle = nullptr;

protected:
    void apply(RichTextBox *editor) override;
};
