/*
 * Makes non-regular filesystem objects in a test folder with POSIX calls: a FIFO, a bound Unix
 * socket, a folder and a symbolic link to a FIFO. For the device kind it gives /dev/zero. Any
 * failure, including an unknown kind, gives an empty path.
 */
#include "support/specialfiles.h"

#include <QDir>
#include <QFile>

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace SpecialFiles {

QStringList kinds()
{
    return {QStringLiteral("fifo"), QStringLiteral("device"), QStringLiteral("socket"),
            QStringLiteral("folder"), QStringLiteral("link to a fifo")};
}

QString make(const QString &folder, const QString &kind)
{
    // Spaces become dashes, e.g. "link to a fifo" is made at folder/link-to-a-fifo.
    const QString path = folder + u'/' + QString(kind).replace(u' ', u'-');
    const QByteArray name = QFile::encodeName(path);
    if (kind == u"fifo")
        return ::mkfifo(name.constData(), 0600) == 0 ? path : QString();
    if (kind == u"device")
        return QStringLiteral("/dev/zero");
    if (kind == u"folder")
        return QDir().mkpath(path) ? path : QString();
    if (kind == u"link to a fifo") {
        const QString fifo = make(folder, QStringLiteral("fifo"));
        // The FIFO is made first in the same folder, and the link only if that worked.
        return !fifo.isEmpty() && QFile::link(fifo, path) ? path : QString();
    }
    if (kind == u"socket") {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The path must leave room in sun_path for the terminating zero, which the
        // zero-initialised address provides.
        if (name.size() >= qsizetype(sizeof address.sun_path))
            return {};
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // The socket's file stays when the socket itself is closed.
        const bool bound =
            fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
        if (fd >= 0)
            ::close(fd);
        return bound ? path : QString();
    }
    return {};
}

} // namespace SpecialFiles
