#include "app/appsettings.h"

#include "app/valueconvert.h"
#include "platform/apppaths.h"
#include "platform/inifile.h"

#include <QDir>

#include <array>
#include <limits>

namespace {

/// How a value is read into its field and written back.
enum class Form {
    Bool,      ///< "True"/"False", numbers (0 false); written "True" or "False"
    Number,    ///< a whole number in [min, max]; written in decimal
    Flag01,    ///< 0 or 1 into a flag; written "0" or "1"
    ExactTrue, ///< a flag that is true exactly when the text is "True" (with case)
    Text,      ///< the text as it stands
    Folder,    ///< a text where "~" stands for the home folder
};

/// One key of the settings file with the field it fills and its form. A value that does not
/// convert leaves the field as it was.
struct Row
{
    SettingKey key;
    Form form;
    bool AppSettings::*flag = nullptr;
    int AppSettings::*number = nullptr;
    QString AppSettings::*text = nullptr;
    int min = 0;
    int max = 0;
    bool writtenAtExit = true;
};

constexpr int kMaxInt = std::numeric_limits<int>::max();
using S = AppSettings;

// In the order the main window writes them at exit.
const std::array kRows{
    Row{Keys::AppWindowState, Form::Number, {}, &S::windowState, {}, S::Normal, S::Maximized},
    Row{Keys::ToolsFormat, Form::Bool, &S::showFormatTxt},
    Row{Keys::ToolsFormatHTML, Form::Bool, &S::showFormatHtml},
    Row{Keys::ToolsHTML, Form::Bool, &S::showHtmlPanel},
    Row{Keys::ToolsAtributte, Form::Bool, &S::showAtributtePanel},
    Row{Keys::ToolsFilesWidth, Form::Number, {}, &S::filesWidthTwips, {}, 0, kMaxInt},
    Row{Keys::FileDirPath, Form::Folder, {}, {}, &S::fileDirPath},
    Row{Keys::FilePattern, Form::Text, {}, {}, &S::filePattern},
    Row{Keys::TypeWorks, Form::ExactTrue, &S::textMode},
    Row{Keys::WebLang, Form::Text, {}, {}, &S::webLang},
    Row{Keys::StepCode, Form::Flag01, &S::stepCode},
    // The editor font and the preview's network switch are read at start; the options dialog
    // writes them.
    Row{Keys::FontName, Form::Text, {}, {}, &S::editorFontName, 0, 0, false},
    Row{Keys::FontSize,
        Form::Number,
        {},
        &S::editorFontSize,
        {},
        std::numeric_limits<qint16>::min(),
        std::numeric_limits<qint16>::max(),
        false},
    Row{Keys::PreviewNetwork, Form::ExactTrue, &S::previewNetwork, {}, {}, 0, 0, false},
};

void readRow(const IniFile &ini, const Row &row, AppSettings &s)
{
    const QString value = readKey(ini, row.key);
    switch (row.form) {
    case Form::Bool:
        if (const auto v = ValueConvert::toBool(value))
            s.*row.flag = *v;
        break;
    case Form::Number:
        if (const auto v = ValueConvert::toInt(value, row.min, row.max))
            s.*row.number = *v;
        break;
    case Form::Flag01:
        if (const auto v = ValueConvert::toInt(value, 0, 1))
            s.*row.flag = *v == 1;
        break;
    case Form::ExactTrue:
        s.*row.flag = value == u"True";
        break;
    case Form::Text:
        s.*row.text = value;
        break;
    case Form::Folder:
        s.*row.text = value == u"~" ? QDir::homePath() : value;
        break;
    }
}

QString written(const Row &row, const AppSettings &s)
{
    switch (row.form) {
    case Form::Bool:
    case Form::ExactTrue:
        return ValueConvert::fromBool(s.*row.flag);
    case Form::Number:
        return QString::number(s.*row.number);
    case Form::Flag01:
        return s.*row.flag ? QStringLiteral("1") : QStringLiteral("0");
    case Form::Text:
    case Form::Folder:
        return s.*row.text;
    }
    return {};
}

} // namespace

void AppSettings::load(const IniFile &ini)
{
    for (const Row &row : kRows)
        readRow(ini, row, *this);
}

void AppSettings::store(IniFile &ini) const
{
    for (const Row &row : kRows) {
        if (row.writtenAtExit)
            ini.setValue(QStringView(row.key.section), QStringView(row.key.key),
                         written(row, *this));
    }
}

int AppSettings::readDocumentWindowState(const QString &iniPath)
{
    const QString state =
        IniFile::read(iniPath, Keys::DocWindowState.section, Keys::DocWindowState.key,
                      QString::fromUtf16(Keys::DocWindowState.defaultValue));
    return std::clamp(state.trimmed().toInt(), int(Normal), int(Maximized));
}

void AppSettings::writeDocumentWindowState(const QString &iniPath, int state)
{
    AppPaths::ensureSettingsFolder(iniPath);
    IniFile::write(iniPath, Keys::DocWindowState.section, Keys::DocWindowState.key,
                   QString::number(state));
}
