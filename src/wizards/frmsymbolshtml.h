#pragma once

#include "wizards/symbolpicker.h"

/// The HTML character picker " HTML symboly ...": inserts a numeric character reference for
/// each collected character.
class frmSymbolsHTML : public SymbolPicker
{
    Q_OBJECT

public:
    explicit frmSymbolsHTML(QWidget *parent = nullptr);

    /// Opens a fresh picker over `parent` for `editor`.
    static void open(QWidget *parent, RichTextBox *editor);

protected:
    QString pieceFor(int code) const override;
    void write(RichTextBox &editor) const override;
};
