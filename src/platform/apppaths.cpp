/*
 * Works out the program's folders, trying the executable's folder first and falling back to
 * per-user folders or the installed share folder. The three globals are overrides set only by the
 * test hooks; while one is empty, the matching function asks Qt or QCoreApplication instead.
 * Nothing is cached: each call checks the file system again, so an answer can change once a folder
 * or the settings file appears.
 */
#include "platform/apppaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// An empty value means no override.
QString g_programDir;
QString g_userConfigDir;
QString g_userDataDir;

QString userConfigDir()
{
    if (!g_userConfigDir.isEmpty())
        return g_userConfigDir;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Quorvan/OrnText");
}

QString userDataDir()
{
    if (!g_userDataDir.isEmpty())
        return g_userDataDir;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Quorvan/OrnText");
}

} // namespace

namespace AppPaths {

QString programDir()
{
    if (!g_programDir.isEmpty())
        return g_programDir;
    return QCoreApplication::applicationDirPath();
}

QString settingsPath()
{
    // The local file wins only when it already exists; otherwise the per-user path is returned
    // even if that file is not there yet.
    const QString local = programDir() + QStringLiteral("/OrnText.ini");
    if (QFileInfo::exists(local))
        return local;
    return userConfigDir() + QStringLiteral("/OrnText.ini");
}

bool ensureSettingsFolder(const QString &settingsPath)
{
    // QDir::mkpath also returns true when the folder already exists.
    return QDir().mkpath(QFileInfo(settingsPath).absolutePath());
}

QString shareDir()
{
    // cleanPath folds the "..", so a program in /usr/bin gives /usr/share/orntext.
    const QString beside = QDir::cleanPath(programDir() + QStringLiteral("/../share/orntext"));
    if (QFileInfo(beside).isDir())
        return beside;
    // The configured folder is returned without checking that it exists.
    return QStringLiteral(ORN_SHARE_DIR);
}

QString fallbackDataDir()
{
    return shareDir() + QStringLiteral("/data");
}

QString helpDir()
{
    const QStringList dirs = helpDirs();
    // helpDirs() always gives two entries, so first() and last() are both valid; the share
    // folder's help/ is returned without checking it.
    return QFileInfo(dirs.first()).isDir() ? dirs.first() : dirs.last();
}

QString dataDir()
{
    const QString local = programDir() + QStringLiteral("/data");
    if (QFileInfo(local).isDir())
        return local;
    return fallbackDataDir();
}

QStringList helpDirs()
{
    return {programDir() + QStringLiteral("/help"), shareDir() + QStringLiteral("/help")};
}

QString editableDataDir()
{
    const QFileInfo local(programDir() + QStringLiteral("/data"));
    if (local.isDir() && local.isWritable())
        return local.filePath();
    return userDataDir() + QStringLiteral("/data");
}

QString writableDir()
{
    const QString dir = programDir();
    // A portable installation is recognised by data/ beside the program, but it is the program
    // folder itself that must be writable.
    if (QFileInfo(dir + QStringLiteral("/data")).isDir() && QFileInfo(dir).isWritable())
        return dir;
    const QString user = userDataDir();
    QDir().mkpath(user);
    return user;
}

QString recoveryDir()
{
    return userDataDir() + QStringLiteral("/recovery");
}

void setProgramDirForTesting(const QString &dir)
{
    // An empty string brings back the real executable folder.
    g_programDir = dir;
}

void setUserDirsForTesting(const QString &configDir, const QString &dataDir)
{
    g_userConfigDir = configDir;
    g_userDataDir = dataDir;
}

} // namespace AppPaths
