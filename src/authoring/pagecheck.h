#pragma once

#include <QList>
#include <QString>
#include <QStringView>

/// The page check: what would break once a page is on the server. Local links and pictures
/// that are missing, spelled in other letter case or leaving the site folder, "#name" links
/// without their anchor, pictures without ALT or size or with a wrong size, markup problems
/// found by HTML Tidy, and http: resources of a page served over HTTPS. Remote addresses are
/// never fetched: they are listed as not checked.
///
/// Logic only: the results panel and the command line show its rows. The checks of one page
/// run on the calling thread; the site check (sitecheck.h) runs pages on several.
namespace PageCheck {

/// One row of the results.
struct Problem
{
    enum class Kind : quint8 {
        Error,      ///< breaks the page for visitors
        Warning,    ///< works, but worse than it should
        NotChecked, ///< could not be checked: a remote address, or a page that cannot be read
    };
    /// The page: its path as given to the check (a site check joins the folder's path as given
    /// with the page's path inside it).
    QString file;
    /// 1-based. 0 when the row is about the whole file: the page itself could not be checked.
    int line = 0;
    /// 1-based, in UTF-16 characters of the line; a tab counts as one.
    int column = 0;
    /// Characters from there that the row is about (an address, a tag), for a selection; 0
    /// when not known.
    int length = 0;
    Kind kind = Kind::Error;
    QString message; ///< in Czech, without the position

    bool wholeFile() const { return line == 0; }
    bool operator==(const Problem &) const = default;
};

struct Options
{
    /// HTML Tidy's markup check (unclosed and misnested elements, unknown elements and
    /// attributes, duplicate IDs). It costs several times the rest of the check.
    bool markup = true;
    /// Warnings are reported; without, only errors and rows not checked.
    bool warnings = true;
    /// The page is served over HTTPS: resources it loads over http: are warnings, since
    /// browsers block or flag them.
    bool servedOverHttps = false;
    /// The site's folder (absolute or relative to the working folder): a local address that
    /// leaves it is an error, and "/..." addresses are found in it. Empty: not known, and
    /// "/..." addresses are not checked. Ignored for a page outside it.
    QString siteFolder;
};

/// Pages larger than this are not checked (one row says so): a web page of this size is
/// no page a visitor loads, and checking it would keep the user waiting.
constexpr qsizetype kMaxPageBytes = 16 * 1024 * 1024;

/// Checks a page's text as the editor holds it (already decoded, saved or not). `path` is
/// the file the page is or will be saved as, for resolving its relative addresses; empty for
/// a page never saved (its local addresses are then not checked). Line ends may be LF, CR LF
/// or CR. The rows come in the order of their places in the text.
QList<Problem> checkText(const QString &path, QStringView text, const Options &options = {});

/// Reads the page at `path` as the editor reads it (its encoding detected or declared) and
/// checks it. A file that cannot be read, is binary, larger than kMaxPageBytes or holds no
/// HTML gives one row about the whole file.
QList<Problem> checkFile(const QString &path, const Options &options = {});

/// File names the site check takes for pages: .htm, .html, .xhtml and .shtml in any case.
bool isPage(QStringView fileName);

/// A row as a results list shows it: "file:line:column: message" ("file: message" for a row
/// about the whole file).
QString rowText(const Problem &problem);

} // namespace PageCheck
