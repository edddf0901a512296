#pragma once

#include "platform/settingkeys.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <span>

class IniFile;

/// The user profile of the options dialog: the editor font for new documents, the user's own
/// address, five author names and the copyright text, all kept in the settings file.
namespace UserProfile {

/// One text field of the profile: the object name of its box, its label and its key.
struct Field
{
    const char *name;
    const char *label; ///< translated in the "frmOptions" context
    SettingKey key;
};

/// The address fields, the five authors and the copyright, in the order "&Použít" writes them.
std::span<const Field> fields();

/// The largest font size the editor takes, in points.
inline constexpr int MaxFontSize = 1638;

/// A font size typed into the size box: a whole number from 1 to MaxFontSize (blanks around
/// it allowed); nullopt for anything else.
std::optional<int> fontSize(QStringView text);

/// What the dialog shows and applies: the font name and size as texts, then one text per row
/// of fields().
struct Values
{
    QString fontName;
    QString fontSize;
    QStringList texts;
};

/// The stored values, with each key's default where the file has none.
Values read(const IniFile &ini);

/// What applying did to the editor font; nullopt where nothing was written.
struct Applied
{
    std::optional<QString> fontName;
    std::optional<int> fontSize;
    /// The size box held text that is not a font size; it was not written.
    bool fontSizeRefused = false;
};

/// Sets every non-empty value in `ini`: the font name, the size (when it is a font size),
/// then the fields in their order. An empty value leaves the stored one as it was.
Applied apply(const Values &values, IniFile &ini);

} // namespace UserProfile
