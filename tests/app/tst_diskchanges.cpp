#include "app/doclifecycle.h"
#include "app/filewatch.h"
#include "app/frmdoc.h"
#include "app/frmmdi.h"
#include "document/richtextbox.h"
#include "ftp/ftpsession.h"
#include "support/ftptestserver.h"
#include "support/mainwindow.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

/// Another program changes, replaces or deletes the file of an open document.
class TestDiskChanges : public QObject
{
    Q_OBJECT

private slots:
    void changeIsAskedAbout_data();
    void changeIsAskedAbout();
    void ownSavesAreNoChange();
    void vanishedFileMarksTheDocument();
    void replacedByRenameStaysWatched();
    void inactiveDocumentAsksWhenActivated();
    void ftpDownloadOverTheFileIsNoticed();
};

namespace {

// Noticed within a second of the change.
constexpr int kNoticeMs = 1000;

// What another program does that writes the file in place.
void overwrite(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QString changedText(const QString &path)
{
    return QString::fromUtf8("Soubor %1 byl změněn jiným programem. Načíst jej znovu?").arg(path);
}

// Long enough for a change to be noticed if it were going to be.
void settle()
{
    QTest::qWait(FileWatch::kSettleMs * 5);
}

frmDoc *openFile(MainWindowFixture &f, const QString &path)
{
    f.answerFile(path);
    DocOpen(f.w);
    frmDoc *doc = f.active();
    return doc && doc->caption() == path ? doc : nullptr;
}

int questions(const MainWindowFixture &f)
{
    return f.services.dialogs.count("question") + f.services.dialogs.count("warning question");
}

} // namespace

void TestDiskChanges::changeIsAskedAbout_data()
{
    QTest::addColumn<bool>("edited");
    QTest::addColumn<bool>("reload");
    QTest::newRow("unchanged document loads the new content") << false << true;
    QTest::newRow("unchanged document kept, marked changed") << false << false;
    QTest::newRow("changed document is warned and keeps its changes") << true << false;
    QTest::newRow("changed document gives its changes up when told") << true << true;
}

void TestDiskChanges::changeIsAskedAbout()
{
    QFETCH(bool, edited);
    QFETCH(bool, reload);
    MainWindowFixture f;
    const QString path = f.file("a.txt", "old");
    frmDoc *doc = openFile(f, path);
    QVERIFY(doc);
    if (edited) {
        doc->rtbText->setSelStart(doc->rtbText->TextLength());
        doc->rtbText->setSelText(" edited");
    }
    f.services.dialogs.questionAnswers.enqueue(reload);
    overwrite(path, "fresh from elsewhere");
    QTRY_COMPARE_WITH_TIMEOUT(questions(f), 1, kNoticeMs);
    const ScriptedDialogs::Shown &asked = f.services.dialogs.shown.last();
    if (edited) {
        // Yes would throw the changes away: the warning says so, and No is the safe answer.
        QCOMPARE(asked.kind, QString("warning question"));
        QVERIFY(asked.text.startsWith(changedText(path) + "\n\n"));
    } else {
        QCOMPARE(asked.kind, QString("question"));
        QCOMPARE(asked.text, changedText(path));
    }
    QCOMPARE(doc->rtbText->Text(),
             reload ? QString("fresh from elsewhere") : QString(edited ? "old edited" : "old"));
    QCOMPARE(doc->isModified(), !reload);
    QCOMPARE(TestEnv::readAll(path), QByteArray("fresh from elsewhere"));
    // The change is asked about once, and a reload is no change of another program.
    settle();
    doc->activate();
    QCOMPARE(questions(f), 1);
    doc->setModified(false);
}

void TestDiskChanges::ownSavesAreNoChange()
{
    MainWindowFixture f;
    const QString path = f.file("a.txt", "old");
    frmDoc *doc = openFile(f, path);
    QVERIFY(doc);
    doc->rtbText->setSelStart(doc->rtbText->TextLength());
    doc->rtbText->setSelText(" and new");
    QVERIFY(DocSave(f.w, doc));
    settle();
    const QString other = f.env.path("b.txt");
    f.answerFile(other);
    QVERIFY(DocSaveAs(f.w, doc));
    doc->rtbText->setSelText("!");
    QVERIFY(DocSave(f.w, doc));
    settle();
    frmDoc *second = DocNew(f.w);
    f.w.setActiveDocument(doc);
    QCOMPARE(f.active(), doc);
    QCOMPARE(questions(f), 0);
    QCOMPARE(TestEnv::readAll(other), QByteArray("old and new!"));
    // The name it was saved under is followed, not the one before.
    overwrite(path, "changed after the save as");
    settle();
    QCOMPARE(questions(f), 0);
    overwrite(other, "changed");
    QTRY_COMPARE_WITH_TIMEOUT(questions(f), 1, kNoticeMs);
    QCOMPARE(f.services.dialogs.shown.last().text, changedText(other));
    doc->setModified(false);
    second->setModified(false);
}

void TestDiskChanges::vanishedFileMarksTheDocument()
{
    MainWindowFixture f;
    const QString path = f.file("a.txt", "old");
    frmDoc *doc = openFile(f, path);
    QVERIFY(doc);
    QVERIFY(!doc->isModified());
    QVERIFY(QFile::remove(path));
    QTRY_VERIFY_WITH_TIMEOUT(doc->isModified(), kNoticeMs);
    QCOMPARE(questions(f), 0);
    QCOMPARE(doc->rtbText->Text(), QString("old"));
    QCOMPARE(doc->caption(), path);
    // A file put back there is another program's content: asked about, with the warning,
    // since the document now holds the only copy of its text.
    overwrite(path, "new file");
    QTRY_COMPARE_WITH_TIMEOUT(questions(f), 1, kNoticeMs);
    QCOMPARE(f.services.dialogs.shown.last().kind, QString("warning question"));
    QCOMPARE(doc->rtbText->Text(), QString("old"));
    doc->setModified(false);
}

void TestDiskChanges::replacedByRenameStaysWatched()
{
    MainWindowFixture f;
    const QString path = f.file("a.txt", "old");
    frmDoc *doc = openFile(f, path);
    QVERIFY(doc);
    // As editors that save by writing a new file and renaming it over the old one.
    const QString written = f.file("a.txt.new", "renamed in");
    f.services.dialogs.questionAnswers.enqueue(true);
    QCOMPARE(
        std::rename(QFile::encodeName(written).constData(), QFile::encodeName(path).constData()),
        0);
    QTRY_COMPARE_WITH_TIMEOUT(questions(f), 1, kNoticeMs);
    QCOMPARE(doc->rtbText->Text(), QString("renamed in"));
    // The new file is the one followed now.
    f.services.dialogs.questionAnswers.enqueue(true);
    overwrite(path, "written in place");
    QTRY_COMPARE_WITH_TIMEOUT(questions(f), 2, kNoticeMs);
    QCOMPARE(doc->rtbText->Text(), QString("written in place"));
    QVERIFY(!doc->isModified());
}

void TestDiskChanges::inactiveDocumentAsksWhenActivated()
{
    MainWindowFixture f;
    const QString path = f.file("a.txt", "old");
    frmDoc *doc = openFile(f, path);
    QVERIFY(doc);
    frmDoc *other = DocNew(f.w);
    QCOMPARE(f.active(), other);
    overwrite(path, "fresh");
    settle();
    // Not asked about a window the user is not looking at ...
    QCOMPARE(questions(f), 0);
    // ... but as soon as it comes forward.
    f.services.dialogs.questionAnswers.enqueue(true);
    f.w.setActiveDocument(doc);
    QCOMPARE(questions(f), 1);
    QCOMPARE(f.services.dialogs.shown.last().text, changedText(path));
    QCOMPARE(doc->rtbText->Text(), QString("fresh"));
}

void TestDiskChanges::ftpDownloadOverTheFileIsNoticed()
{
    QTemporaryDir remote;
    QVERIFY(FtpTestServer::writeSampleTree(remote.path()));
    QString why;
    const std::unique_ptr<FtpTestServer> server = FtpTestServer::plain(remote.path(), &why);
    QVERIFY2(server, qPrintable(why));

    MainWindowFixture f;
    const QString path = f.file("a.txt", "old");
    frmDoc *doc = openFile(f, path);
    QVERIFY(doc);
    FtpSession session;
    QVERIFY(session.open());
    FtpLogin login;
    login.server = server->address();
    login.user = QString::fromLatin1(FtpTestServer::kUser);
    login.password = QString::fromLatin1(FtpTestServer::kPassword);
    QVERIFY(session.connect(login));
    f.services.dialogs.questionAnswers.enqueue(true);
    QVERIFY(session.get("a.txt", path, FtpTransferType::Binary));
    QTRY_COMPARE_WITH_TIMEOUT(questions(f), 1, kNoticeMs);
    QCOMPARE(f.services.dialogs.shown.last().text, changedText(path));
    QCOMPARE(doc->rtbText->Text(), QString("alfa"));
    QVERIFY(!doc->isModified());
}

QTEST_MAIN(TestDiskChanges)
#include "tst_diskchanges.moc"
