/*
 * Tests TextFile's decoding, encoding and reading of files. decode works out the text, the
 * encoding, the BOM and the main line-end style from the bytes and the path. encode must give back
 * the same bytes, with its bad-character offset set to -1 when every character fits; otherLineEnds
 * lets lines that end in another way come back byte for byte. Reader must deliver the same text in
 * parts of any byte size. readFile must refuse anything but regular files and links to them, and
 * stop at a given or reported size.
 */
#include "document/textfile.h"
#include "support/specialfiles.h"
#include "support/watchdog.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestTextFile : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void mixedLineEnds_data();
    void mixedLineEnds();
    void unencodableIsReported();
    void partsReadAsTheWhole_data();
    void partsReadAsTheWhole();
    void onlyRegularFilesAreRead_data();
    void onlyRegularFilesAreRead();
    void readingStopsAtTheReportedSize();
};

// Lets the TextEncoding column and QFETCH carry the enum.
Q_DECLARE_METATYPE(TextEncoding)

void TestTextFile::roundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("text");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<bool>("bom");
    // Line-end styles are kept in an int column as TextFileFormat::LineEnd values and compared as
    // ints in roundTrip.
    QTest::addColumn<int>("lineEnd");

    const QString pangram = QString::fromUtf8("Příliš žluťoučký kůň úpěl ďábelské ódy");
    const int crlf = int(TextFileFormat::LineEnd::CRLF), lf = int(TextFileFormat::LineEnd::LF),
              cr = int(TextFileFormat::LineEnd::CR);
    // The CR LF pair becomes a single \n in the text and sets the style to CRLF; encoding writes
    // it back as CR LF.
    QTest::newRow("windows-1250 pangram, CR LF")
        << QByteArray("P\xf8\xedli\x9a \x9elu\x9dou\xe8k\xfd k\xf9\xf2 \xfap\xecl \xef\xe1"
                      "belsk\xe9 \xf3"
                      "dy\r\nx")
        << "a.txt" << pangram + "\nx" << TextEncoding::Windows1250 << false << crlf;
    // A final LF stays in the text as a final \n.
    QTest::newRow("UTF-8 without BOM, LF") << pangram.toUtf8() + "\nx\n"
                                           << "a.txt" << pangram + "\nx\n"
                                           << TextEncoding::Utf8 << false << lf;
    // The BOM is not part of the text; bom set to true makes encode write it again. With no break
    // in the bytes, the style is CRLF, as in every row below that has none.
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF\xC5\xBE") << "a.txt"
                                    << QString::fromUtf8("ž") << TextEncoding::Utf8 << true << crlf;
    // The length is given because the bytes contain NULs; without it QByteArray would stop at the
    // first NUL.
    QTest::newRow("UTF-16LE with BOM")
        << QByteArray("\xFF\xFE"
                      "a\0\r\0\n\0\x7e\x01",
                      10)
        << "a.txt" << QString::fromUtf8("a\nž") << TextEncoding::Utf16LE << true << crlf;
    QTest::newRow("UTF-16BE with BOM")
        << QByteArray("\xFE\xFF\0a\x01\x7e", 6) << "a.txt" << QString::fromUtf8("až")
        << TextEncoding::Utf16BE << true << crlf;
    // Lone CRs are breaks of their own and set the style to CR.
    QTest::newRow("old Mac line ends") << QByteArray("a\rb\r") << "a.txt" << "a\nb\n"
                                       << TextEncoding::Utf8 << false << cr;
    // Bytes that are not valid UTF-8 are read as windows-1250, which keeps every byte on the way
    // back.
    QTest::newRow("invalid UTF-8 is windows-1250")
        << QByteArray("\xC5 \xC5\xBE") << "a.txt" << QString::fromUtf8("Ĺ Ĺľ")
        << TextEncoding::Windows1250 << false << crlf;
    // NUL and the bytes 0x81 and 0x98 come through as the characters U+0000, U+0081 and U+0098, so
    // encode writes the same bytes again.
    QTest::newRow("NUL and undefined bytes survive")
        << QByteArray("a\0b\x81\x98", 5) << "a.txt" << QString::fromUtf16(u"a\0b\u0081\u0098", 5)
        << TextEncoding::Windows1250 << false << crlf;
    // The upper-case extension still counts as a web page, so the charset in its meta tag decides
    // the encoding.
    QTest::newRow("declared ISO-8859-2 in a web page")
        << QByteArray("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-2\">"
                      "\xb9")
        << "index.HTM"
        << QString::fromUtf8("<meta http-equiv=\"Content-Type\" content=\"text/html; "
                             "charset=iso-8859-2\">š")
        << TextEncoding::Iso8859_2 << false << crlf;
    // In a .txt file the same tag is ignored and the byte is read as windows-1250.
    QTest::newRow("meta charset ignored outside web pages")
        << QByteArray("<meta charset=\"iso-8859-2\">\xb9") << "notes.txt"
        << QString::fromUtf8("<meta charset=\"iso-8859-2\">ą") << TextEncoding::Windows1250 << false
        << crlf;
    // A declared UTF-8 whose bytes are not valid UTF-8 falls back to windows-1250, which keeps the
    // byte exact.
    QTest::newRow("declared UTF-8 that is not UTF-8 stays byte-exact")
        << QByteArray("<meta charset=utf-8>\x9a") << "a.html"
        << QString::fromUtf8("<meta charset=utf-8>š") << TextEncoding::Windows1250 << false << crlf;
}

