// Recovery journal figures: keystrokes at random places in a large document with the journal
// following them (its writes on their timer included), the journal's size after them, reading
// it back, and the cost of a whole new snapshot after a large change.
// Usage: bench_journal [megabytes] [edits] [flush delay ms; 0: no journal, for comparison]
// (run with QT_QPA_PLATFORM=offscreen or under Xvfb)
#include "document/journaldisk.h"
#include "document/journalfile.h"
#include "document/journalrestore.h"
#include "document/recoveryjournal.h"
#include "benchtimes.h"
#include "document/richtextbox.h"
#include "document/undohistory.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

qint64 fileSize(const QString &path)
{
    return QFileInfo(path).size();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int mb = argc > 1 ? std::atoi(argv[1]) : 10;
    const int edits = argc > 2 ? std::atoi(argv[2]) : 10000;
    const int delay = argc > 3 ? std::atoi(argv[3]) : 100;

    QByteArray content;
    const QByteArray line =
        "Lorem ipsum dolor sit amet, consectetur adipiscing elit <b>bold</b> \xC5\xBElu\xC5\xA5"
        "ou\xC4\x8Dk\xC3\xBD k\xC5\xAF\xC5\x88\r\n";
    while (content.size() < qsizetype(mb) * 1000 * 1000)
        content += line;
    QTemporaryDir dir;
    const QString path = dir.path() + "/big.txt";
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        return 2;
    f.close();

    RichTextBox box;
    box.resize(1000, 700);
    box.show();
    UndoHistory history(&box);
    box.recordInto(&history);
    history.setUndoEnabled(true);
    // Wired as a document window wires it: every change goes to the journal, which follows the
    // document from its first change on.
    RecoveryJournal::setFlushDelay(delay);
    RecoveryJournal journal(dir.path() + "/recovery", box.document(),
                            [] { return JournalInfo{QStringLiteral("big.txt"), false, {}}; });
    if (delay > 0) {
        QObject::connect(&box, &RichTextBox::contentEdited, &journal, &RecoveryJournal::recordEdit);
        QObject::connect(&box, &RichTextBox::contentEdited, &journal,
                         [&journal] { journal.setActive(true); });
    }

    QElapsedTimer t;
    t.start();
    QByteArray bytes;
    history.beginLoad();
    history.endLoad(box.LoadFile(path, nullptr, &bytes));
    journal.setBaseFile(path, bytes);
    std::printf("document %.1f MB, %d characters, loaded in %.0f ms; flush delay %d ms\n",
                content.size() / 1e6, box.TextLength(), t.nsecsElapsed() / 1e6, delay);

    // Typing, Backspace and Delete through the view, each at a random place; the events that
    // follow each key (the journal's timer among them) count as part of it.
    QRandomGenerator rnd(20240601);
    Times whole, wholeCpu;
    int flushes = 0;
    double slowest = 0;
    int slowestAt = 0;
    bool slowestWrote = false;
    for (int i = 0; i < edits; ++i) {
        box.setSelStart(int(rnd.bounded(box.TextLength() - 1)) + 1);
        const bool pending = journal.hasPending();
        const double cpu = threadCpuMs();
        t.restart();
        switch (i % 4) {
        case 0:
            QTest::keyClick(box.view(), Qt::Key_Backspace);
            break;
        case 1:
            QTest::keyClick(box.view(), Qt::Key_Delete);
            break;
        case 2:
            QTest::sendKeyEvent(QTest::Click, box.view(), Qt::Key_Eacute, QStringLiteral("é"),
                                Qt::NoModifier);
            break;
        default:
            QTest::keyClick(box.view(), Qt::Key_X);
        }
        QCoreApplication::processEvents();
        const double ms = t.nsecsElapsed() / 1e6;
        whole.add(ms);
        wholeCpu.add(threadCpuMs() - cpu);
        const bool wrote = pending && !journal.hasPending();
        flushes += wrote ? 1 : 0;
        if (ms > slowest) {
            slowest = ms;
            slowestAt = i;
            slowestWrote = wrote;
        }
    }
    whole.print("keystroke (events after it included), wall");
    wholeCpu.print("keystroke (events after it included), CPU");
    std::printf("timer writes during typing: %d; the slowest keystroke was number %d, %s\n",
                flushes, slowestAt + 1, slowestWrote ? "with a write" : "without a write");
    if (delay <= 0)
        return 0;

    t.restart();
    journal.flush(true);
    std::printf("last write, synced: %.1f ms\n", t.nsecsElapsed() / 1e6);
    const qint64 journalBytes = fileSize(journal.filePath());
    std::printf("journal after %d edits: %lld bytes = text file %lld + %lld (%.1f kB)\n", edits,
                static_cast<long long>(journalBytes), static_cast<long long>(content.size()),
                static_cast<long long>(journalBytes - content.size()),
                (journalBytes - content.size()) / 1024.0);

    QFile jf(journal.filePath());
    jf.open(QIODevice::ReadOnly);
    t.restart();
    const JournalFile::Read read = JournalFile::read(jf.readAll());
    RichTextBox restored;
    const bool ok = read.content && RestoreJournal(*read.content, restored);
    std::printf("read and replay: %.0f ms; the same text: %s\n", t.nsecsElapsed() / 1e6,
                ok && restored.Text() == box.Text() ? "yes" : "NO");

    // A change larger than half the text (a paste of the whole text) asks for a new snapshot,
    // taken from the document.
    box.setSelStart(0);
    box.setSelText(box.Text());
    t.restart();
    journal.flush();
    const double uiMs = t.nsecsElapsed() / 1e6;
    JournalDisk::waitIdle();
    std::printf("new snapshot of %d characters: user-interface thread %.1f ms, written and "
                "synced after %.1f ms; journal %lld bytes\n",
                box.TextLength(), uiMs, t.nsecsElapsed() / 1e6,
                static_cast<long long>(fileSize(journal.filePath())));
    journal.setActive(false);
    JournalDisk::waitIdle();
    return ok ? 0 : 1;
}
