/*
 * Tests crash recovery through recovery journals. A helper process opens the files of a scenario,
 * edits them, writes journals and prints READY. It is then killed with SIGKILL, and OfferRecovery
 * in the test's window must offer its journals and restore the documents. Other tests cover
 * damaged journals, the Later and Discard answers, journals being removed on save, close and exit,
 * a journal being written before risky work starts, and large files read ahead at start-up.
 * Journals are written to AppPaths::recoveryDir by JournalDisk in the background, so the tests
 * call waitIdle before they look at files. The fixture's scripted dialogs record each offer and
 * play back answers queued in advance.
 */
#include "app/doclifecycle.h"
#include "app/commandtable.h"
#include "app/docrecovery.h"
#include "app/frmdoc.h"
#include "app/frmmdi.h"
#include "document/journaldisk.h"
#include "document/journalrestore.h"
#include "document/recoveryjournal.h"
#include "document/richtextbox.h"
#include "document/textpreload.h"
#include "platform/apppaths.h"
#include "search/searchcommands.h"
#include "support/keyboard.h"
#include "support/mainwindow.h"

#include <QAbstractScrollArea>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRadioButton>
#include <QTest>

#include <csignal>

namespace {

/// What the helper left for one document before it was killed.
struct Expected
{
    // Caption of the recovered document, used to find it among the window's documents.
    QString caption;
    // The document's text as UTF-8, compared with Text() after recovery.
    QByteArray text;
    // The bytes the document must produce when saved as RTF or plain text.
    QByteArray saved;
};

QList<Expected> expectations(const QString &work)
{
    QList<Expected> out;
    // Reads expected-0, expected-1 and so on, and stops at the first index without a .caption
    // file, so the helper must number its documents without gaps.
    for (int i = 0;; ++i) {
        const QString base = work + QStringLiteral("/expected-%1").arg(i);
        if (!QFileInfo::exists(base + QStringLiteral(".caption")))
            return out;
        out.append({QString::fromUtf8(TestEnv::readAll(base + QStringLiteral(".caption"))),
                    TestEnv::readAll(base + QStringLiteral(".text")),
                    TestEnv::readAll(base + QStringLiteral(".saved"))});
    }
}

// The files a scenario of the helper opens.
void writeFixtures(const QString &work, const QString &scenario)
{
    QDir().mkpath(work);
    // Scenarios with no branch here, such as untitled, write no file and leave the helper to
    // create the document itself.
    if (scenario == u"plain") {
        TestEnv::writeAll(work + "/plain.txt", "Prvn\xC3\xAD \xC5\x99\xC3\xA1"
                                               "dek\r\nDruh\xC3\xBD\r\n");
    } else if (scenario == u"cp1250") {
        // windows-1250 with LF line ends: "Příliš žluťoučký kůň / úpěl ďábelské ódy"
        TestEnv::writeAll(work + "/czech.txt", "P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2\n"
                                               "\xFAp\xECl \xEF\xE1\x62\x65lsk\xE9 \xF3\x64y\n");
    } else if (scenario == u"rtf") {
        QFile::copy(QStringLiteral(TEST_DATA_DIR "/rtf/richedit.rtf"), work + "/doc.rtf");
    } else if (scenario == u"replaceall") {
        QString text;
        // 10 000 lines, each containing the word that the helper's replace all changes.
        for (int i = 0; i < 10000; ++i)
            text += QStringLiteral("kůň číslo %1\r\n").arg(i);
        TestEnv::writeAll(work + "/many.txt", text.toUtf8());
    } else if (scenario == u"mixed") {
        // Lines ending in LF and CR among CR LF ones.
        TestEnv::writeAll(work + "/mixed.txt", "one\r\ntwo\nthree\rfour\r\nfive\r\nsix");
    } else if (scenario == u"samename") {
        TestEnv::writeAll(work + "/a/same.htm", "<p>a</p>\n");
        TestEnv::writeAll(work + "/b/same.htm", "<p>b</p>\n");
    }
}

/// The helper program running a scenario: an editor that is killed with unsaved changes.
class Helper
{
public:
    Helper(const QString &userData, const QString &work, const QString &scenario)
    {
        // The helper's stderr goes straight to the test's output, while its stdout is read for the
        // READY line.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The helper's arguments are the user data directory, the work directory and the scenario
        // name, in that order.
        m_process.start(QStringLiteral(JOURNAL_HELPER), {userData, work, scenario});
    }
    // Killing in the destructor stops a helper from outliving a test that fails early.
    ~Helper() { kill(); }

