#include "document/journaldisk.h"
#include "document/journalfile.h"
#include "document/journalrestore.h"
#include "document/recoveryjournal.h"
#include "document/richtextbox.h"
#include "document/textedit.h"
#include "document/undohistory.h"
#include "support/keyboard.h"
#include "support/testenv.h"

#include <QAbstractScrollArea>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <functional>
#include <sys/stat.h>

using Scenario = std::function<void(RichTextBox &box, UndoHistory &history)>;
Q_DECLARE_METATYPE(Scenario)

namespace {

const QString kPlain = QStringLiteral("Příliš žluťoučký kůň\r\núpěl ďábelské ódy.\r\n\r\nKonec");
const QByteArray kRtf =
    "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fnil\\fcharset238 Arial;}}"
    "{\\colortbl ;\\red255\\green0\\blue0;}"
    "\\pard\\f0\\fs20 Oby\\'e8ejn\\'fd \\b tu\\'e8n\\'fd\\b0  a \\cf1 "
    "\\'e8erven\\'fd\\cf0  text.\\par"
    "\\pard\\qc Na st\\'f8ed.\\par}";

/// An editor whose changes a journal in a private folder follows, with an undo history.
struct Journaled
{
    explicit Journaled(bool rich)
    {
        info.rich = rich;
        info.document = rich ? QStringLiteral("/tmp/x.rtf") : QStringLiteral("/tmp/x.txt");
        info.format.encoding = TextEncoding::Windows1250;
        box.resize(600, 400);
        box.show();
        if (rich)
            box.setTextRTF(kRtf);
        else
            box.setText(kPlain);
        box.recordInto(&history);
        QObject::connect(&box, &RichTextBox::contentEdited, &journal, &RecoveryJournal::recordEdit);
        history.setUndoEnabled(true);
        history.reset();
        journal.setActive(true);
    }

    QTemporaryDir dir;
    JournalInfo info;
    RichTextBox box;
    UndoHistory history{&box};
    RecoveryJournal journal{dir.path(), box.document(), [this] { return info; }};

    QByteArray file() const { return TestEnv::readAll(journal.filePath()); }
};

/// The journal at `bytes` restored into a fresh editor; null when it is refused.
std::unique_ptr<RichTextBox> restore(const QByteArray &bytes)
{
    const JournalFile::Read read = JournalFile::read(bytes);
    if (!read.content)
        return nullptr;
    auto box = std::make_unique<RichTextBox>();
    if (!RestoreJournal(*read.content, *box))
        return nullptr;
    return box;
}

void type(RichTextBox &box, const QString &text)
{
    typeText(box.view(), text);
}

void key(RichTextBox &box, Qt::Key k, int times = 1)
{
    for (int i = 0; i < times; ++i)
        QTest::keyClick(box.view(), k);
}

} // namespace

class TestRecoveryJournal : public QObject
{
    Q_OBJECT

private slots:
    void init() { RecoveryJournal::setFlushDelay(2000); }

    void restoresTheSameDocument_data();
    void restoresTheSameDocument();
    void writesWithinTheDelayAndOnlyWhileChanged();
    void loadedFileIsTheFirstSnapshot();
    void changedFileOnDiskIsNotUsedAsSnapshot();
    void compactsWhenEditsOutweighTheText();
    void damagedJournalIsRefusedWhole_data();
    void damagedJournalIsRefusedWhole();
    void unfinishedWriteLeavesTheLastCommit();
    void editThatDoesNotFitRefusesTheReplay();
    void fileIsPrivateAndLockedWhileInUse();
    void onlyTheCommittedPartIsRead();
    void damagedJournalsGoAfterThirtyDays();
    void mixedLineEndsComeBackByteForByte_data();
    void mixedLineEndsComeBackByteForByte();
};

