#include "app/appsettings.h"

#include "app/valueconvert.h"
#include "platform/inifile.h"

#include <QDir>

#include <array>
#include <limits>

namespace Keys {
std::span<const SettingKey> applicationKeys()
{
    static constexpr std::array keys{AppWindowState,  ToolsFormat, ToolsFormatHTML, ToolsHTML,
                                     ToolsAtributte,  ToolsFilesWidth, FileDirPath,
                                     FilePattern,     TypeWorks,   WebLang,         StepCode};
    return keys;
}
} // namespace Keys

QString readKey(const IniFile &ini, const SettingKey &key)
{
    return ini.value(QStringView(key.section), QStringView(key.key),
                     QString::fromUtf16(key.defaultValue));
}

namespace {

void readBool(const IniFile &ini, const SettingKey &key, bool &target)
{
    if (const auto v = ValueConvert::toBool(readKey(ini, key)))
        target = *v;
}

void readInt(const IniFile &ini, const SettingKey &key, int &target, int minimum, int maximum)
{
    if (const auto v = ValueConvert::toInt(readKey(ini, key), minimum, maximum))
        target = *v;
}

void write(IniFile &ini, const SettingKey &key, const QString &value)
{
    ini.setValue(QStringView(key.section), QStringView(key.key), value);
}

} // namespace

void AppSettings::load(const IniFile &ini)
{
    readInt(ini, Keys::AppWindowState, windowState, Normal, Maximized);
    readBool(ini, Keys::ToolsFormat, showFormatTxt);
    readBool(ini, Keys::ToolsFormatHTML, showFormatHtml);
    readBool(ini, Keys::ToolsHTML, showHtmlPanel);
    readBool(ini, Keys::ToolsAtributte, showAtributtePanel);
    readInt(ini, Keys::ToolsFilesWidth, filesWidthTwips, 0, std::numeric_limits<int>::max());
    fileDirPath = readKey(ini, Keys::FileDirPath);
    if (fileDirPath == u"~")
        fileDirPath = QDir::homePath();
    filePattern = readKey(ini, Keys::FilePattern);
    textMode = readKey(ini, Keys::TypeWorks) == u"True";
    webLang = readKey(ini, Keys::WebLang);
    // The button takes 0 (up) or 1 (pressed); other values leave it as it was.
    int step = stepCode ? 1 : 0;
    readInt(ini, Keys::StepCode, step, 0, 1);
    stepCode = step == 1;
    editorFontName = readKey(ini, Keys::FontName);
    readInt(ini, Keys::FontSize, editorFontSize, std::numeric_limits<qint16>::min(),
            std::numeric_limits<qint16>::max());
}

void AppSettings::store(IniFile &ini) const
{
    write(ini, Keys::AppWindowState, QString::number(windowState));
    write(ini, Keys::ToolsFormat, ValueConvert::fromBool(showFormatTxt));
    write(ini, Keys::ToolsFormatHTML, ValueConvert::fromBool(showFormatHtml));
    write(ini, Keys::ToolsHTML, ValueConvert::fromBool(showHtmlPanel));
    write(ini, Keys::ToolsAtributte, ValueConvert::fromBool(showAtributtePanel));
    write(ini, Keys::ToolsFilesWidth, QString::number(filesWidthTwips));
    write(ini, Keys::FileDirPath, fileDirPath);
    write(ini, Keys::FilePattern, filePattern);
    write(ini, Keys::TypeWorks, ValueConvert::fromBool(textMode));
    write(ini, Keys::WebLang, webLang);
    write(ini, Keys::StepCode, stepCode ? QStringLiteral("1") : QStringLiteral("0"));
}
