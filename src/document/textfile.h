#pragma once

#include "platform/textcodec.h"

#include <QByteArray>
#include <QString>

/// How a plain text file was stored, so that saving writes it back the same way.
struct TextFileFormat
{
    enum class LineEnd { CRLF, LF, CR };
    TextEncoding encoding = TextEncoding::Utf8;
    bool bom = false;
    LineEnd lineEnd = LineEnd::CRLF;

    bool operator==(const TextFileFormat &) const = default;
};

/// Reading and writing plain text files: encoding detection, byte order marks, line ends.
namespace TextFile {

struct Decoded
{
    QString text; ///< line breaks as '\n'
    TextFileFormat format;
};

/// A UTF-8 or UTF-16 byte order mark, or valid UTF-8, decides first; for web pages a
/// `<meta charset>` or `http-equiv="Content-Type"` declaration in the first 4 KB is honoured
/// next; anything else is windows-1250, which maps every byte and so never loses one.
Decoded decode(QByteArrayView bytes, const QString &path);

/// The charset a web page declares in its first bytes, if any.
std::optional<TextEncoding> declaredCharset(QByteArrayView head);

/// `text` with '\n' line breaks written in `format`. When a character cannot be held by the
/// encoding, `firstBad` (if given) gets its index and the result holds '?' in its place.
QByteArray encode(QStringView text, const TextFileFormat &format, qsizetype *firstBad = nullptr);

/// Content that is not text: NUL bytes outside UTF-16, or many control characters. Editing and
/// saving such a file as text may change it. `head` is the file's first bytes.
bool looksBinary(QByteArrayView head);

/// Paths whose content may declare its charset (web pages and XML), any case.
bool mayDeclareCharset(const QString &path);

} // namespace TextFile
