#include "document/rtfformat.h"
#include "document/rtfmime.h"
#include "document/rtfreader.h"
#include "document/rtfwriter.h"
#include "support/textdump.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <functional>

namespace {

using Build = std::function<void(QTextCursor &)>;

// A character format from the notation the document dump uses: "family/points" followed by
// any of b i u s sup sub #rrggbb bg#rrggbb.
QTextCharFormat cf(const QString &notation = QStringLiteral("Arial CE/10"))
{
    // An item that is not a flag or a colour is part of the font text, so a family with blanks,
    // such as Times New Roman CE/12, is joined back with single blanks. The part after the last
    // slash is the point size.
    QTextCharFormat f;
    const QStringList parts = notation.split(u' ');
    QString font;
    for (const QString &p : parts) {
        if (p == u"b")
            f.setFontWeight(QFont::Bold);
        else if (p == u"i")
            f.setFontItalic(true);
        else if (p == u"u")
            f.setFontUnderline(true);
        else if (p == u"s")
            f.setFontStrikeOut(true);
        else if (p == u"sup")
            f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        else if (p == u"sub")
            f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        else if (p.startsWith(u'#'))
            f.setForeground(QColor(p));
        else if (p.startsWith(u"bg#"))
            f.setBackground(QColor(p.mid(2)));
        else
            font += (font.isEmpty() ? QString() : QStringLiteral(" ")) + p;
    }
    // Splitting at the last slash lets a family name hold its own slash. For Arial CE/10.5 the
    // family is Arial CE and the size is 10.5.
    const qsizetype slash = font.lastIndexOf(u'/');
    f.setFontFamilies({font.left(slash)});
    f.setFontPointSize(font.mid(slash + 1).toDouble());
    return f;
}

// Margins are given in twips as in RTF and turned into pixels, so a row can expect \li720 back for
// li = 720.
QTextBlockFormat para(Qt::Alignment align, int li = 0, int fi = 0, int ri = 0)
{
    QTextBlockFormat f;
    f.setAlignment(align);
    f.setLeftMargin(RtfFormat::pixelsFromTwips(li));
    f.setTextIndent(RtfFormat::pixelsFromTwips(fi));
    f.setRightMargin(RtfFormat::pixelsFromTwips(ri));
    return f;
}

QTextListFormat listFormat(QTextListFormat::Style style)
{
    QTextListFormat f;
    f.setStyle(style);
    // Indent 0 keeps the list from adding Qt's indent levels to the left indent. The row that
    // tests indent levels leaves it at the default on purpose.
    f.setIndent(0);
    return f;
}

QByteArray head(const QByteArray &fonts = "{\\f0\\fnil\\fcharset238 Arial CE;}")
{
    // The header the writer is expected to produce: code page 1250 and font table entries marked
    // \fcharset238 unless a symbol font needs \fcharset2.
    return "{\\rtf1\\ansi\\ansicpg1250\\deff0\\deflang1029{\\fonttbl" + fonts + "}\r\n";
}

// The body between "\viewkind4\uc1" and the closing brace.
QByteArray body(const QByteArray &rtf)
{
    const qsizetype start = rtf.indexOf("\\viewkind4\\uc1") + 14;
    return rtf.mid(start, rtf.size() - start - 3);
}

QByteArray pngBytes(const QImage &img)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return data;
}

