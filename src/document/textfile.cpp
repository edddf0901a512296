#include "document/textfile.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <bit>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// What the bytes of a text hold, found before any of it is decoded: how often each style of
// line end occurs and where first, the length in characters and the longest line.
struct Survey
{
    qsizetype count[3] = {0, 0, 0};
    qsizetype first[3] = {-1, -1, -1};
    qsizetype length = 0;
    qsizetype longest = 0;

    // The style most lines end in; of equally common ones the first met. A text without line
    // ends writes new ones as CR LF.
    LineEnd style() const
    {
        int best = -1;
        for (int k = 0; k < 3; ++k) {
            if (first[k] >= 0 && (best < 0 || count[k] > count[best] ||
                                  (count[k] == count[best] && first[k] < first[best])))
                best = k;
        }
        return best < 0 ? LineEnd::CRLF : LineEnd(best);
    }
    void note(LineEnd end, qsizetype at)
    {
        const int k = int(end);
        if (first[k] < 0)
            first[k] = at;
        ++count[k];
    }
};

constexpr quint64 kOnes = 0x0101010101010101ULL;
constexpr quint64 kHighs = 0x8080808080808080ULL;

// Whether one of the eight bytes of `w` is `b`.
bool hasByte(quint64 w, unsigned char b)
{
    const quint64 x = w ^ (kOnes * b);
    return ((x - kOnes) & ~x & kHighs) != 0;
}

// Characters (UTF-16 code units) that valid UTF-8 decodes to: every byte but the
// continuation bytes, and one more for each four-byte sequence (a surrogate pair).
qsizetype utf8Length(const unsigned char *s, qsizetype n)
{
    qsizetype continuations = 0;
    qsizetype fourByte = 0;
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 w;
        memcpy(&w, s + i, 8);
        if (!(w & kHighs))
            continue;
        continuations += std::popcount(w & ~(w << 1) & kHighs);
        fourByte += std::popcount(w & (w << 1) & (w << 2) & (w << 3) & kHighs);
    }
    for (; i < n; ++i) {
        continuations += (s[i] & 0xC0) == 0x80;
        fourByte += s[i] >= 0xF0;
    }
    return n - continuations + fourByte;
}

// Line ends of an ASCII-compatible encoding (UTF-8 also has the Unicode separators), eight
// bytes at a time where none is near.
Survey surveyBytes(QByteArrayView body, bool utf8)
{
    Survey v;
    const auto *s = reinterpret_cast<const unsigned char *>(body.data());
    const qsizetype n = body.size();
    qsizetype lineStart = 0;
    qsizetype crlf = 0;
    auto endLine = [&](qsizetype end) {
        const qsizetype bytes = end - lineStart;
        if (bytes > v.longest) // characters are never more than bytes
            v.longest = utf8 ? std::max(v.longest, utf8Length(s + lineStart, bytes)) : bytes;
    };
    for (qsizetype i = 0; i < n;) {
        for (quint64 w; i + 8 <= n; i += 8) {
            memcpy(&w, s + i, 8);
            if (hasByte(w, '\n') || hasByte(w, '\r') || (utf8 && hasByte(w, 0xE2)))
                break;
        }
        if (i >= n)
            break;
        const unsigned char c = s[i];
        qsizetype length = 0;
        if (c == '\r' && i + 1 < n && s[i + 1] == '\n') {
            v.note(LineEnd::CRLF, i);
            ++crlf;
            length = 2;
        } else if (c == '\r') {
            v.note(LineEnd::CR, i);
            length = 1;
        } else if (c == '\n') {
            v.note(LineEnd::LF, i);
            length = 1;
        } else if (utf8 && c == 0xE2 && i + 2 < n && s[i + 1] == 0x80 &&
                   (s[i + 2] == 0xA8 || s[i + 2] == 0xA9)) {
            length = 3;
        }
        if (length == 0) {
            ++i;
            continue;
        }
        endLine(i);
        i += length;
        lineStart = i;
    }
    endLine(n);
    v.length = (utf8 ? utf8Length(s, n) : n) - crlf;
    return v;
}

Survey surveyUtf16(QByteArrayView body, bool bigEndian)
{
    Survey v;
    const qsizetype units = body.size() / 2;
    auto unit = [&](qsizetype i) {
        const auto a = static_cast<unsigned char>(body[2 * i]);
        const auto b = static_cast<unsigned char>(body[2 * i + 1]);
        return char16_t(bigEndian ? (a << 8 | b) : (b << 8 | a));
    };
    qsizetype lineStart = 0;
    qsizetype crlf = 0;
    for (qsizetype i = 0; i < units;) {
        const char16_t c = unit(i);
        qsizetype length = 1;
        if (c == u'\r' && i + 1 < units && unit(i + 1) == u'\n') {
            v.note(LineEnd::CRLF, i);
            ++crlf;
            length = 2;
        } else if (c == u'\r') {
            v.note(LineEnd::CR, i);
        } else if (c == u'\n') {
            v.note(LineEnd::LF, i);
        } else if (c != 0x2028 && c != 0x2029) {
            ++i;
            continue;
        }
        v.longest = std::max(v.longest, i - lineStart);
        i += length;
        lineStart = i;
    }
    // An odd last byte decodes to one character of its own.
    const qsizetype end = units + (body.size() % 2);
    v.longest = std::max(v.longest, end - lineStart);
    v.length = end - crlf;
    return v;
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

Reader::Reader(QByteArrayView bytes, const QString &path) : m_body(bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        m_format = {TextEncoding::Utf8, true};
        m_body = bytes.sliced(3);
    } else if (bytes.startsWith("\xFF\xFE")) {
        m_format = {TextEncoding::Utf16LE, true};
        m_body = bytes.sliced(2);
    } else if (bytes.startsWith("\xFE\xFF")) {
        m_format = {TextEncoding::Utf16BE, true};
        m_body = bytes.sliced(2);
    } else {
        m_format.bom = false;
        std::optional<TextEncoding> declared;
        if (mayDeclareCharset(path))
            declared = declaredCharset(bytes);
        const bool utf8 = TextCodec::isValidUtf8(bytes);
        if (declared && *declared != TextEncoding::Utf16LE && *declared != TextEncoding::Utf16BE &&
            (*declared != TextEncoding::Utf8 || utf8))
            m_format.encoding = *declared;
        else
            m_format.encoding = utf8 ? TextEncoding::Utf8 : TextEncoding::Windows1250;
    }
    const TextEncoding e = m_format.encoding;
    const Survey survey = e == TextEncoding::Utf16LE || e == TextEncoding::Utf16BE
                              ? surveyUtf16(m_body, e == TextEncoding::Utf16BE)
                              : surveyBytes(m_body, e == TextEncoding::Utf8);
    m_format.lineEnd = survey.style();
    m_length = survey.length;
    m_longest = survey.longest;
}

