/*
 * Checks RtfReader by feeding it RTF bytes and comparing a text dump of the resulting
 * QTextDocument with an expected string. In that dump, a {family/points flags} token starts a run
 * of character format, [..] gives a paragraph format and a real newline ends a paragraph. A
 * literal \n or \t stands for a line break or tab inside a paragraph, and ? stands for an unset
 * font family. Most rows go through readDocument on a fresh document, and the paste tests go
 * through insert at a QTextCursor. Other tests look at the image resources that pictures register,
 * fixture files under TEST_DATA_DIR, malformed input, long lists, the undo state after a load and
 * the per-code-page byte tables.
 */
#include "document/rtfformat.h"
#include "document/rtfreader.h"
#include "platform/codepages.h"
#include "platform/cp1250.h"
#include "support/textdump.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

namespace {

// A document head with two fonts and two colours, as most rows need.
QByteArray doc(const QByteArray &body)
{
    // Entry 0 of the colour table is empty, so \cf1 is red and \cf2 is blue, and \deff0 makes
    // Arial the font for text with no \f. The body goes in before the closing brace of the outer
    // group.
    return "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fnil Arial;}"
           "{\\f1\\fswiss\\fcharset238 Times CE;}}"
           "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}" +
           body + "}";
}

// A failed read yields a fixed marker instead of an empty dump, so a rejected input shows up as a
// plain mismatch in QCOMPARE.
QString read(const QByteArray &rtf)
{
    QTextDocument d;
    if (!RtfReader::readDocument(rtf, &d))
        return QStringLiteral("<not read>");
    return TextDump::dump(&d);
}

QByteArray hex(const QByteArray &bytes)
{
    return bytes.toHex();
}

// Makes a solid red w×h image encoded as PNG bytes. Rows embed it either as hex text or as raw
// bytes after \bin.
QByteArray png(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return data;
}

} // namespace

class TestRtfReader : public QObject
{
    Q_OBJECT

private slots:
    void reads_data();
    void reads();
    void pictures_data();
    void pictures();
    void unrenderablePictureKeepsItsGroup();
    void fixtures_data();
    void fixtures();
    void badInput_data();
    void badInput();
    void notRtfLeavesDocumentAlone();
    void paste_data();
    void paste();
    void pasteIntoListContinuesIt();
    void longListsKeepTheirNumbers();
    void loadLeavesUndoAsItWas();
    void codePageTablesAgree();
};