QByteArray fixture(const char *name)
{
    QFile f(QStringLiteral(TEST_DATA_DIR "/rtf/") + QLatin1String(name));
    // An unreadable file yields empty bytes, which the round trip then fails to read, so the test
    // fails instead of being skipped.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Build is declared as a metatype so that it can be a QTest data column.
Q_DECLARE_METATYPE(Build)

class TestRtfWriter : public QObject
{
    Q_OBJECT

private slots:
    void writes_data();
    void writes();
    void picture();
    void selection_data();
    void selection();
    void roundTrip_data();
    void roundTrip();
    void clipboard();
};

void TestRtfWriter::writes_data()
{
    QTest::addColumn<Build>("build");
    QTest::addColumn<QByteArray>("expected");

    // Text in cf(), Arial CE at 10 points, is written as \f0\fs20, and each paragraph ends with
    // \par and CRLF.
    QTest::newRow("one line") << Build([](QTextCursor &c) {
        c.insertText(QStringLiteral("Hi"), cf());
    }) << head() + "\\viewkind4\\uc1\\pard\\f0\\fs20 Hi\\par\r\n}\r\n";
    // The empty document's only mark takes its format from the default font, so the \f0\fs20 is
    // still written.
    QTest::newRow("empty document takes the default font") << Build([](QTextCursor &c) {
        c.document()->setDefaultFont(QFont(QStringLiteral("Arial CE"), 10));
    }) << head() + "\\viewkind4\\uc1\\pard\\f0\\fs20\\par\r\n}\r\n";
    // Only changes are written between runs. Red is used first and gets \cf1, green is used as a
    // highlight and gets 2, and Times joins the font table as \f1. 12 points becomes \fs24 and
    // 10.5 becomes \fs21.
    QTest::newRow("character formats as changes, colour table in order of use")
        << Build([](QTextCursor &c) {
               c.insertText(QStringLiteral("a "), cf());
               c.insertText(QStringLiteral("b"), cf(QStringLiteral("Arial CE/10 b #ff0000")));
               c.insertText(QStringLiteral("c"), cf(QStringLiteral("Arial CE/10 i u s")));
               c.insertText(QStringLiteral("d"), cf(QStringLiteral("Times/12 sup bg#00ff00")));
               c.insertText(QStringLiteral(" e"), cf(QStringLiteral("Arial CE/10 sub #ff0000")));
               c.insertText(QStringLiteral("f"), cf(QStringLiteral("Arial CE/10.5")));
           })
        << head("{\\f0\\fnil\\fcharset238 Arial CE;}{\\f1\\fnil\\fcharset238 Times;}") +
               "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green255\\blue0;}\r\n"
               "\\viewkind4\\uc1\\pard\\f0\\fs20 a \\cf1\\b b\\cf0\\ul\\b0\\i\\strike c"
               "\\highlight2\\ulnone\\i0\\strike0\\super\\f1\\fs24 d\\cf1\\highlight0\\sub\\f0"
               "\\fs20  e\\cf0\\nosupersub\\fs21 f\\par\r\n}\r\n";
    QTest::newRow("text in windows-1250, the rest as unicode, reserved characters as bytes")
        << Build([](QTextCursor &c) {
               c.insertText(QString::fromUtf8("Kůň € ☺ 😀 {a}\\b\tc") + QChar::LineSeparator +
                                QStringLiteral("d9"),
                            cf());
           })
        << head() + "\\viewkind4\\uc1\\pard\\f0\\fs20 K\\'f9\\'f2 \\'80 \\u9786\\'3f "
                    "\\u-10179\\'3f\\u-8704\\'3f \\'7ba\\'7d\\'5cb\\tab c\\line d9\\par\r\n}\r\n";
    // The second paragraph has the same format as the first, so it gets no \pard, but its \qc is
    // written again. d equals c and needs nothing. A top margin of 4 pixels is \sb60, a bottom
    // margin of 8 is \sa120, and tabs at 48 and 96 pixels are \tx720 and a right stop at \tx1440.
    QTest::newRow("paragraph format with \\pard only where it changes, alignment repeated")
        << Build([](QTextCursor &c) {
               c.setBlockFormat(para(Qt::AlignHCenter, 720, -360, 100));
               c.insertText(QStringLiteral("a"), cf());
               c.insertBlock(para(Qt::AlignHCenter, 720, -360, 100));
               c.insertText(QStringLiteral("b"), cf());
               c.insertBlock(para(Qt::AlignLeft));
               c.insertText(QStringLiteral("c"), cf());
               c.insertBlock(para(Qt::AlignLeft));
               c.insertText(QStringLiteral("d"), cf());
               QTextBlockFormat spaced = para(Qt::AlignJustify);
               spaced.setTopMargin(4);
               spaced.setBottomMargin(8);
               spaced.setTabPositions({QTextOption::Tab(48, QTextOption::LeftTab),
                                       QTextOption::Tab(96, QTextOption::RightTab)});
               c.insertBlock(spaced);
               c.insertText(QStringLiteral("e"), cf());
               c.insertBlock(para(Qt::AlignRight));
           })
        << head() +
               "\\viewkind4\\uc1\\pard\\fi-360\\li720\\ri100\\qc\\f0\\fs20 a\\par\r\n"
               "\\qc b\\par\r\n\\pard c\\par\r\nd\\par\r\n"
               "\\pard\\sb60\\sa120\\tx720\\tqr\\tx1440\\qj e\\par\r\n\\pard\\qr\\par\r\n}\r\n";
    // The bullet is written with the Symbol font, which is added as \f1 with \fcharset2. three
    // lies in a second bullet list that follows directly, and it is written with only the changed
    // \li720, with no \pard or new \pn.
    QTest::newRow("bullets")
        << Build([](QTextCursor &c) {
               c.setBlockFormat(para(Qt::AlignLeft, 360, -360));
               c.insertText(QStringLiteral("one"), cf());
               QTextList *list = c.createList(listFormat(QTextListFormat::ListDisc));
               c.insertBlock(para(Qt::AlignLeft, 360, -360));
               c.insertText(QStringLiteral("two"), cf());
               list->add(c.block());
               c.insertBlock(para(Qt::AlignLeft, 720, -360));
               c.insertText(QStringLiteral("three"), cf());
               c.createList(listFormat(QTextListFormat::ListCircle)); // another bullet list
               c.insertBlock(para(Qt::AlignLeft));
               c.insertText(QStringLiteral("after"), cf());
           })
        << head("{\\f0\\fnil\\fcharset238 Arial CE;}{\\f1\\fnil\\fcharset2 Symbol;}") +
               "\\viewkind4\\uc1\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0"
               "{\\pntxtb\\'B7}}\\fi-360\\li360\\f0\\fs20 one\\par\r\n"
               "{\\pntext\\f1\\'B7\\tab}two\\par\r\n"
               "{\\pntext\\f1\\'B7\\tab}\\li720 three\\par\r\n"
               "\\pard after\\par\r\n}\r\n";
    // insertBlock() copies the block format, so b stays in the decimal list and gets 2. The empty
    // QTextBlockFormat takes c out of it, and the new roman list starts again at 1 with its prefix
    // and suffix as \pntxtb and \pntxta.
    QTest::newRow("numbered lists, a new list starts again")
        << Build([](QTextCursor &c) {
               c.insertText(QStringLiteral("a"), cf());
               c.createList(listFormat(QTextListFormat::ListDecimal));
               c.insertBlock();
               c.insertText(QStringLiteral("b"), cf());
               QTextListFormat roman = listFormat(QTextListFormat::ListUpperRoman);
               roman.setNumberPrefix(QStringLiteral("("));
               roman.setNumberSuffix(QStringLiteral(")"));
               c.insertBlock(QTextBlockFormat());
               c.insertText(QStringLiteral("c"), cf());
               c.createList(roman);
           })
        << head() + "\\viewkind4\\uc1\\pard{\\pntext\\f0 1.\\tab}{\\*\\pn\\pnlvlbody\\pnf0"
                    "\\pnindent0\\pnstart1\\pndec{\\pntxta .}}\\f0\\fs20 a\\par\r\n"
                    "{\\pntext\\f0 2.\\tab}b\\par\r\n"
                    "\\pard{\\pntext\\f0 (I)\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1"
                    "\\pnucrm{\\pntxtb (}{\\pntxta )}}c\\par\r\n}\r\n";
    // Each Qt indent level adds 40 pixels, which is 600 twips. For a, 10 pixels give 150 twips,
    // plus 600 makes \li750. The list item gets its level from the list format, so it is written
    // as \li600.
    QTest::newRow("Qt's indent levels count into the left indent")
        << Build([](QTextCursor &c) {
               QTextBlockFormat f;
               f.setIndent(1);
               f.setLeftMargin(10);
               c.setBlockFormat(f);
               c.insertText(QStringLiteral("a"), cf());
               QTextListFormat lf;
               lf.setStyle(QTextListFormat::ListDisc); // indent 1 by default
               c.insertBlock(QTextBlockFormat());
               c.insertText(QStringLiteral("b"), cf());
               c.createList(lf);
           })
        << head("{\\f0\\fnil\\fcharset238 Arial CE;}{\\f1\\fnil\\fcharset2 Symbol;}") +
               "\\viewkind4\\uc1\\pard\\li750\\f0\\fs20 a\\par\r\n"
               "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}"
               "\\li600 b\\par\r\n}\r\n";
    // The empty middle paragraph is written with its mark's format, bold at 20 points (\b\fs40),
    // and the next paragraph switches back.
    QTest::newRow("empty paragraph keeps its mark's size")
        << Build([](QTextCursor &c) {
               c.insertText(QStringLiteral("a"), cf());
               c.insertBlock(QTextBlockFormat(), cf(QStringLiteral("Arial CE/20 b")));
               c.insertBlock(QTextBlockFormat(), cf());
               c.insertText(QStringLiteral("c"), cf());
           })
        << head() + "\\viewkind4\\uc1\\pard\\f0\\fs20 a\\par\r\n\\b\\fs40\\par\r\n\\b0\\fs20 c"
                    "\\par\r\n}\r\n";
    // Wingdings is declared with \fcharset2 like Symbol. The name Písmo {x} is escaped byte by
    // byte in the font table.
    QTest::newRow("font names are kept, symbol fonts declared as such")
        << Build([](QTextCursor &c) {
               c.insertText(QStringLiteral("a"), cf(QStringLiteral("Times New Roman CE/12")));
               c.insertText(QStringLiteral("b"), cf(QStringLiteral("Wingdings/12")));
               c.insertText(QStringLiteral("c"), cf(QString::fromUtf8("Písmo {x}/12")));
           })
        << head("{\\f0\\fnil\\fcharset238 Times New Roman CE;}{\\f1\\fnil\\fcharset2 Wingdings;}"
                "{\\f2\\fnil\\fcharset238 P\\'edsmo \\'7bx\\'7d;}") +
               "\\viewkind4\\uc1\\pard\\f0\\fs24 a\\f1 b\\f2 c\\par\r\n}\r\n";
}

void TestRtfWriter::writes()
{
    QFETCH(Build, build);
    QFETCH(QByteArray, expected);
    QTextDocument d;
    QTextCursor c(&d);
    build(c);
    QCOMPARE(RtfWriter::write(&d), expected);
}

void TestRtfWriter::picture()
{
    QTextDocument d;
    QImage img(3, 2, QImage::Format_RGB32);
    img.fill(Qt::green);
    // The image lives as a resource under a plain name, so the writer has to look it up in the
    // document and encode it as PNG.
    d.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("mine")), img);
    QTextImageFormat f;
    f.setName(QStringLiteral("mine"));
    f.setWidth(96);
    f.setHeight(48);
    QTextCursor c(&d);
    c.insertText(QStringLiteral("a"), cf());
    c.insertImage(f);
    const QByteArray rtf = RtfWriter::write(&d);
    // The pixel size 3×2 gives \picw and \pich, and the shown size 96×48 gives the goals of 1440
    // and 720 twips.
    const QByteArray start = "\\pard\\f0\\fs20 a{\\pict\\pngblip\\picw3\\pich2\\picwgoal1440"
                             "\\pichgoal720\r\n";
    QVERIFY2(body(rtf).startsWith(start), body(rtf).left(120));
    const qsizetype hexStart = rtf.indexOf(start) + start.size();
    // The hex runs from after the header to the closing brace of the picture. Line breaks inside
    // it are removed before decoding.
    const QByteArray hex = rtf.mid(hexStart, rtf.indexOf('}', hexStart) - hexStart);
    const QImage back =
        QImage::fromData(QByteArray::fromHex(QByteArray(hex).replace("\r\n", "")), "PNG");
    // The decoded PNG must give back the original pixels.
    QCOMPARE(back.convertToFormat(QImage::Format_RGB32), img);
    // After the picture, the paragraph and the document close as for text.
    QVERIFY(rtf.endsWith("}\\par\r\n}\r\n"));
}

