#pragma once

#include "app/commandtable.h"
#include "authoring/tagtable.h"

#include <QString>

#include <span>

/// The keyboard map of a document's editor: which key combinations run which commands, by
/// work mode, before the editor sees them. One table drives the editor's key handling, its
/// tests and the manual's list of keys.
///
/// Keys are Windows virtual key codes with a shift state (0 none, 2 Ctrl, 3 Ctrl+Shift), as
/// the editor reports them. A row runs a row of the command table, an item of the HTML menu,
/// or writes its insertion over the selection.
namespace KeyMap {

struct Key
{
    int keyCode = 0;
    int shift = 0;
    Commands::Modes modes = Commands::InBoth;
    /// Id of the command-table row the key runs.
    const char *command = nullptr;
    /// Object name of the HTML menu item the key runs (tag commands and their wizards).
    const char *menuItem = nullptr;
    /// Written over the selection when neither `command` nor `menuItem` is given.
    TagTable::Command insert = {};
    /// The key goes no further; false: the editor's own handling of the key follows.
    bool swallow = true;
    /// What the manual says the key does, where the command's own caption would not do.
    const char16_t *description = nullptr;
};

/// Every row, in the manual's order.
std::span<const Key> keys();

/// The row of a key in a work mode (InText or InWeb); null when the mode leaves the key to the
/// editor.
const Key *find(int keyCode, int shift, Commands::Modes mode);

/// The key as the manual names it: "Ctrl+B", "Ctrl+Shift+Enter", "Tab".
QString keyName(const Key &key);
/// What the key does, in the manual's words (plain text; templates with S shown as "…").
QString description(const Key &key);

/// The manual's page of the keyboard map: the keys by mode, the common keys, the Ctrl+Shift
/// keys of WWW mode and the keys only menus carry, as one HTML page.
QString manualPage();

} // namespace KeyMap
