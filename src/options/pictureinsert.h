#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <span>

class QImage;
class QLocale;

/// What the picture insert dialog shows and writes, without its widgets.
namespace PictureInsert {

/// An entry of the dialog's file type list: its text and the file list's pattern.
struct FileType
{
    const char16_t *text;
    const char *pattern; ///< patterns separated by ";"
};
/// The seven entries in list order; entry 1 is chosen at start.
std::span<const FileType> fileTypes();
inline constexpr int DefaultFileType = 1;

/// "1,5 kB": the file length in kilobytes, rounded to two decimals (halves to the even
/// neighbour), trailing zeros left out, with the locale's decimal separator.
QString sizeText(qint64 bytes, const QLocale &locale);

/// The viewport's scroll bars for a picture: maxima in pixels (picture − viewport + 16, for the
/// 8 pixels of margin on each side), and whether each is shown (only when the picture is larger
/// than the viewport in that direction).
struct ScrollRange
{
    int horizontalMaximum = 0;
    int verticalMaximum = 0;
    bool horizontalShown = false;
    bool verticalShown = false;
};
ScrollRange scrollRange(QSize picture, QSize viewport);

/// The IMG element for a picture file of `folder`:
/// <IMG SRC="path" HEIGHT="h" WIDTH="w" ALT="name">, the path's backslashes made slashes.
QString imgTag(const QString &folder, const QString &fileName, int height, int width);

/// An RTF text holding the picture, for inserting it into formatted text. `fileBytes` are the
/// file's own bytes, kept as they are when they are PNG or JPEG (`format` "png" or "jpeg");
/// other pictures are stored as PNG. Empty when the picture is null.
QByteArray pictureRtf(const QImage &image, const QByteArray &fileBytes, const QByteArray &format);

} // namespace PictureInsert
