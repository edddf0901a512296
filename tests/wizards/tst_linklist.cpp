/*
 * Tests the link-list reader and the URL-field helpers: turning a list file's raw bytes into
 * entries, finding the list file for a scheme, refusing oversized or non-regular files before
 * reading them, checking the lists the program ships, prefix completion, case-insensitive sorting,
 * joining a scheme with an address, and building file-dialog filters. Data-driven cases use Qt
 * Test's pairing, where each *_data slot declares columns and rows and the slot after it fetches
 * one row per run. Tests that touch files write list files under a TestEnv's
 * programDir()/data/links/, which is where LinkList::entriesFor looks for them.
 */
#include "authoring/linklist.h"
#include "support/testenv.h"
#include "wizards/urlfields.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>

using namespace UrlFields;

// QTest runs these slots in declaration order and calls each data-driven slot once per row of the
// *_data slot declared just before it.
class TestLinkList : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void entriesForScheme_data();
    void entriesForScheme();
    void sizeIsCheckedBeforeReading_data();
    void sizeIsCheckedBeforeReading();
    void shippedListsHoldAddressesWithoutScheme();
    void completion_data();
    void completion();
    void sortedIgnoresCaseAndKeepsFileOrderOfEquals();
    void addressAndFileUrl_data();
    void addressAndFileUrl();
    void fileFilters();
};

// These rows fix the line rules of parse. CR LF, a lone CR and a lone LF each end a line. A final
// line without an ending still counts. Blanks and duplicates are kept as they are. An empty file
// gives no entries, while a lone line end gives one empty entry.
void TestLinkList::parse_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("empty file: no entries at all") << QByteArray() << QStringList();
    QTest::newRow("CR LF, last line ended")
        << QByteArray("www.a.cz\r\nwww.b.cz\r\n") << QStringList{"www.a.cz", "www.b.cz"};
    QTest::newRow("last line without its end")
        << QByteArray("www.a.cz\r\nwww.b.cz") << QStringList{"www.a.cz", "www.b.cz"};
    // The trailing CR closes "b" and does not add a third, empty entry.
    QTest::newRow("lone CR ends a line") << QByteArray("a\rb\r") << QStringList{"a", "b"};
    QTest::newRow("lone LF ends a line") << QByteArray("a\nb") << QStringList{"a", "b"};
    // Worked case: the leading CR LF gives "", then "a" follows, and the second CR LF pair closes
    // an empty line, so the result is three entries.
    QTest::newRow("blank lines are empty entries")
        << QByteArray("\r\na\r\n\r\n") << QStringList{"", "a", ""};
    QTest::newRow("a lone line end is one empty entry") << QByteArray("\r\n") << QStringList{""};
    QTest::newRow("blanks and duplicates stay")
        << QByteArray(" a.cz/ \r\na.cz\r\na.cz\r\n") << QStringList{" a.cz/ ", "a.cz", "a.cz"};
    // As the row name says, bytes above ASCII are decoded as windows-1250, so the expected text is
    // built from UTF-8 for the comparison.
    QTest::newRow("windows-1250") << QByteArray("www.\x9a"
                                                "kola.cz/\xe8ten\xed\r\n")
                                  << QStringList{QString::fromUtf8("www.škola.cz/čtení")};
}

// parse works on a byte array alone, so no file is needed for these rows.
void TestLinkList::parse()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, entries);
    QCOMPARE(LinkList::parse(bytes), entries);
}

// A missing list and an empty list give different results. An empty file yields no entries, but a
// missing file, an empty scheme, a scheme with no file, or a scheme in other letter case each
// yield one empty entry.
void TestLinkList::entriesForScheme_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QStringList>("entries");
    // File order and duplicates are kept: the list is neither sorted nor deduplicated.
    QTest::newRow("http list in file order") << "http://" << QStringList{"b.cz", "A.cz", "b.cz"};
    QTest::newRow("empty list file: nothing") << "ftp://" << QStringList();
    QTest::newRow("missing list file: one empty entry") << "mailto:" << QStringList{""};
    QTest::newRow("empty scheme: one empty entry") << "" << QStringList{""};
    QTest::newRow("typed scheme of no list") << "https://" << QStringList{""};
    QTest::newRow("scheme compared exactly") << "HTTP://" << QStringList{""};
}

void TestLinkList::entriesForScheme()
{
    QFETCH(QString, scheme);
    QFETCH(QStringList, entries);
    TestEnv env(false);
    const QString links = env.programDir() + "/data/links/";
    // Only http.txt and ftp.txt exist, so the mailto, https and empty-scheme rows all run against
    // a missing file.
    QVERIFY(TestEnv::writeAll(links + "http.txt", "b.cz\r\nA.cz\r\nb.cz\r\n"));
    QVERIFY(TestEnv::writeAll(links + "ftp.txt", ""));
    QCOMPARE(LinkList::entriesFor(scheme), entries);
    // A folder where the list should be counts as a missing list.
    QVERIFY(QDir().mkpath(links + "mailto.txt"));
    QCOMPARE(LinkList::entriesFor(u"mailto:"), QStringList{""});
}

