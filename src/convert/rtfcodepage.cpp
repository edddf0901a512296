/*
 * Finds which of two single-byte code pages an RTF text declares and turns bytes of that page into
 * characters. of() reads the \ansicpg number; toUnicode() and decode() take its result and treat
 * any value but 1252 as 1250.
 */
#include "convert/rtfcodepage.h"

#include "platform/codepages.h"
#include "platform/cp1250.h"

namespace RtfCodePage {

int of(QStringView rtf)
{
    static constexpr QStringView key = u"\\ansicpg";
    const qsizetype at = rtf.indexOf(key, 0, Qt::CaseInsensitive);
    if (at < 0)
        return 1250;
    qsizetype i = at + key.size();
    int number = 0;
    int digits = 0;
    // At most six ASCII digits are read, so number cannot overflow; "\ansicpg1251" reads 1251 and
    // gives 1250.
    while (i < rtf.size() && rtf[i].isDigit() && rtf[i].unicode() < 0x80 && digits < 6) {
        number = number * 10 + (rtf[i].unicode() - u'0');
        ++i;
        ++digits;
    }
    return number == 1252 ? 1252 : 1250;
}

QChar toUnicode(int codePage, unsigned char byte)
{
    if (byte < 0x80)
        return QChar(byte);
    return QChar(CodePages::highTable(codePage == 1252 ? 1252 : 1250)[byte - 0x80]);
}

QString decode(int codePage, QByteArrayView bytes)
{
    if (codePage != 1252)
        return Cp1250::decode(bytes);
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *dst = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        dst[i] = toUnicode(1252, static_cast<unsigned char>(bytes[i]));
    return out;
}

} // namespace RtfCodePage
