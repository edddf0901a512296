/*
 * Draws the toolbar pictures as vectors at any size and turns them into icons. Each picture is a
 * function taking an IconPainter, built partly from shared pieces such as the floppy, the pencil
 * and the aligned text lines. kPictures maps a name to its function, and drawerOf finds it. The
 * public functions look up the drawer and then either paint one pixmap, paint straight onto a
 * caller's device, or build a QIcon with one pixmap per size. themed and icon add the fallbacks: a
 * desktop theme icon first, then the drawn picture, then a labelled page.
 */
#include "app/toolicons.h"

#include "app/iconpainter.h"

#include <QPainterPath>

#include <initializer_list>

namespace {

namespace C = IconColors;

// Every picture is drawn on the 22-unit grid of IconPainter. Pages and boxes keep a margin of
// about two units; badges and second objects sit in the lower right corner.

// ---- parts shared by several pictures -------------------------------------------------------

void floppy(IconPainter &p, qreal x, qreal y, qreal s)
{
    // Every coordinate is a fraction of s measured from the corner (x, y), so one disk serves
    // drawSave at 16 units and drawSaveAs at 15. For drawSave the shutter spans x 7 to 15, and the
    // label's top sits at y 3 + 16 × 0.56 ≈ 12.
    p.box(x, y, s, s, QColor(C::blue), 1.5);
    // The metal shutter at the top with its window, and the paper label below.
    p.box(x + s * 0.25, y, s * 0.5, s * 0.33, QColor(C::shade));
    p.bar(x + s * 0.53, y + s * 0.08, s * 0.12, s * 0.2, QColor(C::ink));
    p.box(x + s * 0.17, y + s * 0.56, s * 0.66, s * 0.44, QColor(C::paper));
    p.textLines(x + s * 0.28, y + s * 0.7, s * 0.44, 2, s * 0.15, 1, Qt::AlignJustify);
}

// A pencil lying from its tip at `tip` up to the right; `length` and `thick` in units.
void pencil(IconPainter &p, QPointF tip, qreal length, qreal thick)
{
    // The painter state is saved before the origin moves to the tip and turns by −45 degrees, and
    // restored at the end. This keeps the rotation out of whatever the caller draws next. Along
    // the turned x axis the pencil runs up and to the right.
    QPainter &g = p.painter();
    g.save();
    g.translate(tip);
    g.rotate(-45);
    // The length splits into the sharpened cone, the painted body and the rubber. With drawEdit's
    // thickness 5.5 and length 22, the cone is 6.325, the rubber 4.4 and the body 22 − 6.325 − 4.4
    // = 11.275 units.
    const qreal half = thick / 2;
    const qreal cone = thick * 1.15;
    const qreal rubber = thick * 0.8;
    QPainterPath wood;
    wood.moveTo(0, 0);
    wood.lineTo(cone, -half);
    wood.lineTo(cone, half);
    wood.closeSubpath();
    p.shape(wood, QColor(C::wood));
    QPainterPath lead;
    lead.moveTo(0, 0);
    lead.lineTo(cone * 0.38, -half * 0.38);
    lead.lineTo(cone * 0.38, half * 0.38);
    lead.closeSubpath();
    // The lead is filled without an outline, so it reads as the dark point of the wood cone; it
    // covers the first 38 percent of the cone.
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(C::ink));
    g.drawPath(lead);
    QPainterPath body;
    body.addRect(QRectF(cone, -half, length - cone - rubber, thick));
    p.shape(body, QColor(C::yellow));
    QPainterPath end;
    end.addRoundedRect(QRectF(length - rubber, -half, rubber, thick), 1, 1);
    p.shape(end, QColor(C::red).lighter(125));
    g.restore();
}

// Text lines of the alignment pictures: thick and dark, four rows.
void alignedLines(IconPainter &p, Qt::Alignment align)
{
    p.textLines(3, 4, 16, 4, 4.5, 2, align, QColor(C::ink));
}

