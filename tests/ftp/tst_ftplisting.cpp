/*
 * Table-driven checks pin down three FtpListing functions: how one LIST or MLSD line becomes an
 * optional entry, how a whole LIST reply becomes an entry list, and which local file name a listed
 * name may give a download. Each parse row reduces the result to one "name|d|size" text through
 * describe, so a row states name, kind and size at once. Each refused local name is compared as an
 * empty string.
 */
#include "ftp/ftplisting.h"

#include <QTest>

// Reading LIST and MLSD answers, and the local name a listed name may give a download.
class TestFtpListing : public QObject
{
    Q_OBJECT

private slots:
    void listLine_data();
    void listLine();
    void mlsdLine_data();
    void mlsdLine();
    void wholeListingKeepsServerOrder();
    void localFileName_data();
    void localFileName();
};

namespace {

// "name|d|size" for an entry, "-" for a line without one.
QString describe(const std::optional<FtpEntry> &entry)
{
    // An empty optional means the line was skipped; "-" can never come from a real entry, because
    // every entry text holds two '|' separators.
    if (!entry)
        return QStringLiteral("-");
    return QStringLiteral("%1|%2|%3")
        .arg(entry->name, entry->directory ? "d" : "f", QString::number(entry->size));
}

} // namespace

void TestFtpListing::listLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");

    // The size is the column before the date, and the last date column may hold either a time
    // (02:35) or a year (2020).
    QTest::newRow("unix file with time")
        << "-rw-r--r--   1 root     root            6 Dec 13 02:35 a.txt" << "a.txt|f|6";
    QTest::newRow("unix folder with year")
        << "drwxr-xr-x   2 ftp      ftp          4096 Jan  1  2020 public_html"
        << "public_html|d|4096";
    // The name is everything after the date columns, kept as it stands: inner and trailing spaces
    // survive, and a name shaped like a date is not taken as more date fields.
    QTest::newRow("name with spaces keeps them")
        << "-rw-r--r-- 1 u g 12 Mar 3 10:00 my  file .txt" << "my  file .txt|f|12";
    QTest::newRow("name that looks like a date")
        << "-rw-r--r-- 1 u g 7 Mar 3 10:00 Jan 1 2020" << "Jan 1 2020|f|7";
    // Only the part before " -> " is the name, and a link comes out as a file, not a folder.
    QTest::newRow("link shows its own name") << "lrwxrwxrwx 1 u g 11 Feb 28 23:59 www -> /var/www"
                                             << "www|f|11";
    // With the group column missing, the size 1234 must still be found, so the size can't be read
    // from a fixed column count.
    QTest::newRow("no group column") << "-rw-r--r-- 1 owner 1234 Apr 30 2019 report.pdf"
                                     << "report.pdf|f|1234";
    QTest::newRow("iso dates") << "drwxr-xr-x 3 u g 4096 2024-01-31 12:00 Dokumenty"
                               << "Dokumenty|d|4096";
    QTest::newRow("acl mark after the mode") << "-rw-r--r--+ 1 u g 5 Jun 9 08:15 acl.txt"
                                             << "acl.txt|f|5";
    // A CR left from a CRLF line end is not part of the name.
    QTest::newRow("crlf line end") << "-rw-r--r-- 1 u g 3 Jun 9 08:15 x.htm\r" << "x.htm|f|3";
    QTest::newRow("czech name") << "-rw-r--r-- 1 u g 3 Jun 9 08:15 žluťoučký kůň.txt"
                                << "žluťoučký kůň.txt|f|3";
    // DOS-style lines: <DIR> gives a folder with size -1, otherwise the number before the name is
    // the size; 2- and 4-digit years and 12 h or 24 h times are all read.
    QTest::newRow("dos folder") << "01-16-02  11:14AM       <DIR>          epsgroup"
                                << "epsgroup|d|-1";
    QTest::newRow("dos file, 4-digit year, 24 h")
        << "12-31-2023  23:05                 1234 index.html" << "index.html|f|1234";
    QTest::newRow("dos name with spaces") << "01-16-02  11:14PM            42 Nový soubor.txt"
                                          << "Nový soubor.txt|f|42";
    // Lines without an entry give nothing: the total summary, empty text, the . and .. entries, a
    // line with no name after the date, and text in no known format.
    QTest::newRow("total line") << "total 12" << "-";
    QTest::newRow("blank") << "" << "-";
    QTest::newRow("dot entry") << "drwxr-xr-x 2 u g 4096 Jan 1 12:00 ." << "-";
    QTest::newRow("dot dot entry") << "drwxr-xr-x 2 u g 4096 Jan 1 12:00 .." << "-";
    QTest::newRow("no name after the date") << "-rw-r--r-- 1 u g 4096 Jan 1 12:00" << "-";
    QTest::newRow("free text") << "Listing of /pub follows" << "-";
}

