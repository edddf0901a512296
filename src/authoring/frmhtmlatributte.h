#pragma once

#include "authoring/assistpopup.h"

/// The attribute popup of the HTML code assistant: the attributes of the tag just chosen.
class frmHTMLatributte : public AssistPopup
{
    Q_OBJECT

public:
    explicit frmHTMLatributte(QWidget *parent = nullptr);

    AssistListBox *cboAttribute = nullptr;

    /// Enter: the chosen attribute, or the rest of a !DOCTYPE declaration.
    void aEnterPress() { emit entered(text()); }
};