void TestRtfWriter::selection_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QByteArray>("expected");

    // Document: "ab" bold-centred "cd", then "ef" (positions: a0 b1 |2 c3 d4 |5 e6 f7 |8).
    QTest::newRow("inside a paragraph: no mark") << 0 << 1 << QByteArray("\\pard\\f0\\fs20 a\r\n");
    // Range 1..4 takes b, the mark at 2 and c. Each paragraph is written with its own \pard and
    // format, and the last one, cut short, gets no \par.
    QTest::newRow("across a mark, paragraph format of each")
        << 1 << 4 << QByteArray("\\pard\\f0\\fs20 b\\par\r\n\\pard\\qc\\b c\r\n");
    // characterCount is 9, so a range ending at 9 reaches the final mark, which is written as
    // \par.
    QTest::newRow("to the end includes the document's last mark")
        << 6 << 9 << QByteArray("\\pard\\f0\\fs20 ef\\par\r\n");
    QTest::newRow("just a paragraph mark") << 2 << 3 << QByteArray("\\pard\\f0\\fs20\\par\r\n");
    // An empty range at 4 writes no text but still writes the format there, bold.
    QTest::newRow("empty range") << 4 << 4 << QByteArray("\\pard\\b\\f0\\fs20\r\n");
    QTest::newRow("out of range is clamped")
        << -5 << 99
        << QByteArray(
               "\\pard\\f0\\fs20 ab\\par\r\n\\pard\\qc\\b cd\\par\r\n\\pard\\b0 ef\\par\r\n");
}