void TestRtfReader::reads_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    // \fs counts half-points, so \fs20 shows as 10 points.
    QTest::newRow("font and size") << doc("\\pard\\f0\\fs20 Hi\\par") << "{Arial/10}Hi";
    QTest::newRow("no size means 12 points, no font number means the default font")
        << doc("Hi") << "{Arial/12}Hi";
    // \fs31 is 31 half-points, so the point size is 15.5.
    QTest::newRow("odd half-points") << doc("\\f1\\fs31 x") << "{Times CE/15.5}x";
    QTest::newRow("toggles switch on and off")
        << doc("\\fs20 a\\b b\\b0 c\\i d\\i0\\ul e\\ulnone\\strike f\\strike0 g")
        << "{Arial/10}a{Arial/10 b}b{Arial/10}c{Arial/10 i}d{Arial/10 u}e{Arial/10 s}f"
           "{Arial/10}g";
    QTest::newRow("parameter 0 switches off, other underlines count")
        << doc("\\fs20\\b\\i\\ul a\\b0\\i0\\ul0 b\\uldb c\\ulw0 d")
        << "{Arial/10 b i u}a{Arial/10}b{Arial/10 u}c{Arial/10}d";
    QTest::newRow("a group restores the formatting")
        << doc("\\fs20 a{\\b\\f1 b{\\i c}d}e")
        << "{Arial/10}a{Times CE/10 b}b{Times CE/10 b i}c"
           "{Times CE/10 b}d{Arial/10}e";
    QTest::newRow("plain resets characters")
        << doc("\\f1\\fs30\\b\\cf1 a\\plain b") << "{Times CE/15 b #ff0000}a{Arial/12}b";
    // The colour table has only two real entries, so \cf9 points past it and falls back to the
    // automatic colour, as \cf0 does.
    QTest::newRow("colours, cf0 is automatic")
        << doc("\\fs20\\cf1 r\\cf2 b\\cf0 a\\cf9 x")
        << "{Arial/10 #ff0000}r{Arial/10 #0000ff}b{Arial/10}ax";
    QTest::newRow("highlight and super/subscript")
        << doc("\\fs20\\highlight2 h\\highlight0\\super 2\\sub 3\\nosupersub n")
        << "{Arial/10 bg#0000ff}h{Arial/10 sup}2{Arial/10 sub}3{Arial/10}n";
    QTest::newRow("hidden text is left out")
        << doc("\\fs20 a{\\v hidden}b\\v c\\v0 d") << "{Arial/10}abd";
    // The second \par closes an empty paragraph, which the dump shows as mark with its format. The
    // final c has no mark but still becomes a paragraph.
    QTest::newRow("paragraphs, empty ones and text after the last mark")
        << doc("\\fs20 a\\par\\par b\\par c") << "{Arial/10}a\nmark{Arial/10}\nb\nc";
    QTest::newRow("a trailing mark makes no empty paragraph")
        << doc("\\fs20 a\\par b\\par") << "{Arial/10}a\nb";
    QTest::newRow("empty document") << doc("") << "mark{Arial/12}";
    // Indents and spacing stay in twips in the dump: \li720 is half an inch and \fi-360 a hanging
    // first line. \pard before b drops all of them.
    QTest::newRow("paragraph format")
        << doc("\\fs20\\pard\\qc\\li720\\fi-360\\ri100\\sb60\\sa120 a\\par\\pard b\\par")
        << "[center li=720 fi=-360 ri=100 sb=60 sa=120] {Arial/10}a\nb";
    // The alignment in force when \par is reached decides. a takes \qr, which came after its text,
    // and c ends up left because \ql follows \qc.
    QTest::newRow("alignments, format at the mark counts")
        << doc("\\fs20\\pard a\\qr\\par\\pard\\qj b\\par\\pard\\qc\\ql c\\par\\qd d")
        << "[right] {Arial/10}a\n[justify] b\nc\n[justify] d";
    QTest::newRow("paragraph format is kept without pard")
        << doc("\\fs20\\qc a\\par b\\par\\pard c") << "[center] {Arial/10}a\n[center] b\nc";
    // A \tqr or \tqc before a \tx sets the kind of that stop only, giving r2880 and c3000. The
    // first stop, 720, stays a plain left stop.
    QTest::newRow("tab stops")
        << doc("\\fs20\\pard\\tx720\\tqr\\tx2880\\tqc\\tx3000 a\\tab b\\par\\pard c")
        << "[tabs=720,r2880,c3000] {Arial/10}a\\tb\nc";
    QTest::newRow("line break and tab")
        << doc("\\fs20 a\\line b\\tab c\td") << "{Arial/10}a\\nb\\tc\\td";
    QTest::newRow("special characters")
        << doc("\\fs20\\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote\\~\\-\\_")
        << QString::fromUtf8("{Arial/10}—–•‘’“”\u00a0\u00ad\u2011");
    QTest::newRow("escaped braces and backslash") << doc("\\fs20 \\{x\\}\\\\") << "{Arial/10}{x}\\";
    QTest::newRow("line ends in the text carry no meaning")
        << doc("\\fs20 a\r\nb\nc\rd") << "{Arial/10}abcd";
    // Only the first blank after \b ends the control word, so the second blank stays in the text.
    QTest::newRow("control word ends at a blank, which is eaten")
        << doc("\\fs20\\b  two") << "{Arial/10 b} two";

    // No \ansicpg is given here, so hex escapes decode through windows-1250.
    QTest::newRow("code page byte in the default windows-1250")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\fs20 \\'e8\\'f8\\'9e}")
        << QString::fromUtf8("{Arial/10}čřž");
    QTest::newRow("declared code page")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}\\fs20 \\'e8}")
        << QString::fromUtf8("{Arial/10}è");
    // \fcharset204 and \fcharset238 override the declared 1252 page for their fonts, so the same
    // byte \'e8 gives three different letters.
    QTest::newRow("the font's character set wins over the code page")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 Ru;}"
                      "{\\f2\\fcharset238 Cz;}}\\fs20 \\'e8\\f1\\'e8\\f2\\'e8}")
        << QString::fromUtf8("{Arial/10}è{Ru/10}и{Cz/10}č");
    QTest::newRow("8-bit text bytes") << QByteArray("{\\rtf1{\\fonttbl{\\f0 A;}}\\fs20 \xe8\x9a}")
                                      << QString::fromUtf8("{A/10}čš");
    QTest::newRow("unicode with one fallback character")
        << doc("\\fs20 \\u269?\\u345\\'f8 x") << QString::fromUtf8("{Arial/10}čř x");
    QTest::newRow("uc sets the fallback length, per group")
        << doc("\\fs20\\uc2\\u269??{\\uc0\\u345}\\u382??") << QString::fromUtf8("{Arial/10}čřž");
    // Negative values are read as 16-bit: -3913 + 65536 = 61623 = U+F0B7, and -1 gives U+FFFF.
    QTest::newRow("negative unicode values")
        << doc("\\fs20\\u-3913?\\u-1?") << QString::fromUtf8("{Arial/10}\uf0b7\uffff");
    // -10179 + 65536 = 0xD83D is a high surrogate and -8704 + 65536 = 0xDE00 a low one. Together
    // they form one character outside the BMP.
    QTest::newRow("surrogate pair from two values")
        << doc("\\fs20\\u-10179?\\u-8704?") << QString::fromUtf8("{Arial/10}😀");
    // With x between the halves, neither one can pair, so each becomes U+FFFD.
    QTest::newRow("lone surrogates are replaced")
        << doc("\\fs20\\u-10179?x\\u-8704?") << QString::fromUtf8("{Arial/10}\ufffdx\ufffd");
    QTest::newRow("fallback skipping ends at a brace")
        << doc("\\fs20\\uc3\\u269{x}y") << QString::fromUtf8("{Arial/10}čxy");
    QTest::newRow("characters Qt reads as structure are not inserted")
        << doc("\\fs20 a{\\uc0\\u10\\u13\\u8233\\u65532\\u64976} b")
        << QString::fromUtf8("{Arial/10}a\\n\ufffd\ufffd b");

    QTest::newRow("unknown optional destination is skipped")
        << doc("\\fs20 a{\\*\\unknown secret{\\b x}}b") << "{Arial/10}ab";
    QTest::newRow("unknown plain control words are passed over")
        << doc("\\fs20 a\\unknownword12 b") << "{Arial/10}ab";
    // Information, style sheet, bookmark, header and footnote groups produce no text. Of the field
    // only the \fldrslt text, link, is kept.
    QTest::newRow("document information, styles and fields")
        << doc("{\\info{\\title T}{\\author A}}{\\stylesheet{\\s0 Normal;}}\\fs20 "
               "{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}} "
               "{\\*\\bkmkstart b}{\\header h}{\\footnote f}end")
        << "{Arial/10}link end";
    // \bin3 takes the next three bytes raw after the blank that ends the word, so } { x are data
    // and cannot close or open groups. The following } closes the skipped group, and b follows.
    QTest::newRow("binary data in a skipped group may hold braces")
        << doc("\\fs20 a{\\*\\foo\\bin3 }{x}b") << "{Arial/10}ab";
    QTest::newRow("section break ends a paragraph but makes no empty one")
        << doc("\\fs20 a\\sect b\\par\\sect c") << "{Arial/10}a\nb\nc";
    // \cell turns into a tab and \row ends the paragraph.
    QTest::newRow("table cells and rows")
        << doc("\\fs20\\trowd a\\cell b\\cell\\row c") << "{Arial/10}a\\tb\\t\nc";
    // Without groups, each \fN starts a new font entry and the semicolon ends its name. \'fd
    // inside the name decodes through that font's \fcharset238.
    QTest::newRow("font table without groups, names with escapes")
        << QByteArray("{\\rtf1{\\fonttbl\\f0\\fnil Arial;\\f1\\fcharset238 Mal\\'fd;}\\f1 x}")
        << QString::fromUtf8("{Malý/12}x");
    QTest::newRow("alternative font names are not part of the name")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fswiss{\\*\\panose 020b}{\\*\\fname A;}Arial CE"
                      "{\\*\\falt Helv};}}\\f0 x}")
        << "{Arial CE/12}x";

    // The \pntext group holds the visible bullet and is dropped. The \pn group makes the paragraph
    // a disc list item, and the numbered dump entry disc#1 refers to the first list in the
    // document.
    QTest::newRow("bullets in the classic control's form")
        << doc("\\fs20\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0"
               "{\\pntxtb\\'B7}}\\fi-360\\li360 one\\par{\\pntext\\f1\\'B7\\tab}two\\par"
               "\\pard after\\par")
        << "[li=360 fi=-360 disc#1] {Arial/10}one\n[li=360 fi=-360 disc#1] two\nafter";
    // \pnlcltr gives lower-case letters. \pntxtb and \pntxta supply the text before and after the
    // number, so the first item reads (a).
    QTest::newRow("numbered paragraphs in the old form")
        << doc("\\fs20\\pard{\\pntext 1)\\tab}{\\*\\pn\\pnlvlbody\\pnstart1\\pnlcltr"
               "{\\pntxtb (}{\\pntxta )}}a\\par{\\pntext 2)\\tab}b\\par\\pard c")
        << "[alpha#1((a))] {Arial/10}a\n[alpha#1((b))] b\nc";
    QTest::newRow("bullet list after a numbered list is a new list")
        << doc("\\fs20\\pard{\\*\\pn\\pnlvlbody\\pndec}a\\par\\pard{\\*\\pn\\pnlvlblt}b\\par")
        << "[decimal#1(1)] {Arial/10}a\n[disc#2] b";
    // The repeated \pnstart1 starts list 2 instead of continuing list 1, so both items show 1.
    QTest::newRow("a new start makes a new numbered list")
        << doc("\\fs20\\pard{\\*\\pn\\pnlvlbody\\pnstart1\\pndec}a\\par"
               "\\pard{\\*\\pn\\pnlvlbody\\pnstart1\\pndec}b\\par")
        << "[decimal#1(1)] {Arial/10}a\n[decimal#2(1)] b";
    // \ls1 resolves through the override table to list 7, whose only level is shown as a disc.
    // \ls2 resolves to list 8, whose level 0 is decimal with the level text number-then-dot and
    // whose level 1 (\ilvl1) becomes a separate alpha list 3. The \listtext groups carry no
    // content of their own.
    QTest::newRow("list paragraphs by list table")
        << doc("{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23"
               "{\\leveltext\\'01\\u-3913 ?;}{\\levelnumbers;}\\fi-360\\li720}\\listid7}"
               "{\\list{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}}"
               "{\\listlevel\\levelnfc4}\\listid8}}"
               "{\\*\\listoverridetable{\\listoverride\\listid7\\listoverridecount0\\ls1}"
               "{\\listoverride\\listid8\\ls2}}"
               "\\fs20\\pard\\ls1\\fi-360\\li720{\\listtext\\pard\\plain\\f1 \\'b7\\tab}one\\par"
               "{\\listtext\\'b7\\tab}two\\par"
               "\\pard\\ls2{\\listtext 1.\\tab}n1\\par\\ls2\\ilvl1{\\listtext a.\\tab}sub\\par"
               "\\pard plain")
        << "[li=720 fi=-360 disc#1] {Arial/10}one\n[li=720 fi=-360 disc#1] two\n"
           "[decimal#2(1.)] n1\n[alpha#3(a.)] sub\nplain";
    // \ls3 and \ls4 have no table to resolve through, so the kind of list is taken from the
    // \listtext content: 1. gives decimal and a bullet byte gives disc.
    QTest::newRow("list paragraphs without list table guess from the list text")
        << doc("\\fs20\\pard\\ls3{\\listtext 1.\\tab}a\\par\\pard\\ls4{\\listtext\\'b7\\tab}b")
        << "[decimal#1(1.)] {Arial/10}a\n[disc#2] b";
}

