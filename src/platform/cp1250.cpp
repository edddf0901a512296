#include "platform/cp1250.h"

#include "platform/codepages.h"

#include <array>

namespace {

const char16_t *high()
{
    static const char16_t *table = CodePages::highTable(1250);
    return table;
}

// Reverse lookup for U+0080..U+02FF (where most of the code page lies) as a flat table;
// the few characters above (dashes, quotes, euro, trade mark) are searched.
struct Reverse
{
    std::array<unsigned char, 0x300> low{};
    Reverse()
    {
        const char16_t *table = high();
        for (int i = 0; i < 128; ++i) {
            if (table[i] < 0x300)
                low[table[i]] = static_cast<unsigned char>(0x80 + i);
        }
    }
};

const Reverse &reverse()
{
    static const Reverse r;
    return r;
}

} // namespace

namespace Cp1250 {

QString decode(QByteArrayView bytes)
{
    const char16_t *table = high();
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *dst = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        dst[i] = QChar(b < 0x80 ? char16_t(b) : table[b - 0x80]);
    }
    return out;
}

int byteOf(char16_t ch)
{
    if (ch < 0x80)
        return ch;
    if (ch < 0x300) {
        const unsigned char b = reverse().low[ch];
        return b ? b : -1;
    }
    const char16_t *table = high();
    for (int i = 0; i < 128; ++i) {
        if (table[i] == ch)
            return 0x80 + i;
    }
    return -1;
}

QByteArray encode(QStringView text, char replacement)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = text[i].unicode();
        const int b = byteOf(ch);
        out.append(b >= 0 ? char(b) : replacement);
        // A surrogate pair is one character: one replacement, not two.
        if (b < 0 && QChar::isHighSurrogate(ch) && i + 1 < text.size() &&
            text[i + 1].isLowSurrogate())
            ++i;
    }
    return out;
}

bool canEncode(QStringView text)
{
    for (QChar c : text) {
        if (byteOf(c.unicode()) < 0)
            return false;
    }
    return true;
}

} // namespace Cp1250
