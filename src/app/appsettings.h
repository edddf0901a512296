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

/// Every key of the settings file, in one place.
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
inline constexpr const char16_t *MyAddressSection = u"MyAddress";
} // namespace Keys

/// Reads one key with its default from an open settings file.
QString readKey(const IniFile &ini, const SettingKey &key);

/// The values the main window keeps between start and exit. Each field starts at what the
/// window has before the file is read; a value in the file that does not convert leaves its
/// field unchanged. Values whose controls arrive later still live here, so nothing read at
/// start is lost at exit.
struct AppSettings
{
    enum WindowState { Normal = 0, Minimized = 1, Maximized = 2 };

    int windowState = Normal;
    bool showFormatTxt = false;
    bool showFormatHtml = false;
    bool showHtmlPanel = false;
    bool showAtributtePanel = false;
    int filesWidthTwips = 2645;
    QString fileDirPath;
    QString filePattern = QStringLiteral("*.*");
    /// Work mode: Text exactly when the stored text is "True" (compared with case).
    bool textMode = true;
    QString webLang = QStringLiteral("HTML");
    bool stepCode = false;
    QString editorFontName = QStringLiteral("Arial CE");
    int editorFontSize = 10;

    /// The state a new document window starts in ([Editor] WindowState, which the document
    /// window closed last wrote).
    static int readDocumentWindowState(const QString &iniPath);
    static void writeDocumentWindowState(const QString &iniPath, int state);

    void load(const IniFile &ini);
    /// Writes the [Application] keys in their order into `ini` (not yet saved).
    void store(IniFile &ini) const;
};