    /// Waits until the helper has written its journals and says so.
    bool ready()
    {
        QByteArray out;
        while (!out.contains("READY\n")) {
            // Each read waits up to 120 seconds. A timeout, or a helper that exits without
            // printing READY, returns false. Output is accumulated because the line may arrive in
            // pieces.
            if (!m_process.waitForReadyRead(120000))
                return false;
            out += m_process.readAllStandardOutput();
        }
        return true;
    }

    void kill()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(m_process.processId()), SIGKILL);
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
};

QStringList journalFiles()
{
    // Only *.orj files are listed, so journals set aside with a .damaged suffix are not counted.
    return QDir(AppPaths::recoveryDir()).entryList({QStringLiteral("*.orj")}, QDir::Files);
}

frmDoc *documentCaptioned(frmMDI &w, const QString &caption)
{
    for (frmDoc *d : w.documents()) {
        if (d->caption() == caption)
            return d;
    }
    return nullptr;
}

/// A document of the fixture with a change written to its journal.
frmDoc *changedDocument(MainWindowFixture &f, const QString &name)
{
    // Any failure to open the file returns null, which callers check with QVERIFY.
    if (!DocOpenPath(f.w, f.file(name, "text\r\n")))
        return nullptr;
    frmDoc *doc = f.active();
    typeText(doc->rtbText->view(), QStringLiteral("změna "));
    // Flushing now puts the change in the journal at once instead of after the flush delay.
    doc->journal()->flush(true);
    return doc;
}

} // namespace

class TestRecovery : public QObject
{
    Q_OBJECT

private slots:
    void killedEditorIsRecovered_data();
    void killedEditorIsRecovered();
    void damagedJournalsAreReportedAndSetAside();
    void laterKeepsAndDiscardDeletes();
    void saveCloseAndExitLeaveNoJournal();
    void riskyWorkWritesTheJournalFirst_data();
    void riskyWorkWritesTheJournalFirst();
    void fileReadAheadIsJournalled();
};

void TestRecovery::killedEditorIsRecovered_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<bool>("web"); // the recovered documents are web pages (WWW mode)
    QTest::newRow("plain text, UTF-8") << "plain" << false;
    QTest::newRow("windows-1250 with Czech letters, LF") << "cp1250" << false;
    QTest::newRow("RTF with formatting") << "rtf" << false;
    QTest::newRow("replace all of 10 000 occurrences") << "replaceall" << false;
    QTest::newRow("mixed line ends, edited across and undone") << "mixed" << false;
    QTest::newRow("same file name in two folders") << "samename" << true;
    QTest::newRow("untitled document with formatting") << "untitled" << false;
}

void TestRecovery::killedEditorIsRecovered()
{
    QFETCH(QString, scenario);
    QFETCH(bool, web);
    MainWindowFixture f;
    const QString work = f.env.path(QStringLiteral("work"));
    writeFixtures(work, scenario);
    Helper helper(f.env.userDataDir(), work, scenario);
    QVERIFY(helper.ready());
    const QList<Expected> expected = expectations(work);
    QVERIFY(!expected.isEmpty());
    // The journals of an editor that runs are not offered.
    OfferRecovery(f.w);
    QCOMPARE(f.services.dialogs.count(QStringLiteral("recovery")), 0);

    helper.kill();
    // One Recover answer is queued for each document the helper left behind.
    f.services.dialogs.recoveryAnswers.enqueue(
        QList<RecoveryChoice>(expected.size(), RecoveryChoice::Recover));
    OfferRecovery(f.w);
    QCOMPARE(f.services.dialogs.count(QStringLiteral("recovery")), 1);
    QCOMPARE(f.services.dialogs.recoveryOffers.at(0).size(), expected.size());
    // No message means no journal was found damaged.
    QCOMPARE(f.services.dialogs.messages(), QStringList());
    QCOMPARE(f.w.documents().size(), expected.size());
    for (const Expected &e : expected) {
        frmDoc *doc = documentCaptioned(f.w, e.caption);
        QVERIFY2(doc, qPrintable(e.caption));
        QVERIFY(doc->isModified());
        QCOMPARE(doc->rtbText->Text().toUtf8(), e.text);
        const QString saved = f.env.path(QStringLiteral("saved"));
        // Formatted and untitled documents are saved as RTF and all others as text, matching the
        // .saved file the helper wrote.
        const bool rtf = e.caption.endsWith(u".rtf") || doc->isUntitled();
        QCOMPARE(doc->rtbText->SaveFile(saved, rtf ? RichTextBox::rtfRTF : RichTextBox::rtfText),
                 RichTextBox::SaveResult::Ok);
        QCOMPARE(TestEnv::readAll(saved), e.saved);
    }
    // The first work option is expected to be checked only in the web scenario.
    QCOMPARE(optWork(f.w, 1)->isChecked(), web);
    // The recovered documents have journals of their own; the old ones are gone.
    JournalDisk::waitIdle();
    QStringList own;
    for (frmDoc *d : f.w.documents())
        own.append(QFileInfo(d->journal()->filePath()).fileName());
    own.sort();
    // Both lists are sorted names, so each recovered document has exactly one journal and none of
    // the helper's remain.
    QCOMPARE(journalFiles(), own);
}

