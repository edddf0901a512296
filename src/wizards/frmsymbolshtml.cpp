#include "wizards/frmsymbolshtml.h"

#include "document/richtextbox.h"
#include "wizards/symbolgrid.h"

frmSymbolsHTML::frmSymbolsHTML(QWidget *parent)
    : SymbolPicker(QStringLiteral("frmSymbolsHTML"), tr(" HTML symboly ..."),
                   QStringLiteral("Arial"), false, parent)
{}

void frmSymbolsHTML::open(QWidget *parent, RichTextBox *editor)
{
    frmSymbolsHTML picker(parent);
    picker.run(editor);
}

QString frmSymbolsHTML::pieceFor(int code) const
{
    // Browsers read a numeric reference as a Unicode code point, not as a code of the page's
    // code page: the reference names the character's code point.
    return SymbolGrid::htmlReference(code);
}

void frmSymbolsHTML::write(RichTextBox &editor) const
{
    editor.setSelText(collected());
}
