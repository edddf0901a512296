/*
 * Tests PageCheck, which checks one page's text or file and returns Problem rows with a file,
 * line, column, kind and message, and SiteCheck, which runs that check over a folder and collects
 * a Report. initTestCase checks the fixture site once and keeps the report; the fixture tests
 * compare it against kSiteRows in both directions and check that it is sorted. The single-page
 * tests pass text to checkText, usually with linksOnly options, and compare the result with
 * matches, which reduces each row to a "line:column:kind:message" brief and matches the message by
 * part. The remaining tests build temporary folders for encodings, unreadable and special files,
 * symlink loops, partial runs, progress and stopping.
 */
#include "authoring/pagecheck.h"
#include "authoring/sitecheck.h"
#include "support/filepermissions.h"
#include "support/specialfiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using PageCheck::Problem;
using Kind = Problem::Kind;

namespace {

// The fixture site folder; most relative addresses in these tests resolve against it.
const QString kSite = QStringLiteral(TEST_DATA_DIR "/site");

// One expected row of the fixture site; a row is found by file, line and column, then its kind and
// message are checked.
struct Row
{
    const char *file; // in the fixture site
    int line;
    int column;
    Kind kind;
    const char *message; // a part of it
};

// Every row the fixture site gives, with the markup check on: one of each problem, and
// nothing from the clean pages around them.
const Row kSiteRows[] = {
    {"links.htm", 5, 46, Kind::Error, "„css/missing.css“ neexistuje"},
    {"links.htm", 7, 31, Kind::Error, "„img/gone.png“ neexistuje"},
    {"links.htm", 10, 19, Kind::Error, "„img/nothere.gif“ neexistuje"},
    {"links.htm", 11, 13, Kind::Error, "„missing.htm“ neexistuje"},
    {"links.htm", 12, 13, Kind::Error,
     "„img/photo.png“ existuje jen jako „img/Photo.png“ (jiná velká a malá písmena)"},
    {"links.htm", 13, 13, Kind::Error, "„../outside.htm“ vede mimo složku webu"},
    {"links.htm", 14, 13, Kind::Error, "Kotva „#nowhere“ na stránce není"},
    {"links.htm", 15, 13, Kind::Error, "Kotva „#nowhere“ ve stránce „about.htm“ není"},
    {"links.htm", 16, 13, Kind::Error,
     "Kotva „#Team“ ve stránce „about.htm“ není; je tam jen „team“"},
    {"links.htm", 17, 13, Kind::NotChecked, "„http://www.example.com/“ nebyla ověřena"},
    {"links.htm", 18, 13, Kind::Error, "vede na disk tohoto počítače"},
    {"links.htm", 19, 13, Kind::Warning, "Složka „files/“ nemá stránku index.html"},
    {"links.htm", 20, 14, Kind::Error, "„img“ je složka, ne soubor"},
    {"links.htm", 21, 4, Kind::Warning, "Obrázek nemá ALT"},
    {"links.htm", 22, 4, Kind::Warning, "Obrázek nemá WIDTH a HEIGHT"},
    {"links.htm", 23, 4, Kind::Warning,
     "Obrázek „img/logo.png“ je velký 16 × 8 bodů, WIDTH a HEIGHT mu dávají 32 × 8"},
    {"links.htm", 24, 27, Kind::Error, "„img/void.png“ neexistuje"},
    {"links.htm", 25, 13, Kind::Warning, "Prázdná adresa v HREF"},
    {"markup.htm", 8, 1, Kind::Error, "Kotva „intro“ už na stránce je"},
    {"markup.htm", 9, 7, Kind::Error, "Prvky se kříží: </b>"},
    {"markup.htm", 10, 6, Kind::Error, "Chybí </span> před </div>"},
    {"markup.htm", 11, 1, Kind::Error, "Neznámý prvek <blinky>"},
    {"markup.htm", 11, 9, Kind::Error, "Chybí </span> před <p>"},
    {"markup.htm", 12, 1, Kind::Warning, "Neznámý atribut „alignx“ v <p>"},
};

// Prints a row in full for failure messages; the kind is shown as its integer value.
QString describe(const Problem &p)
{
    return QStringLiteral("%1:%2:%3 [%4] %5")
        .arg(p.file)
        .arg(p.line)
        .arg(p.column)
        .arg(int(p.kind))
        .arg(p.message);
}

QString describe(const QList<Problem> &rows)
{
    QStringList lines;
    for (const Problem &p : rows)
        lines.append(describe(p));
    return lines.join(u'\n');
}

// Creates any missing parent folders first, so paths such as "closed/a.htm" work; true only when
// every byte was written.
bool write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The check without Tidy, where a case is about addresses.
PageCheck::Options linksOnly(const QString &site = {}, bool https = false, bool warnings = true)
{
    // Turning markup off leaves only the address, anchor and picture checks. An empty site folder
    // means root-relative addresses cannot be looked up, and warnings=false drops warning rows.
    PageCheck::Options options;
    options.markup = false;
    options.siteFolder = site;
    options.servedOverHttps = https;
    options.warnings = warnings;
    return options;
}

// A row as "line:column:kind:part of the message", for tables of single pages.
QString brief(const Problem &p)
{
    // Any kind other than Error and Warning prints as "N", which covers NotChecked. The
    // two-argument arg() fills %3 and %4 in one pass.
    const char *kind = p.kind == Kind::Error ? "E" : p.kind == Kind::Warning ? "W" : "N";
    return QStringLiteral("%1:%2:%3:%4").arg(p.line).arg(p.column).arg(kind, p.message);
}

// The rows' briefs, each checked against the expected: same count, same places and kinds, and
// each message holding the expected text after the last ':' of the brief.
bool matches(const QList<Problem> &rows, const QStringList &expected, QString *why)
{
    // The explanation is filled in before any comparison, so it is ready whenever false is
    // returned.
    QStringList actual;
    for (const Problem &p : rows)
        actual.append(brief(p));
    *why = QStringLiteral("got:\n%1\nexpected:\n%2").arg(actual.join(u'\n'), expected.join(u'\n'));
    if (actual.size() != expected.size())
        return false;
    for (qsizetype i = 0; i < actual.size(); ++i) {
        // Splitting on ':' fixes the first three fields, line, column and kind, which must match
        // exactly.
        const QStringList want = expected[i].split(u':');
        const QStringList got = actual[i].split(u':');
        // section(':', 3) keeps everything from the fourth field on, so messages that contain ':'
        // still compare; for "1:11:W:se načítá přes http:", the part is "se načítá přes http:".
        if (got.mid(0, 3) != want.mid(0, 3) ||
            !actual[i].section(u':', 3).contains(expected[i].section(u':', 3)))
            return false;
    }
    return true;
}

} // namespace

class TestPageCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void fixtureSiteRows_data();
    void fixtureSiteRows();
    void fixtureSiteHasNoOtherRows();
    void caseMismatchOnThisFileSystem();

    void pageText_data();
    void pageText();
    void markupColumns_data();
    void markupColumns();
    void markupOnlyWhenAsked();
    void unsavedTextIsChecked();
    void servedOverHttps_data();
    void servedOverHttps();
    void withoutWarnings();
    void pictureFormats();

    void pageEncodings_data();
    void pageEncodings();
    void badPages_data();
    void badPages();
    void unreadablePageAndFolder();
    void badSites();
    void symlinkLoopAndLinkToTheRoot();
    void partsOfASite();
    void stopAndProgress();

private:
    // Filled once in initTestCase and shared by the fixture tests, so the site is checked only
    // once.
    SiteCheck::Report m_site;
};

void TestPageCheck::initTestCase()
{
    // Default options include the markup check, as markupOnlyWhenAsked shows, so the markup.htm
    // rows are part of this report.
    m_site = SiteCheck::run(kSite, {});
    QVERIFY2(m_site.error.isEmpty(), qPrintable(m_site.error));
    QVERIFY(!m_site.stopped);
    // The fixture site holds six pages; a different count means files were added or skipped.
    QCOMPARE(m_site.pages, 6);
}

void TestPageCheck::fixtureSiteRows_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("message");
    // The row name joins the file, the place and the message part, so a failing row names itself.
    for (const Row &r : kSiteRows) {
        QTest::addRow("%s:%d:%d %s", r.file, r.line, r.column, r.message)
            << kSite + u'/' + QString::fromUtf8(r.file) << r.line << r.column << r.kind
            << QString::fromUtf8(r.message);
    }
}

void TestPageCheck::fixtureSiteRows()
{
    QFETCH(QString, file);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(Kind, kind);
    QFETCH(QString, message);
    // The first row at the expected place is taken; its kind and message are then checked.
    for (const Problem &p : std::as_const(m_site.problems)) {
        if (p.file == file && p.line == line && p.column == column) {
            QCOMPARE(p.kind, kind);
            QVERIFY2(p.message.contains(message), qPrintable(p.message));
            return;
        }
    }
    QFAIL(qPrintable("no row there; the rows are:\n" + describe(m_site.problems)));
}

// Runs the check in the opposite direction from fixtureSiteRows: any row at a place not listed in
// kSiteRows is reported in full.
void TestPageCheck::fixtureSiteHasNoOtherRows()
{
    QStringList extra;
    for (const Problem &p : std::as_const(m_site.problems)) {
        const bool expected =
            std::any_of(std::begin(kSiteRows), std::end(kSiteRows), [&](const Row &r) {
                return p.file == kSite + u'/' + r.file && p.line == r.line && p.column == r.column;
            });
        if (!expected)
            extra.append(describe(p));
    }
    QVERIFY2(extra.isEmpty(), qPrintable(extra.join(u'\n')));
    // The size check also catches a second row at a listed place, which the place lookup alone
    // would allow.
    QCOMPARE(m_site.problems.size(), qsizetype(std::size(kSiteRows)));
    // By page, then by place.
    for (qsizetype i = 1; i < m_site.problems.size(); ++i) {
        const Problem &a = m_site.problems[i - 1];
        const Problem &b = m_site.problems[i];
        // Rows are in file-name order, then by line and column; equal places are allowed, and
        // markup.htm 11:1 comes before 11:9.
        QVERIFY(
            a.file < b.file ||
            (a.file == b.file && (a.line < b.line || (a.line == b.line && a.column <= b.column))));
    }
}

