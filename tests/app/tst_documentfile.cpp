/*
 * Checks DocumentFile without a window. DocumentFile::at builds the value from a path. The first
 * test compares its path, untitled flag and format against the name. The others write files into a
 * TestEnv folder and compare the size and both size captions. sizeCaption shows the size read when
 * the value was made, while sizeCaptionNow reads the file again on each call.
 */
#include "app/documentfile.h"
#include "support/testenv.h"

#include <QFile>
#include <QTest>

/// The file a document window holds, without a window: how its name decides the format it is
/// written in, and the captions of the file size button.
class TestDocumentFile : public QObject
{
    Q_OBJECT

private slots:
    void formatFollowsTheName_data();
    void formatFollowsTheName();
    void sizeCaptions_data();
    void sizeCaptions();
    void activationReadsTheSizeAgain();
};

void TestDocumentFile::formatFollowsTheName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("rtf");
    QTest::newRow("untitled") << QString() << false;
    QTest::newRow("notes.rtf") << "/d/notes.rtf" << true;
    QTest::newRow("Notes.Rtf: any case") << "/d/Notes.Rtf" << true;
    // A name without a dot still counts as RTF, so the format follows the ending "rtf", not an
    // ".rtf" extension.
    QTest::newRow("a name that only ends in rtf") << "/d/artf" << true;
    QTest::newRow("a web page is written as text") << "/d/page.htm" << false;
    QTest::newRow("notes.txt") << "/d/notes.txt" << false;
}

void TestDocumentFile::formatFollowsTheName()
{
    QFETCH(QString, path);
    QFETCH(bool, rtf);
    const DocumentFile file = DocumentFile::at(path);
    QCOMPARE(file.path, path);
    // Only an empty path makes the file untitled.
    QCOMPARE(file.isUntitled(), path.isEmpty());
    QCOMPARE(file.format == DocumentFile::Format::Rtf, rtf);
}

void TestDocumentFile::sizeCaptions_data()
{
    // A null array writes no file, while QByteArray("") is empty but not null, so that row writes
    // a zero-byte file.
    QTest::addColumn<QByteArray>("content"); // null: no file there
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("whenActivated");
    // A missing file and an empty one differ only in the leading blank of sizeCaption. 512 bytes
    // show as 0.5 kB and 2048 as 2 kB, so a kilobyte is 1024 bytes here.
    QTest::newRow("no file yet") << QByteArray() << " 0 kB" << " 0 kB";
    QTest::newRow("an empty file") << QByteArray("") << "0 kB" << " 0 kB";
    QTest::newRow("half a kilobyte") << QByteArray(512, 'x') << "0.5 kB" << " 0.5 kB";
    QTest::newRow("two kilobytes") << QByteArray(2048, 'x') << "2 kB" << " 2 kB";
}

void TestDocumentFile::sizeCaptions()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, caption);
    QFETCH(QString, whenActivated);
    TestEnv env;
    const QString path = env.path("file.txt");
    if (!content.isNull())
        QVERIFY(TestEnv::writeAll(path, content));
    const DocumentFile file = DocumentFile::at(path);
    // -1 marks a file that was not there when the value was made.
    QCOMPARE(file.size, content.isNull() ? -1 : content.size());
    QCOMPARE(file.sizeCaption(), caption);
    QCOMPARE(file.sizeCaptionNow(), whenActivated);
}

void TestDocumentFile::activationReadsTheSizeAgain()
{
    TestEnv env;
    const QString path = env.path("grows.txt");
    QVERIFY(TestEnv::writeAll(path, QByteArray(512, 'x')));
    const DocumentFile file = DocumentFile::at(path);
    // Another program writes the file while another window is active.
    QVERIFY(TestEnv::writeAll(path, QByteArray(1024, 'x')));
    // Still the 512 bytes read at construction, while the caption taken now sees 1024 bytes.
    QCOMPARE(file.sizeCaption(), QString("0.5 kB"));
    QCOMPARE(file.sizeCaptionNow(), QString(" 1 kB"));
    QVERIFY(QFile::remove(path));
    // Once the file is gone the fresh caption matches that of a missing file, as it does for a
    // default-made DocumentFile.
    QCOMPARE(file.sizeCaptionNow(), QString(" 0 kB"));
    QCOMPARE(DocumentFile().sizeCaptionNow(), QString(" 0 kB"));
}

QTEST_MAIN(TestDocumentFile)
#include "tst_documentfile.moc"
