#pragma once

#include "authoring/webformat.h"

class frmDoc;
class frmMDI;

/// The commands of the Format menu and the formatting toolbar `tlbFormat`. In Text mode they
/// format the selection of the document's editor; in WWW mode the toolbar's toggles write tags
/// (WebFormat), "color" only sets the active colour and the other buttons open the dialogs of
/// web sources. Every command is one change of the document and gives the focus back to the
/// editor. The command table pairs each button's Text-mode command with its WWW-mode one.
namespace FormatCommands {

// Text mode: the selection's format.

/// "Barva textu": the colour dialog, then the selection in that colour.
void FontColor(frmMDI &mdi, frmDoc &doc);
/// Bold, italic, underline, strike-through: a mixed selection takes the style, a selection
/// that has it loses it.
void Bold(frmMDI &mdi, frmDoc &doc);
void Italic(frmMDI &mdi, frmDoc &doc);
void Underline(frmMDI &mdi, frmDoc &doc);
void FormatStrike(frmMDI &mdi, frmDoc &doc);
void AlignLeft(frmMDI &mdi, frmDoc &doc);
void AlignCenter(frmMDI &mdi, frmDoc &doc);
void AlignRight(frmMDI &mdi, frmDoc &doc);
/// Bullets on or off; switched on, the bullet stands at the ruler's first-line marker.
void Bullets(frmMDI &mdi, frmDoc &doc);
/// The picture dialog in its rich text form.
void Picture(frmMDI &mdi, frmDoc &doc);
/// The character map, in the font the font name box shows.
void CharacterMap(frmMDI &mdi, frmDoc &doc);
/// "Typ písma ...": the font dialog, applied to the selection.
void FontDialog(frmMDI &mdi, frmDoc &doc);
/// "VELKÁ PÍSMENA" and "malá písmena": the selection in upper or lower case by the user's
/// locale, selected again, every character keeping its format.
void UpperCase(frmMDI &mdi, frmDoc &doc);
void LowerCase(frmMDI &mdi, frmDoc &doc);

// WWW mode: tags and the dialogs of web sources.

/// The colour dialog that only sets the active colour (the font span writes it).
void WebColor(frmMDI &mdi, frmDoc &doc);
/// Presses a toggle: its opening tag, or its closing tag when it is open.
void WebToggle(frmMDI &mdi, frmDoc &doc, WebFormat::Toggle toggle);
/// The list wizard.
void ListWizard(frmMDI &mdi, frmDoc &doc);
/// The picture dialog in its HTML form.
void WebPicture(frmMDI &mdi, frmDoc &doc);
/// The HTML entity picker.
void EntityPicker(frmMDI &mdi, frmDoc &doc);

} // namespace FormatCommands
