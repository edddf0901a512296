/*
 * Runs the built orntext-check tool as a separate process on the fixture site and checks its exit
 * code, standard output and standard error byte for byte. runTool starts the tool in a working
 * folder, closes its input, waits for it to end and returns an Outcome. The data functions pair
 * argument lists with the expected results, and the test slots compare them. The exit codes seen
 * are 0 when no row is an error, 1 when the output holds error rows, and 2 for usage and file
 * errors; 2 takes precedence, as the missing-page case shows.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kSite = QStringLiteral(TEST_DATA_DIR "/site");

// What one run of the tool gave; exitCode stays -1 when the process never started or did not exit
// normally.
struct Outcome
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the tool in the fixtures folder, so that paths given relative show as given.
Outcome runTool(const QStringList &args, const QString &folder = QStringLiteral(TEST_DATA_DIR))
{
    // Uses the caller's folder, so printed paths keep the exact form of the arguments, such as
    // "site/links.htm" for the argument "site".
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(ORN_BUILD_DIR "/orntext-check"), args);
    // A tool that cannot be started gives the default Outcome: exit code -1 and empty output,
    // which no expected row matches.
    if (!process.waitForStarted())
        return {};
    // Closing standard input means a tool that reads it gets end of input instead of waiting;
    // waitForFinished then waits up to Qt's default of 30 seconds.
    process.closeWriteChannel();
    process.waitForFinished();
    // A crash has no meaningful exit code, so it is reported as -1 rather than as whatever
    // exitCode() returns.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

// True only when the file opened and every byte was written; a short write counts as a failure.
bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestOrntextCheck : public QObject
{
    Q_OBJECT

private slots:
    void siteFolder();
    void pages_data();
    void pages();
    void usageAndFileErrors_data();
    void usageAndFileErrors();
    void siteWithPagesThatCannotBeChecked();
};

// With no option, the whole fixture folder is checked as a site without the markup check.
void TestOrntextCheck::siteFolder()
{
    const Outcome o = runTool({"site"});
    QCOMPARE(o.exitCode, 1);
    QCOMPARE(o.err, QByteArray());
    const QList<QByteArray> lines = o.out.split('\n');
    // One line a row and a final line end; without --tidy the markup page is clean.
    QCOMPARE(lines.size(), 19);
    QCOMPARE(lines.last(), QByteArray());
    // Rows read "path:line:column: kind: message", with the path relative to the working folder
    // just as it was given.
    QCOMPARE(lines[0], "site/links.htm:5:46: error: „css/missing.css“ neexistuje");
    QCOMPARE(lines[9], "site/links.htm:17:13: note: Vzdálená adresa „http://www.example.com/“ "
                       "nebyla ověřena");
    QCOMPARE(lines[13], "site/links.htm:21:4: warning: Obrázek nemá ALT (text pro ty, kdo ho "
                        "nevidí)");

    // A trailing '/' and "./" make no other paths.
    QCOMPARE(runTool({"./site/"}).out, o.out);
}

void TestOrntextCheck::pages_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");

    QTest::newRow("a clean page") << QStringList{"site/about.htm"} << 0 << QByteArray();
    // Without --tidy the markup page gives no rows and exits 0, although the same page has six
    // rows with --tidy.
    QTest::newRow("markup is checked with --tidy only")
        << QStringList{"site/markup.htm"} << 0 << QByteArray();
    // Five errors and one warning; any error makes the exit code 1.
    QTest::newRow("--tidy")
        << QStringList{"--tidy", "site/markup.htm"} << 1
        << QByteArray("site/markup.htm:8:1: error: Kotva „intro“ už na stránce je (<p>); odkaz na "
                      "ni najde jen tu první\n"
                      "site/markup.htm:9:7: error: Prvky se kříží: </b> zavírá dřív, než je "
                      "zavřený prvek uvnitř\n"
                      "site/markup.htm:10:6: error: Chybí </span> před </div>\n"
                      "site/markup.htm:11:1: error: Neznámý prvek <blinky>\n"
                      "site/markup.htm:11:9: error: Chybí </span> před <p>\n"
                      "site/markup.htm:12:1: warning: Neznámý atribut „alignx“ v <p>\n");
    // The one warning is dropped and the five errors stay, so the exit code is still 1.
    QTest::newRow("--no-warnings keeps errors only")
        << QStringList{"--tidy", "--no-warnings", "site/markup.htm"} << 1
        << QByteArray("site/markup.htm:8:1: error: Kotva „intro“ už na stránce je (<p>); odkaz na "
                      "ni najde jen tu první\n"
                      "site/markup.htm:9:7: error: Prvky se kříží: </b> zavírá dřív, než je "
                      "zavřený prvek uvnitř\n"
                      "site/markup.htm:10:6: error: Chybí </span> před </div>\n"
                      "site/markup.htm:11:1: error: Neznámý prvek <blinky>\n"
                      "site/markup.htm:11:9: error: Chybí </span> před <p>\n");
    // A note alone leaves the exit code at 0; without --site, a root-relative address has no
    // folder to be looked up in.
    QTest::newRow("a page alone: '/' addresses are not checked")
        << QStringList{"site/sub/index.htm"} << 0
        << QByteArray("site/sub/index.htm:7:47: note: „/about.htm#contact“ se hledá od kořene "
                      "webu, jehož složka není známá; nebyla ověřena\n");
    // With the real site root given, "/about.htm#contact" and the "../" links all resolve inside
    // it.
    QTest::newRow("--site finds them")
        << QStringList{"--site", "site", "site/sub/index.htm"} << 0 << QByteArray();
    // The "--site=folder" form works like "--site folder"; with sub as the root, "../" leaves the
    // site and "/about.htm" is looked for inside sub.
    QTest::newRow("--site marks links that leave it")
        << QStringList{"--site=site/sub", "site/sub/index.htm"} << 1
        << QByteArray("site/sub/index.htm:7:13: error: „../index.htm“ vede mimo složku webu\n"
                      "site/sub/index.htm:7:47: error: „/about.htm#contact“ neexistuje\n"
                      "site/sub/index.htm:8:14: error: „../img/logo.png“ vede mimo složku webu\n");
    // A folder argument with no --site becomes its own root, so the output matches the
    // --site=site/sub row exactly.
    QTest::newRow("a folder alone is a site of its own")
        << QStringList{"site/sub"} << 1
        << QByteArray("site/sub/index.htm:7:13: error: „../index.htm“ vede mimo složku webu\n"
                      "site/sub/index.htm:7:47: error: „/about.htm#contact“ neexistuje\n"
                      "site/sub/index.htm:8:14: error: „../img/logo.png“ vede mimo složku webu\n");
    QTest::newRow("a folder in --site is a part of that site")
        << QStringList{"--site", "site", "site/sub"} << 0 << QByteArray();
    // Pages and folders may be mixed, and sub/index.htm is named both through its folder and on
    // its own.
    QTest::newRow("pages and folders in one run")
        << QStringList{"--site", "site", "site/about.htm", "site/sub", "site/sub/index.htm"} << 0
        << QByteArray();
}

// The whole standard output must match exactly, and standard error must stay empty for every row
// here.
void TestOrntextCheck::pages()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, out);
    const Outcome o = runTool(args);
    QCOMPARE(o.out, out);
    QCOMPARE(o.err, QByteArray());
    QCOMPARE(o.exitCode, exitCode);
}

void TestOrntextCheck::usageAndFileErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");

    // Only the start of the usage text is fixed; usageAndFileErrors compares these outputs by
    // prefix.
    QTest::newRow("--help") << QStringList{"--help"} << 0
                            << QByteArray("Usage: orntext-check [--tidy]") << QByteArray();
    // ORN_VERSION is a string macro joined to the literal at compile time, so the expected line
    // follows the build's version.
    QTest::newRow("--version") << QStringList{"--version"} << 0
                               << QByteArray("orntext-check " ORN_VERSION "\n") << QByteArray();
    // Options with no path are a usage error: exit code 2, nothing on standard output, and the
    // usage text on standard error.
    QTest::newRow("no path") << QStringList{"--tidy"} << 2 << QByteArray()
                             << QByteArray("Usage: orntext-check");
    QTest::newRow("unknown option")
        << QStringList{"--fix", "site"} << 2 << QByteArray()
        << QByteArray("orntext-check: unknown option \"--fix\"\nUsage:");
    // --site as the last argument has no folder after it, which is a usage error even though a
    // page was given.
    QTest::newRow("--site without a folder")
        << QStringList{"site/about.htm", "--site"} << 2 << QByteArray()
        << QByteArray("orntext-check: --site needs a folder");
    // A --site value that names a file stops the run before any page is checked, so standard
    // output stays empty.
    QTest::newRow("--site that is no folder")
        << QStringList{"--site", "site/about.htm", "site/about.htm"} << 2 << QByteArray()
        << QByteArray("orntext-check: site/about.htm: not a folder\n");
    // The missing first page is reported on standard error only after the rest are checked;
    // links.htm still prints its row, yet the run exits 2 instead of 1.
    QTest::newRow("a missing page, after the others are checked")
        << QStringList{"site/none.htm", "site/sub/page.htm", "site/links.htm"} << 2
        << QByteArray("site/links.htm:5:46: error: „css/missing.css“ neexistuje\n")
        << QByteArray("orntext-check: site/none.htm: Soubor neexistuje\n");
    // A binary file or a text with no tags is not a page: it is reported on standard error with
    // exit code 2.
    QTest::newRow("a picture given as a page")
        << QStringList{"site/img/logo.png"} << 2 << QByteArray()
        << QByteArray("orntext-check: site/img/logo.png: Soubor není text, ale binární data\n");
    QTest::newRow("a text without markup")
        << QStringList{"site/css/site.css"} << 2 << QByteArray()
        << QByteArray("orntext-check: site/css/site.css: Není to stránka HTML: nejsou v ní "
                      "žádné značky\n");
    // A folder given without --site is checked as a site; img holds no pages, so the run is empty
    // and exits 0.
    QTest::newRow("a folder given as a page is a site")
        << QStringList{"site/img"} << 0 << QByteArray() << QByteArray();
}

// The exit code is compared first; an empty expectation requires empty output, while a non-empty
// one is matched as a prefix, and the actual bytes are printed on failure.
void TestOrntextCheck::usageAndFileErrors()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    const Outcome o = runTool(args);
    QCOMPARE(o.exitCode, exitCode);
    // Output that goes on (the usage text, further rows) is compared by its start.
    QVERIFY2(out.isEmpty() ? o.out.isEmpty() : o.out.startsWith(out), o.out.constData());
    QVERIFY2(err.isEmpty() ? o.err.isEmpty() : o.err.startsWith(err), o.err.constData());
}

void TestOrntextCheck::siteWithPagesThatCannotBeChecked()
{
    // The pages that can be checked are; those that cannot are said on standard error and
    // make the run a file error, whatever the others showed.
    QTemporaryDir dir;
    // Upper-case tags and a link to a file that does not exist give the one error row expected on
    // standard output.
    QVERIFY(write(dir.filePath("index.htm"), "<A HREF=\"none.htm\">x</A>"));
    // 64 NUL bytes make a page that is read as binary data.
    QVERIFY(write(dir.filePath("bin.htm"), QByteArray(64, '\0')));
    QFile big(dir.filePath("big.html"));
    QVERIFY(big.open(QIODevice::WriteOnly));
    // Resizing writes nothing but makes a 20 MB file, over the 16 MB limit the message states.
    QVERIFY(big.resize(20 * 1024 * 1024));
    big.close();
    // Checking "." from inside the temporary folder prints bare file names; standard error lists
    // the two unchecked pages in name order, big.html before bin.htm.
    const Outcome o = runTool({"."}, dir.path());
    QCOMPARE(o.exitCode, 2);
    QCOMPARE(o.out, QByteArray("index.htm:1:10: error: „none.htm“ neexistuje\n"));
    QCOMPARE(o.err, QByteArray("orntext-check: big.html: Stránka je příliš velká na kontrolu "
                               "(20 MB; kontroluje se nejvýše 16 MB)\n"
                               "orntext-check: bin.htm: Soubor není text, ale binární data\n"));

    // A missing argument is a file error on standard error, with exit code 2.
    const Outcome missing = runTool({"nothing"}, dir.path());
    QCOMPARE(missing.exitCode, 2);
    QCOMPARE(missing.err, QByteArray("orntext-check: nothing: Soubor neexistuje\n"));
}

// The tests only start processes, so no GUI application object is needed.
QTEST_GUILESS_MAIN(TestOrntextCheck)
#include "tst_orntextcheck.moc"
