#pragma once

#include "wizards/symbolpicker.h"

/// The character map " Symboly ...": inserts the collected characters themselves, in the
/// font chosen in the main window's font box.
class frmSymbols : public SymbolPicker
{
    Q_OBJECT

public:
    frmSymbols(const QString &fontName, QWidget *parent = nullptr);

    QLabel *lblFontName = nullptr;

    /// Opens a fresh character map over `parent` for `editor`, in the font `fontName`.
    static void open(QWidget *parent, RichTextBox *editor, const QString &fontName);

protected:
    QString pieceFor(int code) const override;
    void write(RichTextBox &editor) const override;

private:
    QString m_fontName;
};
