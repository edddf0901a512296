#pragma once

#include <QTextFormat>
#include <QTextListFormat>
#include <QtMath>

/// What RtfReader, RtfWriter and the editor control agree on about a rich text document.
///
/// Lengths in a QTextDocument are pixels at 96 dpi and RTF lengths are twips: 15 twips make a
/// pixel. The pixel values are stored as qreal, so twips / 15.0 converts back to exactly the
/// same twips (twipsFromPixels(pixelsFromTwips(t)) == t for every whole t); no separate twips
/// property is needed for an exact round trip.
///
/// Paragraphs: leftMargin = \li, textIndent = \fi (negative for a hanging indent),
/// rightMargin = \ri, topMargin = \sb, bottomMargin = \sa, alignment from \ql \qc \qr \qj.
/// A bullet paragraph is a block in a QTextList of style ListDisc (ListCircle and ListSquare
/// are written as bullets too); ListDecimal and the letter and roman styles are numbered
/// paragraphs. Lists read from RTF have indent 0: the paragraph's margins alone place the text.
///
/// Characters: fontFamilies() = {font table name}, fontPointSize = \fs / 2, bold when
/// fontWeight >= QFont::Bold, fontItalic, fontUnderline, fontStrikeOut, foreground brush =
/// \cf (no foreground = automatic colour), background brush = \highlight, vertical alignment
/// = \super / \sub.
///
/// Pictures: a QTextImageFormat named "rtfimage://N", a resource of the document holding the
/// QImage, width and height in pixels (goal twips / 15).
namespace RtfFormat {

enum Property {
    /// QByteArray: the PNG or JPEG bytes a picture was read from, written back unchanged.
    PictureBlip = QTextFormat::UserProperty + 0x5200,
    /// int, a BlipType: what PictureBlip holds.
    PictureBlipType,
    /// QByteArray: the whole RTF group of a picture or embedded object that cannot be shown
    /// (metafiles, OLE objects, broken data). The document shows a grey placeholder of the
    /// picture's size and the writer puts the group back byte for byte.
    PictureGroup,
};

enum BlipType { Png = 1, Jpeg = 2 };

/// The URL scheme of the picture resources the reader adds to a document.
inline constexpr char ImageScheme[] = "rtfimage";

/// The font of the bullet character written in front of bullet paragraphs.
inline constexpr char BulletFont[] = "Symbol";

inline constexpr int TwipsPerPixel = 15;

inline qreal pixelsFromTwips(int twips)
{
    return twips / qreal(TwipsPerPixel);
}

inline int twipsFromPixels(qreal pixels)
{
    return qRound(pixels * TwipsPerPixel);
}

/// True for the list styles written as bullets.
inline bool isBulletStyle(QTextListFormat::Style style)
{
    return style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
           style == QTextListFormat::ListSquare;
}

} // namespace RtfFormat