void TestRtfReader::reads()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QCOMPARE(read(rtf), expected);
}

void TestRtfReader::pictures_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QSize>("imageSize");

    // PNG pixels are 4×2, and the goal sizes below are in twips at 15 twips per pixel.
    const QByteArray p = hex(png(4, 2));
    // \picwgoal1440 / 15 = 96 pixels and \pichgoal720 / 15 = 48 pixels shown, while the stored
    // image stays 4×2. The CRLF before the hex is ignored.
    QTest::newRow("PNG at its goal size")
        << doc("\\fs20 a{\\pict\\pngblip\\picw4\\pich2\\picwgoal1440\\pichgoal720\r\n" + p + "}b")
        << "a<img 96x48 png>b" << QSize(4, 2);
    QTest::newRow("PNG without goal size shows its pixels")
        << doc("{\\pict\\pngblip " + p + "}") << "<img 4x2 png>" << QSize(4, 2);
    // The goals 1500×300 twips are 100×20 pixels. Scaling by 50% and 200% gives 50×40.
    QTest::newRow("scaled picture") << doc("{\\pict\\pngblip\\picwgoal1500\\pichgoal300"
                                           "\\picscalex50\\picscaley200 " +
                                           p + "}")
                                    << "<img 50x40 png>" << QSize(4, 2);
    QTest::newRow("binary picture data")
        << doc("{\\pict\\pngblip\\bin" + QByteArray::number(png(4, 2).size()) + " " + png(4, 2) +
               "}")
        << "<img 4x2 png>" << QSize(4, 2);
    // Only the \shppict picture is used, and the \nonshppict fallback adds nothing. Its goals
    // 30×15 twips give 2×1 pixels.
    QTest::newRow("inside the word processor's picture wrapper, fallback left out")
        << doc("{\\*\\shppict{\\pict{\\*\\picprop{\\sp{\\sn x}{\\sv 1}}}\\pngblip\\picwgoal30"
               "\\pichgoal15 " +
               p + "}}{\\nonshppict{\\pict\\wmetafile8 0100}}")
        << "<img 2x1 png>" << QSize(4, 2);
    // The JPEG is 8×4 pixels, shown at 60/15 × 30/15 = 4×2.
    QTest::newRow("JPEG") << doc("{\\pict\\jpegblip\\picwgoal60\\pichgoal30 " +
                                 [] {
                                     QImage img(8, 4, QImage::Format_RGB32);
                                     img.fill(Qt::blue);
                                     QByteArray d;
                                     QBuffer b(&d);
                                     b.open(QIODevice::WriteOnly);
                                     img.save(&b, "JPEG");
                                     return d.toHex();
                                 }() +
                                 "}")
                          << "<img 4x2 jpeg>" << QSize(8, 4);
    // The metafile itself is not rendered: the resource is a 100×50 placeholder image from goals
    // of 1500×750 twips, and the dump calls it group.
    QTest::newRow("metafile is a placeholder of its goal size")
        << doc("{\\pict\\wmetafile8\\picw2000\\pich1000\\picwgoal1500\\pichgoal750 0100090000}")
        << "<img 100x50 group>" << QSize(100, 50);
    // The extent 2540×1270 in 0.01 mm is 1×0.5 inch, that is 96×48 pixels at 96 per inch.
    QTest::newRow("metafile without goal uses its extent in 0.01 mm")
        << doc("{\\pict\\emfblip\\picw2540\\pich1270 01000000}") << "<img 96x48 group>"
        << QSize(96, 48);
    // The bytes do not decode, so a 300/15 × 150/15 = 20×10 placeholder is used.
    QTest::newRow("broken PNG data is kept as a placeholder")
        << doc("{\\pict\\pngblip\\picwgoal300\\pichgoal150 89504e47zz}") << "<img 20x10 group>"
        << QSize(20, 10);
    // The header declares dimensions that this test refuses to let the reader unpack, so a 20×20
    // placeholder from the 300-twip goals appears instead.
    QTest::newRow("picture that would unpack to a huge bitmap stays a placeholder")
        << doc("{\\pict\\pngblip\\picwgoal300\\pichgoal300 "
               "89504e470d0a1a0a0000000d4948445200004e2000004e200800000000c61b19e50000000c4944"
               "4154789c6360a03d00000064000186643c350000000049454e44ae426082}")
        << "<img 20x20 group>" << QSize(20, 20);
    // The object is shown at \objw600 × \objh300 = 40×20, but its resource is the 4×2 PNG from
    // \result.
    QTest::newRow("embedded object shows its result picture")
        << doc("{\\object\\objemb\\objw600\\objh300{\\*\\objclass Paint.Picture}"
               "{\\*\\objdata 0105000002}{\\result{\\pict\\pngblip\\picwgoal600\\pichgoal300 " +
               p + "}}}")
        << "<img 40x20 group>" << QSize(4, 2);
    // With no \result, the placeholder resource takes the object's own 40×20 size.
    QTest::newRow("embedded object without result is a placeholder")
        << doc("{\\object\\objemb\\objw600\\objh300{\\*\\objdata 01050000}}") << "<img 40x20 group>"
        << QSize(40, 20);
}