void TestRecoveryJournal::restoresTheSameDocument_data()
{
    QTest::addColumn<bool>("rich");
    QTest::addColumn<Scenario>("edit");
    QTest::addColumn<bool>("appended"); // the changes follow the first snapshot as edits

    const Scenario typing = [](RichTextBox &b, UndoHistory &) {
        b.setSelStart(8);
        type(b, QStringLiteral("áčď xyz"));
        key(b, Qt::Key_Return);
        type(b, QStringLiteral("Nový řádek"));
        key(b, Qt::Key_Backspace, 3);
        b.setSelStart(0);
        key(b, Qt::Key_Delete, 2);
    };
    const Scenario overSelection = [](RichTextBox &b, UndoHistory &) {
        b.select(5, 25); // across a paragraph break
        type(b, QStringLiteral("Ž"));
        b.select(0, 3);
        b.setSelText(QStringLiteral("a\vb\r\nc")); // soft break and paragraph break
    };
    const Scenario undoRedo = [](RichTextBox &b, UndoHistory &h) {
        b.setSelStart(3);
        type(b, QStringLiteral("abc"));
        b.select(0, 6);
        key(b, Qt::Key_Delete);
        h.fDocUndo();
        h.fDocUndo();
        h.fDocRedo();
    };
    const Scenario manyPlaces = [](RichTextBox &b, UndoHistory &) {
        b.replaceRanges({{1, 2}, {10, 1}, {30, 3}}, QStringLiteral("ŘŘ"));
    };
    QTest::newRow("plain: typing, Enter, Backspace, Delete") << false << typing << true;
    QTest::newRow("plain: typing over selections") << false << overSelection << true;
    QTest::newRow("plain: undo and redo") << false << undoRedo << true;
    QTest::newRow("plain: replace in many places") << false << manyPlaces << true;
    QTest::newRow("plain: a new text")
        << false << Scenario([](RichTextBox &b, UndoHistory &) { b.setText(QString(70000, u'ů')); })
        << false;
    QTest::newRow("rich: typing, Enter, Backspace, Delete") << true << typing << true;
    QTest::newRow("rich: typing over selections") << true << overSelection << true;
    QTest::newRow("rich: undo and redo") << true << undoRedo << true;
    QTest::newRow("rich: replace in many places (formats differ)") << true << manyPlaces << false;
    QTest::newRow("rich: bold, then typing in it")
        << true << Scenario([](RichTextBox &b, UndoHistory &) {
               b.select(0, 8);
               b.setSelBold(true);
               b.setSelStart(4);
               type(b, QStringLiteral("xx"));
           })
        << false;
    QTest::newRow("rich: typing with a format of its own")
        << true << Scenario([](RichTextBox &b, UndoHistory &) {
               b.setSelStart(9);
               b.setSelItalic(true);
               b.setTypingColor(Qt::blue);
               type(b, QStringLiteral("kurzíva "));
               key(b, Qt::Key_Return);
               type(b, QStringLiteral("dál"));
           })
        << true;
    QTest::newRow("rich: pasted RTF") << true << Scenario([](RichTextBox &b, UndoHistory &) {
        b.setSelStart(3);
        b.setSelRTF("{\\rtf1\\ansi{\\fonttbl{\\f0 Courier New;}}\\pard\\qr\\f0\\fs32 "
                    "{\\i vlo\\'9eeno}\\par konec}");
        type(b, QStringLiteral("!"));
    }) << false;
    QTest::newRow("rich: bullets and alignment")
        << true << Scenario([](RichTextBox &b, UndoHistory &) {
               b.setSelStart(2);
               b.setSelBullet(true);
               b.setSelStart(b.LineIndex(1) - 2);
               key(b, Qt::Key_Return);
               type(b, QStringLiteral("druhá odrážka"));
               b.setSelAlignment(RichTextBox::AlignRight);
           })
        << false;
}