// The wrong case is reported for the folder part as well: "../IMG/logo.png" is given with its real
// spelling "../img/logo.png". The correctly spelled third link gives no row.
void TestPageCheck::caseMismatchOnThisFileSystem()
{
    // The file system here tells letter case apart: the link's spelling names no file, and
    // the row says how the file is spelled, not merely that it is missing.
    QVERIFY(!QFileInfo::exists(kSite + "/img/photo.png"));
    QVERIFY(QFileInfo::exists(kSite + "/img/Photo.png"));
    // The page path need not exist; only the given text is checked, and addresses resolve from
    // kSite/sub.
    const QList<Problem> rows = PageCheck::checkText(
        kSite + "/sub/x.htm",
        u"<IMG SRC=\"../IMG/logo.png\" ALT=\"\" WIDTH=\"16\" HEIGHT=\"8\">\n"
        u"<A HREF=\"../Img/PHOTO.PNG\">a</A> <A HREF=\"../img/Photo.png\">b</A>",
        linksOnly(kSite));
    QString why;
    QVERIFY2(matches(rows,
                     {"1:11:E:„../IMG/logo.png“ existuje jen jako „../img/logo.png“",
                      "2:10:E:„../Img/PHOTO.PNG“ existuje jen jako „../img/Photo.png“"},
                     &why),
             qPrintable(why));
}

void TestPageCheck::pageText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("clean page")
        << "<P><A HREF=\"about.htm#team\">a</A> <A HREF=\"sub/\">b</A> <A HREF=\"#x\" "
           "ID=\"x\">c</A></P>"
        << QStringList{};
    QTest::newRow("entities, query and percent-encoding in addresses")
        << "<A HREF=\"sub/page.htm?a=1&amp;b=2#part\">a</A>\n<A HREF=\"my%20page.htm\">b</A>"
        << QStringList{"2:10:E:„my%20page.htm“ neexistuje"};
    // Columns point at the first character of the address. "<A HREF=about.htm>a</A>" takes 23
    // columns and "<A HREF='" nine more, so nope.htm starts at column 33.
    QTest::newRow("unquoted and single-quoted values")
        << "<A HREF=about.htm>a</A><A HREF='nope.htm'>b</A>"
        << QStringList{"1:33:E:„nope.htm“ neexistuje"};
    // Tags inside comments, scripts and text areas are text, not links, so none of them is looked
    // up.
    QTest::newRow("links in comments, scripts and text areas are not addresses")
        << "<!-- <A HREF=\"a.htm\"> -->\n<SCRIPT>var s = '<A HREF=\"b.htm\">';</SCRIPT>\n"
           "<TEXTAREA><IMG SRC=\"c.png\"></TEXTAREA><P>x</P>"
        << QStringList{};
    QTest::newRow("an unclosed comment hides the rest")
        << "<P>x</P><!-- <A HREF=\"a.htm\">" << QStringList{};
    // The url() inside the CSS comment is skipped, the existing css/site.css gives no row, and the
    // spaces and quotes around 'img/none.png' are trimmed. "@import url(" takes 12 columns, so
    // column 13.
    QTest::newRow("style element: url() forms and @import")
        << "<STYLE>\n@import \"css/site.css\";\n@import url(css/none.css);\n"
           "/* url(comment.png) */ P { background: url( 'img/none.png' ) }\n</STYLE>"
        << QStringList{"3:13:E:„css/none.css“ neexistuje", "4:46:E:„img/none.png“ neexistuje"};
    // Column 26 falls on the '&' of the first "&quot;" in the raw text.
    QTest::newRow("style attribute with &quot; quotes")
        << "<P STYLE=\"background:url(&quot;img/none.png&quot;)\">x</P>"
        << QStringList{"1:26:E:„img/none.png“ neexistuje"};
    // The mailto:, javascript: and data: addresses give no row at all; protocol-relative and ftp
    // addresses are listed as not checked.
    QTest::newRow("other schemes are not checked, remote ones are listed")
        << "<A HREF=\"mailto:a@b.cz\">a</A><A HREF=\"javascript:void(0)\">b</A>"
           "<IMG SRC=\"data:image/png;base64,AAAA\" ALT=\"\" WIDTH=\"1\" HEIGHT=\"1\">"
           "<A HREF=\"//cdn.example.com/x.js\">c</A><A HREF=\"ftp://example.com/f\">d</A>"
        << QStringList{"1:139:N:„//cdn.example.com/x.js“ nebyla ověřena",
                       "1:177:N:„ftp://example.com/f“ nebyla ověřena"};
    // A drive-letter path is an error because it names a file on the author's disk.
    QTest::newRow("a Windows path is a local disk")
        << "<IMG SRC=\"C:/web/a.png\" ALT=\"\" WIDTH=\"1\" HEIGHT=\"1\">"
        << QStringList{"1:11:E:„C:/web/a.png“ vede na disk tohoto počítače"};
    QTest::newRow("root-relative addresses are found in the site folder")
        << "<A HREF=\"/about.htm\">a</A><A HREF=\"/none.htm\">b</A>"
        << QStringList{"1:36:E:„/none.htm“ neexistuje"};
    // Neither "#top" nor "#Top" needs an element with that id; "#bottom" does.
    QTest::newRow("#top needs no anchor; other anchors do")
        << "<A HREF=\"#top\">a</A><A HREF=\"#Top\">b</A><A HREF=\"#bottom\">c</A>"
        << QStringList{"1:50:E:Kotva „#bottom“ na stránce není"};
    // "#%C4%8D" is decoded and matches the NAME "č" on A; the NAME on P does not count, so "#p" is
    // an error.
    QTest::newRow("anchor names are percent-decoded; NAME counts only on A")
        << "<A NAME=\"č\">x</A><A HREF=\"#%C4%8D\">a</A><P NAME=\"p\">y</P><A HREF=\"#p\">b</A>"
        << QStringList{"1:67:E:Kotva „#p“ na stránce není"};
    // css/site.css exists, and a fragment on a file that is not an HTML page is not looked for.
    QTest::newRow("an anchor in a page that is no HTML page is not looked for")
        << "<A HREF=\"css/site.css#x\">a</A>" << QStringList{};
    // A remote BASE turns every relative address into a remote one, reported as a note and not as
    // missing.
    QTest::newRow("a remote BASE makes relative addresses remote")
        << "<BASE HREF=\"http://example.com/\"><A HREF=\"none.htm\">a</A>"
        << QStringList{"1:43:N:„none.htm“ se hledá na serveru z BASE"};
    // With BASE "sub/", page.htm#part is found in sub, while about.htm is looked for as
    // sub/about.htm and fails.
    QTest::newRow("a local BASE moves where addresses start")
        << "<BASE HREF=\"sub/\"><A HREF=\"page.htm#part\">a</A><A HREF=\"about.htm\">b</A>"
        << QStringList{"1:57:E:„about.htm“ neexistuje"};
    // A link to the sub folder, which has an index page, and an IFRAME showing it are accepted; a
    // SCRIPT that names a folder is an error.
    QTest::newRow("a folder link with an index page is fine, a frame may show a folder")
        << "<A HREF=\"sub\">a</A><IFRAME SRC=\"sub/\"></IFRAME><SCRIPT SRC=\"sub\"></SCRIPT>"
        << QStringList{"1:61:E:„sub“ je složka, ne soubor"};
    // An empty HREF is a warning, while an empty SRC is an error, whether written as SRC="" or as
    // a bare SRC.
    QTest::newRow("empty addresses: a link is a warning, a picture an error")
        << "<A HREF=\"\">a</A>\n<IMG SRC=\"\" ALT=\"\" WIDTH=\"1\" HEIGHT=\"1\"><IMG SRC ALT=\"\" "
           "WIDTH=\"1\" HEIGHT=\"1\">"
        << QStringList{"1:10:W:Prázdná adresa v HREF", "2:11:E:Prázdná adresa v SRC",
                       "2:46:E:Prázdná adresa v SRC"};
    QTest::newRow("IMG without SRC")
        << "<IMG ALT=\"\" WIDTH=\"1\" HEIGHT=\"1\">" << QStringList{"1:1:E:Obrázek nemá SRC"};
    // "16px" reads as 16 and matches the 16 × 8 picture, so the first IMG gives no row. A
    // percentage is not compared and prints as "–", and a width given alone adds a missing-HEIGHT
    // warning.
    QTest::newRow("picture size: pixels compared, percentages and one side alone")
        << "<IMG SRC=\"img/logo.png\" ALT=\"\" WIDTH=\"16px\" HEIGHT=\"8\">\n"
           "<IMG SRC=\"img/logo.png\" ALT=\"\" WIDTH=\"50%\" HEIGHT=\"9\">\n"
           "<IMG SRC=\"img/logo.png\" ALT=\"\" WIDTH=\"17\">"
        << QStringList{"2:1:W:je velký 16 × 8 bodů, WIDTH a HEIGHT mu dávají – × 9",
                       "3:1:W:Obrázek nemá HEIGHT", "3:1:W:je velký 16 × 8 bodů"};
    QTest::newRow("CR LF and CR line ends, tabs and characters beyond 16 bits in columns")
        << "<P>x</P>\r\n\t<A HREF=\"a.htm\">a</A>\r<P>😀<A HREF=\"b.htm\">b</A></P>"
        << QStringList{"2:11:E:„a.htm“ neexistuje", "3:15:E:„b.htm“ neexistuje"};
    QTest::newRow("LINK: a style sheet must be a file, an alternate page may be a folder")
        << "<LINK REL=\"stylesheet\" HREF=\"css\"><LINK REL=\"alternate\" HREF=\"sub\">"
        << QStringList{"1:30:E:„css“ je složka, ne soubor"};
}

