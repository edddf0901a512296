#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

/// The link lists: the addresses the URL boxes of the wizards offer, one file per scheme under
/// the data folder (data/links/http.txt, ftp.txt, mailto.txt). The wizards only read them; the
/// options dialog edits them.
///
/// A list is windows-1250 text, one entry per line. Every line is an entry exactly as written:
/// blank lines are empty entries, blanks at either end stay, duplicates stay. An entry is what
/// follows the scheme (a host and path, or an e-mail address); the scheme is not stored.
namespace LinkList {

/// The entries of a list file's content. A line ends at CR LF, at a lone CR or at a lone LF
/// (a list edited with a Linux editor); the last line may lack its line end, and a line end
/// at the very end starts no further entry, so an empty file has no entries at all.
QStringList parse(QByteArrayView bytes);

/// Lists larger than this are not read. A list holds some hundreds of addresses; one of
/// many megabytes is no list a person keeps, and filling a drop-down with its millions of
/// lines would stall the window for seconds.
inline constexpr qint64 MaxFileSize = 4 * 1024 * 1024;

/// A list file as it was found.
struct File
{
    enum class State {
        Read,    ///< `bytes` holds the content (what could be read before an error)
        Missing, ///< no file there (a folder or another special file counts as none)
        TooLarge ///< larger than MaxFileSize: not read, `bytes` is empty
    };
    State state = State::Missing;
    QByteArray bytes;
    qint64 size = 0; ///< the file's size (for TooLarge the size that was found)
};

/// Reads the list file at `path`, its size checked first.
File load(const QString &path);

/// The message that a list file is not read because it is too large.
QString tooLargeMessage(const QString &path, qint64 size);

/// The list file of a scheme as picked from a scheme box: "http.txt" for "http://",
/// "ftp.txt" for "ftp://", "mailto.txt" for "mailto:"; empty for any other text.
QString fileName(QStringView scheme);

/// Full path of the list file that is read: the edited copy (see savePath) when there is
/// one, otherwise the shipped list in the data folder's links/ folder. Both are the same
/// file when the program's own data folder is writable.
QString path(const QString &fileName);

/// Where an edited list is written: links/ in the editable data folder (the program's data
/// folder when writable, otherwise the per-user one), so the next read finds the edit.
QString savePath(const QString &fileName);

/// What a URL box offers after `scheme` was picked: the entries of its list in file order,
/// or one empty entry when the scheme has no list or its file is missing or too large. For
/// a list too large to read, `refusal` (when given) gets the message that says so; it is
/// emptied otherwise.
QStringList entriesFor(QStringView scheme, QString *refusal = nullptr);

} // namespace LinkList
