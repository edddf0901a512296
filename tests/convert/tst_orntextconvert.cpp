/*
 * Runs the orntext-convert tool from the build directory as a separate process and checks its exit
 * code, standard output, standard error and any files it writes. Arguments are a command
 * (rtf2html, compress or decompress), an optional input path with "-" for standard input, and an
 * optional output path. Expected exit codes are 0 on success, 1 when the input is not RTF, and 2
 * for usage, read and write errors. Messages go only to standard error, so a successful run must
 * leave it empty.
 */
#include "support/tinyfilesystem.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The defaults (-1 and empty buffers) are what runTool returns when the process does not start.
struct Outcome
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Writes all input, then closes the write channel so the tool sees end of input. A crash also
// reports -1, so it cannot pass as a real exit code. waitForFinished() uses Qt's default 30 second
// limit.
Outcome runTool(const QStringList &args, const QByteArray &input = {})
{
    QProcess process;
    process.start(QStringLiteral(ORN_BUILD_DIR "/orntext-convert"), args);
    if (!process.waitForStarted())
        return {};
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

// A missing or unreadable file reads as "<missing>", so the comparison shows that rather than an
// empty result.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class TestOrntextConvert : public QObject
{
    Q_OBJECT

private slots:
    void standardStreams_data();
    void standardStreams();
    void filesInAndOut();
    void fileErrors();
    void fullDiskKeepsTheOutputFile();
};

// An empty errContains means standard error must be completely empty, not merely free of some
// text.
void TestOrntextConvert::standardStreams_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("errContains");

    const QByteArray header = R"({\rtf1{\fonttbl{\f0 A;}}\pard )";
    // RTF takes the editor's path (read, written back in the editor's form, converted), so the
    // HTML is what the editor's command makes of the same file.
    QTest::newRow("rtf2html prints the HTML only")
        << QStringList{"rtf2html"} << header + R"(a\par\qc\b b\par})" << 0
        << QByteArray(R"(<p align="left"><font face="A"><span style="font-size: 12pt;">a</p>)"
                      "<p align=\"left\">\n</p><p align=\"center\"><strong>b</p></span></font>")
        << QByteArray();
    // The raw high byte and the \'e8 escape are expected to come out as the same character,
    // written as UTF-8.
    QTest::newRow("rtf2html reads high bytes as windows-1250, writes UTF-8")
        << QStringList{"rtf2html", "-"} << header + "\xe8\\'e8\\par}" << 0
        << QByteArray(R"(<p align="left"><font face="A"><span style="font-size: 12pt;">čč</p>)"
                      "</span></font>")
        << QByteArray();
    // The declared code page changes how the byte is read; without \fonttbl the font group's text
    // shows up in the body, and the face falls back to Sans Serif.
    QTest::newRow("rtf2html reads the declared windows-1252, keeps what windows-1250 lacks")
        << QStringList{"rtf2html"}
        << QByteArray(R"({\rtf1\ansicpg1252{\f0 A;}\pard )"
                      "\xe8\\par}")
        << 0
        << QByteArray(R"(<p align="left"><font face="Sans Serif"><span style="font-size: 12pt;">)"
                      "A;è</p></span></font>")
        << QByteArray();
    QTest::newRow("rtf2html of text outside any paragraph")
        << QStringList{"rtf2html"} << QByteArray(R"({\rtf1 x})") << 0
        << QByteArray(R"(<p align="left"><font face="Sans Serif"><span style="font-size: 12pt;">)"
                      "x</p></span></font>")
        << QByteArray();
    QTest::newRow("rtf2html of what is not RTF")
        << QStringList{"rtf2html"} << QByteArray("}}x") << 1 << QByteArray()
        << QByteArray("the input is not RTF");
    QTest::newRow("compress") << QStringList{"compress"} << QByteArray("a;\r\nb\r\n\tc") << 0
                              << QByteArray("a; b c") << QByteArray();
    QTest::newRow("compress keeps UTF-8")
        << QStringList{"compress"} << QByteArray("č  ř") << 0 << QByteArray("č ř") << QByteArray();
    QTest::newRow("compress reads other bytes as windows-1250")
        << QStringList{"compress"} << QByteArray("\xe8  \xf8") << 0 << QByteArray("č ř")
        << QByteArray();
    // The explicit length 7 keeps the embedded NUL bytes, since a plain char pointer would stop at
    // the first one. After the little-endian BOM, A and B are whole UTF-16 units and the lone C
    // byte becomes U+FFFD, written as its three UTF-8 bytes.
    QTest::newRow("compress shows an odd last UTF-16 byte as U+FFFD, as the editor does")
        << QStringList{"compress"}
        << QByteArray("\xFF\xFE"
                      "A\0B\0C",
                      7)
        << 0 << QByteArray("AB\xEF\xBF\xBD") << QByteArray();
    // Likewise the length 10 covers the big-endian BOM and four UTF-16 units.
    QTest::newRow("decompress reads UTF-16BE with its BOM")
        << QStringList{"decompress"} << QByteArray("\xFE\xFF\0<\0b\0>\0x", 10) << 0
        << QByteArray("<b>\r\nx") << QByteArray();
    QTest::newRow("decompress") << QStringList{"decompress"} << QByteArray("<b>x</b>") << 0
                                << QByteArray("<b>\r\nx</b>\r\n") << QByteArray();
    QTest::newRow("no command") << QStringList{} << QByteArray() << 2 << QByteArray()
                                << QByteArray("Usage: orntext-convert");
    QTest::newRow("unknown command") << QStringList{"html2rtf"} << QByteArray() << 2 << QByteArray()
                                     << QByteArray("unknown command \"html2rtf\"");
    // Three paths after the command are one too many and give the usage error.
    QTest::newRow("too many arguments")
        << QStringList{"compress", "-", "-", "x"} << QByteArray() << 2 << QByteArray()
        << QByteArray("Usage: orntext-convert");
}

