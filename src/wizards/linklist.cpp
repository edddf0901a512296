/*
 * Reads the per-scheme link list files that fill the wizards' URL boxes. entriesFor maps a scheme
 * to a file name, path picks the edited copy over the shipped list, read opens that file, and
 * parse splits its windows-1250 text into lines.
 */
#include "wizards/linklist.h"

#include "platform/apppaths.h"
#include "platform/cp1250.h"

#include <QFile>
#include <QFileInfo>

namespace LinkList {

QStringList parse(QByteArrayView bytes)
{
    const QString text = Cp1250::decode(bytes);
    QStringList entries;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        // Example: "a\r\n\r\nb" gives "a", "" and "b"; an LF followed by a CR ("a\n\rb") ends two
        // lines, so it also yields an empty middle entry.
        entries.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        entries.append(text.mid(start));
    return entries;
}

std::optional<QStringList> read(const QString &path)
{
    // A folder of that name is no list: it counts as missing, like a missing file.
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    // A file that exists but will not open gives an empty list, not nullopt, so entriesFor then
    // offers no entries at all rather than one empty one.
    if (!file.open(QIODevice::ReadOnly))
        return QStringList();
    // readAll keeps what it got before an error, so the entries read so far stay.
    return parse(file.readAll());
}

QString fileName(QStringView scheme)
{
    if (scheme == u"http://")
        return QStringLiteral("http.txt");
    if (scheme == u"ftp://")
        return QStringLiteral("ftp.txt");
    if (scheme == u"mailto:")
        return QStringLiteral("mailto.txt");
    return {};
}

QString path(const QString &fileName)
{
    const QString edited = savePath(fileName);
    if (QFileInfo(edited).isFile())
        return edited;
    return AppPaths::dataDir() + QStringLiteral("/links/") + fileName;
}

QString savePath(const QString &fileName)
{
    return AppPaths::editableDataDir() + QStringLiteral("/links/") + fileName;
}

QStringList entriesFor(QStringView scheme)
{
    const QString name = fileName(scheme);
    if (name.isEmpty())
        return {QString()};
    return read(path(name)).value_or(QStringList{QString()});
}

} // namespace LinkList
