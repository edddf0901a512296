#include "document/previewpage.h"
#include "platform/apppaths.h"
#include "support/testenv.h"

#include <QDir>
#include <QTest>

/// Where a preview comes from and the bytes of the scratch page.
class TestPreviewPage : public QObject
{
    Q_OBJECT

private slots:
    void target_data();
    void target();
    void scratchPage_data();
    void scratchPage();
    void scratchPathFollowsTheWritableFolder();
    void failedWriteGivesTheReason();
};

void TestPreviewPage::target_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("scratch");
    QTest::newRow("untitled") << "Dokument 3"
                              << "/p/temp.htm" << true;
    QTest::newRow("saved") << "/home/a/index.htm"
                           << "/home/a/index.htm" << false;
    QTest::newRow("saved style sheet") << "/w/a.css"
                                       << "/w/a.css" << false;
}

void TestPreviewPage::target()
{
    QFETCH(QString, caption);
    QFETCH(QString, path);
    QFETCH(bool, scratch);
    QCOMPARE(PreviewPage::targetOf(caption, "/p/temp.htm"), (PreviewPage::Target{path, scratch}));
}

void TestPreviewPage::scratchPage_data()
{
    QTest::addColumn<int>("encoding");
    QTest::addColumn<bool>("bom");
    QTest::addColumn<int>("lineEnd");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("written"); // the encoding the page ends up in
    const int utf8 = int(TextEncoding::Utf8), cp1250 = int(TextEncoding::Windows1250);
    const int crlf = int(TextFileFormat::LineEnd::CRLF), lf = int(TextFileFormat::LineEnd::LF);
    QTest::newRow("new document") << utf8 << false << crlf << "<B>ě</B>\nx"
                                  << QByteArray("<B>\xC4\x9B</B>\r\nx") << utf8;
    QTest::newRow("windows-1250 with LF") << cp1250 << false << lf << "Řeka\nšum"
                                          << QByteArray("\xD8"
                                                        "eka\n\x9A"
                                                        "um")
                                          << cp1250;
    QTest::newRow("UTF-8 with its mark")
        << utf8 << true << lf << "ž" << QByteArray("\xEF\xBB\xBF\xC5\xBE") << utf8;
    // Characters the document's encoding cannot hold: UTF-8 with a mark, which the engine
    // believes before the page's own charset declaration.
    QTest::newRow("beyond windows-1250") << cp1250 << false << crlf << "ž €\n\u4E2D"
                                         << QByteArray("\xEF\xBB\xBF\xC5\xBE \xE2\x82\xAC\r\n"
                                                       "\xE4\xB8\xAD")
                                         << utf8;
}

void TestPreviewPage::scratchPage()
{
    QFETCH(int, encoding);
    QFETCH(bool, bom);
    QFETCH(int, lineEnd);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(int, written);
    TextFileFormat format;
    format.encoding = TextEncoding(encoding);
    format.bom = bom;
    format.lineEnd = TextFileFormat::LineEnd(lineEnd);
    const PreviewPage::Page page = PreviewPage::scratchPage(text, format);
    QCOMPARE(page.bytes, bytes);
    QCOMPARE(int(page.encoding), written);
}

void TestPreviewPage::scratchPathFollowsTheWritableFolder()
{
    TestEnv env(false);
    QCOMPARE(PreviewPage::scratchPath(), env.programDir() + "/temp.htm");
    // A program folder the page cannot be written to (one that is gone stops root too): the
    // page goes to the user's data folder, which is made for it.
    AppPaths::setProgramDirForTesting(env.path("gone"));
    const QString page = PreviewPage::scratchPath();
    QCOMPARE(page, env.userDataDir() + "/temp.htm");
    QVERIFY(PreviewPage::write(page, "x"));
    QCOMPARE(TestEnv::readAll(page), QByteArray("x"));
}

void TestPreviewPage::failedWriteGivesTheReason()
{
    TestEnv env(false);
    const QString path = env.path("temp.htm");
    QVERIFY(PreviewPage::write(path, "one"));
    QCOMPARE(TestEnv::readAll(path), QByteArray("one"));
    // A folder in the page's place stops the write, for root too; the old content stays.
    const QString blocked = env.path("blocked/temp.htm");
    QVERIFY(QDir().mkpath(blocked));
    QString error;
    QVERIFY(!PreviewPage::write(blocked, "two", &error));
    QVERIFY(!error.isEmpty());
}

QTEST_MAIN(TestPreviewPage)
#include "tst_previewpage.moc"