void TestPageCheck::pageText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, rows);
    // Each address resolves from kSite, as if the text were saved as kSite/page.htm.
    const QList<Problem> got = PageCheck::checkText(kSite + "/page.htm", text, linksOnly(kSite));
    for (const Problem &p : got)
        QCOMPARE(p.file, kSite + "/page.htm");
    QString why;
    QVERIFY2(matches(got, rows, &why), qPrintable(why));
}

void TestPageCheck::markupColumns_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("rows");
    const QString head = QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\n"
                                        "<HTML><HEAD><TITLE>t</TITLE></HEAD><BODY>\n");
    // "\t<P>" takes columns 1 to 4, so <FOO> starts at column 5.
    QTest::newRow("a tab counts one column") << head + "\t<P><FOO>x</FOO></P>\n</BODY></HTML>"
                                             << QStringList{"3:5:E:Neznámý prvek <foo>"};
    // <P> takes columns 1 to 3 and the emoji two more, so <FOO> starts at column 6.
    QTest::newRow("a character beyond 16 bits counts two")
        << head + "<P>😀<FOO>x</FOO></P>\n</BODY></HTML>"
        << QStringList{"3:6:E:Neznámý prvek <foo>"};
    QTest::newRow("CR LF line ends")
        << QString(head).replace("\n", "\r\n") + "<P>x\r\n<P><FOO>x</FOO>\r\n</BODY></HTML>"
        << QStringList{"4:4:E:Neznámý prvek <foo>"};
    // The duplicate is reported at its second use and names that element, <td>. The IMG gives only
    // a missing-ALT warning, and the empty <P></P> gives no row.
    QTest::newRow("a duplicate ID; Tidy's advice is left out")
        << head + "<P ID=\"a\">x</P><TABLE><TR><TD ID=\"a\">y</TD></TR></TABLE>\n"
                  "<IMG SRC=\"img/logo.png\" WIDTH=\"16\" HEIGHT=\"8\"><P></P>\n</BODY></HTML>"
        << QStringList{"3:27:E:Kotva „a“ už na stránce je (<td>)", "4:1:W:Obrázek nemá ALT"};
    QTest::newRow("an unclosed element at the end")
        << head + "<DIV><P>x\n</BODY></HTML>" << QStringList{"3:1:E:Chybí </div>"};
    // The whole page becomes a single row at 0:0 about binary data, with no markup rows from the
    // text before or after the NUL.
    QTest::newRow("a NUL character does not end the page early")
        << head + QChar(0) + "<P><FOO>x</FOO></P>\n</BODY></HTML>"
        << QStringList{"0:0:N:binární data"};
}

