#pragma once

#include <QString>
#include <QTemporaryDir>

/// A tmpfs of a few kilobytes mounted on a temporary folder, so that a test can fill a disk
/// or make it read-only without touching the machine's own file systems. Mounting needs the
/// right to mount (root in CI); whyNot() says why it failed, for the test to skip with.
class TinyFileSystem
{
public:
    explicit TinyFileSystem(int kilobytes = 64);
    ~TinyFileSystem();
    TinyFileSystem(const TinyFileSystem &) = delete;
    TinyFileSystem &operator=(const TinyFileSystem &) = delete;

    bool isMounted() const { return m_mounted; }
    QString whyNot() const { return m_whyNot; }
    QString path(const QString &name) const { return m_dir.path() + u'/' + name; }

    /// Mounts it again read-only; false (with whyNot()) when that is refused.
    bool makeReadOnly();

private:
    QTemporaryDir m_dir;
    QByteArray m_mountPoint;
    bool m_mounted = false;
    QString m_whyNot;
};
