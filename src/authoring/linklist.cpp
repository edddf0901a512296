#include "authoring/linklist.h"

#include "platform/apppaths.h"
#include "platform/cp1250.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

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
        entries.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        entries.append(text.mid(start));
    return entries;
}

File load(const QString &path)
{
    File out;
    // A folder of that name is no list: it counts as missing, like a missing file. So do
    // pipes and devices, which could block the read or never end.
    const QFileInfo info(path);
    if (!info.isFile())
        return out;
    out.size = info.size();
    if (out.size > MaxFileSize) {
        out.state = File::State::TooLarge;
        return out;
    }
    out.state = File::State::Read;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return out;
    // read keeps what it got before an error, so the entries read so far stay. A file that
    // grew since it was measured is still read no further than the limit.
    out.bytes = file.read(MaxFileSize + 1);
    if (out.bytes.size() > MaxFileSize) {
        out.size = std::max(out.size, qint64(out.bytes.size()));
        out.bytes.clear();
        out.state = File::State::TooLarge;
    }
    return out;
}

QString tooLargeMessage(const QString &path, qint64 size)
{
    const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
    const auto megabytes = [&czech](qint64 bytes) {
        return czech.toString(double(bytes) / (1024 * 1024), 'f', 1);
    };
    return QCoreApplication::translate("LinkList",
                                       "Seznam odkazů je příliš velký (%1 MB), proto nebyl "
                                       "načten:\n%2\n\nSeznam odkazů může mít nejvýše %3 MB.")
        .arg(megabytes(size), QDir::toNativeSeparators(path), megabytes(MaxFileSize));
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

QStringList entriesFor(QStringView scheme, QString *refusal)
{
    if (refusal)
        refusal->clear();
    const QString name = fileName(scheme);
    if (name.isEmpty())
        return {QString()};
    const QString listPath = path(name);
    const File file = load(listPath);
    if (file.state == File::State::Read)
        return parse(file.bytes);
    if (file.state == File::State::TooLarge && refusal)
        *refusal = tooLargeMessage(listPath, file.size);
    return {QString()};
}

} // namespace LinkList
