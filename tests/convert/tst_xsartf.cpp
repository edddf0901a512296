/*
 * Tests the XSARTF RTF tokenizer through a Recorder listener that logs every callback. In the
 * expected lists, kinds 0 and 1 are opening and closing braces, 2 control words, 3 hex escapes and
 * 4 text runs; "S:" marks a gathered group. Outside section mode, groups are reported as sections
 * when their closing brace is reached, so inner groups come before outer ones. cut() sets the
 * mode, opens the text, starts, and turns a failure into the shared failure message, since the
 * tokenizer shows nothing itself.
 */
#include "convert/xsartf.h"
#include "support/scripteddialogs.h"

#include <QTest>

namespace {

// Records every report as "<kind>:<token>" or "S:<section>".
class Recorder : public XSARTFListener
{
public:
    QStringList seen;
    QString refuse; // a token that the listener fails on

    // The token is recorded before the refusal, so a refused token still appears in seen;
    // returning false stops the run.
    bool OnNextToken(QStringView token, int kind) override
    {
        seen.append(QString::number(kind) + u':' + token.toString());
        return token != refuse;
    }
    bool OnNextSection(QStringView section) override
    {
        seen.append("S:" + section.toString());
        return true;
    }
};

struct Run
{
    bool ok;
    QStringList seen;
    QStringList messages;
};

Run cut(const QString &rtf, bool section, const QString &refuse = {})
{
    Recorder recorder;
    recorder.refuse = refuse;
    XSARTF tokenizer(&recorder);
    tokenizer.setSection(section);
    tokenizer.OpenRTF(rtf);
    const bool ok = tokenizer.Start();
    // The tokenizer shows nothing itself; the caller tells the user its failure message.
    return {ok, recorder.seen,
            tokenizer.failed() ? QStringList{XSARTF::failureMessage()} : QStringList{}};
}

} // namespace

class TestXsartf : public QObject
{
    Q_OBJECT

private slots:
    void tokens_data();
    void tokens();
    void failures_data();
    void failures();
    void startBeforeOpenReportsNothing();
    void deepNestingAndLongRuns();
};

void TestXsartf::tokens_data()
{
    QTest::addColumn<QString>("rtf");
    QTest::addColumn<bool>("section");
    QTest::addColumn<QStringList>("expected");

    // The inner font group is reported whole; the outer fonttbl group is cut down to "{\fonttbl}",
    // and body tokens follow.
    QTest::newRow("header tables as sections, body as tokens")
        << R"({\rtf1{\fonttbl{\f0\fswiss Arial;}}\pard Hi\par})" << false
        << QStringList{R"(S:{\f0\fswiss Arial;})", R"(S:{\fonttbl})", R"(2:\pard)", "4:Hi",
                       R"(2:\par)"};
    QTest::newRow("outer group keeps only what came before its first inner group")
        << R"({\rtf1\ansi{\fonttbl{\f0 A;}{\f1 B;}}{\colortbl ;\red255\green0\blue0;}\pard x\par})"
        << false << QStringList{R"(S:{\f0 A;})",   R"(S:{\f1 B;})",
                                R"(S:{\fonttbl})", R"(S:{\colortbl ;\red255\green0\blue0;})",
                                R"(2:\pard)",      "4:x",
                                R"(2:\par)"};
    // Gathered control words are lower-cased and the CR of a CR LF break is dropped.
    QTest::newRow("gathered control words are cleaned and lower case")
        << "{\\F0\\FSWISS\r\nArial;}}" << false << QStringList{"S:{\\f0\\fswiss \nArial;}"};
    QTest::newRow("text run keeps its line breaks")
        << "\\par\r\nText" << false << QStringList{R"(2:\par)", "4:\nText"};
    // The blank ending a control word is dropped, while the text after a hex escape keeps its
    // leading blank, as the next row shows.
    QTest::newRow("control word loses its blank")
        << R"(\b bold)" << false << QStringList{R"(2:\b)", "4:bold"};
    QTest::newRow("hex escape inside text")
        << R"(Caf\'e9 au)" << false << QStringList{"4:Caf", R"(3:\'e9)", "4: au"};
    QTest::newRow("control word in lower case") << R"(\B)" << false << QStringList{R"(2:\b)"};
    QTest::newRow("hex escape keeps its case") << R"(\'E9)" << false << QStringList{R"(3:\'E9)"};
    QTest::newRow("hex escape cut off by the end")
        << R"(ab\'e)" << false << QStringList{"4:ab", R"(3:\'e)"};
    QTest::newRow("brace followed by text is text")
        << R"({abc\par)" << false << QStringList{"4:{abc", R"(2:\par)"};
    QTest::newRow("escaped braces and backslash are text")
        << R"(a\\b\{c\}d})" << false
        << QStringList{"4:a", "4:\\", "4:b", "4:{", "4:c", "4:}", "4:d"};
    QTest::newRow("gathered escapes keep their backslash")
        << R"({\f0 C:\\x\{;}})" << false << QStringList{R"(S:{\f0 C:\\x\{;})"};
    // In section mode braces come as kind 0 and 1 tokens, and the final closing brace is not
    // reported.
    QTest::newRow("section mode reports braces, not the last character")
        << R"({\f0\fnil Arial;})" << true
        << QStringList{"0:{", R"(2:\f0)", R"(2:\fnil)", "4:Arial;"};
    // After a pntext group holding \'B7 in exactly this case, the \'b7 and \tab after \pard are
    // dropped; the next row, using \'b7 in the group, keeps them.
    QTest::newRow("bullet reset loses its literal bullet")
        << R"(\par {\pntext\f3\'B7\tab}\pard\'b7\tab x})" << true
        << QStringList{R"(2:\par)", "0:{", R"(2:\pntext)", R"(2:\f3)", R"(3:\'B7)",
                       R"(2:\tab)", "1:}", R"(2:\pard)",   "4:x"};
    QTest::newRow("bullet reset only in its exact case")
        << R"(\par {\pntext\f3\'b7\tab}\pard\'b7\tab x})" << true
        << QStringList{R"(2:\par)", "0:{",       R"(2:\pntext)", R"(2:\f3)",
                       R"(3:\'b7)", R"(2:\tab)", "1:}",          R"(2:\pard)",
                       R"(3:\'b7)", R"(2:\tab)", "4:x"};
    // Empty input and a single character report nothing and still count as success.
    QTest::newRow("empty text") << "" << false << QStringList{};
    QTest::newRow("one character") << "}" << false << QStringList{};
}

