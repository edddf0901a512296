#pragma once

class QString;
class QWidget;
class RichTextBox;

// The find and replace commands. Each acts on the active document's editor; the commands that
// the menus, keys and toolbar buttons call do nothing when it is null (no document open).
// `parent` is the window the dialog and messages belong to.

/// "&Hledání a nahrazování ..." (Ctrl+F), toolbar button "search": opens the find and replace
/// dialog modally, with the selected text (or the last search text) in its find field.
void ShowSearchDialog(RichTextBox *editor, QWidget *parent);
/// "Najít &další" (F3), toolbar button "searchnext": repeats the last search, or opens the
/// dialog when there is nothing to search for yet.
void SearchNextCommand(RichTextBox *editor, QWidget *parent);
/// "Nah&radit další" (F4), toolbar button "replacenext": replaces the selection and searches on,
/// or opens the dialog when there is nothing to search for yet.
void ReplaceNextCommand(RichTextBox *editor, QWidget *parent);

/// One search step from the selection with the search state; a hit is selected and unloads the
/// dialog. Without a hit the user is told, with the find or the replace wording.
void FindNext(RichTextBox *editor, QWidget *parent);
void FindNextToReplace(RichTextBox *editor, QWidget *parent);
/// Replaces a non-empty selection by the replacement text, then searches for the next
/// occurrence after it (down) or before it (up).
void ReplaceAndFindNext(RichTextBox *editor, QWidget *parent);
/// Replaces every occurrence of `find` (always matching case) by `replacement` in place, as
/// one change, and tells the user it is done. A long run shows its progress.
void ReplaceAll(RichTextBox *editor, QWidget *parent, const QString &find,
                const QString &replacement);

/// Closes and unloads the dialog if it is loaded (the main window's unload).
void UnloadSearchDialog();
