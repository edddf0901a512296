#pragma once

#include <QIcon>

struct ToolButtonDef;

/// The picture of a toolbar button: the desktop theme's icon when the theme has one, otherwise
/// a small picture drawn here from the button's key, so that every button has a face even on a
/// desktop without an icon theme.
namespace ToolIcons {
QIcon icon(const ToolButtonDef &def);
QIcon drawn(const QString &label, const QColor &accent);
} // namespace ToolIcons
