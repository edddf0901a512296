/*
 * Turns file-name bytes into text only when that text encodes back to the same bytes, and builds a
 * display form that escapes whatever cannot be turned into text.
 */
#include "platform/filenames.h"

#include <QFile>

namespace FileNames {

std::optional<QString> decode(const QByteArray &bytes)
{
    QString text = QFile::decodeName(bytes);
    if (QFile::encodeName(text) != bytes)
        return std::nullopt;
    return text;
}

QString shown(const QByteArray &bytes)
{
    QString out;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const auto lead = uchar(bytes[i]);
        // The length a UTF-8 sequence with this lead byte has; the decoder judges the rest.
        const qsizetype length = lead < 0x80           ? 1
                                 : (lead >> 5) == 0x06 ? 2
                                 : (lead >> 4) == 0x0e ? 3
                                 : (lead >> 3) == 0x1e ? 4
                                                       : 0;
        // For the bytes 61 E9 62, E9 claims three bytes but only two remain, so it is shown as
        // \xE9, while 61 and 62 decode on their own.
        if (length > 0 && i + length <= bytes.size()) {
            if (const std::optional<QString> text = decode(bytes.sliced(i, length))) {
                out += *text;
                i += length;
                continue;
            }
        }
        out += QStringLiteral("\\x") + QString::number(lead, 16).toUpper().rightJustified(2, u'0');
        ++i;
    }
    return out;
}

} // namespace FileNames