// A cell with a bar at its top, middle or bottom.
void cellAlign(IconPainter &p, qreal barTop)
{
    p.box(3, 3, 16, 16, QColor(C::paper));
    // The cell runs from 3 to 19 and the bar is 3.5 high. A top of 6 leaves 3 units above the bar,
    // 12.5 leaves 19 − 16 = 3 below it, and 9.25 centres it on 11.
    p.bar(6, barTop, 10, 3.5, QColor(C::blue));
}

void bigLetter(IconPainter &p, const QString &text, bool serif, bool bold, bool italic)
{
    // Every big single-letter picture uses the same 18-unit square and size 21, so B, I, S and the
    // symbol line up.
    p.letters(text, QRectF(2, 2, 18, 18), 21, serif, bold, italic, QColor(C::ink));
}

// ---- the pictures ---------------------------------------------------------------------------

void drawNew(IconPainter &p)
{
    p.page(3, 2, 13, 18);
    p.textLines(5.5, 8, 7, 3, 3, 1);
    p.plusBadge(QPointF(16, 16), 4.5, QColor(C::green));
}

void drawOpen(IconPainter &p)
{
    p.folder(2, 4, 17, 15, true);
}

void drawSave(IconPainter &p)
{
    floppy(p, 3, 3, 16);
}

void drawSaveAs(IconPainter &p)
{
    floppy(p, 2, 2, 15);
    // The disk is drawn at 15 units here instead of drawSave's 16, and the pencil lies across it
    // from its tip at the lower middle.
    pencil(p, QPointF(10.5, 19.5), 13, 4.2);
}

void drawCut(IconPainter &p)
{
    const QColor ink(C::ink);
    // The blades cross at the pivot; the finger rings hang below.
    p.line(QPointF(8.6, 13.2), QPointF(15.5, 2.5), ink, 2);
    p.line(QPointF(13.4, 13.2), QPointF(6.5, 2.5), ink, 2);
    // The blade lines mirror each other about x = 11 and cross near (11, 9.5), where the paper dot
    // marks the pivot.
    p.dot(QPointF(11, 9.5), 1, QColor(C::paper));
    QPainterPath rings;
    rings.addEllipse(QPointF(6.8, 16.5), 3, 3);
    rings.addEllipse(QPointF(15.2, 16.5), 3, 3);
    p.stroke(rings, QColor(C::red), 2);
}

void drawCopy(IconPainter &p)
{
    p.page(2, 2, 11, 14);
    // The front page is drawn second, so it hides the lower right of the back one; only the front
    // page gets text lines.
    p.page(8, 6, 12, 15);
    p.textLines(10, 12, 7, 3, 2.8, 1);
}

void drawPaste(IconPainter &p)
{
    p.box(3, 3, 16, 18, QColor(0xc8955a), 1.5);
    p.box(6, 7, 10, 12, QColor(C::paper));
    p.textLines(8, 10, 6, 3, 2.8, 1);
    // The clip is drawn last so it sits over the board's top edge at y 3 instead of being hidden
    // by it.
    p.box(7, 1.5, 8, 4, QColor(C::shade), 1);
}

void drawUndo(IconPainter &p)
{
    QPainterPath shaft;
    shaft.moveTo(18.5, 18);
    shaft.cubicTo(18.5, 11.5, 15, 8, 9.5, 8);
    // The shaft is stroked directly with a flat cap, so it stops exactly at x 9.5. The head drawn
    // from x 2.5 with size 7 reaches the same point, since 2.5 + 7 = 9.5.
    p.painter().setPen(QPen(QColor(C::blue), 2.6, Qt::SolidLine, Qt::FlatCap));
    p.painter().setBrush(Qt::NoBrush);
    p.painter().drawPath(shaft);
    p.arrowHead(QPointF(2.5, 8), QPointF(-1, 0), 7, QColor(C::blue));
}