void TestRtfReader::pictures()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QFETCH(QSize, imageSize);
    QTextDocument d;
    QVERIFY(RtfReader::readDocument(rtf, &d));
    // Removing every {...} format token leaves only the text and the image entries, so the
    // expected strings need no formats.
    QCOMPARE(TextDump::dump(&d).remove(QRegularExpression("\\{[^}]*\\}")), expected);

    QTextImageFormat image;
    // The loop keeps the last image fragment in the document. Each row has at most one picture
    // that shows, so that is the one checked.
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                image = it.fragment().charFormat().toImageFormat();
    QVERIFY(image.name().startsWith(QLatin1String("rtfimage://")));
    const QImage shown =
        d.resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
    QCOMPARE(shown.size(), imageSize);
}

void TestRtfReader::unrenderablePictureKeepsItsGroup()
{
    // A metafile with a \blipuid subgroup and \bin data holding braces. The test checks that its
    // group survives byte for byte.
    const QByteArray group = "{\\pict\\wmetafile8\\picw10\\pich10\\picwgoal150\\pichgoal150\r\n"
                             "{\\*\\blipuid 00ff}0100\\bin2 {}0900}";
    QTextDocument d;
    QVERIFY(RtfReader::readDocument(doc("a " + group + " b"), &d));
    // The first fragment of the first block is "a ", so incrementing the iterator reaches the
    // picture.
    const QTextFragment img = (++d.begin().begin()).fragment();
    QVERIFY(img.charFormat().isImageFormat());
    // The image format carries the exact source bytes of the picture group, from the opening to
    // the closing brace.
    QCOMPARE(img.charFormat().property(RtfFormat::PictureGroup).toByteArray(), group);

    // Two pastes of the same picture get different resources.
    QTextCursor c(&d);
    c.movePosition(QTextCursor::End);
    QVERIFY(RtfReader::insert(doc(group), c));
    QVERIFY(RtfReader::insert(doc(group), c));
    QStringList names;
    // Adjacent images with the same format could share one fragment, so each character of a
    // fragment is counted. This yields one name per picture.
    for (auto it = d.begin().begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isImageFormat())
            for (int i = 0; i < it.fragment().length(); ++i)
                names << it.fragment().charFormat().toImageFormat().name();
    QCOMPARE(names.size(), 3);
    // The three names are the loaded picture and two pastes of the same group. All must differ, so
    // no paste reuses another's resource.
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 3);
}

