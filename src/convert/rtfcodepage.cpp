#include "convert/rtfcodepage.h"

#include "platform/cp1250.h"

#include <array>

namespace {

// Windows-1252 bytes 0x80..0x9F; the rest of the upper half is Latin-1. Undefined bytes keep
// the C1 control of the same value.
constexpr std::array<char16_t, 32> k1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

const QString &table1250()
{
    static const QString table = [] {
        QByteArray all(256, '\0');
        for (int i = 0; i < 256; ++i)
            all[i] = static_cast<char>(i);
        return Cp1250::decode(all);
    }();
    return table;
}

} // namespace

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
    while (i < rtf.size() && rtf[i].isDigit() && rtf[i].unicode() < 0x80 && digits < 6) {
        number = number * 10 + (rtf[i].unicode() - u'0');
        ++i;
        ++digits;
    }
    return number == 1252 ? 1252 : 1250;
}

QChar toUnicode(int codePage, unsigned char byte)
{
    if (codePage == 1252)
        return QChar(byte >= 0x80 && byte < 0xA0 ? k1252[byte - 0x80] : char16_t(byte));
    return table1250().at(byte);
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
