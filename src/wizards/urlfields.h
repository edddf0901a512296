#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

/// The logic of the URL field group the wizards share (a scheme box, a URL box that completes
/// from a link list, a file button), without widgets.
namespace UrlFields {

/// Scheme lists of the scheme boxes.
QStringList webSchemes();        ///< "", "http://"
QStringList webFtpSchemes();     ///< "", "http://", "ftp://"
QStringList webFtpMailSchemes(); ///< "", "http://", "ftp://", "mailto:"

/// One entry of a file dialog's filter list: the description shown and the patterns used.
struct FileFilter
{
    QString description;
    QString patterns; ///< separated by ";", as "*.htm;*.html"
};

enum class Filter {
    Page,       ///< web pages and server scripts
    StyleSheet, ///< CSS files
    Picture,    ///< web pictures
};

QList<FileFilter> filters(Filter filter);

/// The filter list as the file dialog service takes it. Each entry is the description followed
/// by its patterns in parentheses, for a dialog that shows the descriptions alone (some
/// descriptions name other patterns than the ones used).
QStringList dialogFilters(Filter filter);

/// The link list entries in the order a URL box keeps them: alphabetical without regard to
/// case; entries equal but for case keep their file order.
QStringList sorted(QStringList entries);

/// A completion of typed text: the box shows `text` with the characters after the typed ones
/// selected, and the entry at `index` is the current one.
struct Completion
{
    int index = -1;
    QString text;
    int selStart = 0;
    int selLength = 0;
};

/// Completes `typed` from `entries` (in list order): every entry that begins with the typed
/// text, compared case-sensitively, is applied in turn, so the last one in list order is what
/// remains. Nothing for an empty text or when no entry matches.
std::optional<Completion> complete(const QStringList &entries, const QString &typed);

/// The address a wizard writes: the scheme followed directly by the URL text; empty when the
/// URL text is empty, whatever the scheme.
QString address(const QString &scheme, const QString &url);

/// The URL text for a file picked with the file button: its full path with every backslash
/// turned into a forward slash; not made relative, no "file:" in front.
QString fileUrl(const QString &path);

} // namespace UrlFields
