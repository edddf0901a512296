#include "platform/filewrite.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

namespace FileWrite {

namespace {

struct Reason
{
    int errorNumber;
    const char *text;
};

constexpr Reason kReasons[] = {
    {ENOSPC, QT_TRANSLATE_NOOP("FileWrite", "Na zařízení není volné místo")},
    {EDQUOT, QT_TRANSLATE_NOOP("FileWrite", "Byla překročena disková kvóta")},
    {EROFS, QT_TRANSLATE_NOOP("FileWrite", "Systém souborů je jen pro čtení")},
    {EACCES, QT_TRANSLATE_NOOP("FileWrite", "Přístup odepřen")},
    {EPERM, QT_TRANSLATE_NOOP("FileWrite", "Přístup odepřen")},
    {ENOENT, QT_TRANSLATE_NOOP("FileWrite", "Složka neexistuje")},
    {ENOTDIR, QT_TRANSLATE_NOOP("FileWrite", "Složka neexistuje")},
    {EISDIR, QT_TRANSLATE_NOOP("FileWrite", "Na místě souboru je složka")},
    {EFBIG, QT_TRANSLATE_NOOP("FileWrite", "Soubor je pro systém souborů příliš velký")},
    {ENAMETOOLONG, QT_TRANSLATE_NOOP("FileWrite", "Název souboru je příliš dlouhý")},
    {EIO, QT_TRANSLATE_NOOP("FileWrite", "Chyba vstupu a výstupu zařízení")},
};

// The system's error number of the step that just failed, 0 when there is none. QSaveFile
// refuses a folder or a read-only file before asking the system, so those get theirs from
// the path.
int failure(const QString &path)
{
    const int saved = errno;
    if (saved != 0)
        return saved;
    const QFileInfo info(path);
    if (info.isDir())
        return EISDIR;
    if (info.exists() && !info.isWritable())
        return EACCES;
    return 0;
}

} // namespace

QString reason(int errorNumber)
{
    for (const Reason &r : kReasons) {
        if (r.errorNumber == errorNumber)
            return QCoreApplication::translate("FileWrite", r.text);
    }
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

bool save(const QString &path, QByteArrayView bytes, QString *error)
{
    QSaveFile f(path);
    auto fail = [&] {
        const int number = failure(path);
        if (error)
            *error = number ? reason(number) : f.errorString();
        f.cancelWriting();
        return false;
    };
    // Unbuffered, so that the error number of a failed write is still there when write()
    // returns; a buffered write would only fail inside commit(), after other calls.
    errno = 0;
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail();
    // A write the disk cuts short returns fewer bytes and no error; writing the rest makes the
    // system give its reason.
    for (qsizetype done = 0; done < bytes.size();) {
        errno = 0;
        const qint64 n = f.write(bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            return fail();
        done += n;
    }
    errno = 0;
    if (!f.commit())
        return fail();
    return true;
}

} // namespace FileWrite