void TestRecoveryJournal::restoresTheSameDocument()
{
    QFETCH(bool, rich);
    QFETCH(Scenario, edit);
    QFETCH(bool, appended);
    Journaled j(rich);
    // The first snapshot is written before the edits, so that they are appended to it.
    j.journal.flush(true);
    edit(j.box, j.history);
    j.journal.flush(true);

    const QByteArray file = j.file();
    const JournalFile::Read read = JournalFile::read(file);
    QVERIFY(read.content);
    QCOMPARE(read.content->info, j.info);
    // Changes are appended as edits, unless they cannot be told as text in its format.
    QCOMPARE(!read.content->edits.isEmpty(), appended);
    const std::unique_ptr<RichTextBox> back = restore(file);
    QVERIFY(back);
    QCOMPARE(back->Text(), j.box.Text());
    QCOMPARE(back->textFormat(), j.info.format);
    if (rich)
        QCOMPARE(back->TextRTF(), j.box.TextRTF());
}

void TestRecoveryJournal::writesWithinTheDelayAndOnlyWhileChanged()
{
    RecoveryJournal::setFlushDelay(50);
    Journaled j(false);
    QTRY_VERIFY(QFileInfo::exists(j.journal.filePath()));
    type(j.box, QStringLiteral("ab"));
    QVERIFY(j.journal.hasPending());
    QTRY_VERIFY(!j.journal.hasPending());
    JournalDisk::waitIdle();
    const std::unique_ptr<RichTextBox> back = restore(j.file());
    QVERIFY(back);
    QCOMPARE(back->Text(), j.box.Text());
    // Saved or closed without saving: the journal goes.
    j.journal.setActive(false);
    JournalDisk::waitIdle();
    QVERIFY(!QFileInfo::exists(j.journal.filePath()));
    // An unchanged document keeps no journal, however it is edited.
    type(j.box, QStringLiteral("cd"));
    QTest::qWait(150);
    JournalDisk::waitIdle();
    QVERIFY(!QFileInfo::exists(j.journal.filePath()));
}

void TestRecoveryJournal::loadedFileIsTheFirstSnapshot()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("cz.txt");
    // windows-1250, LF line ends
    TestEnv::writeAll(path, "P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2\n\xFAp\xECl\n");
    Journaled j(false);
    QByteArray bytes;
    QVERIFY(j.box.LoadFile(path, nullptr, &bytes));
    j.info.format = j.box.textFormat();
    j.journal.setActive(false);
    j.journal.setBaseFile(path, bytes);
    j.box.setSelStart(3);
    type(j.box, QStringLiteral("ř"));
    j.journal.setActive(true);
    type(j.box, QStringLiteral("ě"));
    j.journal.flush(true);

    const JournalFile::Read read = JournalFile::read(j.file());
    QVERIFY(read.content);
    QCOMPARE(read.content->snapshot.kind, JournalSnapshot::Kind::File);
    QCOMPARE(read.content->snapshot.bytes, bytes);
    QCOMPARE(read.content->edits.size(), 2);
    const std::unique_ptr<RichTextBox> back = restore(j.file());
    QVERIFY(back);
    QCOMPARE(back->Text(), j.box.Text());
    QCOMPARE(back->textFormat().encoding, TextEncoding::Windows1250);
    QCOMPARE(back->textFormat().lineEnd, TextFileFormat::LineEnd::LF);
}

void TestRecoveryJournal::changedFileOnDiskIsNotUsedAsSnapshot()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.txt");
    TestEnv::writeAll(path, "first\n");
    Journaled j(false);
    QByteArray bytes;
    QVERIFY(j.box.LoadFile(path, nullptr, &bytes));
    j.journal.setActive(false);
    j.journal.setBaseFile(path, bytes);
    TestEnv::writeAll(path, "other\n"); // another program writes the file meanwhile
    j.journal.setActive(true);
    type(j.box, QStringLiteral("x"));
    j.journal.flush(true);
    // The copy did not match what was loaded: the snapshot comes from the document instead.
    auto kind = [&] {
        const JournalFile::Read read = JournalFile::read(j.file());
        return read.content ? int(read.content->snapshot.kind) : 0;
    };
    QTRY_COMPARE(kind(), int(JournalSnapshot::Kind::Text));
    JournalDisk::waitIdle();
    const std::unique_ptr<RichTextBox> back = restore(j.file());
    QVERIFY(back);
    QCOMPARE(back->Text(), QStringLiteral("xfirst\r\n"));
}

