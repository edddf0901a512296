#pragma once

#include "authoring/pagecheck.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QSize>
#include <QString>

#include <memory>
#include <mutex>
#include <optional>

class SiteFiles;

/// The page check in its two steps, shared by the check of one page and of a site: scan()
/// reads one page's text alone (its addresses, anchors, pictures' attributes, Tidy's
/// findings); resolve() then looks its addresses up among the site's files and other pages'
/// anchors. A site check scans every page first, so that anchors of other pages are known
/// without reading those pages twice.
namespace PageCheck {

/// The names a "#name" address may go to: ID of any element and NAME of A.
struct Anchors
{
    QSet<QString> names;

    void add(const QString &name);
    /// A name that differs from `name` in letter case only; empty when there is none. Its
    /// index is made on the first question, asked only when a link's anchor is missing: most
    /// pages never need it. Safe from several threads once the names are all added.
    QString otherCase(const QString &name) const;

private:
    mutable std::once_flag m_foldedOnce;
    mutable QHash<QString, QString> m_folded; // case-folded name -> the first name in order
};

/// An address written in a page.
struct Reference
{
    QString url;   ///< as written, character references decoded, blanks taken out
    QString where; ///< the attribute or CSS form it was written in, for messages
    int line = 0;  ///< of the address as written
    int column = 0;
    int length = 0;
    bool embedded = false;   ///< loaded with the page (a picture, a style sheet, a script)
    bool mustBeFile = false; ///< a folder there is an error, not a folder's index page
    bool picture = false;    ///< IMG SRC: its size is compared with WIDTH and HEIGHT
    int width = -1;          ///< WIDTH in pixels as written; -1: none or not in pixels
    int height = -1;
    int tagLine = 0; ///< the IMG tag, for the size row
    int tagColumn = 0;
    int tagLength = 0;
};

struct ScannedPage
{
    QString file; ///< for the rows
    QString path; ///< absolute and clean; empty for a page never saved
    bool checked = true;
    QList<Problem> problems; ///< what the page shows alone
    QList<Reference> references;
    std::shared_ptr<Anchors> anchors;
    QString base; ///< BASE HREF, if the page has one
};

/// What the pages of one check share: the site's files, the anchors of pages read so far and
/// the sizes of pictures read so far. Safe to use from several threads.
class CheckContext
{
public:
    /// `siteRoot`: absolute and clean, or empty when no site folder is known.
    CheckContext(const QString &siteRoot, SiteFiles &files) : m_siteRoot(siteRoot), m_files(files)
    {}

    const QString &siteRoot() const { return m_siteRoot; }
    SiteFiles &files() { return m_files; }
    /// The anchors of the page at `path` (spelled as on disk): those given by addAnchors(),
    /// else read from the file once. Null when the page cannot be read.
    std::shared_ptr<const Anchors> anchors(const QString &path);
    void addAnchors(const QString &path, std::shared_ptr<const Anchors> anchors);
    /// The size of the picture at `path` as its header says; invalid when it cannot be read.
    QSize pictureSize(const QString &path);

private:
    QString m_siteRoot;
    SiteFiles &m_files;
    QMutex m_mutex;
    QHash<QString, std::shared_ptr<const Anchors>> m_anchors;
    QHash<QString, QSize> m_sizes;
};

/// A page's text as the editor would load it from `path`; nullopt with a row about the whole
/// file (its `file` set to `file`) when it cannot be checked.
std::optional<QString> readPage(const QString &path, const QString &file, Problem *failure);

/// `path` absolute and clean (or empty), `file` the name the rows carry.
ScannedPage scan(const QString &file, const QString &path, QStringView text,
                 const Options &options);

/// The rows of a scanned page: its own and those of its addresses, in the order of their
/// places in the page.
QList<Problem> resolve(const ScannedPage &page, CheckContext &context, const Options &options);

/// `path` absolute and clean: the folder of the working folder when relative.
QString absolutePath(const QString &path);

} // namespace PageCheck
