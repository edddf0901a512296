#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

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

/// The entries of the list file at `path`; nullopt when there is no such file. A read that
/// fails part way keeps the entries read so far.
std::optional<QStringList> read(const QString &path);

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
/// or one empty entry when the scheme has no list or its file is missing.
QStringList entriesFor(QStringView scheme);

} // namespace LinkList
