#pragma once

#include "authoring/tagcommands.h"

class QMenu;
class QTabWidget;
class QToolBar;

/// The widgets of the tag commands: the seven tag toolbars of the HTML tag strip, the
/// attribute toolbar and the document's HTML menu, built from the tag tables. Every toolbar
/// button is a QAction whose object name is its key; every menu item a QAction (a submenu a
/// QMenu and its menu action) whose object name is the item's name.
namespace TagToolbars {

/// Adds one tab with its toolbar per tag toolbar, in tab order; the buttons act on the editor
/// `activeEditor` gives when clicked.
void fillTagStrip(QTabWidget *sstHTML, EditorProvider activeEditor);
/// Adds the attribute and entity buttons.
void fillAttributeBar(QToolBar *tlbAtributte, EditorProvider activeEditor);
/// Adds the items of the HTML menu; they act on the editor `documentEditor` gives.
void fillHtmlMenu(QMenu *mHTML, EditorProvider documentEditor);

} // namespace TagToolbars
