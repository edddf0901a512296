/*
 * Tests the conversion of RTF text to HTML through XToHtml. Each case feeds a whole RTF string to
 * a fresh converter through convert. It then checks three things: the HTML, whether ConvertRTF
 * reported success, and how many failures were counted for the user. The table-driven rows pin
 * down paragraphs, lists, fonts, colours, sizes, pictures and escapes. The other tests cover
 * EscapeText on its own, the declared code page, failing and malformed input, and reading HTML
 * twice.
 */
#include "convert/xsartf.h"
#include "convert/xtohtml.h"
#include "support/scripteddialogs.h"

#include <QTest>

namespace {

struct Result
{
    bool ok;
    QString html;
    int messages; ///< failures to tell the user about
};

// A new converter is made for every call, so no font, colour or list state carries from one row to
// the next. HTML is read after ConvertRTF whether or not the conversion succeeded.
Result convert(const QString &rtf)
{
    XToHtml converter;
    const bool ok = converter.ConvertRTF(rtf);
    const QString html = converter.HTML();
    // The failures the caller tells the user about.
    return {ok, html, converter.failures()};
}

// A document with a font table of Arial and Times and a colour table of red and blue, and
// `body` after them.
QString document(const QString &body)
{
    // The font table has one group per entry, the form that yields faces. The colour table starts
    // with an empty entry, so cf1 is red and cf2 is blue.
    return QString(R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}{\f1\froman Times;}})"
                   R"({\colortbl ;\red255\green0\blue0;\red0\green0\blue255;})") +
           body + u'}';
}

} // namespace

class TestXToHtml : public QObject
{
    Q_OBJECT

private slots:
    void conversions_data();
    void conversions();
    void escapeText_data();
    void escapeText();
    void declaredCodePage_data();
    void declaredCodePage();
    void failedDocumentKeepsWhatWasMade();
    void unreadableNumberStopsOnlyItsSection();
    void htmlReadTwiceIsTheSame();
    void badInputEndsQuietly_data();
    void badInputEndsQuietly();
};

