#pragma once

#include <QString>

class IniFile;

/// One key of the settings file with the value used when the key is missing.
struct SettingKey
{
    const char16_t *section;
    const char16_t *key;
    const char16_t *defaultValue;
};

/// Reads one key with its default from an open settings file.
QString readKey(const IniFile &ini, const SettingKey &key);
/// Sets one key in an open settings file (written when the file is saved).
void writeKey(IniFile &ini, const SettingKey &key, const QString &value);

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
inline constexpr SettingKey UserNames[5]{
    {u"User", u"Name1", u"no name"}, {u"User", u"Name2", u"no name"},
    {u"User", u"Name3", u"no name"}, {u"User", u"Name4", u"no name"},
    {u"User", u"Name5", u"no name"},
};
inline constexpr SettingKey MyFirmName{u"MyAddress", u"FirmName", u""};
inline constexpr SettingKey MyName{u"MyAddress", u"Name", u""};
inline constexpr SettingKey MyStreet{u"MyAddress", u"Street", u""};
inline constexpr SettingKey MyCity{u"MyAddress", u"City", u""};
inline constexpr SettingKey MyZipCode{u"MyAddress", u"ZipCode", u""};
inline constexpr SettingKey MyState{u"MyAddress", u"State", u""};
inline constexpr SettingKey MyTelephone{u"MyAddress", u"Telephone", u""};
inline constexpr SettingKey MyEmail{u"MyAddress", u"E-mail", u""};
// "Povolit náhledu síť": on exactly when the value is "True", so that anything else keeps a
// previewed local page off the network.
inline constexpr SettingKey PreviewNetwork{u"Options", u"PreviewNetwork", u"False"};
} // namespace Keys
