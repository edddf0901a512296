#pragma once

#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringView>

/// The single-byte code pages an RTF document may declare with \ansicpgN. Windows-1250 and
/// windows-1252 are known; any other declaration, and a document without one, is read as
/// windows-1250 (the code page of the documents this editor writes).
namespace RtfCodePage {

/// 1250 or 1252: the code page the document declares, as far as it is known.
int of(QStringView rtf);

/// The character of one byte in the code page.
QChar toUnicode(int codePage, unsigned char byte);

/// Every byte as one character of the code page.
QString decode(int codePage, QByteArrayView bytes);

} // namespace RtfCodePage
