#pragma once

#include <QIcon>
#include <QPixmap>
#include <QStringList>

/// The pictures of the toolbar buttons: the desktop theme's icon when the theme has one,
/// otherwise a small vector picture drawn here, so that every button has a face even on a
/// desktop without an icon theme. The drawn pictures share one palette and outline width and
/// come at 16, 22 and 32 pixels (and twice that for dense screens).
namespace ToolIcons {
/// The picture of a toolbar button: the theme's `themeIcon` (may be null), else the drawn
/// picture `image`, else a page labelled with the image name's first letters.
QIcon icon(const QString &image, const char *themeIcon);
/// The theme's icon `themeName` when there is one, otherwise the drawn picture `picture`.
QIcon themed(const char *themeName, const QString &picture);
/// The drawn picture with that name; a null icon when there is none.
QIcon picture(const QString &name);
/// The drawn picture with that name at one size; a null pixmap when there is none.
QPixmap render(const QString &name, int size);
/// Draws the picture with that name on any paint device (an image, an SVG file) filling
/// `size` × `size` pixels. False when there is no such picture.
bool paintPicture(const QString &name, QPaintDevice *device, int size);
/// The names of all drawn pictures.
QStringList pictureNames();
/// The program's own mark, for its windows and its author button.
QIcon appIcon();
/// A page with a short label on it, for anything without a picture of its own.
QIcon drawn(const QString &label, const QColor &accent);
} // namespace ToolIcons