void drawRedo(IconPainter &p)
{
    // Draws the undo picture after p.mirror(), so any change to drawUndo also shows in redo.
    p.mirror();
    drawUndo(p);
}

void drawSearch(IconPainter &p)
{
    p.lens(QPointF(9, 9), 6.2, 7.5);
}

void drawSearchNext(IconPainter &p)
{
    p.lens(QPointF(8, 8), 5.5, 4.5);
    p.arrow(QPointF(18, 4), QPointF(18, 20.5), QColor(C::blue), 2.6, 5);
}

void drawReplaceNext(IconPainter &p)
{
    p.arrow(QPointF(2.5, 6.5), QPointF(19.5, 6.5), QColor(C::blue), 2.6, 5.5);
    // Two arrows of the same 17-unit span point in opposite directions, blue above and green
    // below.
    p.arrow(QPointF(19.5, 15.5), QPointF(2.5, 15.5), QColor(C::green), 2.6, 5.5);
}

void drawPrint(IconPainter &p)
{
    p.box(6, 2, 10, 7, QColor(C::paper));
    p.box(2, 8, 18, 9, QColor(C::shade), 1.5);
    p.box(6, 13, 10, 7, QColor(C::paper));
    p.textLines(8, 15.5, 6, 2, 2.5, 1);
    p.dot(QPointF(17, 10.8), 1.1, QColor(C::green));
}

void drawPreview(IconPainter &p)
{
    p.page(2, 2, 13, 18);
    p.textLines(4.5, 7, 8, 4, 3, 1);
    // The lens sits over the page's lower right, the corner where second objects go.
    p.lens(QPointF(13, 12.5), 4.6, 4.5);
}

void drawHelp(IconPainter &p)
{
    QPainterPath disc;
    disc.addEllipse(QPointF(11, 11), 9.5, 9.5);
    // The disc is edged with a darker shade of its own blue, and the question mark is drawn bold
    // in paper colour over it.
    p.shape(disc, QColor(C::blue), QColor(C::blue).darker(130));
    p.letters(QStringLiteral("?"), QRectF(4, 4, 14, 14), 16, false, true, false, QColor(C::paper));
}

void drawExit(IconPainter &p)
{
    QPainterPath ring;
    const QRectF circle(4, 5, 14, 14);
    // The ring starts at 125 degrees and sweeps 290 degrees, ending at 415, that is 55. This
    // leaves a 70-degree gap centred on the top, where the vertical stroke stands.
    ring.arcMoveTo(circle, 125);
    ring.arcTo(circle, 125, 290);
    p.stroke(ring, QColor(C::red), 2.5);
    p.line(QPointF(11, 2.5), QPointF(11, 11), QColor(C::red), 2.5);
}

void drawFiles(IconPainter &p)
{
    p.folder(2, 1.5, 11, 8);
    const QColor ink(C::ink);
    const qreal w = p.stroke();
    const qreal trunk = p.snap(5.5);
    p.line(QPointF(trunk, 9.5), QPointF(trunk, p.snap(17.5)), ink, w);
    p.line(QPointF(trunk, p.snap(12)), QPointF(10, p.snap(12)), ink, w);
    p.line(QPointF(trunk, p.snap(17.5)), QPointF(10, p.snap(17.5)), ink, w);
    p.folder(10, 9, 10, 5);
    p.folder(10, 15, 10, 5);
}

void drawPalette(IconPainter &p)
{
    QPainterPath board;
    board.addEllipse(QRectF(2, 3, 18, 16));
    QPainterPath hole;
    hole.addEllipse(QPointF(14.5, 14.2), 2.2, 2.2);
    // Subtracting the hole leaves a real opening in the board, so the background behind the icon
    // shows through instead of a painted spot.
    p.shape(board.subtracted(hole), QColor(C::wood));
    p.dot(QPointF(6.8, 8.5), 1.9, QColor(C::red));
    p.dot(QPointF(11, 6.6), 1.9, QColor(C::yellow));
    p.dot(QPointF(15.3, 8.5), 1.9, QColor(C::green));
    p.dot(QPointF(6.6, 13.2), 1.9, QColor(C::blue));
}

