#pragma once

#include <QString>
#include <QStringList>

/// Things a path can name that are no regular file, for tests of what may be opened.
namespace SpecialFiles {

/// The kinds make() knows: "fifo", "device" (/dev/zero), "socket", "folder", "link to a fifo".
QStringList kinds();
/// Makes a thing of `kind` in `folder` (the device is the system's) and gives its path; an
/// empty path when it could not be made.
QString make(const QString &folder, const QString &kind);

} // namespace SpecialFiles