void TestRecovery::damagedJournalsAreReportedAndSetAside()
{
    MainWindowFixture f;
    frmDoc *doc = changedDocument(f, QStringLiteral("a.txt"));
    QVERIFY(doc);
    JournalDisk::waitIdle();
    const QByteArray journal = TestEnv::readAll(doc->journal()->filePath());
    const QString dir = AppPaths::recoveryDir();
    // Left behind by other runs: one cut short, one with a changed byte, one whole.
    TestEnv::writeAll(dir + "/cut.orj", journal.first(journal.size() - 4));
    QByteArray flipped = journal;
    // XOR with 0x40 flips one bit near the end, so the length is unchanged but the content no
    // longer matches.
    flipped[flipped.size() - 3] = char(flipped[flipped.size() - 3] ^ 0x40);
    TestEnv::writeAll(dir + "/flipped.orj", flipped);
    TestEnv::writeAll(dir + "/whole.orj", journal);

    f.services.dialogs.recoveryAnswers.enqueue({RecoveryChoice::Recover});
    OfferRecovery(f.w);
    // Only the whole one is offered (the open document's own is in use); it is recovered.
    QCOMPARE(f.services.dialogs.recoveryOffers.size(), 1);
    QCOMPARE(f.services.dialogs.recoveryOffers.at(0).size(), 1);
    // The document that was already open plus the one recovered from whole.orj.
    QCOMPARE(f.w.documents().size(), 2);
    QCOMPARE(f.active()->rtbText->Text(), doc->rtbText->Text());
    // The damaged ones are told in one message and kept aside, untouched.
    const QStringList messages = f.services.dialogs.messages();
    QCOMPARE(messages.size(), 1);
    // A single message names both faults: the cut file and the mismatched checksum.
    QVERIFY(messages[0].contains(u"soubor je zkrácený"));
    QVERIFY(messages[0].contains(u"nesouhlasí kontrolní součet"));
    // Damaged journals are renamed with a .damaged suffix, and their bytes are kept unchanged.
    QVERIFY(messages[0].contains(dir + "/cut.orj.damaged"));
    QCOMPARE(TestEnv::readAll(dir + "/flipped.orj.damaged"), flipped);
    // A recovered journal is removed, because the new document writes its own.
    QVERIFY(!QFileInfo::exists(dir + "/whole.orj"));
    // Not offered again.
    OfferRecovery(f.w);
    QCOMPARE(f.services.dialogs.count(QStringLiteral("recovery")), 1);
    QCOMPARE(f.services.dialogs.messages().size(), 1);
}

void TestRecovery::laterKeepsAndDiscardDeletes()
{
    MainWindowFixture f;
    frmDoc *doc = changedDocument(f, QStringLiteral("a.txt"));
    QVERIFY(doc);
    JournalDisk::waitIdle();
    const QByteArray journal = TestEnv::readAll(doc->journal()->filePath());
    const QString dir = AppPaths::recoveryDir();
    TestEnv::writeAll(dir + "/x.orj", journal);
    TestEnv::writeAll(dir + "/y.orj", journal);

    // With no answer queued, the scripted dialog is cancelled.
    OfferRecovery(f.w); // cancelled ("Později"): kept for the next start
    QCOMPARE(f.services.dialogs.recoveryOffers.at(0).size(), 2);
    // Each offer names the document its journal was written for, here the caption of doc.
    QCOMPARE(f.services.dialogs.recoveryOffers.at(0).at(0).document, doc->caption());
    QCOMPARE(f.services.dialogs.recoveryOffers.at(0).at(0).characters, 12);
    QCOMPARE(f.w.documents().size(), 1);
    QVERIFY(QFileInfo::exists(dir + "/x.orj") && QFileInfo::exists(dir + "/y.orj"));

    f.services.dialogs.recoveryAnswers.enqueue({RecoveryChoice::Discard, RecoveryChoice::Discard});
    OfferRecovery(f.w);
    QCOMPARE(f.w.documents().size(), 1);
    // Discard deletes both journals without opening any document.
    QVERIFY(!QFileInfo::exists(dir + "/x.orj") && !QFileInfo::exists(dir + "/y.orj"));
}

