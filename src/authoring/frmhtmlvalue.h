#pragma once

#include "authoring/assistpopup.h"

/// The value popup of the HTML code assistant: the values of the attribute just chosen.
class frmHTMLvalue : public AssistPopup
{
    Q_OBJECT

public:
    explicit frmHTMLvalue(QWidget *parent = nullptr);

    AssistListBox *cboValue = nullptr;

    /// Enter: the chosen value and its closing quote.
    void vEnterPress() { emit entered(text()); }
};