void drawEdit(IconPainter &p)
{
    pencil(p, QPointF(3, 19), 22, 5.5);
}

void drawView(IconPainter &p)
{
    QPainterPath eye;
    eye.moveTo(1.5, 11);
    eye.quadTo(11, 1.5, 20.5, 11);
    eye.quadTo(11, 20.5, 1.5, 11);
    p.shape(eye, QColor(C::paper));
    p.dot(QPointF(11, 11), 4.3, QColor(C::blue));
    p.dot(QPointF(11, 11), 2, QColor(C::ink));
    // The small paper dot up and right of the pupil is the highlight; it has to come after the
    // pupil to stay visible.
    p.dot(QPointF(12.4, 9.6), 0.9, QColor(C::paper));
}

void drawRefresh(IconPainter &p)
{
    p.arcArrow(QPointF(11, 11), 7.2, 10, -290, QColor(C::green), 2.6, 5);
}

void drawPrevious(IconPainter &p)
{
    p.arrow(QPointF(19.5, 11), QPointF(2.5, 11), QColor(C::blue), 4, 8);
}

void drawBrowser(IconPainter &p)
{
    QPainterPath globe;
    globe.addEllipse(QPointF(11, 11), 9, 9);
    p.shape(globe, QColor(C::blue), QColor(C::blue).darker(140));
    QPainter &g = p.painter();
    g.save();
    // The clip keeps the meridian ellipse and the two cross lines inside the disc. The restore
    // removes the clip so nothing drawn later is cut off.
    g.setClipPath(globe);
    QPainterPath grid;
    grid.addEllipse(QPointF(11, 11), 4, 9);
    grid.moveTo(11, 2);
    grid.lineTo(11, 20);
    grid.moveTo(2, 11);
    grid.lineTo(20, 11);
    p.stroke(grid, QColor(C::paper), p.stroke());
    g.restore();
}

void drawScreenHalf(IconPainter &p)
{
    p.box(2, 3, 18, 16, QColor(C::paper), 1);
    // The lower half shows the page as the browser draws it.
    p.bar(2.5, 11, 17, 7.5, QColor(C::sky));
    p.bar(2.5, 3.5, 17, 2.5, QColor(C::blue));
    p.textLines(4.5, 7.8, 13, 1, 2, 1, Qt::AlignLeft, QColor(C::ink));
    p.line(QPointF(p.snap(2), p.snap(11)), QPointF(p.snap(20), p.snap(11)), QColor(C::ink),
           p.stroke());
    p.bar(4.5, 13.5, 6, 3, QColor(C::paper));
    // The frame is stroked again with a transparent fill, so the bars and divider drawn inside do
    // not cover its edge.
    p.box(2, 3, 18, 16, Qt::transparent, 1);
}

void drawStep(IconPainter &p)
{
    // A word being typed, the caret after it, and the list of suggestions dropped under the
    // caret with its first entry chosen.
    p.bar(2, 3, 8, 2.5, QColor(C::ink));
    p.bar(11, 1, 1, 7, QColor(C::blue));
    // The shade bar is the list's shadow. It has the same 13 × 11 size as the list box but sits
    // 1.5 units further right and down, and it is drawn first so the box covers all of it except
    // two outer strips.
    p.bar(8.5, 10.5, 13, 11, QColor(C::shade));
    p.box(7, 9, 13, 11, QColor(C::paper));
    p.bar(8, 10, 11, 3, QColor(C::blue));
    p.bar(9.5, 11, 6.5, 1, QColor(C::paper));
    p.textLines(9.5, 15, 8, 2, 2.5, 1, Qt::AlignLeft, QColor(C::ink));
}

