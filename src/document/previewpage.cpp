/*
 * Builds what the web preview shows: picks a document's page source, encodes a scratch page in the
 * document's own format (falling back to UTF-8 with a byte order mark when that encoding cannot
 * hold the text), and writes bytes through QSaveFile.
 */
#include "document/previewpage.h"

#include "document/doctypes.h"
#include "platform/apppaths.h"

#include <QSaveFile>

namespace PreviewPage {

Target targetOf(const QString &caption, const QString &scratchPath)
{
    if (DocTypes::isUntitledCaption(caption))
        return {scratchPath, true};
    return {caption, false};
}

QString scratchPath()
{
    return AppPaths::writableDir() + QStringLiteral("/temp.htm");
}

Page scratchPage(QStringView text, const TextFileFormat &format)
{
    qsizetype bad = -1;
    QByteArray bytes = TextFile::encode(text, format, &bad);
    // bad stays -1 only when every character encoded; otherwise the text is encoded again as
    // UTF-8.
    if (bad < 0)
        return {std::move(bytes), format.encoding};
    TextFileFormat utf8 = format;
    utf8.encoding = TextEncoding::Utf8;
    utf8.bom = true;
    return {TextFile::encode(text, utf8), TextEncoding::Utf8};
}

bool write(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile f(path);
    // QSaveFile replaces the file only on commit, so a failed open or short write leaves the old
    // page untouched.
    if (f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit())
        return true;
    if (error)
        *error = f.errorString();
    return false;
}

} // namespace PreviewPage