void TestRtfWriter::selection()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QByteArray, expected);
    QTextDocument d;
    // Reads a document with three paragraphs, so every range below refers to the same known
    // positions and formats.
    QVERIFY(RtfReader::readDocument("{\\rtf1{\\fonttbl{\\f0 Arial CE;}}\\fs20 ab\\par"
                                    "\\qc\\b cd\\par\\pard\\b0 ef}",
                                    &d));
    // write with a range gives the same header, so body() compares only what the range produces.
    QCOMPARE(body(RtfWriter::write(&d, from, to)), expected);
}

void TestRtfWriter::roundTrip_data()
{
    QTest::addColumn<QByteArray>("rtf");
    const QByteArray h = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman CE;}}"
                         "{\\colortbl ;\\red255\\green0\\blue0;\\red1\\green2\\blue3;}\\fs20 ";
    // Each row shares one header with two fonts and two colours and adds its own body and closing
    // brace.
    auto row = [&](const char *name, const QByteArray &b) { QTest::newRow(name) << h + b + "}"; };
    row("characters", "a\\b b\\i i\\ul u\\strike s\\b0\\i0\\ulnone\\strike0\\super p\\sub q"
                      "\\nosupersub\\cf1 r\\cf2\\highlight1 g\\cf0\\highlight0\\f1\\fs31 t\\par");
    row("paragraphs", "\\pard\\qc\\li700\\fi-333\\ri7\\sb1\\sa2 a\\par\\qr b\\par\\pard\\qj c\\par"
                      "\\pard\\tqc\\tx100\\tqdec\\tx200\\tx5000 d\\par\\par\\pard\\b\\par x");
    row("bullets and numbers",
        "\\pard{\\*\\pn\\pnlvlblt}\\li360 a\\par b\\par\\li720 c\\par\\pard d\\par"
        "\\pard{\\*\\pn\\pnlvlbody\\pnlcltr{\\pntxta )}}e\\par f\\par"
        "\\pard{\\*\\pn\\pnlvlbody\\pnstart1\\pnucltr}g\\par"
        "\\pard{\\*\\pn\\pnlvlbody\\pnstart1\\pnlcrm}h\\par"
        "\\pard{\\*\\pn\\pnlvlbody\\pnstart1\\pnucrm{\\pntxtb -}}i\\par"
        "\\pard{\\*\\pn\\pnlvlbody\\pnstart1\\pndec}j\\par");
    row("special text", "\\u269?\\'e8\\u9786?\\u-10179?\\u-8704?\\{\\}\\\\\\tab\\line\\~\\'80\\'7f"
                        "\\'01 end");
    row("pictures", "{\\pict\\pngblip\\picwgoal300\\pichgoal150 " +
                        pngBytes(QImage(2, 1, QImage::Format_RGB32)).toHex() +
                        "}{\\pict\\wmetafile8\\picwgoal300\\pichgoal150 0100}"
                        "{\\object\\objemb\\objw99\\objh99{\\*\\objdata 01}}");
    row("text after the last mark", "\\qc a\\par b");
    // A broken colour table entry and an empty object must still reach a stable write after one
    // pass.
    QTest::newRow("colour table without a colour, empty object: a fixed point")
        << QByteArray("{\\rtf1 {\\colortbl\\blue}{\\object}");
    QTest::newRow("classic control fixture") << fixture("richedit.rtf");
    QTest::newRow("word processor fixture") << fixture("wordprocessor.rtf");
}