void TestXToHtml::conversions_data()
{
    QTest::addColumn<QString>("rtf");
    QTest::addColumn<QString>("html");

    // The blank after the escaped é becomes &nbsp;, as a leading blank does in EscapeText. The
    // literal <b> is text, not a tag. The colour, face and size tags stay open across both
    // paragraphs and close after the last one.
    QTest::newRow("paragraphs, colour, face, size, escapes")
        << R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}}{\colortbl ;\red255\green0\blue0;})"
           R"(\pard\cf1\f0\fs20 Caf\'e9 <b>\par\pard\qc\b end\b0\par})"
        << R"(<p align="left"><font color="#FF0000"><font face="Arial"><span style="font-size: )"
           R"(10pt;">Café&nbsp;&lt;b&gt;</p><p align="center"><strong>end</strong></p></font>)"
           R"(</span></font>)";
    QTest::newRow("bullet list")
        << document(R"(\pard{\pntext\f0\'B7\tab}{\*\pn\pnlvlblt\pnf0{\pntxtb\'B7}}one\par)"
                    R"({\pntext\f0\'B7\tab}two\par\pard after\par)")
        << R"(<UL><li>one</li><li>two</li></ul><p align="left">after</p>)";
    // \pard ends the list opened by \pn before the text "one" is written. The list therefore comes
    // out empty, and both texts land in plain paragraphs.
    QTest::newRow("list closes before the pending paragraph is written")
        << document(R"(\pard{\*\pn\pnlvlblt}one\pard two\par)")
        << R"(<UL></ul><p align="left">one</p><p align="left">two</p>)";
    QTest::newRow("no paragraph mark, no result") << document(R"(\b text)") << "";
    // Of the text before the first \par, only the character from \'e9 survives; a, b and c are
    // lost.
    QTest::newRow("text before the first paragraph mark is dropped, escapes are not")
        << R"({\rtf1{\*\generator g;}ab\'e9\b c\par})"
        << R"(<p align="left">é</p>)";
    QTest::newRow("text after the last paragraph mark is dropped")
        << document(R"(\pard a\par b)") << R"(<p align="left">a</p>)";
    // Alignment falls back to left after each \par, so b is left-aligned even though a was
    // right-aligned.
    QTest::newRow("alignment applies to one paragraph")
        << document(R"(\pard\qr a\par b\par\qc c\par\ql d\par)")
        << R"(<p align="right">a</p><p align="left">b</p><p align="center">c</p>)"
           R"(<p align="left">d</p>)";
    QTest::newRow("bold, italic, underline")
        << document(R"(\pard\b a\b0\i b\i0\ul c\ulnone\par)")
        << R"(<p align="left"><strong>a</strong><em>b</em><u>c</u></p>)";
    QTest::newRow("colour tags nest, cf0 closes one")
        << document(R"(\pard\cf1 a\cf2 b\cf0 c\par)")
        << R"(<p align="left"><font color="#FF0000">a<font color="#0000FF">b</font>c</p></font>)";
    // The first \cf1 comes before any colour table, and \cf2 names an index the one-entry table
    // lacks, so neither opens a tag. The later \cf1 gives #010203 from red 1, green 2, blue 3.
    QTest::newRow("colour before its table or missing from it writes nothing")
        << R"({\rtf1{\*\generator g;}\pard\cf1 a\par)"
           R"({\colortbl ;\red1\green2\blue3;}\cf2 b\cf1 c\par})"
        << R"(<p align="left">a</p><p align="left">b<font color="#010203">c</p></font>)";
    // \f7 has no entry in the table, so the Times face stays open for c.
    QTest::newRow("face change replaces the open face")
        << document(R"(\pard\f0 a\f1 b\f7 c\par)")
        << R"(<p align="left"><font face="Arial">a</font><font face="Times">bc</p></font>)";
    QTest::newRow("face change before the font table has closed")
        << R"({\rtf1{\*\generator g;}\pard\f0 a\par{\fonttbl{\f0 Arial;}}\f0 b\par})"
        << R"(<p align="left">a</p><p align="left"><font face="Arial">b</p></font>)";
    QTest::newRow("flat font table leaves faces off")
        << R"({\rtf1{\fonttbl\f0\fnil Arial;}\pard\f0 a\par})"
        << R"(<p align="left">a</p>)";
    QTest::newRow("first font entry of a key wins")
        << R"({\rtf1{\fonttbl{\f0 A;}{\f0 B;}}\pard\f0 x\par})"
        << R"(<p align="left"><font face="A">x</p></font>)";
    // Half points become points: 20 gives 10, 21 (10.5) gives 10, 23 (11.5) gives 12, and 25
    // (12.5) gives 12.
    QTest::newRow("sizes round halves to even")
        << document(R"(\pard\fs20 a\fs21 b\fs23 c\fs25 d\par)")
        << R"(<p align="left"><span style="font-size: 10pt;">a</span><span style="font-size: )"
           R"(10pt;">b</span><span style="font-size: 12pt;">c</span><span style="font-size: )"
           R"(12pt;">d</p></span>)";
    // \fswiss is its own control word and sets no size. 99999999999 does not fit in 32 bits and is
    // skipped, while -4 still halves to -2pt.
    QTest::newRow("size that is no number or beyond 32 bits is ignored")
        << document(R"(\pard\fswiss a\fs99999999999 b\fs-4 c\par)")
        << R"(<p align="left">ab<span style="font-size: -2pt;">c</p></span>)";
    // The goals are divided by 15, so 1440 gives 96 and 720 gives 48. The second picture has no
    // goal and keeps those pixel sizes. The src attribute stays empty.
    QTest::newRow("picture size in pixels, reused without goal")
        << document(R"(\pard{\pict\wmetafile8\picw10\picwgoal1440\pichgoal720 0100ff}a)"
                    R"({\pict\wmetafile8 00}\par)")
        << R"(<p align="left"><img src="" border="0" width="96" height="48">a)"
           R"(<img src="" border="0" width="96" height="48"></p>)";
    QTest::newRow("line breaks in text stay")
        << document("\\pard a\r\nb\\par") << "<p align=\"left\">a\r\nb</p>";
    QTest::newRow("escaped braces and backslash are text")
        << document(R"(\pard a\{b\}c\\d\par)") << R"(<p align="left">a{b}c\d</p>)";
    // Neither \'00 nor \'zz, whose letters are not hex, adds anything, and the letters zz are not
    // written either.
    QTest::newRow("escape of code 0 writes nothing")
        << document(R"(\pard a\'00b\'zzc\par)") << R"(<p align="left">abc</p>)";
}

void TestXToHtml::conversions()
{
    QFETCH(QString, rtf);
    QFETCH(QString, html);
    const Result r = convert(rtf);
    QCOMPARE(r.html, html);
    QVERIFY(r.ok);
    QCOMPARE(r.messages, 0);
}

void TestXToHtml::escapeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("leading blank") << " x<y"
                                   << "&nbsp;x&lt;y";
    QTest::newRow("only the first blank") << "  a b"
                                          << "&nbsp; a b";
    QTest::newRow("ampersand before the blank") << " a&b"
                                                << "&nbsp;a&amp;b";
    QTest::newRow("quote, symbols, greater") << "\"©®>"
                                             << "&quot;&copy;&reg;&gt;";
    // Entities already in the text are not recognised; their ampersand is escaped like any other.
    QTest::newRow("entity text is escaped again") << "&nbsp;"
                                                  << "&amp;nbsp;";
}