void TestRtfReader::fixtures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expected");
    QTest::newRow("classic rich edit control")
        << "richedit.rtf"
        << QString::fromUtf8("{Arial CE/10}Příliš žluťoučký kůň\n"
                             "[center] {Arial CE/14 b}Nadpis\n"
                             "{Arial CE/10}Text {Arial CE/10 #ff0000}červeně{Arial CE/10} a "
                             "{Arial CE/10 i u}kurzívou{Arial CE/10}.\n"
                             "[li=360 fi=-360 disc#1] První\n"
                             "[li=360 fi=-360 disc#1] Druhá\n"
                             "[right] {Times New Roman CE/12}Vpravo\\tkonec\n"
                             "[right] mark{Times New Roman CE/12}\n"
                             "{Arial CE/10}Obrázek: <img 32x16 png>");
    QTest::newRow("word processor with list tables")
        << "wordprocessor.rtf"
        << QString::fromUtf8("[sa=160] {Calibri/11}Dobrý den, {Calibri/11 b}světe{Calibri/11}!\n"
                             "[li=720 fi=-360 sa=160 disc#1] jedna\n"
                             "[li=720 fi=-360 sa=160 disc#1] dvě\n"
                             "[li=720 fi=-360 sa=160 decimal#2(1.)] první\n"
                             "[li=720 fi=-360 sa=160 decimal#2(2.)] druhá\n"
                             "[sa=160] odkaz: {Calibri/11 u #0563c1}example\n"
                             "[sa=160] {Calibri/11 i}€ – „uvozovky“");
}

