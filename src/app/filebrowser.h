#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

/// What the file browser panel does, without its widgets: the pattern list and filtering,
/// listing a folder, the width steps and layout of the panel, name checks, and making and
/// removing files and folders with the system's reason when that fails.
namespace FileBrowser {

/// The pattern box's list, in order.
QStringList patterns();

/// Alt+Left: 120 twips narrower while the panel is at least 1200 twips wide.
int narrower(int widthTwips);
/// Alt+Right: 120 twips wider while the panel is at most 6075 twips wide.
int wider(int widthTwips);
/// Twips on a screen of `dpi` dots per inch, in whole pixels.
int toPixels(int twips, int dpi);

/// Where the four controls go inside a panel of `width` × `height` twips whose two boxes
/// are `boxHeight` twips high: the boxes at the top, the folder list from 720 twips (lower
/// when the boxes need the room) to the middle, the file list below the middle. Every
/// control is 45 twips in from the left and 90 narrower than the panel.
struct Layout
{
    QRect pattern, drive, folders, files;
};
Layout layout(int width, int height, int boxHeight);

/// The name filters of a pattern: its parts between semicolons, blanks trimmed. "*.*" (and
/// an empty pattern) take every name, with or without an extension.
QStringList nameFilters(QStringView pattern);

/// The files of `folder` whose names match `pattern` (any case), sorted by name without
/// regard to case; hidden files are left out. Empty for a folder that cannot be read.
QStringList files(const QString &folder, QStringView pattern);
/// The subfolders of `folder`, sorted as files(); hidden ones are left out.
QStringList folders(const QString &folder);

/// The path of `name` inside `folder`, with one separator between them (also for "/").
QString filePath(const QString &folder, const QString &name);

/// The mounted volumes a user may browse, by their root folders, "/" first.
QStringList volumes();
/// The root folder of the volume holding `path`.
QString volumeOf(const QString &path);

/// A name typed for a new file or folder.
enum class NameCheck {
    Empty,   ///< nothing typed: nothing is made
    Invalid, ///< a path separator, or "." or "..": the name would leave the folder
    Ok,
};
NameCheck checkName(QStringView name);

/// How making or removing an entry went.
struct Outcome
{
    enum Kind {
        Done,
        Exists,   ///< something of that name is there already (nothing was made)
        NotEmpty, ///< the folder holds entries (it was not removed)
        Failed,   ///< the system refused; `reason` says why
    };
    Kind kind = Done;
    QString reason;
};
/// Makes the file `name` in `folder` holding one empty line (CR LF); never replaces one.
Outcome createFile(const QString &folder, const QString &name);
/// Makes the folder `name` in `folder`.
Outcome createFolder(const QString &folder, const QString &name);
/// Removes one file.
Outcome removeFile(const QString &path);
/// Removes a folder only when it is empty; its content is never touched.
Outcome removeFolder(const QString &path);

} // namespace FileBrowser
