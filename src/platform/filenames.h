#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

/// File names as the system gives them: bytes, which a QString holds only when they are valid
/// text in the system's encoding (UTF-8). A name that is not (Latin-1 bytes, say) must not be
/// turned into text: the replacement character would name another file.
namespace FileNames {

/// The name as text, when that text gives back exactly these bytes (QFile::encodeName);
/// nullopt for a name no text can hold.
std::optional<QString> decode(const QByteArray &bytes);

/// The name to show the user: its valid text as it is, each byte outside it as \xHH.
QString shown(const QByteArray &bytes);

} // namespace FileNames