void TestRtfReader::fixtures()
{
    QFETCH(QString, file);
    QFETCH(QString, expected);
    QFile f(QStringLiteral(TEST_DATA_DIR "/rtf/") + file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Comparing lists of lines lets a failure point at the first paragraph that differs, not just
    // at one long string.
    QCOMPARE(read(f.readAll()).split(u'\n'), expected.split(u'\n'));
}

void TestRtfReader::badInput_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    // The brace that closes the outer group ends the reading, so the text b after the extra braces
    // is not read.
    QTest::newRow("closing brace too many ends the document")
        << QByteArray("{\\rtf1\\fs20 a}}}b") << "{?/10}a";
    // Groups left open at the end of the input keep the text read so far.
    QTest::newRow("groups never closed") << QByteArray("{\\rtf1\\fs20{{\\b a{") << "{?/10 b}a";
    // The nesting is 100000 deep to check that depth this great is handled and the text after it
    // still arrives.
    QTest::newRow("100000 nested groups")
        << "{\\rtf1\\fs20 " + QByteArray(100000, '{') + "deep" + QByteArray(100000, '}') + " after}"
        << "{?/10}deep after";
    QTest::newRow("100000 nested formatted groups")
        << "{\\rtf1\\fs20 " + QByteArray("{\\b ").repeated(100000) + "x" + QByteArray(100000, '}') +
               "y}"
        << "{?/10 b}x{?/10}y";
    QTest::newRow("100000 nested skipped groups")
        << "{\\rtf1\\fs20 a" + QByteArray("{\\*\\x ").repeated(100000) + QByteArray(100000, '}') +
               "b}"
        << "{?/10}ab";
    // A \bin count larger than the remaining input takes nothing, and only a stays.
    QTest::newRow("bin larger than the file")
        << QByteArray("{\\rtf1\\fs20 a\\bin999999999 {}}") << "{?/10}a";
    QTest::newRow("bin larger than the file in a picture")
        << QByteArray("{\\rtf1\\fs20 a{\\pict\\pngblip\\bin2147483647 xyz}}") << "{?/10}a";
    // A negative count reads no binary data, so b is still read as text.
    QTest::newRow("bin with a negative count")
        << QByteArray("{\\rtf1\\fs20 a\\bin-5 b}") << "{?/10}ab";
    // \'zz has no hex digits, so zz stays as text. \'4g uses its one valid digit, giving U+0004,
    // and keeps g.
    QTest::newRow("broken hex escapes")
        << QByteArray("{\\rtf1\\fs20 a\\'zz\\'4g\\'}") << "{?/10}azz\u0004g";
    QTest::newRow("escape cut off at the end") << QByteArray("{\\rtf1\\fs20 a\\'") << "{?/10}a";
    QTest::newRow("backslash at the end") << QByteArray("{\\rtf1\\fs20 a\\") << "{?/10}a";
    QTest::newRow("unicode out of range")
        << QByteArray("{\\rtf1\\fs20 a\\u-99999 \\u99999 b}") << "{?/10}ab";
    QTest::newRow("unicode at the end") << QByteArray("{\\rtf1\\fs20 a\\u") << "{?/10}a";
    // The font size and indent are clamped: the dump shows 1638 points and a left indent of -31680
    // twips.
    QTest::newRow("huge numbers are clamped")
        << QByteArray("{\\rtf1\\fs99999999999999999999999\\li-99999999999999 a}")
        << "[li=-31680] {?/1638}a";
    // A control word of 2^20 letters is read and ignored, and the text on both sides stays.
    QTest::newRow("very long control word")
        << "{\\rtf1\\fs20 a\\" + QByteArray(1 << 20, 'x') + " b}" << "{?/10}ab";
    // NUL and other control bytes below 0x20 are dropped, so only the blank before b remains.
    QTest::newRow("NUL and control bytes")
        << QByteArray("{\\rtf1\\fs20 a") + QByteArray("\0\x01\x1f", 3) + " b}" << "{?/10}a b";
    // \* with no word after it does not mark the group as skippable, so its text is kept.
    QTest::newRow("star without a word") << QByteArray("{\\rtf1\\fs20 a{\\* x}b}") << "{?/10}a xb";
    QTest::newRow("colour table entries beyond the table are automatic")
        << QByteArray("{\\rtf1{\\colortbl\\red1;}\\fs20\\cf5 a\\cf-1 b}") << "{?/10}ab";
    // A negative \ls and an out-of-range \ilvl make no list.
    QTest::newRow("list numbers out of range")
        << QByteArray("{\\rtf1\\fs20\\ls-4\\ilvl99 a\\par}") << "{?/10}a";
    // The input is 50 MiB of one paragraph, and the whole of it must come through unchanged.
    QTest::newRow("50 MB on one line") << "{\\rtf1\\fs20 " + QByteArray(50 * 1024 * 1024, 'a') + "}"
                                       << "{?/10}" + QString(50 * 1024 * 1024, u'a');
}

