#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

/// The windows-1250 (Central European) single-byte code page. Settings, link lists, start.htm
/// and style sheets are stored in it.
namespace Cp1250 {

/// Every byte decodes to one character; the five bytes the code page leaves undefined
/// (0x81, 0x83, 0x88, 0x90, 0x98) decode to the C1 control of the same value, so that an
/// unedited text encodes back to exactly the bytes it came from.
QString decode(QByteArrayView bytes);

/// Characters the code page cannot hold become `replacement` (a question mark by default).
QByteArray encode(QStringView text, char replacement = '?');

/// True when every character of `text` has a byte in the code page.
bool canEncode(QStringView text);

/// The byte of one character, or -1 when the code page has none.
int byteOf(char16_t ch);

} // namespace Cp1250