// Default options are used here, so the markup check runs; no site folder is set.
void TestPageCheck::markupColumns()
{
    QFETCH(QString, text);
    QFETCH(QStringList, rows);
    QString why;
    QVERIFY2(matches(PageCheck::checkText(kSite + "/page.htm", text), rows, &why), qPrintable(why));
}

void TestPageCheck::markupOnlyWhenAsked()
{
    const QString text = QStringLiteral("<P><FOO>x</FOO></P>");
    // With no file path and markup off, an unknown tag gives nothing; with default options, the
    // same text gives one row.
    QCOMPARE(PageCheck::checkText({}, text, linksOnly()).size(), 0);
    QCOMPARE(PageCheck::checkText({}, text, PageCheck::Options{}).size(), 1);
}

void TestPageCheck::unsavedTextIsChecked()
{
    // The editor checks what it holds: an anchor added but not saved counts, also when the
    // page links to itself by its file name.
    const QString page = kSite + "/about.htm";
    // The new ID counts whether it is reached by "#new" or by "about.htm#new". "#team" exists only
    // in the saved file, so it fails at column 76.
    const QString text = QStringLiteral("<P ID=\"new\">x</P><A HREF=\"#new\">a</A>"
                                        "<A HREF=\"about.htm#new\">b</A><A HREF=\"#team\">c</A>");
    QString why;
    QVERIFY2(matches(PageCheck::checkText(page, text, linksOnly()),
                     {"1:76:E:Kotva „#team“ na stránce není"}, &why),
             qPrintable(why));
    // A page never saved: its own anchors are checked, local files are not, once said.
    QVERIFY2(matches(PageCheck::checkText(
                         {}, u"<A HREF=\"a.htm\">a</A><A HREF=\"b.htm\">b</A><A HREF=\"#x\">x</A>",
                         linksOnly()),
                     {"1:10:N:Stránka ještě není uložená", "1:52:E:Kotva „#x“ na stránce není"},
                     &why),
             qPrintable(why));
    // Without a site folder, "/..." cannot be found and "../" is no error.
    QVERIFY2(
        matches(PageCheck::checkText(kSite + "/sub/index.htm",
                                     u"<A HREF=\"/about.htm\">a</A><A HREF=\"../about.htm\">b</A>",
                                     linksOnly()),
                {"1:10:N:od kořene webu"}, &why),
        qPrintable(why));
}

void TestPageCheck::servedOverHttps_data()
{
    QTest::addColumn<bool>("https");
    QTest::addColumn<QStringList>("rows");
    // With https off, the http picture and style sheet are plain notes like the link and the https
    // picture.
    QTest::newRow("off") << false
                         << QStringList{"1:11:N:nebyla ověřena", "1:67:N:nebyla ověřena",
                                        "1:115:N:nebyla ověřena", "1:144:N:nebyla ověřena"};
    // With https on, only the picture and style sheet loaded over http become warnings; the link
    // and the https picture stay notes.
    QTest::newRow("on") << true
                        << QStringList{"1:11:W:se načítá přes http:", "1:67:N:nebyla ověřena",
                                       "1:115:W:se načítá přes http:", "1:144:N:nebyla ověřena"};
}

void TestPageCheck::servedOverHttps()
{
    QFETCH(bool, https);
    QFETCH(QStringList, rows);
    // Pictures and style sheets over http: are blocked; links a visitor follows are not.
    const QString text =
        QStringLiteral("<IMG SRC=\"http://a.cz/p.png\" ALT=\"\" WIDTH=\"1\" HEIGHT=\"1\">"
                       "<A HREF=\"http://a.cz/\">a</A><LINK REL=\"stylesheet\" "
                       "HREF=\"http://a.cz/s.css\"><IMG SRC=\"https://a.cz/p.png\" ALT=\"\" "
                       "WIDTH=\"1\" HEIGHT=\"1\">");
    QString why;
    QVERIFY2(
        matches(PageCheck::checkText(kSite + "/x.htm", text, linksOnly({}, https)), rows, &why),
        qPrintable(why));
}

