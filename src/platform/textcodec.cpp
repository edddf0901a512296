/*
 * Converts between QString and the bytes of the supported text encodings, and checks byte strings
 * for valid UTF-8. Unicode forms go through Qt's converters, windows-1250 through its own module,
 * Latin-1 directly, and the other single-byte encodings through a 128-entry table for bytes 0x80
 * to 0xFF. firstUnencodable() and encode() share the same per-character byte lookup, so the
 * lossless flag that encode() reports agrees with the bytes it writes. Charset names map both
 * ways, with several spellings accepted for each encoding.
 */
#include "platform/textcodec.h"

#include "platform/codepages.h"
#include "platform/cp1250.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <bit>
#include <cstring>

namespace {

using Table = std::array<char16_t, 128>; // Unicode of bytes 0x80..0xFF

// ISO-8859-2 is no Windows code page, so its table lives here.

constexpr Table kIso8859_2 = {
    0x0080, 0x0081, 0x0082, 0x0083, 0x0084, 0x0085, 0x0086, 0x0087, 0x0088, 0x0089, 0x008A, 0x008B,
    0x008C, 0x008D, 0x008E, 0x008F, 0x0090, 0x0091, 0x0092, 0x0093, 0x0094, 0x0095, 0x0096, 0x0097,
    0x0098, 0x0099, 0x009A, 0x009B, 0x009C, 0x009D, 0x009E, 0x009F, 0x00A0, 0x0104, 0x02D8, 0x0141,
    0x00A4, 0x013D, 0x015A, 0x00A7, 0x00A8, 0x0160, 0x015E, 0x0164, 0x0179, 0x00AD, 0x017D, 0x017B,
    0x00B0, 0x0105, 0x02DB, 0x0142, 0x00B4, 0x013E, 0x015B, 0x02C7, 0x00B8, 0x0161, 0x015F, 0x0165,
    0x017A, 0x02DD, 0x017E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3,
    0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB,
    0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// Only table-driven encodings get a table; the others give nullptr, and each caller handles those
// encodings before it would use the table.
const char16_t *tableOf(TextEncoding e)
{
    switch (e) {
    case TextEncoding::Windows1252:
        return CodePages::highTable(1252);
    case TextEncoding::Iso8859_2:
        return kIso8859_2.data();
    default:
        return nullptr;
    }
}

// Each byte becomes exactly one UTF-16 unit, so the result has as many characters as there are
// bytes. Bytes below 0x80 are themselves; a higher byte b is looked up at t[b - 0x80].
QString decodeTable(QByteArrayView bytes, const char16_t *t)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *dst = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        dst[i] = QChar(b < 0x80 ? char16_t(b) : t[b - 0x80]);
    }
    return out;
}

// A linear scan of the 128 entries: the first matching entry wins, ASCII maps to itself, and -1
// means the character has no byte in this table.
int byteOfTable(char16_t ch, const char16_t *t)
{
    if (ch < 0x80)
        return ch;
    for (int i = 0; i < 128; ++i) {
        if (t[i] == ch)
            return 0x80 + i;
    }
    return -1;
}

// Byte of one character in a single-byte encoding, -1 when it has none.
int singleByte(char16_t ch, TextEncoding e)
{
    // The default branch is reached only with table encodings, because both callers return early
    // for Unicode encodings and this switch handles windows-1250 and Latin-1 itself.
    switch (e) {
    case TextEncoding::Windows1250:
        return Cp1250::byteOf(ch);
    case TextEncoding::Latin1:
        return ch < 0x100 ? ch : -1;
    default:
        return byteOfTable(ch, tableOf(e));
    }
}

bool isUnicode(TextEncoding e)
{
    return e == TextEncoding::Utf8 || e == TextEncoding::Utf16LE || e == TextEncoding::Utf16BE;
}

} // namespace

namespace TextCodec {

QString decode(QByteArrayView bytes, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return QString::fromUtf8(bytes);
    case TextEncoding::Utf16LE:
        return QStringDecoder(QStringConverter::Utf16LE, QStringConverter::Flag::Stateless)(bytes);
    case TextEncoding::Utf16BE:
        return QStringDecoder(QStringConverter::Utf16BE, QStringConverter::Flag::Stateless)(bytes);
    case TextEncoding::Windows1250:
        return Cp1250::decode(bytes);
    case TextEncoding::Latin1:
        return QString::fromLatin1(bytes);
    default:
        return decodeTable(bytes, tableOf(encoding));
    }
}

// Gives the index of the first UTF-16 unit that cannot be written, or -1 when all can. In Unicode
// forms only a lone surrogate fails: for "a" followed by an unpaired high surrogate, the result is
// 1. In single-byte encodings, a character outside the BMP fails at its high surrogate, since
// neither half has a byte.
qsizetype firstUnencodable(QStringView text, TextEncoding encoding)
{
    if (isUnicode(encoding)) {
        // Lone surrogates cannot be written in any Unicode form.
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c.isHighSurrogate()) {
                if (i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                    ++i;
                    continue;
                }
                return i;
            }
            if (c.isLowSurrogate())
                return i;
        }
        return -1;
    }
    if (encoding == TextEncoding::Windows1250) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (Cp1250::byteOf(text[i].unicode()) < 0)
                return i;
        }
        return -1;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (singleByte(text[i].unicode(), encoding) < 0)
            return i;
    }
    return -1;
}

