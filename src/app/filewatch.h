#pragma once

#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

/// What a file on disk is at one moment: enough to tell that another program wrote it, also
/// when it wrote the same size within the same second, or put a new file in its place.
struct DiskStamp
{
    bool exists = false;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    quint64 device = 0;
    quint64 inode = 0;

    /// The file at `path` now (a link is followed); `exists` false when there is none.
    static DiskStamp of(const QString &path);
    bool operator==(const DiskStamp &) const = default;
};

/// Watches the files of the open documents for every window at once (one inotify instance,
/// however many documents). Bursts of changes to one file are told once, after they settle.
/// A file replaced by a rename, or deleted and written again, stays watched: the watch is
/// put back on the new file, and while the name is missing its folder is watched for it.
class FileWatch : public QObject
{
    Q_OBJECT

public:
    explicit FileWatch(QObject *parent = nullptr);

    /// Watches `path` until as many remove() calls as add() calls came for it.
    void add(const QString &path);
    void remove(const QString &path);
    /// The paths watched, for tests.
    QStringList paths() const { return m_count.keys(); }

    /// How long changes must rest before they are told (100 ms).
    static constexpr int kSettleMs = 100;

signals:
    /// Something happened to the file at `path` (written, replaced, deleted or made again).
    void touched(const QString &path);

private:
    void fileChanged(const QString &path);
    void directoryChanged(const QString &dir);
    void settle();
    /// Puts the watch back on the file, or on its folder while the file is missing.
    void rewatch(const QString &path);
    void updateFolders();

    QFileSystemWatcher m_watcher;
    QHash<QString, int> m_count;
    QSet<QString> m_pending;
    QTimer m_settle;
};
