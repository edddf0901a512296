#pragma once

#include <QString>

/// One key of the settings file with the value used when the key is missing.
struct SettingKey
{
    const char16_t *section;
    const char16_t *key;
    const char16_t *defaultValue;
};

/// Every key of the settings file, in one place; the windows that read and write a section
/// name its keys from here.
namespace Keys {
inline constexpr SettingKey AppWindowState{u"Application", u"WindowState", u"0"};
inline constexpr SettingKey ToolsFormat{u"Application", u"ToolsFormat", u"True"};
inline constexpr SettingKey ToolsFormatHTML{u"Application", u"ToolsFormatHTML", u"True"};
inline constexpr SettingKey ToolsHTML{u"Application", u"ToolsHTML", u"True"};
inline constexpr SettingKey ToolsAtributte{u"Application", u"ToolsAtributte", u"True"};
inline constexpr SettingKey ToolsFilesWidth{u"Application", u"ToolsFiles_Width", u"2645"};
// The old default was the root of drive C; the home folder is its counterpart here.
inline constexpr SettingKey FileDirPath{u"Application", u"FileDirPath", u"~"};
inline constexpr SettingKey FilePattern{u"Application", u"FilePattern", u"*.*"};
inline constexpr SettingKey TypeWorks{u"Application", u"TypeWorks", u"True"};
inline constexpr SettingKey WebLang{u"Application", u"WebLang", u"HTML"};
inline constexpr SettingKey StepCode{u"Application", u"StepCode", u"0"};
inline constexpr SettingKey FontName{u"Editor", u"FontName", u"Arial CE"};
inline constexpr SettingKey FontSize{u"Editor", u"FontSize", u"10"};
inline constexpr SettingKey DocWindowState{u"Editor", u"WindowState", u"0"};
inline constexpr SettingKey Copyright{u"Copy", u"Copyright", u"©"};
// [User] Name1..Name5 default to "no name"; [MyAddress] keys default to "".
inline constexpr const char16_t *UserSection = u"User";
inline constexpr const char16_t *UserNameDefault = u"no name";
/// "Name1" … "Name5".
inline QString userNameKey(int n)
{
    return QStringLiteral("Name%1").arg(n);
}
inline constexpr const char16_t *MyAddressSection = u"MyAddress";
} // namespace Keys