void TestXsartf::tokens()
{
    QFETCH(QString, rtf);
    QFETCH(bool, section);
    QFETCH(QStringList, expected);
    const Run run = cut(rtf, section);
    QCOMPARE(run.seen, expected);
    QVERIFY(run.ok);
    QVERIFY(run.messages.isEmpty());
}

void TestXsartf::failures_data()
{
    QTest::addColumn<QString>("rtf");
    QTest::addColumn<QString>("refuse");
    QTest::addColumn<QStringList>("expected"); // what was reported before the failure

    // Whatever came before the stray brace is still reported, and the run fails with exactly one
    // message.
    QTest::newRow("unbalanced close at the top level")
        << R"(a}\b c)" << QString() << QStringList{"4:a"};
    QTest::newRow("only closing braces") << "}}}" << QString() << QStringList{};
    QTest::newRow("listener refuses a token") << R"(\a\b\c)"
                                              << R"(\b)" << QStringList{R"(2:\a)", R"(2:\b)"};
}

void TestXsartf::failures()
{
    QFETCH(QString, rtf);
    QFETCH(QString, refuse);
    QFETCH(QStringList, expected);
    const Run run = cut(rtf, false, refuse);
    QVERIFY(!run.ok);
    QCOMPARE(run.seen, expected);
    QCOMPARE(run.messages, QStringList{"I am sorry document not convert to HTML code.\r\n"
                                       "File:  lengthy, no-standard RTF or other error!!!"});
}

// Start() without OpenRTF() returns false but does not set failed(), so a caller shows no message
// for it.
void TestXsartf::startBeforeOpenReportsNothing()
{
    Recorder recorder;
    XSARTF tokenizer(&recorder);
    QVERIFY(!tokenizer.Start());
    QVERIFY(recorder.seen.isEmpty());
    QVERIFY(!tokenizer.failed());
}

// 100000 nested groups around one control word give one section each: the innermost "{\x}" first
// and the outer ones as empty "{}" last. The extra closing brace at the end does not cause a
// failure.
void TestXsartf::deepNestingAndLongRuns()
{
    const int depth = 100000;
    const QString nested = QString(depth, u'{') + "\\x" + QString(depth, u'}') + u'}';
    Run run = cut(nested, false);
    QVERIFY(run.ok);
    QCOMPARE(run.seen.size(), depth);
    QCOMPARE(run.seen.first(), R"(S:{\x})");
    QCOMPARE(run.seen.last(), "S:{}");

    // One text run of 50 million characters is one token.
    const QString line = "\\par " + QString(50'000'000, u'a') + "\\par}";
    // In section mode the 50 million letters come back as one text token of 50,000,002 characters
    // between the two \par tokens.
    run = cut(line, true);
    QVERIFY(run.ok);
    QCOMPARE(run.seen.size(), 3);
    QCOMPARE(run.seen[1].size(), 2 + 50'000'000);
}

QTEST_GUILESS_MAIN(TestXsartf)
#include "tst_xsartf.moc"