void drawTextColor(IconPainter &p)
{
    p.letters(QStringLiteral("A"), QRectF(3, 1.5, 16, 14), 17, false, true, false, QColor(C::ink));
    p.bar(2.5, 16.5, 17, 4, QColor(C::red));
}

void drawFont(IconPainter &p)
{
    p.letters(QStringLiteral("F"), QRectF(1.5, 2, 12, 18), 20, true, true, false, QColor(C::ink),
              Qt::AlignLeft | Qt::AlignVCenter);
    p.letters(QStringLiteral("a"), QRectF(13, 9, 8, 11), 12, false, true, false, QColor(C::blue),
              Qt::AlignRight | Qt::AlignBottom);
}

void drawBold(IconPainter &p)
{
    bigLetter(p, QStringLiteral("B"), false, true, false);
}

void drawItalic(IconPainter &p)
{
    bigLetter(p, QStringLiteral("I"), true, true, true);
}

void drawUnderline(IconPainter &p)
{
    p.letters(QStringLiteral("U"), QRectF(2, 1.5, 18, 14.5), 16, false, true, false,
              QColor(C::ink));
    p.bar(4, 18, 14, 2, QColor(C::blue));
}

void drawStrike(IconPainter &p)
{
    bigLetter(p, QStringLiteral("S"), false, true, false);
    p.bar(2.5, 10, 17, 2, QColor(C::blue));
}

void drawBigger(IconPainter &p)
{
    p.letters(QStringLiteral("A"), QRectF(1, 3, 14, 17), 17, false, true, false, QColor(C::ink),
              Qt::AlignLeft | Qt::AlignBottom);
    // Bigger and smaller differ in letter size and arrow direction: here the arrow runs up from y
    // 12 to 2, in drawSmaller down from 2 to 12.
    p.arrow(QPointF(18, 12), QPointF(18, 2), QColor(C::blue), 2, 4.5);
}

void drawSmaller(IconPainter &p)
{
    p.letters(QStringLiteral("A"), QRectF(2, 8, 11, 12), 11, false, true, false, QColor(C::ink),
              Qt::AlignLeft | Qt::AlignBottom);
    p.arrow(QPointF(18, 2), QPointF(18, 12), QColor(C::blue), 2, 4.5);
}

void drawSubscript(IconPainter &p)
{
    p.letters(QStringLiteral("x"), QRectF(1.5, 3, 13, 13), 17, false, true, false, QColor(C::ink),
              Qt::AlignLeft | Qt::AlignVCenter);
    // Subscript and superscript differ only in placement: the x moves from y 3 to 6, and the small
    // 2 moves from the bottom corner to the top corner.
    p.letters(QStringLiteral("2"), QRectF(13, 12, 8, 9), 10, false, true, false, QColor(C::blue),
              Qt::AlignRight | Qt::AlignBottom);
}

void drawSuperscript(IconPainter &p)
{
    p.letters(QStringLiteral("x"), QRectF(1.5, 6, 13, 13), 17, false, true, false, QColor(C::ink),
              Qt::AlignLeft | Qt::AlignVCenter);
    p.letters(QStringLiteral("2"), QRectF(13, 1, 8, 9), 10, false, true, false, QColor(C::blue),
              Qt::AlignRight | Qt::AlignTop);
}

void drawAlignLeft(IconPainter &p)
{
    alignedLines(p, Qt::AlignLeft);
}

void drawAlignCenter(IconPainter &p)
{
    alignedLines(p, Qt::AlignHCenter);
}

void drawAlignRight(IconPainter &p)
{
    alignedLines(p, Qt::AlignRight);
}

void drawJustify(IconPainter &p)
{
    alignedLines(p, Qt::AlignJustify);
}

void drawTop(IconPainter &p)
{
    cellAlign(p, 6);
}