void TestRtfReader::badInput()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QCOMPARE(read(rtf), expected);
}

void TestRtfReader::notRtfLeavesDocumentAlone()
{
    // The document starts as "keep", and none of the rejected inputs below may change it.
    QTextDocument d(QStringLiteral("keep"));
    QVERIFY(!RtfReader::readDocument("plain text", &d));
    QVERIFY(!RtfReader::readDocument("", &d));
    // A prefix of {\rtf that is cut short is rejected like plain text.
    QVERIFY(!RtfReader::readDocument("{\\rt", &d));
    QCOMPARE(d.toPlainText(), QStringLiteral("keep"));
    QTextCursor c(&d);
    QVERIFY(!RtfReader::insert("{plain}", c));
    QCOMPARE(d.toPlainText(), QStringLiteral("keep"));
    // A UTF-8 byte order mark, blanks and a line end before {\rtf1 are accepted, and a successful
    // read replaces the old content.
    QVERIFY(RtfReader::readDocument("\xEF\xBB\xBF \r\n{\\rtf1 ok}", &d));
    QCOMPARE(d.toPlainText(), QStringLiteral("ok"));
}

void TestRtfReader::paste_data()
{
    // The target is "XY" in a right-aligned paragraph, then "Z"; the cursor selects `from`..`to`.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("cursorAfter");

    // Pasted text joins the target paragraph, which keeps its right alignment. The cursor ends
    // after A, at position 2.
    QTest::newRow("text joins the paragraph, which keeps its format")
        << 1 << 1 << doc("\\pard\\qc\\fs20\\b A") << "[right] {?/12}X{Arial/10 b}A{?/12}Y\nZ" << 2;
    // The pasted paragraph takes the centred format, and Y moves to a new paragraph that keeps the
    // right alignment. Positions run X0 A1 mark2 Y3, so the cursor is at 3.
    QTest::newRow("a paragraph mark splits, the pasted paragraph takes its format")
        << 1 << 1 << doc("\\pard\\qc\\fs20 A\\par")
        << "[center] {?/12}X{Arial/10}A\n[right] {?/12}Y\nZ" << 3;
    // Positions run X0 A1 mark2 B3 mark4 C5, so the cursor ends at 6. The last pasted paragraph
    // has no mark and merges with Y, keeping the target's right alignment.
    QTest::newRow("several paragraphs, the last without mark")
        << 1 << 1 << doc("\\pard\\fs20 A\\par\\pard\\qc B\\par C")
        << "{?/12}X{Arial/10}A\n[center] B\n[right] C{?/12}Y\nZ" << 6;
    // Selecting 0..2 replaces XY with N, so the cursor sits at 1 after N.
    QTest::newRow("the selection is replaced")
        << 0 << 2 << doc("\\fs20 N") << "[right] {Arial/10}N\n{?/12}Z" << 1;
}