// The IMG lacks ALT, WIDTH and HEIGHT, but with warnings off only the error for the missing page
// remains.
void TestPageCheck::withoutWarnings()
{
    const QString text = QStringLiteral("<IMG SRC=\"img/logo.png\"><A HREF=\"none.htm\">x</A>");
    QString why;
    QVERIFY2(matches(PageCheck::checkText(kSite + "/x.htm", text, linksOnly({}, false, false)),
                     {"1:34:E:„none.htm“ neexistuje"}, &why),
             qPrintable(why));
}

void TestPageCheck::pictureFormats()
{
    // Sizes come from the picture's header, for the formats browsers show; a file that is no
    // picture gives no size and so no row about it.
    QTemporaryDir dir;
    // A 20 × 10 picture saved as JPEG and BMP; each IMG states one side differently, so each gives
    // one size warning.
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(dir.filePath("a.jpg")));
    QVERIFY(picture.save(dir.filePath("b.bmp")));
    // c.png holds text, so no size can be read and its 1 × 1 attributes give no row.
    QVERIFY(write(dir.filePath("c.png"), "no picture"));
    const QString text = QStringLiteral("<IMG SRC=\"a.jpg\" ALT=\"\" WIDTH=\"20\" HEIGHT=\"12\">\n"
                                        "<IMG SRC=\"b.bmp\" ALT=\"\" WIDTH=\"21\" HEIGHT=\"10\">\n"
                                        "<IMG SRC=\"c.png\" ALT=\"\" WIDTH=\"1\" HEIGHT=\"1\">");
    QString why;
    QVERIFY2(matches(PageCheck::checkText(dir.filePath("x.htm"), text, linksOnly()),
                     {"1:1:W:„a.jpg“ je velký 20 × 10 bodů, WIDTH a HEIGHT mu dávají 20 × 12",
                      "2:1:W:„b.bmp“ je velký 20 × 10 bodů, WIDTH a HEIGHT mu dávají 21 × 10"},
                     &why),
             qPrintable(why));
}

void TestPageCheck::pageEncodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QString page = QStringLiteral("<A HREF=\"čára.htm\">a</A>\n<A HREF=\"žádná.htm\">b</A>");
    QTest::newRow("UTF-8") << page.toUtf8();
    QTest::newRow("windows-1250") << QByteArray(
        "<A HREF=\"\xe8\xe1ra.htm\">a</A>\n<A HREF=\"\x9e\xe1\x64n\xe1.htm\">b</A>");
    QTest::newRow("ISO-8859-2 declared")
        << QByteArray("<META CHARSET=\"iso-8859-2\"><A HREF=\"\xe8\xe1ra.htm\">a</A>\n"
                      "<A HREF=\"\xbe\xe1\x64n\xe1.htm\">b</A>");
    // The FF FE mark is followed by each QChar's two bytes in the order they lie in memory.
    QByteArray utf16("\xFF\xFE");
    for (const QChar c : page)
        utf16 += QByteArray::fromRawData(reinterpret_cast<const char *>(&c), 2);
    QTest::newRow("UTF-16 with its byte order mark") << utf16;
}

void TestPageCheck::pageEncodings()
{
    // A page is read as the editor reads it, so its addresses name the files it means.
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    // The page that the first link has to name; only the second link should fail.
    QVERIFY(write(dir.filePath("čára.htm"), "<P>x</P>"));
    QVERIFY(write(dir.filePath("page.htm"), bytes));
    const QList<Problem> rows = PageCheck::checkFile(dir.filePath("page.htm"), linksOnly());
    QString why;
    QVERIFY2(matches(rows, {"2:10:E:„žádná.htm“ neexistuje"}, &why), qPrintable(why));
}

void TestPageCheck::badPages_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("binary") << "binary" << "binární data";
    QTest::newRow("not HTML") << "text" << "nejsou v ní žádné značky";
    QTest::newRow("50 MB") << "huge" << "příliš velká na kontrolu (50 MB";
    QTest::newRow("missing") << "missing" << "Soubor neexistuje";
    QTest::newRow("folder") << "folder" << "složka";
    QTest::newRow("FIFO") << "fifo" << "Není to obyčejný soubor";
    QTest::newRow("link to a FIFO") << "link to a fifo" << "Není to obyčejný soubor";
    QTest::newRow("device") << "device" << "Není to obyčejný soubor";
}

