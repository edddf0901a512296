#pragma once

#include "authoring/tagtable.h"

#include <functional>

class QWidget;
class RichTextBox;

/// Gives the editor a command writes into at the moment it writes: the active document's
/// editor for the main window's bars, the document's own editor for its menu; null when there
/// is none.
using EditorProvider = std::function<RichTextBox *()>;

/// Running tag commands on an editor: read the selection, build the text, assign it to the
/// selection (which leaves the caret after it with nothing selected). Every failure is passed
/// over silently; a dialog still opens when there is no editor, and then nothing is written.
namespace TagCommands {

enum class Focus {
    Keep,     ///< the HTML tab, the heading drop-down menu and the menu
    ToEditor, ///< the other tag tabs and the attribute toolbar, also after a dialog
};

void run(const TagTable::Command &command, const EditorProvider &editor, QWidget *dialogParent,
         Focus focus = Focus::Keep);
void runAttribute(const TagTable::AttributeButton &button, const EditorProvider &editor);
/// The menu item of that name, as the menu runs it; false when there is no such item.
bool runMenuItem(QAnyStringView name, const EditorProvider &editor, QWidget *dialogParent);

/// "HTML Barvy": the colour dialog, then the colour code over the selection.
void InsertColorCode(QWidget *parent, const EditorProvider &editor);
/// The font dialog, then the selection wrapped in a FONT element with the chosen font.
void InsertFontTag(QWidget *parent, const EditorProvider &editor);

} // namespace TagCommands