void TestTextFile::roundTrip()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, path);
    QFETCH(QString, text);
    QFETCH(TextEncoding, encoding);
    QFETCH(bool, bom);
    QFETCH(int, lineEnd);
    // The path is needed because its extension decides whether a meta charset counts.
    const TextFile::Decoded d = TextFile::decode(bytes, path);
    QCOMPARE(d.text, text);
    QCOMPARE(d.format.encoding, encoding);
    QCOMPARE(d.format.bom, bom);
    QCOMPARE(int(d.format.lineEnd), lineEnd);
    // bad starts at 0, so the expected -1 proves that encode wrote it.
    qsizetype bad = 0;
    QCOMPARE(TextFile::encode(d.text, d.format, &bad), bytes);
    QCOMPARE(bad, qsizetype(-1));
}

void TestTextFile::mixedLineEnds_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("style");
    const int crlf = int(TextFileFormat::LineEnd::CRLF), lf = int(TextFileFormat::LineEnd::LF),
              cr = int(TextFileFormat::LineEnd::CR);
    // The breaks are CR, CR LF and CR; the two lone CRs outweigh the one pair, so the style is CR.
    QTest::newRow("CR LF is one break beside lone CRs") << QByteArray("a\rb\r\nc\r") << "a\nb\nc\n"
                                                        << cr;
    // Two CR LF pairs outweigh the one bare LF.
    QTest::newRow("bare LF among CR LF") << QByteArray("a\r\nb\nc\r\n") << "a\nb\nc\n" << crlf;
    QTest::newRow("lone CR among LF") << QByteArray("a\nb\rc\n") << "a\nb\nc\n" << lf;
    // LF then CR makes two breaks; with the following CR and CR LF, the count is CR 2, LF 1, CR LF
    // 1, so CR wins.
    QTest::newRow("LF CR is two breaks") << QByteArray("a\n\rb\r\r\nc") << "a\n\nb\n\nc" << cr;
    // One LF and one CR LF tie, and the LF came first.
    QTest::newRow("a tie goes to the first") << QByteArray("a\nb\r\nc") << "a\nb\nc" << lf;
    // U+2028 and U+2029 become \n in the text but are not counted, so the single LF alone sets the
    // style.
    QTest::newRow("Unicode separators end lines, never set the style")
        << QByteArray("a\xE2\x80\xA8"
                      "b\xE2\x80\xA9"
                      "c\nd\xE2\x80\xA8")
        << "a\nb\nc\nd\n"
        << lf;
    // With only a separator there is no counted break, and the style falls back to CRLF.
    QTest::newRow("separators alone") << QByteArray("a\xE2\x80\xA9"
                                                    "b")
                                      << "a\nb" << crlf;
}

