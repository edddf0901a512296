#pragma once

#include "authoring/assistpopup.h"

class QLabel;

/// The property popup of the CSS code assistant: the properties, and for the highlighted one
/// how it is written (`lblCss`) above its help text.
class frmCSS : public AssistPopup
{
    Q_OBJECT

public:
    explicit frmCSS(QWidget *parent = nullptr);

    AssistListBox *cboStyle = nullptr;
    QLabel *lblCss = nullptr;

    /// Enter: the chosen property and a blank.
    void cEnterPress() { emit entered(text()); }

    /// The help of the highlighted property and how it is written.
    void setHelp(const QString &help, const QString &css);
};
