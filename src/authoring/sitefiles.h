#pragma once

#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <atomic>
#include <deque>

/// The files of a site, each folder listed once, so that a link is looked up in memory and
/// not by asking the file system about every address: a site of thousands of pages with tens
/// of links each costs one listing per folder.
///
/// A folder is listed when a lookup first goes through it, or all of them up front by scan().
/// Names are kept as they are and also case-folded, so that a link whose file exists only
/// with other letter case (found on a case-insensitive disk, missing on the server) is told
/// from a missing one. A folder reached again through a symbolic link is listed only once, so
/// a link loop ends. Lookups may come from several threads at once.
class SiteFiles
{
public:
    struct Found
    {
        enum class Type : quint8 {
            Missing,
            File,
            Folder,
            OtherCase,  ///< exists, but with other letter case in some part of the path
            Unreadable, ///< a folder on the way could not be listed
        };
        Type type = Type::Missing;
        bool folder = false; ///< what was found (File, Folder, OtherCase) is a folder
        QString path;        ///< the path as it is spelled on disk (OtherCase)
        QString unreadable;  ///< the folder that could not be listed (Unreadable)
    };

    /// An index whose root is `root` (an absolute, clean path); paths outside it are looked up
    /// from the file system's root.
    explicit SiteFiles(const QString &root = QStringLiteral("/"));
    SiteFiles(const SiteFiles &) = delete;
    SiteFiles &operator=(const SiteFiles &) = delete;

    /// Lists every folder under the root now (links to folders outside it wait until a lookup
    /// goes there). False when the root itself cannot be listed (`error()` gives the system's
    /// reason) or the scan was stopped.
    bool scan(const std::atomic_bool *stop = nullptr);
    QString error() const { return m_error; }
    /// The regular files found by scan(), as paths relative to the root, in sorted order; a
    /// file reached by two paths through a link is listed once.
    QStringList files() const;

    /// `path` is absolute and clean (no "." or ".." parts, no trailing '/').
    Found find(const QString &path) const;

private:
    struct Entry
    {
        bool folder = false;
        bool link = false;
        int dir = -1; // the listing of a folder once read
    };
    struct Dir
    {
        QString path;      // as first reached
        QString canonical; // links resolved
        bool listed = false;
        bool readable = true;
        int error = 0; // errno of a failed listing
        QHash<QString, Entry> entries;
        QHash<QString, QString> folded; // case-folded name -> name
    };

    Found walk(const QString &path) const;
    int dirOf(int parent, const QString &name) const; // lists the child folder on first use
    void list(int dir) const;

    QString m_root;
    QString m_error;
    mutable QMutex m_mutex;
    mutable std::deque<Dir> m_dirs;
    mutable QHash<QString, int> m_byCanonical;
    mutable QHash<QString, Found> m_found;
    mutable int m_fsRoot = -1; // "/" for paths outside the root
};