void TestTextFile::mixedLineEnds()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(int, style);
    const TextFile::Decoded d = TextFile::decode(bytes, "a.txt");
    QCOMPARE(d.text, text);
    QCOMPARE(int(d.format.lineEnd), style);
    qsizetype bad = 0;
    // Passing otherLineEnds back writes every line that ends differently from the style,
    // separators included, as it was read.
    QCOMPARE(TextFile::encode(d.text, d.format, &bad, d.otherLineEnds), bytes);
    QCOMPARE(bad, qsizetype(-1));
    // Encodings without the separators write the style in their place.
    TextFileFormat single = d.format;
    single.encoding = TextEncoding::Windows1250;
    QCOMPARE(TextFile::encode(QString("x\n"), single, nullptr, {{0, TextFileFormat::LineEnd::PS}}),
             "x" + TextFile::lineEndText(d.format.lineEnd, single).toLatin1());
}

void TestTextFile::unencodableIsReported()
{
    TextFileFormat format;
    format.encoding = TextEncoding::Windows1250;
    // bad starts at -1, so the expected 4 proves that encode wrote it.
    qsizetype bad = -1;
    // The \n is written as CR LF, so the first character that cannot be encoded falls at byte 4 of
    // the output, not at its text index of 3; it is written as "?".
    const QByteArray out = TextFile::encode(QString::fromUtf8("ab\n日"), format, &bad);
    QCOMPARE(bad, qsizetype(4)); // after "ab\r\n"
    QCOMPARE(out, QByteArray("ab\r\n?"));
}

QTEST_GUILESS_MAIN(TestTextFile)
void TestTextFile::partsReadAsTheWhole_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("text");
    // "cd\r\r\r\n" holds three breaks and "ef\n\r\r\r\n" holds four, so some part sizes split a CR
    // LF pair or a run of CRs.
    QTest::newRow("CR LF pairs, lone CRs, runs of them")
        << QByteArray("ab\r\ncd\r\r\r\nef\n\r\r\r\ngh\r") << "a.txt"
        << "ab\ncd\n\n\nef\n\n\n\ngh\n";
    // Parts of most sizes end inside a character of several bytes or a separator, and the reader
    // must join them.
    QTest::newRow("UTF-8: several bytes a character, separators, four-byte characters")
        << QByteArray("p\xC5\x99\xC3\xAD\r\n\xE2\x80\xA8\xF0\x9F\x98\x80x\xE2\x80\xA9"
                      "\xC5\xBE\r\n")
        << "a.txt" << QString::fromUtf8("pří\n\n😀x\nž\n");
    // The length is given because of the NULs; the surrogate pair must come out whole whatever the
    // split.
    QTest::newRow("UTF-16 LE: surrogate pairs, CR LF")
        << QByteArray("\xFF\xFE"
                      "a\0\r\0\n\0\x3D\xD8\x00\xDE"
                      "b\0\r\0\n\0\r\0",
                      20)
        << "a.txt" << QString::fromUtf8("a\n😀b\n\n");
    // The final lone byte cannot make a UTF-16 unit and is read as one replacement character.
    QTest::newRow("UTF-16 BE, an odd last byte")
        << QByteArray("\xFE\xFF\0a\0\n\xD8\x3D\xDE\x00\0\nz", 13) << "a.txt"
        << QString::fromUtf8("a\n😀\n") + QChar::ReplacementCharacter;
    QTest::newRow("windows-1250") << QByteArray("\x9a\xe8\r\n\xf8\n\n") << "a.txt"
                                  << QString::fromUtf8("šč\nř\n\n");
}

