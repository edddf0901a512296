/*
 * Tests saving bytes over a file: the Czech reason given for an errno number, a successful save,
 * and failures that must keep the old content and report why. A successful save replaces longer
 * content and leaves the error string alone. The full-disk and read-only cases need a small
 * mounted file system from TinyFileSystem. They are skipped with its reason when it cannot be
 * mounted or made read-only.
 */
#include "platform/filewrite.h"
#include "support/testenv.h"
#include "support/tinyfilesystem.h"

#include <QDir>
#include <QTest>

#include <cerrno>

class TestFileWrite : public QObject
{
    Q_OBJECT

private slots:
    void reason_data();
    void reason();
    void replacesTheFile();
    void failureKeepsTheFileAndSaysWhy_data();
    void failureKeepsTheFileAndSaysWhy();
};

void TestFileWrite::reason_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("expected");
    // Several numbers share one reason: EACCES and EPERM both read as access denied, and ENOENT
    // and ENOTDIR both read as a missing folder.
    QTest::newRow("full disk") << ENOSPC << QString::fromUtf8("Na zařízení není volné místo");
    QTest::newRow("quota") << EDQUOT << QString::fromUtf8("Byla překročena disková kvóta");
    QTest::newRow("read-only file system")
        << EROFS << QString::fromUtf8("Systém souborů je jen pro čtení");
    QTest::newRow("no permission") << EACCES << QString::fromUtf8("Přístup odepřen");
    QTest::newRow("operation not permitted") << EPERM << QString::fromUtf8("Přístup odepřen");
    QTest::newRow("missing folder") << ENOENT << QString::fromUtf8("Složka neexistuje");
    QTest::newRow("file where a folder should be")
        << ENOTDIR << QString::fromUtf8("Složka neexistuje");
    QTest::newRow("folder in place of the file")
        << EISDIR << QString::fromUtf8("Na místě souboru je složka");
}

void TestFileWrite::reason()
{
    QFETCH(int, number);
    QFETCH(QString, expected);
    QCOMPARE(FileWrite::reason(number), expected);
}

void TestFileWrite::replacesTheFile()
{
    TestEnv env(false);
    const QString path = env.path("a.txt");
    QVERIFY(TestEnv::writeAll(path, "old and longer"));
    QString error = "untouched";
    QVERIFY(FileWrite::save(path, "new", &error));
    QCOMPARE(TestEnv::readAll(path), QByteArray("new"));
    // A successful save leaves the error string alone, so its sentinel text survives.
    QCOMPARE(error, QString("untouched"));
    // Saving an empty array empties the file rather than failing, and the call works without an
    // error pointer.
    QVERIFY(FileWrite::save(path, {}));
    QCOMPARE(TestEnv::readAll(path), QByteArray());
}

// The five ways a save is made to fail in failureKeepsTheFileAndSaysWhy.
enum class Fault { MissingFolder, FileForFolder, FolderForFile, FullDisk, ReadOnlyDisk };

void TestFileWrite::failureKeepsTheFileAndSaysWhy_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("expected");
    QTest::newRow("missing folder")
        << Fault::MissingFolder << QString::fromUtf8("Složka neexistuje");
    QTest::newRow("a file where the folder should be")
        << Fault::FileForFolder << QString::fromUtf8("Složka neexistuje");
    QTest::newRow("a folder in place of the file")
        << Fault::FolderForFile << QString::fromUtf8("Na místě souboru je složka");
    QTest::newRow("full disk") << Fault::FullDisk
                               << QString::fromUtf8("Na zařízení není volné místo");
    QTest::newRow("read-only file system")
        << Fault::ReadOnlyDisk << QString::fromUtf8("Systém souborů je jen pro čtení");
}

// Every fault here stops root as well: no permission bits are involved.
void TestFileWrite::failureKeepsTheFileAndSaysWhy()
{
    QFETCH(Fault, fault);
    QFETCH(QString, expected);
    TestEnv env(false);
    TinyFileSystem tiny;
    QString path;
    QByteArray before = "original";
    switch (fault) {
    case Fault::MissingFolder:
        path = env.path("no/such/folder/a.txt");
        // No file exists at this path, so what reads back afterwards must be empty rather than
        // "original".
        before = {};
        break;
    case Fault::FileForFolder:
        QVERIFY(TestEnv::writeAll(env.path("plain"), "original"));
        path = env.path("plain/a.txt");
        before = {};
        break;
    case Fault::FolderForFile:
        QVERIFY(QDir().mkpath(env.path("a.txt")));
        path = env.path("a.txt");
        before = {};
        break;
    case Fault::FullDisk:
    case Fault::ReadOnlyDisk:
        if (!tiny.isMounted())
            QSKIP(qPrintable(tiny.whyNot()));
        path = tiny.path("a.txt");
        // The disk cases start with a real file holding "original", which must survive the failed
        // save.
        QVERIFY(TestEnv::writeAll(path, before));
        if (fault == Fault::ReadOnlyDisk && !tiny.makeReadOnly())
            QSKIP(qPrintable(tiny.whyNot()));
        break;
    }
    QString error;
    // The 200 * 1024 = 204800 bytes of content are what has to overflow the small file system in
    // the full-disk case.
    QVERIFY(!FileWrite::save(path, QByteArray(200 * 1024, 'x'), &error));
    QCOMPARE(error, expected);
    QCOMPARE(TestEnv::readAll(path), before);
    if (fault == Fault::FullDisk)
        QCOMPARE(QDir(tiny.path(".")).entryList(QDir::Files), QStringList{"a.txt"});
}

QTEST_GUILESS_MAIN(TestFileWrite)
#include "tst_filewrite.moc"