void drawMiddle(IconPainter &p)
{
    cellAlign(p, 9.25);
}

void drawBottom(IconPainter &p)
{
    cellAlign(p, 12.5);
}

void drawBullets(IconPainter &p)
{
    for (int row = 0; row < 3; ++row) {
        // Rows fall at y 5, 11 and 17. Each line bar starts one unit above its row and is two
        // units high, so it is centred on its bullet.
        const qreal y = 5 + row * 6;
        p.dot(QPointF(4.5, y), 2, QColor(C::blue));
        p.bar(9, y - 1, 10.5, 2, QColor(C::ink));
    }
}

void drawImage(IconPainter &p)
{
    p.box(2, 4, 18, 14, QColor(C::sky));
    p.dot(QPointF(15, 8.5), 2.1, QColor(C::yellow));
    QPainterPath hills;
    hills.moveTo(2.5, 17.5);
    hills.lineTo(8, 10);
    hills.lineTo(12, 14.5);
    hills.lineTo(14.5, 12);
    hills.lineTo(19.5, 17.5);
    hills.closeSubpath();
    p.painter().setPen(Qt::NoPen);
    p.painter().setBrush(QColor(C::green));
    p.painter().drawPath(hills);
    // The frame is drawn last with a transparent fill, so the hills, which have no pen, do not
    // cover its lower edge.
    p.box(2, 4, 18, 14, Qt::transparent);
}

void drawObject(IconPainter &p)
{
    p.box(2, 2, 18, 18, QColor(C::paper), 1.5);
    p.dot(QPointF(7.5, 7.5), 3, QColor(C::red));
    p.bar(11.5, 4.5, 6, 6, QColor(C::blue));
    QPainterPath triangle;
    triangle.moveTo(4.5, 17.5);
    triangle.lineTo(8.5, 11.5);
    triangle.lineTo(12.5, 17.5);
    triangle.closeSubpath();
    p.painter().setPen(Qt::NoPen);
    p.painter().setBrush(QColor(C::green));
    p.painter().drawPath(triangle);
    p.dot(QPointF(15.5, 15), 2.3, QColor(C::yellow));
}

void drawLink(IconPainter &p)
{
    QPainter &g = p.painter();
    g.save();
    g.translate(11, 11);
    g.rotate(-45);
    QPainterPath left;
    // The two rounded links overlap between x −1.5 and 1.5 around the centre, and the whole pair
    // is then turned 45 degrees.
    left.addRoundedRect(QRectF(-9.5, -3.2, 11, 6.4), 3.2, 3.2);
    QPainterPath right;
    right.addRoundedRect(QRectF(-1.5, -3.2, 11, 6.4), 3.2, 3.2);
    p.stroke(left, QColor(C::ink), 2.2);
    p.stroke(right, QColor(C::blue), 2.2);
    g.restore();
}

void drawSymbol(IconPainter &p)
{
    bigLetter(p, QString(QChar(0x03A9)), true, true, false);
}

void drawCheckbox(IconPainter &p)
{
    p.box(3, 3, 16, 16, QColor(C::paper), 1.5);
    QPainterPath tick;
    tick.moveTo(6.5, 11);
    tick.lineTo(9.5, 14.5);
    tick.lineTo(16, 6.5);
    p.stroke(tick, QColor(C::green), 2.6);
}

void drawRadio(IconPainter &p)
{
    QPainterPath ring;
    ring.addEllipse(QPointF(11, 11), 8, 8);
    p.shape(ring, QColor(C::paper));
    p.dot(QPointF(11, 11), 4, QColor(C::blue));
}

void drawHtml(IconPainter &p)
{
    p.page(3, 1, 16, 20);
    QPainterPath code;
    code.moveTo(8, 8.5);
    code.lineTo(5.5, 11.5);
    code.lineTo(8, 14.5);
    code.moveTo(12.5, 8);
    code.lineTo(10, 15);
    code.moveTo(14.5, 8.5);
    code.lineTo(17, 11.5);
    code.lineTo(14.5, 14.5);
    // One path holds three separate strokes, two angle brackets and a slash; each starts with
    // moveTo so they are not joined.
    p.stroke(code, QColor(C::blue), 1.8);
}