void TestTextFile::partsReadAsTheWhole()
{
    // However the bytes are divided, the parts put together are the whole text, with the
    // same lines listed as ending otherwise; what the reader knows before the first part
    // matches the text.
    QFETCH(QByteArray, bytes);
    QFETCH(QString, path);
    QFETCH(QString, text);
    const TextFile::Decoded whole = TextFile::decode(bytes, path);
    QCOMPARE(whole.text, text);
    // The longest line is measured in characters of the decoded text, split at each \n.
    qsizetype longest = 0;
    for (const QString &line : text.split(u'\n'))
        longest = std::max(longest, line.size());
    // Every part size from 1 byte to the whole file is tried, so each boundary falls inside every
    // pair and sequence at least once.
    for (qsizetype size = 1; size <= bytes.size(); ++size) {
        TextFile::Reader reader(bytes, path);
        // Format, length and longest line must already be known from the constructor, before any
        // part is read.
        QCOMPARE(reader.format(), whole.format);
        QCOMPARE(reader.length(), text.size());
        QCOMPARE(reader.longestLine(), longest);
        QString read;
        int parts = 0;
        for (; !reader.atEnd(); ++parts) {
            read += reader.next(size);
            // Each part takes at least one byte, so the count can never exceed the byte count; a
            // part that read nothing would otherwise loop for ever.
            QVERIFY2(parts <= bytes.size(), "a part that reads nothing");
        }
        QCOMPARE(reader.done(), 1.0);
        QVERIFY2(read == text, qPrintable(QStringLiteral("parts of %1 bytes").arg(size)));
        // Reading in parts must record the same differently ending lines as decoding the whole.
        QCOMPARE(reader.otherLineEnds(), whole.otherLineEnds);
    }
}

void TestTextFile::onlyRegularFilesAreRead_data()
{
    QTest::addColumn<QString>("kind");
    // One row for each special kind that SpecialFiles makes, then the two regular cases.
    for (const QString &kind : SpecialFiles::kinds())
        QTest::newRow(qPrintable(kind)) << kind;
    QTest::newRow("link to a file") << "link to a file";
    QTest::newRow("file") << "file";
}

void TestTextFile::onlyRegularFilesAreRead()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString file = dir.filePath("a.txt");
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("text");
    }
    QString path = file;
    if (kind == u"link to a file")
        QVERIFY(QFile::link(file, path = dir.filePath("link")));
    else if (kind != u"file")
        path = SpecialFiles::make(dir.path(), kind);
    // An empty path from SpecialFiles::make fails the test here.
    QVERIFY(!path.isEmpty());
    const bool regular = kind == u"file" || kind == u"link to a file";
    QCOMPARE(TextFile::isRegularFile(path), regular);
    // A FIFO without a writer or /dev/zero would keep a careless reader for ever.
    const Watchdog watchdog(10000, "reading " + kind.toUtf8());
    const TextFile::ReadResult read = TextFile::readFile(path);
    // A file that is not regular must give NotAFile and no bytes.
    QCOMPARE(read.failure, regular ? TextFile::ReadResult::Failure::None
                                   : TextFile::ReadResult::Failure::NotAFile);
    QCOMPARE(read.bytes, regular ? QByteArray("text") : QByteArray());
}

void TestTextFile::readingStopsAtTheReportedSize()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.txt");
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("0123456789");
    }
    QCOMPARE(TextFile::readFile(path).bytes, QByteArray("0123456789"));
    // The second argument caps the read at 4 bytes.
    QCOMPARE(TextFile::readFile(path, 4).bytes, QByteArray("0123"));
    // The kernel's files report no size and make their text as they are read: nothing of
    // them is read, however much they would give.
    QVERIFY(TextFile::isRegularFile("/proc/self/status"));
    const TextFile::ReadResult status = TextFile::readFile("/proc/self/status");
    // Reading nothing from such a file is still not a failure.
    QVERIFY(status.ok());
    QCOMPARE(status.bytes, QByteArray());
    const TextFile::ReadResult missing = TextFile::readFile(dir.filePath("missing"));
    // A missing file fails as Unreadable and comes with an error text.
    QCOMPARE(missing.failure, TextFile::ReadResult::Failure::Unreadable);
    QVERIFY(!missing.error.isEmpty());
}

#include "tst_textfile.moc"
