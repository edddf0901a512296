#pragma once

#include <QKeySequence>
#include <span>

/// One item of a document window's menu bar: the menu it belongs to, its object name,
/// caption and shortcut. A row without a name is a separator; a row whose name starts a
/// submenu has `submenu` set and the following rows with `inSubmenu` belong to it.
struct MenuItemDef
{
    const char *menu;     ///< object name of the menu
    const char *name;     ///< object name of the item; nullptr for a separator
    const char16_t *caption;
    QKeyCombination shortcut = {};
    bool checkable = false;
    bool submenu = false;   ///< this row opens a submenu
    bool inSubmenu = false; ///< this row belongs to the submenu opened last
};

struct MenuDef
{
    const char *name;
    const char16_t *caption;
};

namespace DocMenus {
/// The menus of a document window in menu bar order.
std::span<const MenuDef> menus();
/// Every item of those menus in order ("&HTML" is filled by the tag commands).
std::span<const MenuItemDef> items();
} // namespace DocMenus
