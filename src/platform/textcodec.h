#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

/// The encodings documents are read and written in.
enum class TextEncoding { Utf8, Utf16LE, Utf16BE, Windows1250, Windows1252, Iso8859_2, Latin1 };

namespace TextCodec {

/// Decodes without losing anything a single-byte encoding can hold: every byte of the
/// single-byte encodings maps to one character and back.
QString decode(QByteArrayView bytes, TextEncoding encoding);

/// Characters the encoding cannot hold become '?'; `lossless` (when given) tells whether that
/// happened.
QByteArray encode(QStringView text, TextEncoding encoding, bool *lossless = nullptr);

/// The first character the encoding cannot hold, or -1.
qsizetype firstUnencodable(QStringView text, TextEncoding encoding);

/// The encoding of an IANA charset name as HTML declares it ("utf-8", "windows-1250",
/// "iso-8859-2", …); nullopt for names we do not know.
std::optional<TextEncoding> fromCharsetName(QStringView name);
QString charsetName(TextEncoding encoding);

/// True when `bytes` is well-formed UTF-8 (no overlongs, no surrogates, nothing above U+10FFFF).
bool isValidUtf8(QByteArrayView bytes);

} // namespace TextCodec