void drawApp(IconPainter &p)
{
    p.page(2, 1, 14, 17);
    p.textLines(4.5, 7, 9, 3, 3, 1);
    // The bird of the program's name, a round little bird perched on the page's corner.
    const QColor feathers(C::orange);
    const QColor outline = feathers.darker(160);
    QPainterPath tail;
    tail.moveTo(8, 15);
    tail.lineTo(2.5, 19.5);
    tail.lineTo(9, 18.5);
    tail.closeSubpath();
    QPainterPath body;
    body.addEllipse(QPointF(12.5, 15.5), 6, 4.6);
    QPainterPath head;
    head.addEllipse(QPointF(17, 10.8), 3.6, 3.6);
    // Outlines twice as wide under fills without outline leave one outline around the
    // whole bird, with smooth curves where the parts meet.
    const QList<QPainterPath> parts{tail, body, head};
    for (const QPainterPath &part : parts)
        p.stroke(part, outline, 2 * p.stroke());
    QPainter &g = p.painter();
    g.setPen(Qt::NoPen);
    g.setBrush(feathers);
    for (const QPainterPath &part : parts)
        g.drawPath(part);
    QPainterPath wing;
    wing.moveTo(16, 14.5);
    wing.quadTo(12, 12, 7.5, 16);
    wing.quadTo(12.5, 19, 16, 14.5);
    // The wing and beak come after the combined fill, so their outlines lie on top of the body.
    p.shape(wing, feathers.darker(125), outline);
    QPainterPath beak;
    beak.moveTo(20, 9.3);
    beak.lineTo(21.9, 11);
    beak.lineTo(20, 12.6);
    beak.closeSubpath();
    p.shape(beak, QColor(C::yellow), outline);
    p.dot(QPointF(18, 10.2), 0.95, QColor(C::ink));
}

using Draw = void (*)(IconPainter &);

// Pairs a picture name with the function that draws it.
struct Picture
{
    const char *name;
    Draw draw;
};

// Picture names are the image names of the toolbar tables and the keys of the tag buttons
// that show a picture.
constexpr Picture kPictures[] = {
    {"new", drawNew},
    {"open", drawOpen},
    {"save", drawSave},
    {"saveas", drawSaveAs},
    {"cut", drawCut},
    {"copy", drawCopy},
    {"paste", drawPaste},
    {"undo", drawUndo},
    {"redo", drawRedo},
    {"search", drawSearch},
    {"searchnext", drawSearchNext},
    {"replacenext", drawReplaceNext},
    {"print", drawPrint},
    {"preview", drawPreview},
    {"help", drawHelp},
    {"exit", drawExit},
    {"files", drawFiles},
    {"color", drawPalette},
    {"edit", drawEdit},
    {"view", drawView},
    {"refresh", drawRefresh},
    {"previous", drawPrevious},
    {"browser", drawBrowser},
    {"screenhalf", drawScreenHalf},
    {"step", drawStep},
    {"textcolor", drawTextColor},
    {"ok", drawFont},
    {"b", drawBold},
    {"i", drawItalic},
    {"u", drawUnderline},
    {"strike", drawStrike},
    {"big", drawBigger},
    {"small", drawSmaller},
    {"sub", drawSubscript},
    {"sup", drawSuperscript},
    {"left", drawAlignLeft},
    {"center", drawAlignCenter},
    {"right", drawAlignRight},
    {"justify", drawJustify},
    {"top", drawTop},
    {"middle", drawMiddle},
    {"bottom", drawBottom},
    {"bullets", drawBullets},
    {"img", drawImage},
    {"ole", drawObject},
    {"a", drawLink},
    {"char", drawSymbol},
    {"checkbox", drawCheckbox},
    {"radio", drawRadio},
    {"html", drawHtml},
    {"orn", drawApp},
};

