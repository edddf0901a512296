#include "document/textfile.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace TextFile {

bool mayDeclareCharset(const QString &path)
{
    static const QStringList suffixes{"htm",   "html", "xhtml", "shtml", "dhtml", "php", "php3",
                                      "phtml", "asp",  "asa",   "xml",   "xsl",   "jsp"};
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

using LineEnd = TextFileFormat::LineEnd;

// The line end that starts at text[i], and its length (0: none there).
std::pair<LineEnd, int> lineEndAt(QStringView text, qsizetype i)
{
    switch (text[i].unicode()) {
    case u'\r':
        if (i + 1 < text.size() && text[i + 1] == u'\n')
            return {LineEnd::CRLF, 2};
        return {LineEnd::CR, 1};
    case u'\n':
        return {LineEnd::LF, 1};
    case 0x2028:
        return {LineEnd::LS, 1};
    case 0x2029:
        return {LineEnd::PS, 1};
    default:
        return {LineEnd::CRLF, 0};
    }
}

// The style most lines end in; of equally common ones the first met. A file without line
// ends writes new ones as CR LF.
LineEnd dominantLineEnd(QStringView text)
{
    qsizetype count[3] = {0, 0, 0};
    int order[3] = {-1, -1, -1};
    int seen = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        const auto [end, length] = lineEndAt(text, i);
        const int k = int(end);
        if (order[k] < 0)
            order[k] = seen++;
        ++count[k];
        i += length - 1;
    }
    int best = int(LineEnd::CRLF);
    for (int k = 0; k < 3; ++k) {
        if (order[k] >= 0 && (order[best] < 0 || count[k] > count[best] ||
                              (count[k] == count[best] && order[k] < order[best])))
            best = k;
    }
    return LineEnd(best);
}

bool holdsSeparators(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf8 || encoding == TextEncoding::Utf16LE ||
           encoding == TextEncoding::Utf16BE;
}

} // namespace

QStringView lineEndText(LineEnd end, const TextFileFormat &format)
{
    static const char16_t texts[][3] = {u"\r\n", u"\n", u"\r", u"\u2028", u"\u2029"};
    if ((end == LineEnd::LS || end == LineEnd::PS) && !holdsSeparators(format.encoding))
        end = format.lineEnd;
    return QStringView(texts[int(end)]);
}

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
        if (declared && *declared != TextEncoding::Utf16LE && *declared != TextEncoding::Utf16BE &&
            (*declared != TextEncoding::Utf8 || utf8))
            d.format.encoding = *declared;
        else
            d.format.encoding = utf8 ? TextEncoding::Utf8 : TextEncoding::Windows1250;
    }
    d.text = TextCodec::decode(body, d.format.encoding);
    d.format.lineEnd = dominantLineEnd(d.text);
    // Every line end becomes '\n', in place (the text may be hundreds of megabytes); a CR LF
    // pair is always one line end.
    QChar *out = d.text.data();
    const QStringView in(d.text);
    qsizetype written = 0;
    qsizetype line = 0;
    for (qsizetype i = 0; i < in.size();) {
        const auto [end, length] = lineEndAt(in, i);
        if (length == 0) {
            out[written++] = in[i++];
            continue;
        }
        if (end != d.format.lineEnd)
            d.otherLineEnds.append({line, end});
        out[written++] = u'\n';
        ++line;
        i += length;
    }
    d.text.truncate(written);
    return d;
}

QByteArray encode(QStringView text, const TextFileFormat &format, qsizetype *firstBad,
                  const QList<LineEndAt> &otherLineEnds)
{
    QString withEnds;
    QStringView source = text;
    if (format.lineEnd != LineEnd::LF || !otherLineEnds.isEmpty()) {
        withEnds.reserve(text.size() + text.count(u'\n'));
        const QStringView style = lineEndText(format.lineEnd, format);
        auto other = otherLineEnds.cbegin();
        qsizetype line = 0;
        qsizetype from = 0;
        for (qsizetype i = text.indexOf(u'\n'); i >= 0; i = text.indexOf(u'\n', from)) {
            withEnds += text.sliced(from, i - from);
            while (other != otherLineEnds.cend() && other->line < line)
                ++other;
            withEnds += other != otherLineEnds.cend() && other->line == line
                            ? lineEndText(other->end, format)
                            : style;
            ++line;
            from = i + 1;
        }
        withEnds += text.sliced(from);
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
        if (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f' && b != '\v' && b != 0x1B)
            ++control;
    }
    return control * 10 > head.size();
}

} // namespace TextFile