void TestOrntextConvert::standardStreams()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, errContains);
    const Outcome o = runTool(args, input);
    QCOMPARE(o.exitCode, exitCode);
    QCOMPARE(o.out, out);
    if (errContains.isEmpty())
        QCOMPARE(o.err, QByteArray());
    else
        QVERIFY2(o.err.contains(errContains), o.err.constData());
}

// With an output path, compress writes only to the file and prints nothing; decompress with just
// an input path prints to standard output.
void TestOrntextConvert::filesInAndOut()
{
    QTemporaryDir dir;
    const QString in = dir.filePath("in.htm");
    const QString out = dir.filePath("out.htm");
    QFile file(in);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<p>a;\r\n    b</p>");
    file.close();

    Outcome o = runTool({"compress", in, out});
    QCOMPARE(o.exitCode, 0);
    QCOMPARE(o.out, QByteArray());
    QCOMPARE(readFile(out), QByteArray("<p>a; b</p>"));

    o = runTool({"decompress", out});
    QCOMPARE(o.exitCode, 0);
    QCOMPARE(o.out, QByteArray("<p>\r\na;\r\n b</p>\r\n"));
}

// A missing input file and an output path in a folder that does not exist both give exit code 2.
// The write error is one line: tool name, the path, then the system's reason.
void TestOrntextConvert::fileErrors()
{
    QTemporaryDir dir;
    Outcome o = runTool({"rtf2html", dir.filePath("missing.rtf")});
    QCOMPARE(o.exitCode, 2);
    QVERIFY2(o.err.contains("cannot read"), o.err.constData());

    const QString out = dir.filePath("no/such/folder/out.htm");
    o = runTool({"compress", "-", out}, "x");
    QCOMPARE(o.exitCode, 2);
    QCOMPARE(o.err, "orntext-convert: cannot write " + out.toUtf8() + ": Složka neexistuje\n");
}

// Needs a small mounted file system and skips with its reason otherwise. The file is given content
// first, then 200 KiB of input cannot fit, and the test requires exit 2, the disk-full message and
// the old content left untouched.
void TestOrntextConvert::fullDiskKeepsTheOutputFile()
{
    TinyFileSystem tiny;
    if (!tiny.isMounted())
        QSKIP(qPrintable(tiny.whyNot()));
    const QString out = tiny.path("out.htm");
    QFile file(out);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<p>before</p>");
    file.close();

    const Outcome o = runTool({"compress", "-", out}, QByteArray(200 * 1024, 'x'));
    QCOMPARE(o.exitCode, 2);
    QCOMPARE(o.err,
             "orntext-convert: cannot write " + out.toUtf8() + ": Na zařízení není volné místo\n");
    QCOMPARE(readFile(out), QByteArray("<p>before</p>"));
}

QTEST_GUILESS_MAIN(TestOrntextConvert)
#include "tst_orntextconvert.moc"
