// Document window figures: opening a large text file through the document commands until the
// window has painted, and the selection update (status bar, toolbar, Edit menu) per caret move.
// Usage: bench_documents [megabytes]   (QT_QPA_PLATFORM=offscreen or under Xvfb)
#include "app/frmmdi.h"
#include "app/doclifecycle.h"
#include "app/frmdoc.h"
#include "document/richtextbox.h"
#include "platform/apppaths.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int mb = argc > 1 ? std::atoi(argv[1]) : 10;
    // The program folder and the user's configuration and data folders all point into the
    // temporary directory, which QTemporaryDir removes when main returns.
    QTemporaryDir dir;
    AppPaths::setProgramDirForTesting(dir.path());
    AppPaths::setUserDirsForTesting(dir.path() + "/config", dir.path() + "/data");

    const QString path = dir.path() + "/big.txt";
    {
        // The QFile lives only in this block, so its destructor closes the file before DocOpenPath
        // reads it.
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        const QByteArray line = "Příliš žluťoučký kůň úpěl ďábelské ódy, <b>tučně</b> a dál.\r\n";
        qint64 written = 0;
        // Whole lines are written until at least mb million bytes are on disk, so the file may run
        // up to one line past the target.
        while (written < qint64(mb) * 1000 * 1000)
            written += f.write(line);
    }

    frmMDI w;
    w.resize(1200, 800);
    w.show();
    QCoreApplication::processEvents();
    // The timed span covers DocOpenPath, a forced repaint of the editor's viewport and the events
    // queued after it.
    QElapsedTimer t;
    t.start();
    DocOpenPath(w, path);
    frmDoc *doc = w.activeDocument();
    doc->rtbText->view()->viewport()->repaint();
    QCoreApplication::processEvents();
    std::printf("open %d MB text file to painted window: %.1f ms\n", mb, t.nsecsElapsed() / 1e6);

    RichTextBox *box = doc->rtbText;
    const int length = box->TextLength();
    const int moves = 2000;
    double total = 0, worst = 0;
    for (int i = 0; i < moves; ++i) {
        // The 64-bit product keeps length times i from overflowing; with 10,000,000 characters and
        // i = 1000 the caret goes to 5,000,000.
        const int pos = int((qint64(length) * i) / moves);
        box->setSelStart(pos); // not measured: the caret move itself
        t.restart();
        doc->selectionUpdate();
        const double ms = t.nsecsElapsed() / 1e6;
        total += ms;
        worst = std::max(worst, ms);
    }
    std::printf("selection update per caret move: mean %.4f ms, worst %.4f ms (%d moves)\n",
                total / moves, worst, moves);
    box->select(0, length);
    t.restart();
    doc->selectionUpdate();
    std::printf("selection update with everything selected: %.2f ms\n", t.nsecsElapsed() / 1e6);
    // The document is marked unmodified before the window is destroyed at the end of main.
    doc->setModified(false);
    return 0;
}
