/*
 * Keeps a site's folder listings in memory, so that path lookups and a full scan read each folder
 * from the disk at most once. Listings live in m_dirs, a deque addressed by index with the root at
 * 0. m_byCanonical maps a folder's link-resolved path to its index, so two routes to one folder
 * share a listing, and each Entry caches the index of its child's listing. list reads one folder,
 * dirOf finds or creates a child's Dir without reading it, scan walks the tree depth first, and
 * walk resolves a path part by part, with find caching walk's answers; scan, files and find hold
 * m_mutex around all of this.
 */
#include "authoring/sitefiles.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Adds exactly one slash: join("/", "a") gives "/a" and join("/site", "a") gives "/site/a".
QString join(const QString &folder, const QString &name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

// The character after the prefix must be '/', so "/site2" is not under "/site"; "/" needs its own
// case because every absolute path is under it, yet the second character of "/a" is not a slash.
bool isUnder(const QString &path, const QString &folder)
{
    if (folder == u"/")
        return path.startsWith(u'/');
    return path == folder || (path.startsWith(folder) && path.at(folder.size()) == u'/');
}

// canonicalFilePath is empty for a path that does not exist, and then the path itself is kept, so
// every Dir still has a key in m_byCanonical.
QString canonical(const QString &path)
{
    const QString c = QFileInfo(path).canonicalFilePath();
    return c.isEmpty() ? path : c;
}

} // namespace

SiteFiles::SiteFiles(const QString &root) : m_root(root)
{
    Dir dir;
    dir.path = root;
    dir.canonical = canonical(root);
    m_byCanonical.insert(dir.canonical, 0);
    m_dirs.push_back(std::move(dir));
}

void SiteFiles::list(int index) const
{
    Dir &dir = m_dirs[index];
    if (dir.listed)
        return;
    // Set before opening, so a folder that fails is not tried again on later lookups; readable and
    // error keep the failure.
    dir.listed = true;
    const QByteArray name = QFile::encodeName(dir.path);
    DIR *handle = ::opendir(name.constData());
    if (!handle) {
        dir.readable = false;
        dir.error = errno;
        return;
    }
    const int fd = ::dirfd(handle);
    while (const dirent *e = ::readdir(handle)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
            continue;
        Entry entry;
        entry.link = e->d_type == DT_LNK;
        entry.folder = e->d_type == DT_DIR;
        // d_type is DT_UNKNOWN on file systems that do not report it, so such entries need fstatat
        // just as links do; any failing fstatat drops the entry.
        if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
            // What a link points to decides; a dangling link is a missing file to a browser.
            struct stat st;
            if (::fstatat(fd, e->d_name, &st, 0) != 0)
                continue;
            entry.folder = S_ISDIR(st.st_mode);
            // Only for an unknown type is it still open whether the name is a link, so a second
            // fstatat that does not follow links decides.
            if (e->d_type == DT_UNKNOWN) {
                struct stat lst;
                entry.link = ::fstatat(fd, e->d_name, &lst, AT_SYMLINK_NOFOLLOW) == 0 &&
                             S_ISLNK(lst.st_mode);
            }
        }
        const QString entryName = QFile::decodeName(e->d_name);
        // Of two names that differ only in case, the folded map keeps the one read later, while
        // entries still holds both.
        dir.folded.insert(entryName.toCaseFolded(), entryName);
        dir.entries.insert(entryName, entry);
    }
    ::closedir(handle);
}

int SiteFiles::dirOf(int parent, const QString &name) const
{
    const Entry entry = m_dirs[parent].entries.value(name);
    if (entry.dir >= 0)
        return entry.dir;
    // For a plain folder, the parent's resolved path plus the name is already resolved and needs
    // no system call; only a link needs canonical().
    const QString path = join(m_dirs[parent].path, name);
    // A folder reached again (through a link, a loop included) is the listing already made.
    const QString target = entry.link ? canonical(path) : join(m_dirs[parent].canonical, name);
    int index;
    const auto known = m_byCanonical.constFind(target);
    if (known != m_byCanonical.cend()) {
        index = known.value();
    } else {
        Dir dir;
        dir.path = path;
        dir.canonical = target;
        m_dirs.push_back(std::move(dir));
        index = int(m_dirs.size() - 1);
        m_byCanonical.insert(target, index);
    }
    m_dirs[parent].entries[name].dir = index;
    return index;
}

