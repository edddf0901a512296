// Document window figures: what one more document window costs once 19 are open. Each round
// opens 19 windows, then times the 20th (made, shown and painted), reads the heap the program
// holds before and after it, and counts the actions and objects it added. The windows close
// before the next round.
// Usage: bench_windows [rounds]   (QT_QPA_PLATFORM=offscreen or under Xvfb)
#include "app/doclifecycle.h"
#include "app/frmdoc.h"
#include "app/frmmdi.h"
#include "benchtimes.h"
#include "platform/apppaths.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>

namespace {

double heapKb()
{
    // uordblks is the number of bytes the allocator has handed out and not yet had back, here in
    // kilobytes.
    return double(mallinfo2().uordblks) / 1024.0;
}

qsizetype count(const QObject &root)
{
    // findChildren searches recursively, so objects at every depth under the root are counted.
    return root.findChildren<QObject *>().size();
}

qsizetype actions(const QObject &root)
{
    return root.findChildren<QAction *>().size();
}

void closeAll(frmMDI &w)
{
    for (frmDoc *doc : w.documents()) {
        // Marked unmodified first, so that closing a window does not stop to ask about saving.
        doc->setModified(false);
        doc->closeWindow();
    }
    QCoreApplication::processEvents();
    // Windows closed with deferred deletion are destroyed here, before the next counts and heap
    // readings.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // At least one round, even for zero or a non-number.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    QTemporaryDir dir;
    // Program and user folders go into the temporary folder, so the run does not read or write
    // real settings.
    AppPaths::setProgramDirForTesting(dir.path());
    AppPaths::setUserDirsForTesting(dir.path() + "/config", dir.path() + "/data");

    frmMDI w;
    w.resize(1200, 800);
    w.show();
    QCoreApplication::processEvents();

    Times wall, cpu;
    double heapTotal = 0;
    qsizetype addedActions = 0, addedObjects = 0;
    for (int round = 0; round < rounds; ++round) {
        // Nineteen windows first, and one round of events so they are fully set up before the
        // measured one.
        for (int i = 0; i < 19; ++i)
            DocNew(w);
        QCoreApplication::processEvents();
        const qsizetype actionsBefore = actions(w);
        const qsizetype objectsBefore = count(w);
        const double heapBefore = heapKb();
        QElapsedTimer t;
        const double cpuStart = threadCpuMs();
        t.start();
        frmDoc *doc = DocNew(w);
        // The repaint is forced at once, so that painting falls inside the timed span.
        doc->subWindow()->repaint();
        QCoreApplication::processEvents();
        wall.add(t.nsecsElapsed() / 1e6);
        cpu.add(threadCpuMs() - cpuStart);
        // Summed over the rounds and divided by their number when printed.
        heapTotal += heapKb() - heapBefore;
        // Only the last round's action and object counts are kept.
        addedActions = actions(w) - actionsBefore;
        addedObjects = count(w) - objectsBefore;
        checkAnswer(w.documents().size() == 20, "20 document windows are open");
        checkAnswer(w.activeDocument() == doc, "the 20th window is the active one");
        // Numbers go on across rounds rather than restarting after the windows close: round 0
        // expects "Dokument 20", round 1 "Dokument 40".
        checkAnswer(doc->caption() == QStringLiteral("Dokument %1").arg(20 * (round + 1)),
                    "the 20th window is numbered on from the others");
        closeAll(w);
        checkAnswer(w.documents().isEmpty(), "every window closed");
    }
    wall.print("20th document window, wall");
    cpu.print("20th document window, thread CPU");
    std::printf("%-40s mean %8.1f kB\n", "20th document window, heap", heapTotal / rounds);
    std::printf("actions added by the 20th window: %lld, objects: %lld\n",
                static_cast<long long>(addedActions), static_cast<long long>(addedObjects));
    // Counted after the last closeAll, so this is the main window with no document open.
    std::printf("actions of the program with no document open: %lld\n",
                static_cast<long long>(actions(w)));
    return wrongAnswers() ? 1 : 0;
}