void TestRtfReader::paste()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QFETCH(int, cursorAfter);

    QTextDocument d;
    QTextCursor c(&d);
    // The target is built by hand so that its right alignment and 12-point format differ from
    // everything the rows paste.
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    QTextCharFormat plain;
    plain.setFontPointSize(12);
    c.setBlockFormat(right);
    c.insertText(QStringLiteral("XY"), plain);
    c.insertBlock(QTextBlockFormat(), plain);
    c.insertText(QStringLiteral("Z"), plain);
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    QVERIFY(RtfReader::insert(rtf, c));
    // Removing mark{?/12} takes out whatever the dump writes for a paragraph mark with the
    // target's own format, so the expected strings need not spell it out.
    QCOMPARE(TextDump::dump(&d).remove(QStringLiteral("mark{?/12}")), expected);
    QCOMPARE(c.position(), cursorAfter);
    // The paste ends with a collapsed cursor after the pasted content.
    QVERIFY(!c.hasSelection());
}

void TestRtfReader::pasteIntoListContinuesIt()
{
    QTextDocument d;
    // b has no mark, so the end of the document is still inside the first bullet list.
    QVERIFY(RtfReader::readDocument(doc("\\pard{\\*\\pn\\pnlvlblt}\\fs20 a\\par b"), &d));
    QTextCursor c(&d);
    c.movePosition(QTextCursor::End);
    QVERIFY(RtfReader::insert(doc("\\pard{\\*\\pn\\pnlvlblt}\\fs20 c\\par"), c));
    // The pasted c merges into paragraph b, and its \par opens a further empty item. Both stay in
    // list 1 instead of starting a second list.
    QCOMPARE(TextDump::dump(&d), "[disc#1] {Arial/10}a\n[disc#1] bc\n[disc#1] mark{Arial/10}");
}

// Long lists are stored in parts (Qt's cost of a list grows with the square of its length);
// the numbers must not start again in a list of ordinary length.
void TestRtfReader::longListsKeepTheirNumbers()
{
    QTextDocument d;
    QVERIFY(RtfReader::readDocument(
        doc("\\pard{\\*\\pn\\pnlvlbody\\pndec{\\pntxta .}}" + QByteArray("x\\par ").repeated(3000)),
        &d));
    // The final \par makes no empty paragraph, so 3000 items give exactly 3000 blocks.
    QCOMPARE(d.blockCount(), 3000);
    // The last item's number text is 3000., so the numbering carries on across however the list is
    // stored.
    QCOMPARE(d.lastBlock().textList()->itemText(d.lastBlock()), QStringLiteral("3000."));
    // The second load is into the same document, so it also checks that a load replaces the
    // earlier list.
    QVERIFY(RtfReader::readDocument(
        doc("\\pard{\\*\\pn\\pnlvlblt}" + QByteArray("x\\par ").repeated(3000)), &d));
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
        QVERIFY(b.textList() && b.textList()->format().style() == QTextListFormat::ListDisc);
}

void TestRtfReader::loadLeavesUndoAsItWas()
{
    QTextDocument d;
    d.setUndoRedoEnabled(false);
    // A load into a document with undo off must leave it off.
    QVERIFY(RtfReader::readDocument(doc("x"), &d));
    QVERIFY(!d.isUndoRedoEnabled());
    d.setUndoRedoEnabled(true);
    QTextCursor(&d).insertText(QStringLiteral("typed"));
    QVERIFY(RtfReader::readDocument(doc("y"), &d));
    QVERIFY(d.isUndoRedoEnabled());
    // After typing and another load, undo is on again but has no history, so the typed text cannot
    // be undone back in.
    QVERIFY(!d.isUndoAvailable()); // a load is not undone into the previous document
}

void TestRtfReader::codePageTablesAgree()
{
    // highTable gives 128 characters for bytes 0x80 to 0xFF, so byte b is found at index b - 0x80.
    const char16_t *table = CodePages::highTable(1250);
    for (int b = 0x80; b < 0x100; ++b)
        QCOMPARE(QChar(table[b - 0x80]), Cp1250::decode(QByteArray(1, char(b))).at(0));
    // Byte 0x80 in code page 1252 is the euro sign, and 0xE8 in 1251 is Cyrillic и, which matches
    // the \fcharset204 reading row.
    QCOMPARE(CodePages::highTable(1252)[0x80 - 0x80], u'\u20ac');
    QCOMPARE(CodePages::highTable(1251)[0xe8 - 0x80], u'\u0438');
    // Code page 437 has no table here, so null is returned.
    QCOMPARE(CodePages::highTable(437), nullptr);
}

QTEST_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