// Returns false at the first check of stop after it is set, and the folders listed so far stay in
// place for find and files.
bool SiteFiles::scan(const std::atomic_bool *stop)
{
    QMutexLocker lock(&m_mutex);
    list(0);
    if (!m_dirs[0].readable) {
        m_error = QString::fromLocal8Bit(std::strerror(m_dirs[0].error));
        return false;
    }
    const QString canonicalRoot = m_dirs[0].canonical;
    // Plain folders first, then those reached through links, so that a folder is known by its
    // own path and not by a link's where it has one.
    std::vector<int> plain{0};
    std::vector<std::pair<int, QString>> links;
    while (!plain.empty() || !links.empty()) {
        if (stop && stop->load())
            return false;
        int index;
        if (!plain.empty()) {
            index = plain.back();
            plain.pop_back();
        } else {
            const auto [parent, name] = links.back();
            links.pop_back();
            const int before = int(m_dirs.size());
            index = dirOf(parent, name);
            // A folder already listed, or one outside the site: it is read when a lookup
            // goes there (a link to "/" must not make the scan read the whole disk).
            if (index < before || !isUnder(m_dirs[index].canonical, canonicalRoot))
                continue;
        }
        list(index);
        // Children go on the stack in reverse sorted order, so they come off it in sorted order:
        // for folders "a" and "b", "b" is pushed first and "a" is listed first.
        QStringList names = m_dirs[index].entries.keys();
        std::sort(names.begin(), names.end());
        for (auto it = names.crbegin(); it != names.crend(); ++it) {
            const Entry entry = m_dirs[index].entries.value(*it);
            if (!entry.folder)
                continue;
            if (entry.link) {
                links.emplace_back(index, *it);
            } else {
                // A folder met again (a bind mount of an ancestor) is not read twice.
                const int before = int(m_dirs.size());
                const int child = dirOf(index, *it);
                // Only a newly created Dir is pushed, so a folder already known by its resolved
                // path is not listed again from here.
                if (child >= before)
                    plain.push_back(child);
            }
        }
    }
    return true;
}

// Every non-folder entry of each listed folder under the root, whether scan or a lookup listed it;
// a folder reached through a link appears once, under the path it was first reached by.
QStringList SiteFiles::files() const
{
    QMutexLocker lock(&m_mutex);
    QStringList result;
    // With root "/site", "/site/a.html" becomes "a.html"; with root "/", only the leading slash is
    // dropped.
    const qsizetype prefix = m_root.endsWith(u'/') ? m_root.size() : m_root.size() + 1;
    for (const Dir &dir : m_dirs) {
        if (!dir.listed || !isUnder(dir.path, m_root))
            continue;
        for (auto it = dir.entries.cbegin(); it != dir.entries.cend(); ++it) {
            if (!it->folder)
                result.append(join(dir.path, it.key()).mid(prefix));
        }
    }
    std::sort(result.begin(), result.end());
    return result;
}

// Missing answers are cached as well, so a broken link repeated on many pages costs one walk.
SiteFiles::Found SiteFiles::find(const QString &path) const
{
    QMutexLocker lock(&m_mutex);
    // Pages link the same style sheets, pictures and pages again and again: one hash of the
    // whole path answers those, instead of one per part of it.
    const auto known = m_found.constFind(path);
    if (known != m_found.cend())
        return known.value();
    Found found = walk(path);
    m_found.insert(path, found);
    return found;
}

SiteFiles::Found SiteFiles::walk(const QString &path) const
{
    int dir;
    QString actual;
    QStringView rest;
    if (path == m_root)
        return {Found::Type::Folder, true, path, {}};
    if (isUnder(path, m_root)) {
        dir = 0;
        actual = m_root;
        rest = QStringView(path).sliced(m_root.endsWith(u'/') ? m_root.size() : m_root.size() + 1);
    } else {
        // The "/" listing is made on the first lookup outside the root; when the root is "/" it is
        // index 0 already and is found through m_byCanonical.
        if (m_fsRoot < 0) {
            const auto known = m_byCanonical.constFind(QStringLiteral("/"));
            if (known != m_byCanonical.cend()) {
                m_fsRoot = known.value();
            } else {
                Dir root;
                root.path = QStringLiteral("/");
                root.canonical = root.path;
                m_dirs.push_back(std::move(root));
                m_fsRoot = int(m_dirs.size() - 1);
                m_byCanonical.insert(QStringLiteral("/"), m_fsRoot);
            }
        }
        dir = m_fsRoot;
        actual = QStringLiteral("/");
        rest = QStringView(path).sliced(1);
    }
    // Once any part has matched only by case, the answer stays OtherCase, even if later parts
    // match exactly.
    bool otherCase = false;
    while (true) {
        const qsizetype slash = rest.indexOf(u'/');
        const QString name = (slash < 0 ? rest : rest.first(slash)).toString();
        list(dir);
        const Dir &listing = m_dirs[dir];
        if (!listing.readable)
            return {Found::Type::Unreadable, false, {}, actual};
        auto it = listing.entries.constFind(name);
        QString spelled = name;
        // Example: with "img" on disk, "/site/Img/a.png" misses "Img", finds it under the folded
        // key "img", and ends as OtherCase with path "/site/img/a.png".
        if (it == listing.entries.cend()) {
            const auto folded = listing.folded.constFind(name.toCaseFolded());
            if (folded == listing.folded.cend())
                return {};
            spelled = folded.value();
            it = listing.entries.constFind(spelled);
            otherCase = true;
        }
        actual = join(actual, spelled);
        const Entry entry = it.value();
        if (slash < 0) {
            const Found::Type type = otherCase      ? Found::Type::OtherCase
                                     : entry.folder ? Found::Type::Folder
                                                    : Found::Type::File;
            return {type, entry.folder, actual, {}};
        }
        // A file in the middle of a path, as in "a.html/b", means nothing is there.
        if (!entry.folder)
            return {};
        dir = dirOf(dir, spelled);
        rest = rest.sliced(slash + 1);
    }
}