void TestXToHtml::escapeText()
{
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    QCOMPARE(XToHtml::EscapeText(text), escaped);
}

void TestXToHtml::declaredCodePage_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("character");
    // The byte e8 reads as č under windows-1250 and as è under windows-1252. A missing or unknown
    // ansicpg falls back to windows-1250.
    QTest::newRow("no declaration reads windows-1250") << R"(\ansi)"
                                                       << "č";
    QTest::newRow("windows-1250") << R"(\ansi\ansicpg1250)"
                                  << "č";
    QTest::newRow("windows-1252") << R"(\ansi\ansicpg1252)"
                                  << "è";
    QTest::newRow("unknown code page reads windows-1250") << R"(\ansi\ansicpg1251)"
                                                          << "č";
}

void TestXToHtml::declaredCodePage()
{
    QFETCH(QString, header);
    QFETCH(QString, character);
    const Result r = convert("{\\rtf1" + header + R"({\fonttbl{\f0 A;}}\pard\'e8\par})");
    QCOMPARE(r.html, R"(<p align="left">)" + character + "</p>");
}

void TestXToHtml::failedDocumentKeepsWhatWasMade()
{
    // The second closing brace ends the outer group early. ConvertRTF then returns false and one
    // failure is counted; the paragraph already made is kept, while b is not.
    const Result r = convert(R"({\rtf1{\*\generator g;}\pard a\par}}\pard b\par})");
    QVERIFY(!r.ok);
    QCOMPARE(r.html, R"(<p align="left">a</p>)");
    QCOMPARE(r.messages, 1);
}

void TestXToHtml::unreadableNumberStopsOnlyItsSection()
{
    // A colour whose blue does not convert gets no entry; the next table entry is not read
    // either because the section run has ended.
    Result r = convert(R"({\rtf1{\colortbl ;\red1\green2\blue99999999999;\red3\green4\blue5;})"
                       R"(\pard\cf1 a\par})");
    QVERIFY(r.ok);
    QCOMPARE(r.messages, 1);
    QCOMPARE(r.html, R"(<p align="left">a</p>)");

    // 4294967296 is 2^32, one past the unsigned 32-bit range. The failure ends the picture
    // section, so even the valid pichgoal15 is not applied and the image is written 0 by 0.
    r = convert(R"({\rtf1\pard{\pict\picwgoal4294967296\pichgoal15 00}\par})");
    QVERIFY(r.ok);
    QCOMPARE(r.messages, 1);
    QCOMPARE(r.html, R"(<p align="left"><img src="" border="0" width="0" height="0"></p>)");
}

void TestXToHtml::htmlReadTwiceIsTheSame()
{
    ScriptedServices services;
    XToHtml converter;
    QVERIFY(converter.ConvertRTF(document(R"(\pard\cf1\f0\fs24 a\par)")));
    const QString first = converter.HTML();
    // The tags still open are closed at the end of the output. The second read matching the first
    // shows those closings are not appended again.
    QVERIFY(first.endsWith(u"</p></font></span></font>"));
    QCOMPARE(converter.HTML(), first);
}

void TestXToHtml::badInputEndsQuietly_data()
{
    QTest::addColumn<QString>("rtf");
    QTest::addColumn<bool>("ok");
    const int depth = 100000;
    QTest::newRow("deeply nested groups")
        << QString(depth, u'{') + R"(\par x\par)" + QString(depth + 1, u'}') << true;
    QTest::newRow("only a closing brace") << "}" << true;
    QTest::newRow("closing braces") << "}}" << false;
    QTest::newRow("truncated hex") << R"({\rtf1\pard a\par\')" << true;
    QTest::newRow("one long line")
        << "{\\rtf1{\\*\\generator g;}\\pard <" + QString(50'000'000, u'a') + "\\par}" << true;
    // 4294967551 is 2^32 + 255, a red value past 32 bits.
    QTest::newRow("colour components beyond 32 bits")
        << R"({\rtf1{\colortbl;\red4294967551\green0\blue0;}\pard\cf1 a\par})" << true;
}

void TestXToHtml::badInputEndsQuietly()
{
    QFETCH(QString, rtf);
    QFETCH(bool, ok);
    ScriptedServices services;
    XToHtml converter;
    QCOMPARE(converter.ConvertRTF(rtf), ok);
    // Only the return value of ConvertRTF is compared. HTML is still built from whatever state the
    // conversion left, without checking its text.
    converter.HTML();
}

QTEST_GUILESS_MAIN(TestXToHtml)
#include "tst_xtohtml.moc"