// The rows pin the size boundary: exactly MaxFileSize is read, and one byte more is refused. The
// state column holds LinkList::File::State as an int.
void TestLinkList::sizeIsCheckedBeforeReading_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("state");
    QTest::newRow("at the limit: read")
        << "file" << LinkList::MaxFileSize << int(LinkList::File::State::Read);
    QTest::newRow("one byte more: refused")
        << "file" << LinkList::MaxFileSize + 1 << int(LinkList::File::State::TooLarge);
    // The first factor is qint64, so 120 * 1024 * 1024 = 125829120 is computed in 64 bits.
    QTest::newRow("120 MB: refused")
        << "file" << qint64(120) * 1024 * 1024 << int(LinkList::File::State::TooLarge);
    // A pipe would block the read until some other program wrote to it.
    QTest::newRow("a pipe: no list") << "pipe" << qint64(0) << int(LinkList::File::State::Missing);
}

// Builds http.txt either as a named pipe or as a file grown to the row's size. It then checks both
// load()'s state and what entriesFor reports through its refusal out-parameter.
void TestLinkList::sizeIsCheckedBeforeReading()
{
    QFETCH(QString, kind);
    QFETCH(qint64, size);
    QFETCH(int, state);
    TestEnv env(false);
    const QString links = env.programDir() + "/data/links/";
    QVERIFY(QDir().mkpath(links));
    const QString path = links + "http.txt";
    if (kind == u"pipe") {
        // POSIX mkfifo returns 0 on success. The pipe has no writer, so loading must judge it by
        // its type and not by reading it.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write("www.a.cz\r\n") > 0);
        QVERIFY(file.resize(size)); // the rest reads as NUL bytes
    }
    const LinkList::File file = LinkList::load(path);
    QCOMPARE(int(file.state), state);
    // The preset text shows that entriesFor clears the refusal to an empty string on Read and
    // Missing, rather than leaving the old value.
    QString refusal = "left from before";
    const QStringList entries = LinkList::entriesFor(u"http://", &refusal);
    switch (file.state) {
    case LinkList::File::State::Read:
        // A file at the limit is read whole, so the byte count equals the requested size.
        QCOMPARE(file.bytes.size(), size);
        QCOMPARE(entries.value(0), "www.a.cz");
        QCOMPARE(refusal, QString());
        break;
    case LinkList::File::State::TooLarge:
        QVERIFY(file.bytes.isEmpty());
        // The size is reported even though no bytes were read, so the refusal can state it.
        QCOMPARE(file.size, size);
        QCOMPARE(entries, QStringList{""});
        // The refusal text names the file's path and ends with the allowed maximum.
        QVERIFY(refusal.startsWith("Seznam odkazů je příliš velký ("));
        QVERIFY(refusal.contains(path));
        QVERIFY(refusal.endsWith("Seznam odkazů může mít nejvýše 4,0 MB."));
        break;
    case LinkList::File::State::Missing:
        QCOMPARE(entries, QStringList{""});
        QCOMPARE(refusal, QString());
        break;
    }
}

// The default TestEnv is used here, so the lists checked are the ones found at LinkList::path for
// the three schemes.
void TestLinkList::shippedListsHoldAddressesWithoutScheme()
{
    TestEnv env;
    for (const char *scheme : {"http://", "ftp://", "mailto:"}) {
        const QString path = LinkList::path(LinkList::fileName(QString::fromLatin1(scheme)));
        const QByteArray bytes = TestEnv::readAll(path);
        QVERIFY2(bytes.endsWith("\r\n"), qPrintable(path));
        // The counts are equal only if every LF is part of a CR LF pair. For example, "a\r\nb\r\n"
        // has 2 of each, while "a\nb\r\n" has 1 against 2.
        QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));
        const QStringList entries = LinkList::entriesFor(QString::fromLatin1(scheme));
        QVERIFY2(entries.size() >= 3, scheme);
        for (const QString &e : entries) {
            // Entries may not be empty, may not contain a colon (so no scheme inside), and may not
            // have outer blanks.
            QVERIFY2(!e.isEmpty() && !e.contains(u':') && e == e.trimmed(), qPrintable(e));
            // Every mailto entry must contain '@', and no entry of the other two lists may.
            QCOMPARE(e.contains(u'@'), QByteArray(scheme) == "mailto:");
        }
    }
}

