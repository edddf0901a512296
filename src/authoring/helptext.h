#pragma once

#include <QString>

/// The help texts of the code assistants: INI files shipped in the program's data folder, one
/// section per tag, attribute, value or property, each value one line of at most 255
/// characters in windows-1250.
namespace HelpText {

inline constexpr char16_t ElementFile[] = u"HTMLelement.ini";     ///< keys help, tag, pos
inline constexpr char16_t AttributeFile[] = u"HTMLatributte.ini"; ///< key help
inline constexpr char16_t ValueFile[] = u"HTMLvalue.ini";         ///< key help
inline constexpr char16_t CssFile[] = u"CSS.ini";                 ///< keys help, css
inline constexpr char16_t CssValueFile[] = u"CSSvalue.ini";       ///< key help

/// The path of a help-text file: the program folder's data/ when the file is there, else the
/// installed share folder's data/ when that folder holds anything, else empty.
QString locate(const QString &fileName);
/// The same rule over given folders.
QString locate(const QString &fileName, const QString &programDataDir,
               const QString &fallbackDataDir);

} // namespace HelpText

/// One key of one section of a help-text file, at most 255 characters; `defaultValue` when the
/// path is empty or the file, section or key is missing.
QString ReadHelpText(const QString &file, const QString &section, const QString &key,
                     const QString &defaultValue);