// Writing what was read and reading it again keeps the document; the second writing gives
// the same RTF as the first.
void TestRtfWriter::roundTrip()
{
    QFETCH(QByteArray, rtf);
    QTextDocument first, second, third;
    QVERIFY(RtfReader::readDocument(rtf, &first));
    // The first write may differ from the input. Only the later rounds must agree: the dumps must
    // match and the second write must equal the first byte for byte.
    const QByteArray once = RtfWriter::write(&first);
    QVERIFY(RtfReader::readDocument(once, &second));
    QCOMPARE(TextDump::dump(&second), TextDump::dump(&first));
    const QByteArray twice = RtfWriter::write(&second);
    QCOMPARE(twice, once);

    // Pasted into an empty document, it writes back the same way.
    QTextCursor c(&third);
    QVERIFY(RtfReader::insert(once, c));
    // Writing the pasted copy over a range the length of the first document must give the same
    // bytes as writing the whole first document.
    QCOMPARE(RtfWriter::write(&third, 0, first.characterCount()), once);
}

void TestRtfWriter::clipboard()
{
    QTextDocument d;
    QVERIFY(RtfReader::readDocument("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\fs20\\b one\\par two}", &d));
    // Starting at 1 leaves out the o of one. The range runs to the end, so the final mark is
    // included and the plain text ends with a newline.
    std::unique_ptr<QMimeData> data(RtfMime::fromSelection(&d, 1, d.characterCount()));
    QCOMPARE(data->text(), QStringLiteral("ne\ntwo\n"));
    QCOMPARE(data->data(QStringLiteral("text/rtf")), RtfWriter::write(&d, 1, d.characterCount()));
    // Both RTF MIME types carry the same bytes.
    QCOMPARE(data->data(QStringLiteral("application/rtf")), data->data(QStringLiteral("text/rtf")));

    // A paste prefers the RTF, then the plain text.
    QTextDocument target;
    QTextCursor c(&target);
    QVERIFY(RtfMime::insert(data.get(), c));
    // The RTF form is chosen for the paste, since the dump keeps the bold Arial format that plain
    // text could not carry.
    QCOMPARE(TextDump::dump(&target), QStringLiteral("{Arial/10 b}ne\ntwo\nmark{?/0}"));

    QMimeData other;
    other.setData(QStringLiteral("application/rtf"), "not rtf");
    // The only data is application/rtf that is not RTF, and there is no text to fall back to, so
    // the paste fails.
    QVERIFY(!RtfMime::insert(&other, c));
    other.setText(QStringLiteral("x\r\ny\rz"));
    // With text present, the paste succeeds, and CRLF and CR each become one paragraph break.
    QVERIFY(RtfMime::insert(&other, c));
    QCOMPARE(target.toPlainText(), QStringLiteral("ne\ntwo\nx\ny\nz"));
    other.setData(QStringLiteral("application/rtf"), "{\\rtf1 R}");
    // rtf() returns the application/rtf bytes as they were set.
    QCOMPARE(RtfMime::rtf(&other), QByteArray("{\\rtf1 R}"));
}

QTEST_MAIN(TestRtfWriter)
#include "tst_rtfwriter.moc"
