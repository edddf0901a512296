#pragma once

#include "platform/textcodec.h"

#include <QByteArray>
#include <QList>
#include <QString>

/// How a plain text file was stored, so that saving writes it back the same way.
struct TextFileFormat
{
    /// CR LF, LF, CR, or the Unicode line (U+2028) and paragraph (U+2029) separators. A file's
    /// own style is always one of the first three; the separators only end single lines.
    enum class LineEnd : quint8 { CRLF, LF, CR, LS, PS };
    TextEncoding encoding = TextEncoding::Utf8;
    bool bom = false;
    LineEnd lineEnd = LineEnd::CRLF;

    bool operator==(const TextFileFormat &) const = default;
};

/// A line that ends otherwise than its file's style: its number (0-based) and its end.
struct LineEndAt
{
    qsizetype line = 0;
    TextFileFormat::LineEnd end = TextFileFormat::LineEnd::CRLF;

    bool operator==(const LineEndAt &) const = default;
};

/// Reading and writing plain text files: encoding detection, byte order marks, line ends.
namespace TextFile {

struct Decoded
{
    QString text; ///< line breaks as '\n'
    /// The style (`format.lineEnd`) is the line end most lines have; the lines that end
    /// otherwise are listed here in order, so that writing gives back the bytes read.
    TextFileFormat format;
    QList<LineEndAt> otherLineEnds;
};

/// A file's text, read in parts: a large file is decoded and taken in part by part, so that
/// its whole text is never held twice. Its format (as `decode` finds it), its length and its
/// longest line are known before the first part.
class Reader
{
public:
    /// `bytes` must stay as they are while the reader reads them.
    Reader(QByteArrayView bytes, const QString &path);

    const TextFileFormat &format() const { return m_format; }
    /// Characters of the text, a line end counted as one.
    qsizetype length() const { return m_length; }
    /// Characters of the longest line, its end not counted.
    qsizetype longestLine() const { return m_longest; }
    bool atEnd() const { return m_at >= m_body.size(); }
    /// How much of the bytes has been read, 0 to 1.
    double done() const;
    /// The next part of the text, from at most `size` bytes of the file (all that is left when
    /// `size` is larger). A part ends after a line end where there is one in its second half,
    /// and never inside a character or between the CR and LF of a line end. Line ends are
    /// '\n'.
    QString next(qsizetype size);
    /// The lines read so far that end otherwise than the style, in order.
    const QList<LineEndAt> &otherLineEnds() const { return m_otherLineEnds; }

private:
    qsizetype partEnd(qsizetype size) const;

    QByteArrayView m_body; // without the byte order mark
    TextFileFormat m_format;
    qsizetype m_length = 0;
    qsizetype m_longest = 0;
    qsizetype m_at = 0;
    qsizetype m_line = 0;
    QList<LineEndAt> m_otherLineEnds;
};

/// A UTF-8 or UTF-16 byte order mark, or valid UTF-8, decides first; for web pages a
/// `<meta charset>` or `http-equiv="Content-Type"` declaration in the first 4 KB is honoured
/// next; anything else is windows-1250, which maps every byte and so never loses one.
Decoded decode(QByteArrayView bytes, const QString &path);

/// The charset a web page declares in its first bytes, if any.
std::optional<TextEncoding> declaredCharset(QByteArrayView head);

/// `text` with '\n' line breaks written in `format`: each line ends in the format's style,
/// except the lines `otherLineEnds` lists (in order). An encoding that cannot hold the Unicode
/// separators gets the style in their place. When a character cannot be held by the encoding,
/// `firstBad` (if given) gets its index in the written text and the result holds '?' in its
/// place.
QByteArray encode(QStringView text, const TextFileFormat &format, qsizetype *firstBad = nullptr,
                  const QList<LineEndAt> &otherLineEnds = {});

/// The characters a line end is written as in `encoding` (the style for a Unicode separator
/// the encoding cannot hold).
QStringView lineEndText(TextFileFormat::LineEnd end, const TextFileFormat &format);

/// Content that is not text: NUL bytes outside UTF-16, or many control characters. Editing and
/// saving such a file as text may change it. `head` is the file's first bytes.
bool looksBinary(QByteArrayView head);

/// Paths whose content may declare its charset (web pages and XML), any case.
bool mayDeclareCharset(const QString &path);

/// The path names a regular file or a link to one. Only those are read: a FIFO would block
/// the reader, a device such as /dev/zero would never end. False for a missing path.
bool isRegularFile(const QString &path);

/// What reading a file gave: its bytes, or why there are none.
struct ReadResult
{
    enum class Failure { None, NotAFile, Unreadable };
    Failure failure = Failure::None;
    QByteArray bytes;
    QString error; ///< why an unreadable file could not be read
    bool ok() const { return failure == Failure::None; }
};

/// The content of the regular file at `path` (a link to one counts). The file is checked
/// through the very descriptor it is read by (opening never waits on a FIFO), and no more is
/// read than the size it had when it was opened, nor more than `limit` bytes when given.
ReadResult readFile(const QString &path, qint64 limit = -1);

} // namespace TextFile