// Completion is a case-sensitive prefix match in which the last matching entry wins. The selection
// starts after the typed text and covers the rest of the entry, and empty typed text never
// completes.
void TestLinkList::completion_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // "text|selStart+selLength@index", empty: no change
    const QStringList abc{"ab", "abc", "b"};
    // "a" matches both "ab" (index 0) and "abc" (index 1). The later one wins, and selection 1+2
    // covers "bc".
    QTest::newRow("last match wins") << abc << "a"
                                     << "abc|1+2@1";
    // Typing a whole entry still counts as a match, with an empty selection after it.
    QTest::newRow("whole entry typed") << abc << "abc"
                                       << "abc|3+0@1";
    QTest::newRow("no match") << abc << "c"
                              << "";
    QTest::newRow("empty text never completes") << QStringList{"", "a"} << ""
                                                << "";
    QTest::newRow("W does not complete w") << QStringList{"www.a.cz"} << "W"
                                           << "";
    QTest::newRow("w completes w") << QStringList{"www.a.cz", "WWW.b.cz"} << "w"
                                   << "www.a.cz|1+7@0";
    QTest::newRow("duplicates: the later one") << QStringList{"a.cz", "a.cz"} << "a."
                                               << "a.cz|2+2@1";
    // The entry "x.cz/  " has 7 characters, so after "x" the selection is 1+6, blanks included.
    QTest::newRow("trailing blanks kept") << QStringList{"x.cz/  "} << "x"
                                          << "x.cz/  |1+6@0";
}

void TestLinkList::completion()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    // complete returns std::optional. No value is turned into an empty string, so the "no change"
    // rows compare against "".
    const std::optional<Completion> c = complete(entries, typed);
    const QString got = c ? QStringLiteral("%1|%2+%3@%4")
                                .arg(c->text)
                                .arg(c->selStart)
                                .arg(c->selLength)
                                .arg(c->index)
                          : QString();
    QCOMPARE(got, shown);
}

void TestLinkList::sortedIgnoresCaseAndKeepsFileOrderOfEquals()
{
    QCOMPARE(sorted({"www.b.cz", "Www.a.cz", "", "WWW.B.cz", "abc", "ab"}),
             QStringList({"", "ab", "abc", "Www.a.cz", "www.b.cz", "WWW.B.cz"}));
}

// address puts the scheme before the url unchanged, except that an empty url yields an empty
// address. fileUrl turns a picked path into slash form.
void TestLinkList::addressAndFileUrl_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("address");
    QTest::newRow("scheme and url") << "http://"
                                    << "www.a.cz/"
                                    << "http://www.a.cz/";
    QTest::newRow("empty scheme") << ""
                                  << "index.htm"
                                  << "index.htm";
    QTest::newRow("scheme alone writes nothing") << "mailto:"
                                                 << ""
                                                 << "";
    QTest::newRow("blanks kept") << "http://"
                                 << "a.cz/ "
                                 << "http://a.cz/ ";
    QTest::newRow("picked file after a scheme")
        << "http://" << fileUrl("C:\\web\\a.htm") << "http://C:/web/a.htm";
    QTest::newRow("Linux path unchanged")
        << "" << fileUrl("/home/eva/a b.gif") << "/home/eva/a b.gif";
}

void TestLinkList::addressAndFileUrl()
{
    QFETCH(QString, scheme);
    QFETCH(QString, url);
    QFETCH(QString, address);
    QCOMPARE(UrlFields::address(scheme, url), address);
}

// Each dialog entry is its description followed by the patterns in parentheses, with the commas in
// the description becoming spaces. The last entry matches every file with "*".
void TestLinkList::fileFilters()
{
    QCOMPARE(dialogFilters(Filter::Page),
             QStringList({"ASP Soubor (*.asp) (*.asp)", "CGI Soubor (*.cgi) (*.cgi)",
                          "DHTML Soubor (*.dhtml) (*.dhtml)",
                          "HTML Soubor (*.htm,*.html) (*.htm *.html)", "Perl Soubor (*.pl) (*.pl)",
                          "PHP Soubor (*.php,*.phtml,*.php3) (*.php *.phtml *.php3)",
                          "SHTML Soubor (*.shtml) (*.shtml)", "VRML Soubor (*.wrl) (*.wrl)",
                          "XHTML Soubor (*.xhtml) (*.xhtml)", "XML Soubor (*.xml) (*.xml)",
                          QString::fromUtf8("Všechny soubory (*.*) (*)")}));
    QCOMPARE(dialogFilters(Filter::StyleSheet),
             QStringList(
                 {"CSS Soubor (*.css) (*.css)", QString::fromUtf8("Všechny soubory (*.*) (*)")}));
    // The description keeps its "*.pnp"; the dialog matches "*.png".
    QCOMPARE(dialogFilters(Filter::Picture),
             QStringList({QString::fromUtf8("Web obrázky (*.gif,*.jpg,*.pnp) (*.gif *.jpg *.png)"),
                          QString::fromUtf8("Všechny soubory (*.*) (*)")}));
    // filters(Page) has as many entries as the dialog list above.
    QCOMPARE(filters(Filter::Page).size(), 11);
}

QTEST_GUILESS_MAIN(TestLinkList)
#include "tst_linklist.moc"