double Reader::done() const
{
    return m_body.isEmpty() ? 1.0 : double(m_at) / double(m_body.size());
}

qsizetype Reader::partEnd(qsizetype size) const
{
    const qsizetype n = m_body.size();
    if (size >= n - m_at)
        return n;
    const bool utf16 =
        m_format.encoding == TextEncoding::Utf16LE || m_format.encoding == TextEncoding::Utf16BE;
    const bool bigEndian = m_format.encoding == TextEncoding::Utf16BE;
    const qsizetype unitSize = utf16 ? 2 : 1;
    auto unit = [&](qsizetype at) -> char16_t { // the unit that starts at byte `at`
        const auto a = static_cast<unsigned char>(m_body[at]);
        if (!utf16)
            return a;
        if (at + 1 >= n)
            return 0; // an odd last byte
        const auto b = static_cast<unsigned char>(m_body[at + 1]);
        return char16_t(bigEndian ? (a << 8 | b) : (b << 8 | a));
    };
    qsizetype end = m_at + std::max<qsizetype>(size / unitSize, 1) * unitSize;
    if (n - end < unitSize)
        return n; // an odd last byte goes with the part before it
    // After the last line feed of the second half...
    for (qsizetype at = end - unitSize; at >= m_at + (end - m_at) / 2; at -= unitSize) {
        if (unit(at) == u'\n')
            return n - (at + unitSize) < unitSize ? n : at + unitSize;
    }
    // ... else inside the line, but never between a CR and its LF or inside a character.
    auto inside = [&](qsizetype at) {
        const char16_t before = unit(at - unitSize);
        if (before == u'\r' && unit(at) == u'\n')
            return true;
        if (utf16)
            return QChar::isHighSurrogate(before);
        return m_format.encoding == TextEncoding::Utf8 && (unit(at) & 0xC0) == 0x80;
    };
    for (qsizetype at = end; at > m_at; at -= unitSize) {
        if (!inside(at))
            return at;
    }
    // A part too small for the character it starts with takes the whole character.
    while (n - end >= unitSize && inside(end))
        end += unitSize;
    return n - end < unitSize ? n : end;
}

QString Reader::next(qsizetype size)
{
    const qsizetype end = partEnd(size);
    QString text = TextCodec::decode(m_body.sliced(m_at, end - m_at), m_format.encoding);
    m_at = end;
    // Every line end becomes '\n', in place (the text may be hundreds of megabytes); a CR LF
    // pair is always one line end.
    QChar *out = text.data();
    const QStringView in(text);
    qsizetype written = 0;
    for (qsizetype i = 0; i < in.size();) {
        const auto [lineEnd, length] = lineEndAt(in, i);
        if (length == 0) {
            out[written++] = in[i++];
            continue;
        }
        if (lineEnd != m_format.lineEnd)
            m_otherLineEnds.append({m_line, lineEnd});
        out[written++] = u'\n';
        ++m_line;
        i += length;
    }
    text.truncate(written);
    return text;
}

Decoded decode(QByteArrayView bytes, const QString &path)
{
    Reader reader(bytes, path);
    Decoded d;
    d.text = reader.next(bytes.size());
    d.format = reader.format();
    d.otherLineEnds = reader.otherLineEnds();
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

bool isRegularFile(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

ReadResult readFile(const QString &path, qint64 limit)
{
    ReadResult result;
    auto fail = [&](ReadResult::Failure failure, int errorNumber) {
        result.failure = failure;
        result.bytes.clear();
        if (errorNumber)
            result.error = QString::fromLocal8Bit(std::strerror(errorNumber));
        return result;
    };
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A socket cannot be opened at all; it is still no file rather than unreadable.
        const int error = errno;
        struct stat st;
        if (::stat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode))
            return fail(ReadResult::Failure::NotAFile, 0);
        return fail(ReadResult::Failure::Unreadable, error);
    }
    struct Closer
    {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return fail(ReadResult::Failure::Unreadable, errno);
    if (!S_ISREG(st.st_mode))
        return fail(ReadResult::Failure::NotAFile, 0);
    qint64 size = st.st_size;
    if (limit >= 0)
        size = std::min(size, limit);
    result.bytes.resize(size);
    qint64 done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, result.bytes.data() + done, size_t(size - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return fail(ReadResult::Failure::Unreadable, errno);
        if (got == 0)
            break; // the file became shorter meanwhile
        done += got;
    }
    result.bytes.truncate(done);
    return result;
}

} // namespace TextFile
