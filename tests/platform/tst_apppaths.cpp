#include "platform/apppaths.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

/// Where the program looks for its files, laid out as a build tree (portable) and as an
/// installation under a prefix.
class TestAppPaths : public QObject
{
    Q_OBJECT

private slots:
    void folders_data();
    void folders();
};

void TestAppPaths::folders_data()
{
    QTest::addColumn<QStringList>("made"); // folders under the test's root
    QTest::addColumn<QString>("programDir");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("help");
    QTest::addColumn<QString>("writable");
    QTest::newRow("portable: everything beside the program")
        << QStringList{"build/data", "build/help"} << "build" << "build/data" << "build/help"
        << "build";
    QTest::newRow("installed under a prefix")
        << QStringList{"prefix/bin", "prefix/share/orntext/data", "prefix/share/orntext/help"}
        << "prefix/bin" << "prefix/share/orntext/data" << "prefix/share/orntext/help"
        << "user/data";
    QTest::newRow("installed: manuals missing, still looked for in the share folder")
        << QStringList{"prefix/bin", "prefix/share/orntext/data"} << "prefix/bin"
        << "prefix/share/orntext/data" << "prefix/share/orntext/help" << "user/data";
}

void TestAppPaths::folders()
{
    QFETCH(QStringList, made);
    QFETCH(QString, programDir);
    QFETCH(QString, data);
    QFETCH(QString, help);
    QFETCH(QString, writable);
    QTemporaryDir root;
    for (const QString &dir : made)
        QVERIFY(QDir(root.path()).mkpath(dir));
    const QString r = root.path() + u'/';
    AppPaths::setProgramDirForTesting(r + programDir);
    AppPaths::setUserDirsForTesting(r + "user/config", r + "user/data");
    QCOMPARE(AppPaths::dataDir(), r + data);
    QCOMPARE(AppPaths::helpDir(), r + help);
    // An installed program writes nothing into its bin/ folder, even where it may (as root).
    QCOMPARE(AppPaths::writableDir(), r + writable);
    AppPaths::setProgramDirForTesting({});
    AppPaths::setUserDirsForTesting({}, {});
}

QTEST_MAIN(TestAppPaths)
#include "tst_apppaths.moc"
