/*
 * Finds help files and reads keys from them: locate prefers the program's data folder and falls
 * back to a second folder.
 */
#include "authoring/helptext.h"

#include "platform/apppaths.h"
#include "platform/inifile.h"

#include <QDir>
#include <QFileInfo>

namespace HelpText {

QString locate(const QString &fileName)
{
    return locate(fileName, AppPaths::programDir() + QStringLiteral("/data"),
                  AppPaths::fallbackDataDir());
}

QString locate(const QString &fileName, const QString &programDataDir,
               const QString &fallbackDataDir)
{
    const QString local = QDir(programDataDir).filePath(fileName);
    if (QFileInfo::exists(local))
        return local;
    // An empty fallback folder is a leftover of an uninstall, not an installation.
    const QDir fallback(fallbackDataDir);
    // The fallback path is returned without checking that the file itself is there, only that the
    // folder holds something.
    if (!fallbackDataDir.isEmpty() && fallback.exists() && !fallback.isEmpty())
        return fallback.filePath(fileName);
    return {};
}

} // namespace HelpText

QString ReadHelpText(const QString &file, const QString &section, const QString &key,
                     const QString &defaultValue)
{
    // An empty name, which is what locate returns when nothing is found, gives the default without
    // calling IniFile::read; a value that is read is cut to IniFile::MaxValueLength characters.
    if (file.isEmpty())
        return defaultValue;
    return IniFile::read(file, section, key, defaultValue).left(IniFile::MaxValueLength);
}