// Each kind of bad page must give exactly one NotChecked row about the whole file, within five
// seconds.
void TestPageCheck::badPages()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QString path = dir.filePath("page.htm");
    if (kind == u"binary") {
        // The literal holds NULs, so its length of 15 is given explicitly; 3000 more NUL bytes
        // follow.
        QVERIFY(write(path, QByteArray("<HTML>\0\0\1\2\3\0<P>", 15) + QByteArray(3000, '\0')));
    } else if (kind == u"text") {
        QVERIFY(write(path, "Jen text, žádné značky.\n"));
    } else if (kind == u"huge") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Resizing writes nothing but makes a 50 MB file, over the 16 MB limit that badSites
        // shows.
        QVERIFY(file.resize(50 * 1024 * 1024));
    } else if (kind == u"missing") {
        path = dir.filePath("none.htm");
    } else {
        // SpecialFiles::make builds a FIFO, a link to one, or a device; an empty path means it
        // could not.
        path = SpecialFiles::make(dir.path(), kind);
        QVERIFY(!path.isEmpty());
    }
    QElapsedTimer timer;
    timer.start();
    const QList<Problem> rows = PageCheck::checkFile(path);
    // The time limit also covers the FIFO and device cases, where reading could block.
    QVERIFY(timer.elapsed() < 5000);
    QCOMPARE(rows.size(), 1);
    QVERIFY(rows[0].wholeFile());
    QCOMPARE(rows[0].file, path);
    QCOMPARE(rows[0].kind, Kind::NotChecked);
    QVERIFY2(rows[0].message.contains(message), qPrintable(rows[0].message));
    // A row about a whole file prints as "path: message", with no line or column.
    QCOMPARE(PageCheck::rowText(rows[0]), path + ": " + rows[0].message);
}

