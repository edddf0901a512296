#pragma once

#include <QPixmap>
#include <QString>

/// Small pictures of list bullets for the wizards: "circle" a hollow circle, "disc" a filled
/// circle, "square" a filled square; any other type has no picture.
namespace BulletSample {

QPixmap picture(const QString &type, int size = 12);

} // namespace BulletSample
