#pragma once

#include <span>

/// One button of a toolbar: its key (the action's object name), style, tooltip and the name
/// of its picture. A separator has the key "separator" and nothing else.
struct ToolButtonDef
{
    enum Style { Plain, Check, Separator, Placeholder };
    const char *key;
    Style style;
    const char16_t *tooltip;
    const char *image; ///< picture name; the key when null
    const char *themeIcon; ///< freedesktop icon name tried first, may be null
};

namespace ToolbarTables {
std::span<const ToolButtonDef> mainButtons();   ///< tlbMain, 21 positions
std::span<const ToolButtonDef> statusButtons(); ///< tlbStatus, 14 positions
std::span<const ToolButtonDef> formatButtons(); ///< tlbFormat, 18 positions
} // namespace ToolbarTables