// A linear, case-sensitive search where the first match wins, so a duplicated name would hide the
// later entry. An unknown name gives nullptr, which each caller turns into an empty result.
Draw drawerOf(const QString &name)
{
    for (const Picture &picture : kPictures) {
        if (name == QLatin1String(picture.name))
            return picture.draw;
    }
    return nullptr;
}

template<typename Paint> QPixmap paint(int size, Paint &&paintOn)
{
    // A new QPixmap has uninitialised contents, so it is cleared to transparent first; otherwise
    // the areas a picture leaves untouched would show leftover pixels.
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    IconPainter p(&pm, size);
    paintOn(p);
    return pm;
}

// The toolbar sizes, and twice the two larger ones for screens with a device pixel ratio of 2.
constexpr std::initializer_list<int> kIconSizes{16, 22, 32, 44, 64};

template<typename Paint> QIcon iconOf(std::initializer_list<int> sizes, Paint &&paintOn)
{
    QIcon icon;
    // Each size is painted on its own instead of scaled, so QIcon has an exact pixmap for each of
    // these sizes.
    for (int size : sizes)
        icon.addPixmap(paint(size, paintOn));
    return icon;
}

} // namespace

namespace ToolIcons {

QPixmap render(const QString &name, int size)
{
    const Draw draw = drawerOf(name);
    // Unknown names and non-positive sizes both give a null pixmap before any pixmap is allocated.
    if (!draw || size <= 0)
        return {};
    return paint(size, draw);
}

bool paintPicture(const QString &name, QPaintDevice *device, int size)
{
    const Draw draw = drawerOf(name);
    // Nothing is cleared here: the picture is drawn over whatever the device already holds, and
    // false means nothing was drawn.
    if (!draw || !device || size <= 0)
        return false;
    IconPainter p(device, size);
    draw(p);
    return true;
}

QIcon picture(const QString &name)
{
    const Draw draw = drawerOf(name);
    if (!draw)
        return {};
    // Every call draws all sizes anew; nothing is cached between calls.
    return iconOf(kIconSizes, draw);
}

QStringList pictureNames()
{
    QStringList names;
    for (const Picture &picture : kPictures)
        names.append(QString::fromLatin1(picture.name));
    return names;
}

QIcon themed(const char *themeName, const QString &name)
{
    // A null theme name skips the theme lookup. A theme without that icon falls through to the
    // drawn picture, which may itself be a null icon.
    if (themeName && QIcon::hasThemeIcon(QString::fromLatin1(themeName)))
        return QIcon::fromTheme(QString::fromLatin1(themeName));
    return picture(name);
}

QIcon appIcon()
{
    // The program's mark uses its own list, up to 256 pixels, instead of the toolbar sizes.
    return iconOf({16, 22, 32, 48, 64, 128, 256}, drawApp);
}

QIcon drawn(const QString &label, const QColor &accent)
{
    return iconOf(kIconSizes, [&](IconPainter &p) {
        p.page(3, 1, 16, 20);
        // Labels longer than two characters get size 7 instead of 10 so they fit the 13-unit box.
        // icon passes at most two letters, so its labels always get 10.
        p.letters(label, QRectF(4.5, 7, 13, 11), label.size() > 2 ? 7 : 10, false, true, false,
                  accent);
    });
}

QIcon icon(const QString &image, const char *themeIcon)
{
    const QIcon face = themed(themeIcon, image);
    if (!face.isNull())
        return face;
    // The last fallback puts the image name's first two letters, in capitals, on a page; "zoom"
    // would give "ZO".
    return drawn(image.left(2).toUpper(), QColor(IconColors::blue));
}

} // namespace ToolIcons
