#pragma once

#include <QString>
#include <QStringList>

/// Where the program finds its files. The program folder (the executable's folder) comes
/// first: a build tree or an unpacked archive is a complete portable installation.
namespace AppPaths {

QString programDir();

/// The program folder's OrnText.ini when that file exists, otherwise OrnText.ini in the
/// per-user settings folder (~/.config/Quorvan/OrnText).
QString settingsPath();

/// Creates the folder of `settingsPath` when it is missing, so that the first write of a
/// setting can succeed on a fresh system. Quietly false when that is not possible.
bool ensureSettingsFolder(const QString &settingsPath);

/// The folder holding the shipped read-only data (help texts, link lists): the program
/// folder's data/ when present, otherwise the installed share folder's data/.
QString dataDir();
/// The read-only fallback data folder (the installed share folder's data/).
QString fallbackDataDir();
/// The installed share folder: share/orntext beside the program's bin/ when it is there (an
/// installation under any prefix), otherwise the one the build was configured for.
QString shareDir();
/// The folder of the generated manuals (help/HTML, help/CSS): the program folder's help/
/// when present, otherwise the share folder's.
QString helpDir();

/// The folders that may hold the help files, in the order they are searched: the program
/// folder's help/, then the installed share folder's help/.
QStringList helpDirs();

/// The data folder that lists edited at run time (link lists) are written to: the program
/// folder's data/ when it is there and writable, otherwise data/ in the per-user data folder,
/// so that an installation under /usr keeps each user's edits. Not created here.
QString editableDataDir();

/// A folder for files that belong beside the program but are written at run time (start.htm,
/// temp.htm): the program folder of a portable installation (data/ beside the program) when
/// writable, otherwise the per-user data folder (created). An installed program never writes
/// into its bin/ folder, not even when run by root.
QString writableDir();

/// The folder of the recovery journals, in the per-user data folder (not created here).
QString recoveryDir();

/// Tests point the program folder and the per-user folders at temporary places.
void setProgramDirForTesting(const QString &dir);
void setUserDirsForTesting(const QString &configDir, const QString &dataDir);

} // namespace AppPaths
