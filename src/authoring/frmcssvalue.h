#pragma once

#include "authoring/assistpopup.h"

/// The value popup of the CSS code assistant: the values of the property just chosen; empty entries
/// only separate groups.
class frmCSSvalue : public AssistPopup
{
    Q_OBJECT

public:
    explicit frmCSSvalue(QWidget *parent = nullptr);

    AssistListBox *cboValue = nullptr;

    /// Enter: the chosen value as it stands.
    void cvEnterPress() { emit entered(text()); }
};