void TestRecovery::saveCloseAndExitLeaveNoJournal()
{
    MainWindowFixture f;
    frmDoc *doc = changedDocument(f, QStringLiteral("a.txt"));
    QVERIFY(doc);
    const QString path = doc->journal()->filePath();
    JournalDisk::waitIdle();
    QVERIFY(QFileInfo::exists(path));
    // Saving the document removes its journal.
    QVERIFY(DocSave(f.w, doc));
    JournalDisk::waitIdle();
    QCOMPARE(journalFiles(), QStringList());

    typeText(doc->rtbText->view(), QStringLiteral("x"));
    doc->journal()->flush(true);
    QCOMPARE(journalFiles().size(), 1);
    // Closing without saving also removes the journal.
    doc->closeWindow(); // "No" to the save question
    QTRY_VERIFY(f.w.documents().isEmpty());
    JournalDisk::waitIdle();
    QCOMPARE(journalFiles(), QStringList());

    QVERIFY(changedDocument(f, QStringLiteral("b.txt")));
    DocNew(f.w);
    typeText(f.active()->rtbText->view(), QStringLiteral("untitled"));
    f.active()->journal()->flush(true);
    QCOMPARE(journalFiles().size(), 2);
    // Closing the main window removes the journals of both open documents, the named one and the
    // untitled one.
    f.w.close(); // "No" to both questions
    JournalDisk::waitIdle();
    QCOMPARE(journalFiles(), QStringList());
}

void TestRecovery::riskyWorkWritesTheJournalFirst_data()
{
    QTest::addColumn<QString>("work");
    QTest::newRow("print (cancelled)") << "print";
    QTest::newRow("replace all") << "replaceall";
}

void TestRecovery::riskyWorkWritesTheJournalFirst()
{
    QFETCH(QString, work);
    MainWindowFixture f;
    const int delay = RecoveryJournal::flushDelay();
    // A ten-minute delay keeps the timed flush from writing during the test, so any journal on
    // disk must have been written by the work itself.
    RecoveryJournal::setFlushDelay(600000);
    QVERIFY(DocOpenPath(f.w, f.file(QStringLiteral("a.txt"), "jedna dva\r\ntři\r\n")));
    frmDoc *doc = f.active();
    doc->rtbText->setSelStart(0);
    typeText(doc->rtbText->view(), QStringLiteral("před "));
    const QString before = doc->rtbText->Text();
    JournalDisk::waitIdle();
    // Confirms that typing alone has not written the journal yet.
    QVERIFY(!QFileInfo::exists(doc->journal()->filePath()));

    if (work == u"print")
        Commands::run(*Commands::find("print"), f.w, doc);
    else
        ReplaceAll(doc->rtbText, &f.w, QStringLiteral("dva"), QStringLiteral("pět"));
    // The delay is restored before the assertions, so a failing check does not leave it changed
    // for later tests.
    RecoveryJournal::setFlushDelay(delay);

    // What the journal holds at once is the text as it was when the work began.
    const JournalFile::Read read = JournalFile::read(TestEnv::readAll(doc->journal()->filePath()));
    QVERIFY(read.content);
    RichTextBox box;
    QVERIFY(RestoreJournal(*read.content, box));
    // The restored text matches the text from before the work, so the journal was written before
    // replace all changed dva to pět.
    QCOMPARE(box.Text(), before);
}

void TestRecovery::fileReadAheadIsJournalled()
{
    // A large file named on the command line is read while the window is made; the window
    // then shows that document, and its journal follows it.
    MainWindowFixture f;
    QByteArray bytes;
    // The file is made larger than TextPreload::MinimumSize so that it qualifies for reading
    // ahead.
    while (bytes.size() <= TextPreload::MinimumSize)
        bytes += "Dlouhý soubor, řádek za řádkem.\r\n";
    const QString path = f.file(QStringLiteral("large.txt"), bytes);
    // The preload exists before the document is opened, as when the file is named on the command
    // line and read while the window is built.
    TextPreload preload({path});
    QVERIFY(DocOpenPath(f.w, path));
    frmDoc *doc = f.active();
    doc->rtbText->setSelStart(0);
    typeText(doc->rtbText->view(), QStringLiteral("první "));
    doc->journal()->flush(true);
    const JournalFile::Read read = JournalFile::read(TestEnv::readAll(doc->journal()->filePath()));
    QVERIFY(read.content);
    RichTextBox box;
    QVERIFY(RestoreJournal(*read.content, box));
    QVERIFY(box.Text() == doc->rtbText->Text());
    // The typed text followed by the file's first word shows the journal holds both the preloaded
    // content and the edit.
    QVERIFY(box.Text().startsWith(QStringLiteral("první Dlouhý")));
}

QTEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
