#pragma once

#include <QByteArrayView>
#include <QString>

/// Writing a whole file in place without ever leaving it half-written, and saying plainly why
/// a write failed.
namespace FileWrite {

/// The reason of a failed file operation for the user, from the system's error number: the
/// common causes (a full disk, an exceeded quota, a read-only file system, no permission, a
/// missing folder, a folder in place of the file) in Czech, any other the system's own text.
QString reason(int errorNumber);

/// Writes `bytes` to `path` through a temporary file that replaces the old one only when
/// complete. On failure the old file stays as it was and `error` (when given) gets reason().
bool save(const QString &path, QByteArrayView bytes, QString *error = nullptr);

} // namespace FileWrite
