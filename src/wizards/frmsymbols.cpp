#include "wizards/frmsymbols.h"

#include "document/richtextbox.h"
#include "wizards/symbolgrid.h"

#include <QLabel>

frmSymbols::frmSymbols(const QString &fontName, QWidget *parent)
    : SymbolPicker(QStringLiteral("frmSymbols"), tr(" Symboly ..."), fontName, true, parent)
    , m_fontName(fontName)
{
    lblFontName = new QLabel(this);
    lblFontName->setObjectName(QStringLiteral("lblFontName"));
    lblFontName->setFrameShape(QFrame::Panel);
    lblFontName->setFrameShadow(QFrame::Sunken);
    lblFontName->setAutoFillBackground(true);
    lblFontName->setBackgroundRole(QPalette::Base);
    lblFontName->setText(fontName);
    addInfoRow(tr("Písmo:"), lblFontName);
}

void frmSymbols::open(QWidget *parent, RichTextBox *editor, const QString &fontName)
{
    frmSymbols picker(fontName, parent);
    picker.run(editor);
}

QString frmSymbols::pieceFor(int code) const
{
    return SymbolGrid::character(code);
}

void frmSymbols::write(RichTextBox &editor) const
{
    // The font first, so that the characters written next take it even where the rest of
    // the line is in another font.
    if (!m_fontName.isEmpty())
        editor.setSelFontName(m_fontName);
    editor.setSelText(collected());
}