void TestFtpListing::listLine()
{
    QFETCH(QString, line);
    QFETCH(QString, expected);
    QCOMPARE(describe(FtpListing::parseListLine(line)), expected);
}

void TestFtpListing::mlsdLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");

    // The facts end at the first "; " and the rest is the name, so later semicolons stay in it; a
    // folder reports size -1 even when a size fact (4096) is present.
    QTest::newRow("file") << "modify=20261213023537;perm=radfwMT;size=6;type=file; a.txt"
                          << "a.txt|f|6";
    QTest::newRow("folder") << "modify=20261213023537;perm=eldfmMTcp;size=4096;type=dir; sub"
                            << "sub|d|-1";
    // Fact names and values are matched without regard to case.
    QTest::newRow("upper-case facts") << "Type=DIR;Size=0; Obrázky" << "Obrázky|d|-1";
    QTest::newRow("name with spaces and semicolons") << "type=file;size=3; a; b c" << "a; b c|f|3";
    // cdir and pdir entries are dropped, and so are lines with no type fact or no name after the
    // facts.
    QTest::newRow("this folder") << "type=cdir;perm=el; /pub" << "-";
    QTest::newRow("parent folder") << "type=pdir;perm=el; .." << "-";
    QTest::newRow("no type") << "size=3; x" << "-";
    QTest::newRow("no name") << "type=file;size=3;" << "-";
}

void TestFtpListing::mlsdLine()
{
    QFETCH(QString, line);
    QFETCH(QString, expected);
    QCOMPARE(describe(FtpListing::parseMlsdLine(line)), expected);
}

void TestFtpListing::wholeListingKeepsServerOrder()
{
    // The total line and the blank line are skipped, each CR is stripped, and zeta stays before
    // alfa: the server's order is kept, not sorted.
    const QString text = QStringLiteral("total 3\r\n"
                                        "-rw-r--r-- 1 u g 1 Jan 1 12:00 zeta\r\n"
                                        "drwxr-xr-x 2 u g 4096 Jan 1 12:00 alfa\r\n"
                                        "\r\n"
                                        "-rw-r--r-- 1 u g 2 Jan 1 12:00 beta\r\n");
    QStringList got;
    for (const FtpEntry &e : FtpListing::parse(text, FtpListing::Format::List))
        got.append(QStringLiteral("%1:%2").arg(e.name).arg(e.attributes()));
    // Files come out with attributes 128 and folders with 16.
    QCOMPARE(got, (QStringList{"zeta:128", "alfa:16", "beta:128"}));
}

void TestFtpListing::localFileName_data()
{
    QTest::addColumn<QString>("remote");
    QTest::addColumn<QString>("local"); // "" when refused

    QTest::newRow("plain") << "index.html" << "index.html";
    QTest::newRow("czech") << "Úvod.txt" << "Úvod.txt";
    // Only the last part after any '/' or '\' is kept, so climbing or absolute names land in the
    // local folder by their base name.
    QTest::newRow("climbing out") << "../../x" << "x";
    QTest::newRow("absolute") << "/etc/passwd" << "passwd";
    QTest::newRow("backslashes") << "..\\..\\autoexec.bat" << "autoexec.bat";
    QTest::newRow("mixed separators") << "a/b\\c" << "c";
    // Refused: an empty last part, . or .. as the last part, and a control character anywhere in
    // the name, whether C0 (LF, CR, ESC) or C1 (U+0085).
    QTest::newRow("ends in a separator") << "folder/" << "";
    QTest::newRow("dot") << "." << "";
    QTest::newRow("dot dot") << ".." << "";
    QTest::newRow("dot dot after a backslash") << "x\\.." << "";
    QTest::newRow("line break") << "a\nb.txt" << "";
    QTest::newRow("carriage return") << "a\rb.txt" << "";
    QTest::newRow("escape character") << "a\x1b[31m.txt" << "";
    QTest::newRow("C1 control") << QStringLiteral("a\u0085b") << "";
    QTest::newRow("empty") << "" << "";
    // Only a last part that is exactly . or .. is refused; dots inside a name are kept.
    QTest::newRow("dots inside stay") << "..hidden..txt" << "..hidden..txt";
}

void TestFtpListing::localFileName()
{
    QFETCH(QString, remote);
    QFETCH(QString, local);
    QCOMPARE(FtpListing::localFileName(remote).value_or(QString()), local);
}

QTEST_APPLESS_MAIN(TestFtpListing)
#include "tst_ftplisting.moc"