void TestRecoveryJournal::compactsWhenEditsOutweighTheText()
{
    Journaled j(false);
    j.journal.flush(true);
    j.box.setSelStart(j.box.TextLength());
    // Each flush appends; the file never holds more than one snapshot and the edits since,
    // and the edits never outweigh the text (or a floor of 64 KB) for long.
    for (int round = 0; round < 40; ++round) {
        for (int i = 0; i < 200; ++i) {
            type(j.box, QStringLiteral("y"));
            key(j.box, Qt::Key_Backspace);
        }
        j.journal.flush(true);
        QVERIFY2(j.file().size() < 2 * 64 * 1024 + 4096,
                 qPrintable(QString::number(j.file().size())));
    }
    const JournalFile::Read read = JournalFile::read(j.file());
    QVERIFY(read.content);
    QVERIFY(read.content->edits.size() < 16000);
    QCOMPARE(restore(j.file())->Text(), j.box.Text());
}

void TestRecoveryJournal::damagedJournalIsRefusedWhole_data()
{
    QTest::addColumn<int>("keep"); // bytes kept; -n: all but the last n; 0: all
    QTest::addColumn<int>("flip"); // byte flipped; -n: the n-th from the end; 0: none
    QTest::addColumn<int>("damage");
    const int truncated = int(JournalFile::Damage::Truncated);
    const int checksum = int(JournalFile::Damage::Checksum);
    QTest::newRow("cut in the last edit") << -3 << 0 << truncated;
    QTest::newRow("cut after the snapshot") << -40 << 0 << truncated;
    QTest::newRow("only the header") << JournalFile::kHeaderSize << 0 << truncated;
    QTest::newRow("a flipped byte in an edit") << 0 << -5 << checksum;
    QTest::newRow("a flipped byte in the snapshot")
        << 0 << JournalFile::kHeaderSize + 50 << checksum;
    QTest::newRow("a flipped byte in the document record")
        << 0 << JournalFile::kHeaderSize + 8 << checksum;
}

void TestRecoveryJournal::damagedJournalIsRefusedWhole()
{
    QFETCH(int, keep);
    QFETCH(int, flip);
    QFETCH(int, damage);
    Journaled j(false);
    j.journal.flush(true);
    type(j.box, QStringLiteral("abc"));
    j.journal.flush(true);
    QByteArray file = j.file();
    file.truncate(keep > 0 ? keep : file.size() + keep);
    if (flip != 0) {
        const int at = flip > 0 ? flip : int(file.size()) + flip;
        file[at] = char(file[at] ^ 0x20);
    }
    const JournalFile::Read read = JournalFile::read(file);
    QVERIFY(!read.content);
    QCOMPARE(int(read.damage), damage);
    QVERIFY(!restore(file));
}

void TestRecoveryJournal::unfinishedWriteLeavesTheLastCommit()
{
    Journaled j(false);
    j.journal.flush(true);
    type(j.box, QStringLiteral("ab"));
    j.journal.flush(true);
    const QString committed = j.box.Text();
    type(j.box, QStringLiteral("cd"));
    j.journal.flush(true);
    QByteArray file = j.file();

    // A power cut while the last records were written: they are past the length the slots
    // name and are not read.
    QByteArray unfinished = file;
    unfinished.append("E\x20garbage");
    QCOMPARE(restore(unfinished)->Text(), j.box.Text());

    // A power cut while the slot of the last commit was written: the other slot names the
    // commit before, whose records are all there.
    QByteArray torn = file;
    torn[JournalFile::slotOffset(3) + 3] = char(torn[JournalFile::slotOffset(3) + 3] ^ 1);
    QCOMPARE(restore(torn)->Text(), committed);
}

