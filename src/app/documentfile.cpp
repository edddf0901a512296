/*
 * Builds a DocumentFile from a path and gives the size captions; an empty path, or one with no
 * file there, has size -1 and shows " 0 kB".
 */
#include "app/documentfile.h"

#include "document/doctypes.h"

#include <QFileInfo>

namespace {

qint64 sizeOnDisk(const QString &path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.exists() ? info.size() : -1;
}

QString noFile()
{
    return QStringLiteral(" 0 kB");
}

} // namespace

DocumentFile DocumentFile::at(const QString &path)
{
    return {path, formatOf(path), {}, sizeOnDisk(path)};
}

DocumentFile::Format DocumentFile::formatOf(const QString &path)
{
    return DocTypes::isRtfPath(path) ? Format::Rtf : Format::Text;
}

QString DocumentFile::sizeCaption() const
{
    return size < 0 ? noFile() : DocTypes::fileSizeCaption(size);
}

QString DocumentFile::sizeCaptionNow() const
{
    const qint64 now = sizeOnDisk(path);
    // Unlike sizeCaption(), the size is read from disk again and a blank is put before it.
    return now < 0 ? noFile() : u' ' + DocTypes::fileSizeCaption(now);
}
