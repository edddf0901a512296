/*
 * Holds the picture insert dialog's logic without its widgets: the file type table, the size text,
 * the viewport's scroll ranges, the IMG element and the RTF that carries the picture itself. Every
 * function depends only on its arguments and the constant tables, so the dialog can call them in
 * any order.
 */
#include "options/pictureinsert.h"

#include "document/rtfformat.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLocale>

#include <array>

namespace PictureInsert {
namespace {

constexpr std::array<FileType, 7> kFileTypes{{
    {u"Všechny (*.*)", "*.*"},
    {u"Obrázky (*.bmp, *.gif, *.jpg)", "*.bmp;*.gif;*.jpg"},
    {u"Bitmapy (*.bmp)", "*.bmp"},
    {u"GIF soubor (*.gif)", "*.gif"},
    {u"ICO soubor (*.ico)", "*.ico"},
    {u"JPG soubor (*.jpg)", "*.jpg"},
    {u"WMF soubor (*.wmf)", "*.wmf"},
}};

constexpr int kMargin = 8;

} // namespace

std::span<const FileType> fileTypes()
{
    return kFileTypes;
}

// Negative lengths count as 0 and give "0 kB". For 1536 bytes, scaled is 38400 and the quotient is
// exactly 150, shown as "1,5 kB" with a comma locale. For 128 bytes, scaled is 3200, giving 12
// with rest 128. That is a tie and 12 is even, so the result stays "0,12 kB".
QString sizeText(qint64 bytes, const QLocale &locale)
{
    // Hundredths of a kilobyte, worked out exactly: bytes × 100 / 1024 = bytes × 25 / 256.
    const qint64 scaled = std::max<qint64>(0, bytes) * 25;
    qint64 hundredths = scaled / 256;
    const qint64 rest = scaled % 256;
    if (rest > 128 || (rest == 128 && hundredths % 2 != 0))
        ++hundredths;
    QString text = QString::number(hundredths / 100);
    // A fraction of 50 prints "5" after its zero is chopped, and 5 prints "05". A zero fraction
    // leaves the decimal part out altogether.
    if (const int fraction = int(hundredths % 100); fraction != 0) {
        QString digits = QStringLiteral("%1").arg(fraction, 2, 10, QLatin1Char('0'));
        if (digits.endsWith(u'0'))
            digits.chop(1);
        text += locale.decimalPoint() + digits;
    }
    return text + QStringLiteral(" kB");
}

ScrollRange scrollRange(QSize picture, QSize viewport)
{
    ScrollRange r;
    // When the picture is smaller than the viewport, the result can be negative: a 100-pixel
    // picture in a 300-pixel viewport gives -184. Such a bar is not shown.
    r.horizontalMaximum = picture.width() - viewport.width() + 2 * kMargin;
    r.verticalMaximum = picture.height() - viewport.height() + 2 * kMargin;
    r.horizontalShown = picture.width() > viewport.width();
    r.verticalShown = picture.height() > viewport.height();
    return r;
}

QString imgTag(const QString &folder, const QString &fileName, int height, int width)
{
    // Joined without doubling the separator: a picture in the root folder would otherwise
    // start with "//", which a browser reads as the name of a server.
    QString path = QDir(folder).filePath(fileName);
    path.replace(u'\\', u'/');
    return QStringLiteral("<IMG SRC=\"%1\" HEIGHT=\"%2\" WIDTH=\"%3\" ALT=\"%4\">")
        .arg(path)
        .arg(height)
        .arg(width)
        .arg(fileName);
}

QByteArray pictureRtf(const QImage &image, const QByteArray &fileBytes, const QByteArray &format)
{
    if (image.isNull())
        return {};
    QByteArray data;
    const char *blip = "\\pngblip";
    // A "jpg" format also keeps the file's own bytes, under the JPEG tag.
    if (format == "png" || format == "jpeg" || format == "jpg") {
        data = fileBytes;
        if (format != "png")
            blip = "\\jpegblip";
    }
    // This runs for every other format, and also when no file bytes were given. The picture is
    // then encoded again as PNG.
    if (data.isEmpty()) {
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        blip = "\\pngblip";
    }
    QByteArray rtf;
    // The hex text takes two characters per byte, plus room for the header.
    rtf.reserve(data.size() * 2 + data.size() / 32 + 128);
    rtf += "{\\rtf1\\ansi{\\pict";
    rtf += blip;
    rtf += "\\picw" + QByteArray::number(image.width());
    rtf += "\\pich" + QByteArray::number(image.height());
    // The goal sizes are the pixel sizes converted to twips, so the picture is shown at its pixel
    // size.
    rtf += "\\picwgoal" + QByteArray::number(image.width() * RtfFormat::TwipsPerPixel);
    rtf += "\\pichgoal" + QByteArray::number(image.height() * RtfFormat::TwipsPerPixel);
    rtf += ' ';
    rtf += data.toHex();
    rtf += "}}";
    return rtf;
}

} // namespace PictureInsert