void TestRecoveryJournal::editThatDoesNotFitRefusesTheReplay()
{
    JournalContent content;
    content.snapshot.kind = JournalSnapshot::Kind::Text;
    content.snapshot.bytes = "abc";
    content.snapshot.length = 3;
    JournalEdit e;
    e.position = 1;
    e.removedLength = 1;
    e.removedCrc = JournalFile::textCrc(u"x"); // the text holds "b" there
    e.lengthAfter = 2;
    content.edits = {e};
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("abc"));
    QVERIFY(!JournalFile::replay(content, doc));
    content.edits[0].removedCrc = JournalFile::textCrc(u"b");
    QVERIFY(JournalFile::replay(content, doc));
    QCOMPARE(doc.toPlainText(), QStringLiteral("ac"));
    content.edits[0].lengthAfter = 3; // an edit must leave the length it says
    doc.setPlainText(QStringLiteral("abc"));
    QVERIFY(!JournalFile::replay(content, doc));
}

void TestRecoveryJournal::fileIsPrivateAndLockedWhileInUse()
{
    Journaled j(false);
    const QString folder = j.dir.path() + QStringLiteral("/recovery");
    auto journal =
        std::make_unique<RecoveryJournal>(folder, j.box.document(), [&] { return j.info; });
    journal->setActive(true);
    journal->flush(true);
    const QString path = journal->filePath();
    struct stat st{};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
    QCOMPARE(st.st_mode & 0777, 0600u);
    QCOMPARE(::stat(QFile::encodeName(folder).constData(), &st), 0);
    QCOMPARE(st.st_mode & 0777, 0700u);
    // While its writer has it open, no start-up offers it.
    QCOMPARE(FoundJournal::scan(folder).size(), size_t(0));
    // The window went away with its changes unsaved: the journal stays, and is offered.
    journal.reset();
    JournalDisk::waitIdle();
    std::vector<FoundJournal> found = FoundJournal::scan(folder);
    QCOMPARE(found.size(), size_t(1));
    QCOMPARE(found[0].path(), path);
    QVERIFY(found[0].read().content);
    // While one start-up decides on it, another does not offer it too.
    QCOMPARE(FoundJournal::scan(folder).size(), size_t(0));
    found[0].discard();
    QVERIFY(!QFileInfo::exists(path));
}

// A journal file far larger than what its header says was committed (here 8 GB, sparse): start-up
// reads the committed part only, as it does a header that names more than the file holds.
void TestRecoveryJournal::onlyTheCommittedPartIsRead()
{
    QTemporaryDir folder;
    Journaled j(false);
    type(j.box, QStringLiteral("ab"));
    j.journal.flush(true);
    const QByteArray file = j.file();
    const QString grown = folder.filePath("grown.orj");
    QVERIFY(TestEnv::writeAll(grown, file));
    QVERIFY(QFile::resize(grown, qint64(8) << 30));
    QByteArray shortened = file;
    shortened.chop(1);
    QVERIFY(TestEnv::writeAll(folder.filePath("short.orj"), shortened));

    std::vector<FoundJournal> found = FoundJournal::scan(folder.path());
    QCOMPARE(found.size(), size_t(2));
    for (const FoundJournal &journal : found) {
        if (journal.path() == grown) {
            QVERIFY(journal.read().content);
            QCOMPARE(journal.read().content->textLength(), j.box.TextLength());
        } else {
            QVERIFY(!journal.read().content);
            QCOMPARE(journal.read().damage, JournalFile::Damage::Truncated);
        }
    }
}