// The lossless flag comes from firstUnencodable(), not from the conversion itself. In the generic
// single-byte path each unencodable UTF-16 unit becomes one '?', so "ž" in Latin-1 gives "?" with
// lossless false.
QByteArray encode(QStringView text, TextEncoding encoding, bool *lossless)
{
    if (lossless)
        *lossless = firstUnencodable(text, encoding) < 0;
    switch (encoding) {
    case TextEncoding::Utf8:
        return text.toUtf8();
    case TextEncoding::Utf16LE:
        return QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::Stateless)(text);
    case TextEncoding::Utf16BE:
        return QStringEncoder(QStringConverter::Utf16BE, QStringConverter::Flag::Stateless)(text);
    case TextEncoding::Windows1250:
        return Cp1250::encode(text);
    default:
        break;
    }
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = singleByte(text[i].unicode(), encoding);
        out.append(b >= 0 ? char(b) : '?');
    }
    return out;
}

// Matching ignores case and surrounding spaces, so " UTF-8 " is found. A bare "utf-16", with no
// byte order named, is taken as big-endian. An unknown name gives nullopt.
std::optional<TextEncoding> fromCharsetName(QStringView name)
{
    const QString n = name.trimmed().toString().toLower();
    if (n == u"utf-8" || n == u"utf8")
        return TextEncoding::Utf8;
    if (n == u"windows-1250" || n == u"cp1250" || n == u"x-cp1250")
        return TextEncoding::Windows1250;
    if (n == u"iso-8859-2" || n == u"iso8859-2" || n == u"latin2" || n == u"iso_8859-2")
        return TextEncoding::Iso8859_2;
    if (n == u"windows-1252" || n == u"cp1252")
        return TextEncoding::Windows1252;
    // Browsers read a page declared ISO-8859-1 as windows-1252; so do we.
    if (n == u"iso-8859-1" || n == u"iso8859-1" || n == u"latin1" || n == u"us-ascii")
        return TextEncoding::Windows1252;
    if (n == u"utf-16le")
        return TextEncoding::Utf16LE;
    if (n == u"utf-16be" || n == u"utf-16")
        return TextEncoding::Utf16BE;
    return std::nullopt;
}

// The switch has no default; only a value outside the listed enumerators reaches the empty return.
QString charsetName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return QStringLiteral("UTF-8");
    case TextEncoding::Utf16LE:
        return QStringLiteral("UTF-16LE");
    case TextEncoding::Utf16BE:
        return QStringLiteral("UTF-16BE");
    case TextEncoding::Windows1250:
        return QStringLiteral("windows-1250");
    case TextEncoding::Windows1252:
        return QStringLiteral("windows-1252");
    case TextEncoding::Iso8859_2:
        return QStringLiteral("ISO-8859-2");
    case TextEncoding::Latin1:
        return QStringLiteral("ISO-8859-1");
    }
    return {};
}

// Empty input is valid. The check rejects truncated sequences, stray continuation bytes, leads
// from F8 up, overlong forms, surrogates and code points above 0x10FFFF.
bool isValidUtf8(QByteArrayView bytes)
{
    const auto *s = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        // Skip plain ASCII quickly, eight bytes at a time, and within the eight up to the first
        // byte that is not (the lowest address is the lowest byte on a little-endian machine).
        while (i + 8 <= n) {
            quint64 w;
            memcpy(&w, s + i, 8);
            // Each set bit in highs marks a byte with its top bit on. For "ab" followed by 0xC3,
            // the lowest set bit is bit 23, and 23 / 8 = 2 moves i to the 0xC3. On a big-endian
            // machine i does not move and the byte loop below finds that byte itself.
            if (const quint64 highs = w & 0x8080808080808080ULL) {
                if constexpr (std::endian::native == std::endian::little)
                    i += std::countr_zero(highs) / 8;
                break;
            }
            i += 8;
        }
        if (i >= n)
            break;
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        // Two-byte characters (all of Czech beyond ASCII) take the short way: a lead byte from
        // C2 (C0 and C1 would only spell ASCII again) and one continuation byte.
        if (c >= 0xC2 && c <= 0xDF) {
            if (i + 1 >= n || (s[i + 1] & 0xC0) != 0x80)
                return false;
            i += 2;
            continue;
        }
        int len;
        unsigned min;
        unsigned cp;
        // C0 and C1 leads land here, not in the short path, and always fail the minimum test
        // below. For example, C0 80 builds code point 0, which is below 0x80.
        if ((c & 0xE0) == 0xC0) {
            len = 2, min = 0x80, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3, min = 0x800, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4, min = 0x10000, cp = c & 0x07;
        } else {
            return false;
        }
        if (i + len > n)
            return false;
        for (int k = 1; k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // The minimum rejects overlong forms. The range test rejects F5 to F7 leads, which build
        // code points above 0x10FFFF. The surrogate test rejects ED A0 80, which builds 0xD800.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

} // namespace TextCodec
