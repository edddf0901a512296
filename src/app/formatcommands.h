#pragma once

#include <QStringView>

class frmDoc;
class frmMDI;

/// The commands of the Format menu and the formatting toolbar `tlbFormat`. In Text mode they
/// format the selection of the document's editor; in WWW mode the toolbar's toggles write tags
/// (WebFormat), "color" only sets the active colour and the other buttons open the dialogs of
/// web sources. Every command is one change of the document and gives the focus back to the
/// editor.
namespace FormatCommands {

/// A click on the formatting toolbar's button `key`, dispatched by the work mode (the Format
/// menu's items run the Text-mode commands through it too).
void button(frmMDI &mdi, frmDoc &doc, QStringView key);
/// Whether the button `key` shows pressed: in Text mode the selection's format, in WWW mode
/// the toggle's memory.
bool pressed(const frmMDI &mdi, const frmDoc *doc, QStringView key);

/// "Přeškrtnuté": strike-through of the selection becomes its negation.
void FormatStrike(frmMDI &mdi, frmDoc &doc);
/// "Typ písma ...": the font dialog, applied to the selection.
void FontDialog(frmMDI &mdi, frmDoc &doc);
/// "VELKÁ PÍSMENA" and "malá písmena": the selection in upper or lower case by the user's
/// locale, selected again, every character keeping its format.
void UpperCase(frmMDI &mdi, frmDoc &doc);
void LowerCase(frmMDI &mdi, frmDoc &doc);

} // namespace FormatCommands