void TestRecoveryJournal::damagedJournalsGoAfterThirtyDays()
{
    QTemporaryDir folder;
    const QString old = folder.filePath("a.orj.damaged");
    const QString recent = folder.filePath("b.orj.damaged2");
    for (const QString &path : {old, recent})
        QVERIFY(TestEnv::writeAll(path, "x"));
    QFile f(old);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(QDateTime::currentDateTime().addDays(-31),
                          QFileDevice::FileModificationTime));
    f.close();
    QVERIFY(FoundJournal::scan(folder.path()).empty());
    QVERIFY(!QFileInfo::exists(old));
    QVERIFY(QFileInfo::exists(recent));

    // One set aside today is kept a month from now, however old its last write.
    const QString damaged = folder.filePath("c.orj");
    QVERIFY(TestEnv::writeAll(damaged, "not a journal"));
    QFile d(damaged);
    QVERIFY(d.open(QIODevice::ReadWrite));
    QVERIFY(d.setFileTime(QDateTime::currentDateTime().addDays(-90),
                          QFileDevice::FileModificationTime));
    d.close();
    std::vector<FoundJournal> found = FoundJournal::scan(folder.path());
    QCOMPARE(found.size(), size_t(1));
    const QString aside = found.front().setAside();
    QVERIFY(FoundJournal::scan(folder.path()).empty());
    QVERIFY(QFileInfo::exists(aside));
}

void TestRecoveryJournal::mixedLineEndsComeBackByteForByte_data()
{
    QTest::addColumn<bool>("fromFile");
    QTest::newRow("snapshot: the file loaded") << true;
    QTest::newRow("snapshot: the document's text") << false;
}

// A file whose lines end in LF and CR among CR LF, edited across those lines and back by undo:
// what the journal brings back saves as the document would have.
void TestRecoveryJournal::mixedLineEndsComeBackByteForByte()
{
    QFETCH(bool, fromFile);
    QTemporaryDir dir;
    const QString path = dir.filePath("mixed.txt");
    // In the editor: "one" 0-3, "two" 5-8, "three" 10-15, "four" 17-21, "five" 23-27.
    TestEnv::writeAll(path, "one\r\ntwo\nthree\rfour\r\nfive\r\nsix");
    Journaled j(false);
    QByteArray bytes;
    QVERIFY(j.box.LoadFile(path, nullptr, &bytes));
    j.info.format = j.box.textFormat();
    j.journal.setActive(false);
    if (fromFile)
        j.journal.setBaseFile(path, bytes);
    j.history.reset();
    j.journal.setActive(true);
    j.box.select(2, 12); // across the LF and the CR
    j.box.setSelText(QString());
    j.history.fDocUndo(); // the lines come back with their line ends
    j.box.select(17, 0);
    j.box.setSelText(QStringLiteral("\r\n")); // a new line within "four"
    j.box.select(7, 2);                       // the LF line end joined and a new one typed
    j.box.setSelText(QStringLiteral("X\r\nY"));
    j.journal.flush(true);

    const JournalFile::Read read = JournalFile::read(j.file());
    QVERIFY(read.content);
    QCOMPARE(read.content->snapshot.kind,
             fromFile ? JournalSnapshot::Kind::File : JournalSnapshot::Kind::Text);
    const std::unique_ptr<RichTextBox> back = restore(j.file());
    QVERIFY(back);
    QCOMPARE(back->Text(), j.box.Text());
    const QString mine = dir.filePath("mine.txt");
    const QString theirs = dir.filePath("back.txt");
    QCOMPARE(j.box.SaveFile(mine, RichTextBox::rtfText), RichTextBox::SaveResult::Ok);
    QCOMPARE(back->SaveFile(theirs, RichTextBox::rtfText), RichTextBox::SaveResult::Ok);
    QCOMPARE(TestEnv::readAll(theirs), TestEnv::readAll(mine));
    // The lines not edited kept what the file had.
    QVERIFY(TestEnv::readAll(mine).contains("three\r"));
}

QTEST_MAIN(TestRecoveryJournal)
#include "tst_recoveryjournal.moc"
