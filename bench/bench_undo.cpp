// Undo history figures: single-character edits at random places in a large document, what
// the history holds afterwards, and undoing and redoing every edit.
// Usage: bench_undo [megabytes] [edits]   (run with QT_QPA_PLATFORM=offscreen or under Xvfb)
#include "benchtimes.h"
#include "document/richtextbox.h"
#include "document/undohistory.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int mb = argc > 1 ? std::atoi(argv[1]) : 10;
    const int edits = argc > 2 ? std::atoi(argv[2]) : 10000;

    QByteArray content;
    const QByteArray line =
        "Lorem ipsum dolor sit amet, consectetur adipiscing elit <b>bold</b>\r\n";
    // Whole lines are appended until the size reaches `mb` million bytes, so the content can be up
    // to one line longer.
    while (content.size() < qsizetype(mb) * 1000 * 1000)
        content += line;
    QTemporaryDir dir;
    const QString path = dir.path() + "/big.txt";
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    f.close();

    RichTextBox box;
    box.resize(1000, 700);
    // Shown, so that the key events below go to a visible view.
    box.show();
    // The two probes run right before and right after the history's own handler. Thread CPU
    // time leaves out the moments the scheduler gives the core to another process.
    QElapsedTimer wall;
    double cpuStart = 0;
    Times bookkeeping, bookkeepingCpu;
    bool measuring = false;
    // Connected before the history is made, so it runs ahead of the history's handler.
    QObject::connect(&box, &RichTextBox::contentEdited, [&](const TextEdit &) {
        cpuStart = threadCpuMs();
        wall.start();
    });
    UndoHistory history(&box);
    box.recordInto(&history);
    // Connected after the history, so it runs once the history's handler is done.
    QObject::connect(&box, &RichTextBox::contentEdited, [&](const TextEdit &) {
        // Only the edit loop is measured; the load and the undo and redo runs do not add to these
        // series.
        if (measuring) {
            bookkeeping.add(wall.nsecsElapsed() / 1e6);
            bookkeepingCpu.add(threadCpuMs() - cpuStart);
        }
    });
    history.setUndoEnabled(true);

    QElapsedTimer t;
    t.start();
    // The load is wrapped in beginLoad and endLoad, which is given the result of LoadFile.
    history.beginLoad();
    history.endLoad(box.LoadFile(path));
    std::printf(
        "document %.1f MB, %d characters, loaded in %.0f ms; history after load %lld bytes\n",
        content.size() / 1e6, box.TextLength(), t.nsecsElapsed() / 1e6,
        static_cast<long long>(history.memoryUsage()));
    const QString loaded = box.Text();

    // Typing, Backspace and Delete through the view, each at a random place.
    QRandomGenerator rnd(20240601);
    Times whole;
    measuring = true;
    for (int i = 0; i < edits; ++i) {
        // bounded(n) gives 0 to n - 1, so the caret lands from 1 to TextLength - 1: Backspace
        // always has a character before it and Delete one after it.
        box.setSelStart(int(rnd.bounded(box.TextLength() - 1)) + 1);
        t.restart();
        // Of every four edits one is Backspace, one is Delete and two type an X.
        switch (i % 4) {
        case 0:
            QTest::keyClick(box.view(), Qt::Key_Backspace);
            break;
        case 1:
            QTest::keyClick(box.view(), Qt::Key_Delete);
            break;
        default:
            QTest::keyClick(box.view(), Qt::Key_X);
        }
        // Covers the whole key event, the control's handling and the history's together.
        whole.add(t.nsecsElapsed() / 1e6);
    }
    measuring = false;
    bookkeepingCpu.print("history bookkeeping per edit, CPU");
    bookkeeping.print("history bookkeeping per edit, wall");
    whole.print("whole keystroke (control + history)");
    const qsizetype bytes = history.memoryUsage();
    std::printf("history: %lld steps, %lld bytes (%.2f MB), %.1f bytes per step\n",
                static_cast<long long>(history.UndoList().size() - 1),
                static_cast<long long>(bytes), bytes / 1048576.0,
                double(bytes) / double(history.UndoList().size() - 1));
    // Two bytes per UTF-16 character: 10,000 edits on a 10 M character text would give 200 GB.
    std::printf("a whole-text snapshot per step would hold %.1f GB\n",
                double(edits) * box.TextLength() * 2 / 1e9);

    const QString edited = box.Text();
    Times undo, redo;
    const int steps = int(history.UndoList().size()) - 2; // the load stays
    for (int i = 0; i < steps; ++i) {
        t.restart();
        history.fDocUndo();
        undo.add(t.nsecsElapsed() / 1e6);
    }
    // Checked right after undoing, before redo changes the text again.
    const bool backToLoaded = box.Text() == loaded;
    for (int i = 0; i < steps; ++i) {
        t.restart();
        history.fDocRedo();
        redo.add(t.nsecsElapsed() / 1e6);
    }
    undo.print("undo step");
    redo.print("redo step");
    std::printf("undo of every edit gives the loaded text: %s; redo of every edit gives the "
                "edited text: %s\n",
                backToLoaded ? "yes" : "NO", box.Text() == edited ? "yes" : "NO");
    std::printf("history after undo and redo: %lld bytes\n",
                static_cast<long long>(history.memoryUsage()));
    // Fails when undo or redo does not give back the text it should.
    return backToLoaded && box.Text() == edited ? 0 : 1;
}
