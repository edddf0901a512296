/*
 * Mounts a size-limited tmpfs on a QTemporaryDir for the object's lifetime and detaches it on
 * destruction. Failures leave the object unmounted and record a reason instead of throwing.
 */
#include "support/tinyfilesystem.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <sys/mount.h>

// m_mountPoint can be built from m_dir because m_dir is declared first and is constructed first.
TinyFileSystem::TinyFileSystem(int kilobytes) : m_mountPoint(QFile::encodeName(m_dir.path()))
{
    if (!m_dir.isValid()) {
        m_whyNot = QStringLiteral("no temporary folder: ") + m_dir.errorString();
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + 'k';
    if (::mount("tmpfs", m_mountPoint.constData(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC,
                options.constData()) != 0) {
        m_whyNot = QStringLiteral("cannot mount a tmpfs here: ") +
                   QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    m_mounted = true;
}

TinyFileSystem::~TinyFileSystem()
{
    if (m_mounted)
        ::umount2(m_mountPoint.constData(), MNT_DETACH);
}

bool TinyFileSystem::makeReadOnly()
{
    if (!m_mounted)
        return false;
    // Remounting keeps the files already written but refuses new writes.
    if (::mount("tmpfs", m_mountPoint.constData(), "tmpfs",
                MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) != 0) {
        m_whyNot = QStringLiteral("cannot make the tmpfs read-only: ") +
                   QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}
