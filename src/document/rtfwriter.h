#pragma once

#include <QByteArray>

class QTextDocument;

/// Writes a QTextDocument, or a range of it, as RTF in the form of the classic Windows rich
/// edit control, which the RTF to HTML converter reads:
///
///     {\rtf1\ansi\ansicpg1250\deff0\deflang1029{\fonttbl{\f0\fnil\fcharset238 Arial CE;}}
///     {\colortbl ;\red255\green0\blue0;}
///     \viewkind4\uc1\pard\f0\fs20 Hi \cf1\b red\cf0\b0\par
///     }
///
/// (each line above ends with CR LF). The font table lists every family in order of first use,
/// \f0 being the family of the first character; the colour table appears only when colours are
/// used. A paragraph opens with \pard and its format when its format differs from the one
/// before (a non-left alignment is repeated on every paragraph, as the converter forgets it);
/// character formats are written as changes (\b, \b0, \i, \i0, \ul, \ulnone, \strike,
/// \strike0, \super, \sub, \nosupersub, \cfN, \highlightN, \fN, \fsN) followed by a blank
/// before text. Every paragraph mark inside the range is "\par" CR LF; the document's end
/// counts as the last paragraph's mark. Text is windows-1250: ASCII as is, other bytes of
/// the code page and the characters \ { } as \'hh, anything else as \uN? (N signed 16-bit);
/// tabs are \tab and line separators \line. Bullet paragraphs carry
/// {\pntext\f1\'B7\tab} and the first of a run also {\*\pn\pnlvlblt\pnf1\pnindent0{\pntxtb\'B7}}
/// with the Symbol font in the font table; numbered paragraphs use \pnlvlbody. Pictures are
/// {\pict\pngblip...} (or \jpegblip when read so) with their goal size; a picture or object
/// that was read but cannot be shown is written back as the group it was read from.
class RtfWriter
{
public:
    /// The whole document as RTF.
    static QByteArray write(const QTextDocument *doc);

    /// The range [from, to) of Qt document positions as RTF (a selection). A paragraph mark
    /// inside the range is written as \par; a range that ends inside a paragraph has none
    /// after its last text.
    static QByteArray write(const QTextDocument *doc, int from, int to);
};
