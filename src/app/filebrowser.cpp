/*
 * Holds the widget-free work of the file browser: the pattern list and its filters, sorted
 * listings through QDir, twip arithmetic for the width steps and the layout, the mounted volumes,
 * and the POSIX calls that make and remove entries. Those calls clear errno first and turn a
 * failure into an Outcome, with EEXIST as its own kind and the system's reason otherwise.
 */
#include "app/filebrowser.h"

#include "platform/filewrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileBrowser {

namespace {

constexpr int kStep = 120;
constexpr int kNarrowFrom = 1200; // the narrowest width a step still narrows
constexpr int kWidenUpTo = 6075;  // the widest width a step still widens
constexpr int kMargin = 45;
// All distances here are in twips, 1440 to the inch; the folder list never starts above this one.
constexpr int kListsTop = 720;

Outcome outcomeOf(int result)
{
    if (result == 0)
        return {};
    // errno is read at once, before another call can change it.
    const int number = errno;
    if (number == EEXIST)
        return {Outcome::Exists, {}};
    return {Outcome::Failed, FileWrite::reason(number)};
}

QStringList entries(const QString &folder, const QStringList &filters, QDir::Filters kind)
{
    // The system sorts by name without regard to case; the order of a listing is stable.
    return QDir(folder).entryList(filters, kind | QDir::NoDotAndDotDot,
                                  QDir::Name | QDir::IgnoreCase);
}

} // namespace

QStringList patterns()
{
    return {QStringLiteral("*.asp;*.asa"),
            QStringLiteral("*.cgi;*.pl"),
            QStringLiteral("*.css;*.htm;*.html"),
            QStringLiteral("*.dhtml;*.phtml;*.shtml"),
            QStringLiteral("*.java;*.class"),
            QStringLiteral("*.js;*.vb;*.vbs"),
            QStringLiteral("*.php;*.php3;*.phtml"),
            QStringLiteral("*.sql;*.dbm;*.db;*.db2"),
            QStringLiteral("*.txt;*.rtf"),
            QStringLiteral("*.xml;*.xsl;*.dtd"),
            QStringLiteral("*.*")};
}

int narrower(int widthTwips)
{
    // Example: 1250 narrows to 1130, and 1130 then stays, being under 1200.
    return widthTwips >= kNarrowFrom ? widthTwips - kStep : widthTwips;
}

int wider(int widthTwips)
{
    // Example: 6075 widens to 6195, the widest a step can reach; 6195 then stays.
    return widthTwips <= kWidenUpTo ? widthTwips + kStep : widthTwips;
}

int toPixels(int twips, int dpi)
{
    // Adding 720, half of 1440, rounds to the nearest pixel, and the 64-bit product cannot
    // overflow. Example: 15 twips at 96 dpi give (1440 + 720) / 1440 = 1 pixel.
    return int((qint64(twips) * dpi + 720) / 1440);
}

Layout layout(int width, int height, int boxHeight)
{
    const int inner = std::max(0, width - 2 * kMargin);
    Layout l;
    l.pattern = QRect(kMargin, kMargin, inner, boxHeight);
    l.drive = QRect(kMargin, l.pattern.bottom() + 1 + kMargin, inner, boxHeight);
    // Example: boxHeight 300 puts the pattern box at 45 to 344 and the drive box at 390 to 689, so
    // the folders start at 735, below 720.
    const int foldersTop = std::max(kListsTop, l.drive.bottom() + 1 + kMargin);
    const int middle = height / 2;
    l.folders = QRect(kMargin, foldersTop, inner, std::max(0, middle - foldersTop));
    // When the folders start below the middle, they get no height and the files begin under them.
    const int filesTop = std::max(middle, foldersTop) + kMargin;
    l.files = QRect(kMargin, filesTop, inner, std::max(0, height - filesTop));
    return l;
}

QStringList nameFilters(QStringView pattern)
{
    QStringList out;
    for (QStringView part : pattern.split(u';')) {
        part = part.trimmed();
        if (part.isEmpty())
            continue;
        // "*.*" names every file where the lists come from, also one without a dot.
        out << (part == u"*.*" ? QStringLiteral("*") : part.toString());
    }
    if (out.isEmpty())
        out << QStringLiteral("*");
    return out;
}

QStringList files(const QString &folder, QStringView pattern)
{
    return entries(folder, nameFilters(pattern), QDir::Files);
}

QStringList folders(const QString &folder)
{
    return entries(folder, {}, QDir::Dirs);
}

QString filePath(const QString &folder, const QString &name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

QStringList volumes()
{
    QStringList roots;
    for (const QStorageInfo &v : QStorageInfo::mountedVolumes()) {
        // Files mounted over files (in containers) are no drives.
        if (v.isValid() && v.isReady() && QFileInfo(v.rootPath()).isDir() &&
            !roots.contains(v.rootPath()))
            roots << v.rootPath();
    }
    // Every root begins with a slash, so after sorting "/" comes first.
    if (!roots.contains(QStringLiteral("/")))
        roots << QStringLiteral("/");
    std::sort(roots.begin(), roots.end());
    return roots;
}

QString volumeOf(const QString &path)
{
    const QStorageInfo v(path);
    return v.isValid() ? v.rootPath() : QStringLiteral("/");
}

NameCheck checkName(QStringView name)
{
    if (name.trimmed().isEmpty())
        return NameCheck::Empty;
    // A blank-only name is Empty; other names are not trimmed, so surrounding blanks stay part of
    // the name.
    if (name == u"." || name == u".." || name.contains(u'/') || name.contains(u'\\') ||
        name.contains(QChar(0)))
        return NameCheck::Invalid;
    return NameCheck::Ok;
}

Outcome createFile(const QString &folder, const QString &name)
{
    // O_EXCL makes the file only when nothing of that name is there, in one step.
    errno = 0;
    const int fd = ::open(QFile::encodeName(filePath(folder, name)).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return outcomeOf(-1);
    // errno is kept before close() so that close cannot replace the write's reason.
    const bool written = ::write(fd, "\r\n", 2) == 2;
    const int number = errno;
    ::close(fd);
    if (!written)
        return {Outcome::Failed, FileWrite::reason(number)};
    return {};
}

Outcome createFolder(const QString &folder, const QString &name)
{
    errno = 0;
    return outcomeOf(::mkdir(QFile::encodeName(filePath(folder, name)).constData(), 0777));
}

Outcome removeFile(const QString &path)
{
    errno = 0;
    return outcomeOf(::unlink(QFile::encodeName(path).constData()));
}

Outcome removeFolder(const QString &path)
{
    errno = 0;
    if (::rmdir(QFile::encodeName(path).constData()) == 0)
        return {};
    // POSIX lets rmdir report a non-empty folder with either ENOTEMPTY or EEXIST.
    if (errno == ENOTEMPTY || errno == EEXIST)
        return {Outcome::NotEmpty, {}};
    return outcomeOf(-1);
}

} // namespace FileBrowser
