#include "document/textfile.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace TextFile {

bool mayDeclareCharset(const QString &path)
{
    static const QStringList suffixes{"htm",   "html", "xhtml", "shtml", "dhtml", "php",
                                      "php3",  "phtml", "asp",  "asa",   "xml",   "xsl",
                                      "jsp"};
    return suffixes.contains(QFileInfo(path).suffix(), Qt::CaseInsensitive);
}

std::optional<TextEncoding> declaredCharset(QByteArrayView head)
{
    // ASCII-compatible encodings only: the declaration itself is read as Latin-1.
    const QString text = QString::fromLatin1(head.first(std::min<qsizetype>(head.size(), 4096)));
    static const QRegularExpression meta(
        QStringLiteral(R"(<meta\b[^>]*?charset\s*=\s*["']?\s*([A-Za-z0-9._:-]+))"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression xml(
        QStringLiteral(R"(<\?xml\b[^>]*?encoding\s*=\s*["']([A-Za-z0-9._:-]+))"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QRegularExpression *re : {&meta, &xml}) {
        const QRegularExpressionMatch m = re->match(text);
        if (m.hasMatch())
            return TextCodec::fromCharsetName(m.capturedView(1));
    }
    return std::nullopt;
}

namespace {

TextFileFormat::LineEnd detectLineEnd(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\n')
            return TextFileFormat::LineEnd::LF;
        if (c == u'\r') {
            return i + 1 < text.size() && text[i + 1] == u'\n' ? TextFileFormat::LineEnd::CRLF
                                                                : TextFileFormat::LineEnd::CR;
        }
    }
    return TextFileFormat::LineEnd::CRLF;
}

} // namespace

Decoded decode(QByteArrayView bytes, const QString &path)
{
    Decoded d;
    QByteArrayView body = bytes;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        d.format = {TextEncoding::Utf8, true};
        body = bytes.sliced(3);
    } else if (bytes.startsWith("\xFF\xFE")) {
        d.format = {TextEncoding::Utf16LE, true};
        body = bytes.sliced(2);
    } else if (bytes.startsWith("\xFE\xFF")) {
        d.format = {TextEncoding::Utf16BE, true};
        body = bytes.sliced(2);
    } else {
        d.format.bom = false;
        std::optional<TextEncoding> declared;
        if (mayDeclareCharset(path))
            declared = declaredCharset(bytes);
        const bool utf8 = TextCodec::isValidUtf8(bytes);
        if (declared && *declared != TextEncoding::Utf16LE && *declared != TextEncoding::Utf16BE
            && (*declared != TextEncoding::Utf8 || utf8))
            d.format.encoding = *declared;
        else
            d.format.encoding = utf8 ? TextEncoding::Utf8 : TextEncoding::Windows1250;
    }
    d.text = TextCodec::decode(body, d.format.encoding);
    d.format.lineEnd = detectLineEnd(d.text);
    switch (d.format.lineEnd) {
    case TextFileFormat::LineEnd::CRLF:
        d.text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        break;
    case TextFileFormat::LineEnd::CR:
        d.text.replace(u'\r', u'\n');
        break;
    case TextFileFormat::LineEnd::LF:
        break;
    }
    return d;
}

QByteArray encode(QStringView text, const TextFileFormat &format, qsizetype *firstBad)
{
    QString withEnds;
    QStringView source = text;
    if (format.lineEnd != TextFileFormat::LineEnd::LF) {
        withEnds = text.toString();
        withEnds.replace(u'\n', format.lineEnd == TextFileFormat::LineEnd::CRLF
                                    ? QStringLiteral("\r\n")
                                    : QStringLiteral("\r"));
        source = withEnds;
    }
    if (firstBad)
        *firstBad = TextCodec::firstUnencodable(source, format.encoding);
    QByteArray out;
    if (format.bom) {
        switch (format.encoding) {
        case TextEncoding::Utf8:
            out = "\xEF\xBB\xBF";
            break;
        case TextEncoding::Utf16LE:
            out = "\xFF\xFE";
            break;
        case TextEncoding::Utf16BE:
            out = "\xFE\xFF";
            break;
        default:
            break;
        }
    }
    out += TextCodec::encode(source, format.encoding);
    return out;
}

} // namespace TextFile

namespace TextFile {

bool looksBinary(QByteArrayView head)
{
    // UTF-16 holds NUL bytes in every Latin character; RTF may carry binary picture data.
    if (head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF") || head.startsWith("{\\rtf"))
        return false;
    qsizetype control = 0;
    for (const char c : head) {
        const auto b = static_cast<unsigned char>(c);
        if (b == 0)
            return true;
        // Tab, line ends, form feed, vertical tab and escape turn up in ordinary text files.
        if (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f' && b != '\v'
            && b != 0x1B)
            ++control;
    }
    return control * 10 > head.size();
}

} // namespace TextFile