void TestPageCheck::unreadablePageAndFolder()
{
    QTemporaryDir dir;
    QVERIFY(write(dir.filePath("index.htm"),
                  "<A HREF=\"closed/a.htm\">a</A>\n<A HREF=\"secret.htm\">b</A>"));
    QVERIFY(write(dir.filePath("secret.htm"), "<P>x</P>"));
    QVERIFY(write(dir.filePath("closed/a.htm"), "<P>x</P>"));
    // Both permission sets are cleared: secret.htm cannot be read, and closed cannot be listed.
    QVERIFY(QFile::setPermissions(dir.filePath("secret.htm"), {}));
    QVERIFY(QFile::setPermissions(dir.filePath("closed"), {}));
    FilePermissionsApply permissions;
    QVERIFY(permissions.ok());
    const SiteCheck::Report report = SiteCheck::run(dir.path(), linksOnly());
    // The folder's owner permissions are restored before any check, so a failing check still
    // leaves a folder that QTemporaryDir can remove.
    QFile::setPermissions(dir.filePath("closed"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY2(report.error.isEmpty(), qPrintable(report.error));
    // The folder that cannot be listed is said once for the link into it, and the page that
    // cannot be read is a row about the whole page; the site's other page is checked.
    QCOMPARE(report.pages, 1);
    QCOMPARE(report.problems.size(), 2);
    QCOMPARE(report.problems[0].file, dir.path() + "/index.htm");
    QCOMPARE(report.problems[0].line, 1);
    QCOMPARE(report.problems[0].kind, Kind::NotChecked);
    QVERIFY2(report.problems[0].message.contains("nelze přečíst"),
             qPrintable(report.problems[0].message));
    QCOMPARE(report.problems[1].file, dir.path() + "/secret.htm");
    QVERIFY(report.problems[1].wholeFile());
    QVERIFY2(report.problems[1].message.startsWith("Soubor nelze přečíst: "),
             qPrintable(report.problems[1].message));
}

void TestPageCheck::badSites()
{
    QTemporaryDir dir;
    // A site folder that does not exist or is a file ends the run with an error text instead of
    // rows.
    SiteCheck::Report report = SiteCheck::run(dir.filePath("none"), {});
    QCOMPARE(report.error, "Složka „" + dir.filePath("none") + "“ neexistuje");
    QVERIFY(write(dir.filePath("file.htm"), "<P>x</P>"));
    report = SiteCheck::run(dir.filePath("file.htm"), {});
    QCOMPARE(report.error, "„" + dir.filePath("file.htm") + "“ není složka");

    // A site with a huge page, a binary one and one with no markup: a row each, the rest
    // checked.
    QVERIFY(write(dir.filePath("site/index.htm"), "<A HREF=\"big.htm#x\">a</A>"));
    QVERIFY(write(dir.filePath("site/text.html"), "nic"));
    QVERIFY(write(dir.filePath("site/bin.htm"), QByteArray(100, '\0')));
    // data.bin has no page extension, so it is not treated as a page and gives no row.
    QVERIFY(write(dir.filePath("site/data.bin"), QByteArray(100, '\0')));
    QFile big(dir.filePath("site/big.htm"));
    QVERIFY(big.open(QIODevice::WriteOnly));
    QVERIFY(big.resize(50 * 1024 * 1024));
    big.close();
    // Only index.htm is checked; each page that cannot be checked gets one row, in name order. The
    // anchor link into big.htm becomes a note instead of an error.
    report = SiteCheck::run(dir.filePath("site"), {});
    QCOMPARE(report.pages, 1);
    QStringList got;
    for (const Problem &p : std::as_const(report.problems))
        got.append(QFileInfo(p.file).fileName() + u':' + brief(p));
    QCOMPARE(got, (QStringList{"big.htm:0:0:N:Stránka je příliš velká na kontrolu (50 MB; "
                               "kontroluje se nejvýše 16 MB)",
                               "bin.htm:0:0:N:Soubor není text, ale binární data",
                               "index.htm:1:10:N:Kotvu „#x“ nelze ověřit: stránka „big.htm“ se "
                               "nedá zkontrolovat",
                               "text.html:0:0:N:Není to stránka HTML: nejsou v ní žádné značky"}));
}

void TestPageCheck::symlinkLoopAndLinkToTheRoot()
{
    QTemporaryDir dir;
    const QString site = dir.filePath("site");
    QVERIFY(write(site + "/index.htm",
                  "<A HREF=\"loop/loop/index.htm#a\">a</A>\n<A HREF=\"loop/none.htm\">b</A>\n"
                  "<A HREF=\"disk/\">c</A>\n<P ID=\"a\">x</P>"));
    QVERIFY(write(site + "/sub/page.htm", "<A HREF=\"../loop/sub/page.htm\">a</A>"));
    // loop points back at the site and sub/again at sub, so following links would never end.
    QVERIFY(QFile::link(site, site + "/loop"));
    QVERIFY(QFile::link(site + "/sub", site + "/sub/again"));
    // A link to the file system's root: the scan must not read the whole disk.
    QVERIFY(QFile::link("/", site + "/disk"));
    QElapsedTimer timer;
    timer.start();
    const SiteCheck::Report report = SiteCheck::run(site, linksOnly());
    // The five-second limit shows that neither the loops nor the link to the root were walked.
    QVERIFY(timer.elapsed() < 5000);
    QVERIFY(report.error.isEmpty());
    // Each page once, by its own path, not once per way round the loops.
    QCOMPARE(report.pages, 2);
    QStringList got;
    for (const Problem &p : std::as_const(report.problems))
        got.append(QDir(site).relativeFilePath(p.file) + u':' + brief(p));
    // "loop/loop/index.htm#a" reaches index.htm and finds its ID. ../loop/sub/page.htm also
    // exists, so only the missing file and the folder without an index give rows.
    QCOMPARE(got,
             (QStringList{
                 "index.htm:2:10:E:„loop/none.htm“ neexistuje",
                 "index.htm:3:10:W:Složka „disk/“ nemá stránku index.html ani index.htm; server "
                 "ukáže seznam souborů nebo chybu"}));
}

void TestPageCheck::partsOfASite()
{
    // A folder inside the site folder: its pages only, their addresses in the whole site.
    SiteCheck::Report sub = SiteCheck::run(kSite + "/sub", linksOnly(kSite));
    // With kSite as the site folder, the two pages in sub resolve against the whole site and give
    // no rows; without it, sub is its own root and gives the three rows seen in the tool test.
    QCOMPARE(sub.pages, 2);
    QVERIFY2(sub.problems.isEmpty(), qPrintable(describe(sub.problems)));
    sub = SiteCheck::run(kSite + "/sub", linksOnly());
    QCOMPARE(sub.pages, 2);
    QCOMPARE(sub.problems.size(), 3);
    QCOMPARE(sub.problems[0].file, kSite + "/sub/index.htm");
    QVERIFY(sub.problems[0].message.contains("vede mimo složku webu"));

    // Some pages, as an upload of a few files checks them.
    QTemporaryDir dir;
    // The fifth argument limits the check to the listed pages. x.htm lies outside kSite, so it
    // gets a whole-file row; about.htm is clean, and only links.htm adds rows.
    const SiteCheck::Report report =
        SiteCheck::run(kSite, linksOnly(), nullptr, {},
                       {kSite + "/links.htm", kSite + "/about.htm", dir.filePath("x.htm")});
    QCOMPARE(report.pages, 2);
    QStringList files;
    for (const Problem &p : std::as_const(report.problems)) {
        if (!files.contains(p.file))
            files.append(p.file);
    }
    QCOMPARE(files, (QStringList{dir.filePath("x.htm"), kSite + "/links.htm"}));
    QVERIFY(report.problems[0].wholeFile());
    QVERIFY(report.problems[0].message.startsWith("Stránka není ve složce"));
}

void TestPageCheck::stopAndProgress()
{
    QTemporaryDir dir;
    // 40 pages, each linking to the next and the last to p0, so every link resolves and the report
    // is empty.
    for (int i = 0; i < 40; ++i) {
        QVERIFY(write(dir.filePath(QStringLiteral("p%1.htm").arg(i)),
                      QStringLiteral("<A HREF=\"p%1.htm\">x</A>").arg((i + 1) % 40).toUtf8()));
    }
    QList<SiteCheck::Progress> seen;
    bool onCaller = true;
    QThread *caller = QThread::currentThread();
    // The callback records each progress report and whether it ran on the calling thread.
    SiteCheck::Report report =
        SiteCheck::run(dir.path(), {}, nullptr, [&](const SiteCheck::Progress &p) {
            seen.append(p);
            onCaller = onCaller && QThread::currentThread() == caller;
        });
    QVERIFY(onCaller);
    QVERIFY(!report.stopped);
    QCOMPARE(report.pages, 40);
    QVERIFY(report.problems.isEmpty());
    QVERIFY(seen.size() >= 2);
    // The first report comes while the folder is still being listed, before the total is known;
    // the last one counts all 40 pages.
    QCOMPARE(seen.first().total, 0); // listing the folder
    QCOMPARE(seen.last().done, 40);
    QCOMPARE(seen.last().total, 40);

    // A stop flag already set before the run ends it at once: the report is marked stopped, with
    // no pages and no rows.
    std::atomic_bool stop = true;
    report = SiteCheck::run(dir.path(), {}, &stop);
    QVERIFY(report.stopped);
    QCOMPARE(report.pages, 0);
    QVERIFY(report.problems.isEmpty());
}

QTEST_GUILESS_MAIN(TestPageCheck)
#include "tst_pagecheck.moc"
