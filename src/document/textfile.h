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

} // namespace TextFile
