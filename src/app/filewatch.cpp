/*
 * Keeps one QFileSystemWatcher over the files of every path added, counting additions so that a
 * path added by several callers stays watched until its last remove. Change signals from files and
 * folders only collect paths into a pending set and restart the single-shot settle timer. When the
 * timer fires, settle re-arms each pending path's watch, recomputes the folders to watch and then
 * emits touched once for each path still counted. A path whose file is missing is not in the
 * watcher's file list, so updateFolders watches its folder instead, and directoryChanged turns a
 * change there into a pending check of that path.
 */
#include "app/filewatch.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

DiskStamp DiskStamp::of(const QString &path)
{
    struct stat st;
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    // Size, nanosecond modification time, device and inode together, so a file put in place by a
    // rename still differs in inode even with the same size and second.
    return {true, qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
            quint64(st.st_dev), quint64(st.st_ino)};
}

FileWatch::FileWatch(QObject *parent) : QObject(parent)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &FileWatch::fileChanged);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &FileWatch::directoryChanged);
    connect(&m_settle, &QTimer::timeout, this, &FileWatch::settle);
}

void FileWatch::add(const QString &path)
{
    if (path.isEmpty())
        return;
    // Only the first add of a path arms a watch; later adds only raise its count.
    if (m_count[path]++ == 0) {
        rewatch(path);
        updateFolders();
    }
}

void FileWatch::remove(const QString &path)
{
    const auto it = m_count.find(path);
    // An unknown path, or one another caller still counts, leaves the watcher as it is.
    if (it == m_count.end() || --*it > 0)
        return;
    m_count.erase(it);
    m_pending.remove(path);
    if (m_watcher.files().contains(path))
        m_watcher.removePath(path);
    updateFolders();
}

void FileWatch::fileChanged(const QString &path)
{
    m_pending.insert(path);
    m_settle.start();
}

void FileWatch::directoryChanged(const QString &dir)
{
    // Only the folders of missing files are watched: one of them may be back.
    const QStringList watched = m_watcher.files();
    for (auto it = m_count.cbegin(); it != m_count.cend(); ++it) {
        if (!watched.contains(it.key()) && QFileInfo(it.key()).absolutePath() == dir)
            m_pending.insert(it.key());
    }
    if (!m_pending.isEmpty())
        m_settle.start();
}

void FileWatch::settle()
{
    // The set is taken out first, so changes arriving while touched handlers run go into a fresh
    // set and a new settle round.
    const QSet<QString> pending = std::exchange(m_pending, {});
    for (const QString &path : pending) {
        // A path removed while its change was waiting is dropped here and is not reported.
        if (m_count.contains(path))
            rewatch(path);
    }
    // Folders are recomputed after every watch is back, so a path whose file reappeared loses its
    // folder watch.
    updateFolders();
    for (const QString &path : pending) {
        if (m_count.contains(path))
            emit touched(path);
    }
}

void FileWatch::rewatch(const QString &path)
{
    // A file replaced by a rename leaves the watch on the old file, which nobody writes to
    // again: the watch always goes on what the name means now.
    if (m_watcher.files().contains(path))
        m_watcher.removePath(path);
    // A missing file gets no file watch; updateFolders then watches its folder until it comes
    // back.
    if (QFileInfo::exists(path))
        m_watcher.addPath(path);
}

void FileWatch::updateFolders()
{
    QSet<QString> wanted;
    const QStringList watched = m_watcher.files();
    for (auto it = m_count.cbegin(); it != m_count.cend(); ++it) {
        if (!watched.contains(it.key()))
            wanted.insert(QFileInfo(it.key()).absolutePath());
    }
    for (const QString &dir : m_watcher.directories()) {
        // Folders still wanted are taken out of the set, leaving only the new ones to add below.
        if (!wanted.remove(dir))
            m_watcher.removePath(dir);
    }
    for (const QString &dir : std::as_const(wanted)) {
        if (QFileInfo(dir).isDir())
            m_watcher.addPath(dir);
    }
}
