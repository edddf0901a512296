// Formatting figures over a large formatted document: bold over the whole text as the "b"
// command does it (the selection's state read first and again afterwards, as the toolbar and
// the ruler show it), its undo, and upper case over the whole text with its undo; and a
// keystroke in the middle of the text.
// Usage: bench_formatting [megabytes]   (run with QT_QPA_PLATFORM=offscreen or under Xvfb)
#include "document/casechange.h"
#include "benchtimes.h"
#include "document/richtextbox.h"
#include "document/selectionstate.h"
#include "document/undohistory.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>
#include <ctime>

namespace {

double ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

struct Clock
{
    QElapsedTimer wall;
    double cpu = 0;
    void restart()
    {
        wall.restart();
        cpu = threadCpuMs();
    }
    void print(const char *what) const
    {
        std::printf("%-34s %8.1f ms  (processor %8.1f ms)\n", what, ms(wall), threadCpuMs() - cpu);
    }
};

// The window idle for a while: a layout made in steps is done by then.
void settle()
{
    QElapsedTimer idle;
    idle.start();
    while (idle.elapsed() < 3000)
        QCoreApplication::processEvents();
}

// What the window reads after a command: the toolbar's state and the ruler's indents.
void readState(const RichTextBox &b)
{
    (void)Selection::read(b);
    (void)b.SelIndent();
    (void)b.SelHangingIndent();
    (void)b.SelRightIndent();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int mb = argc > 1 ? std::atoi(argv[1]) : 10;

    // Paragraphs of about 100 characters with a bold, an italic and a coloured word each.
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red200\\green0\\blue0;}"
                     "\\f0\\fs20 ";
    const QByteArray paragraph = "Lorem ipsum {\\b dolor} sit amet, {\\i consectetur} adipiscing "
                                 "elit, {\\cf1 sed} do eiusmod tempor incididunt ut labore\\par\n";
    qsizetype characters = 0;
    while (characters < qsizetype(mb) * 1000 * 1000) {
        rtf += paragraph;
        characters += 101;
    }
    rtf += '}';

    RichTextBox box;
    box.resize(1000, 700);
    box.show();
    UndoHistory history(&box);
    box.recordInto(&history);
    Clock t;
    t.wall.start();
    t.restart();
    box.setTextRTF(rtf);
    history.reset();
    history.setUndoEnabled(true);
    std::printf("%d characters in %d paragraphs\n", box.TextLength(), box.LineCount());
    t.print("loaded");

    // The document laid out as the window does it after opening, and everything selected as
    // Ctrl+A does it; the command ends when the window has painted the new formats. Bold is
    // given once with the view at the top and taken back with the view at the end.
    QScrollBar *bar = box.view()->verticalScrollBar();
    settle();
    QCoreApplication::processEvents();

    // Typing in the middle of the formatted text, each key to the painted window.
    box.setSelStart(box.TextLength() / 2);
    box.view()->viewport()->repaint();
    double worst = 0, total = 0;
    for (int i = 0; i < 10; ++i) {
        t.restart();
        QTest::keyClick(box.view(), Qt::Key_A);
        box.view()->viewport()->repaint();
        const double k = ms(t.wall);
        worst = std::max(worst, k);
        total += k;
    }
    std::printf("keystroke in the middle: mean %.2f ms, worst %.2f ms\n", total / 10, worst);
    history.reset();

    for (const bool atEnd : {false, true}) {
        bar->setValue(atEnd ? bar->maximum() : 0);
        box.selectAll();
        t.restart();
        box.setSelBold(!box.SelBold().value_or(false));
        readState(box);
        box.view()->viewport()->repaint();
        t.print(atEnd ? "bold off, the view at the end" : "bold over the whole text");
        if (atEnd && bar->value() < bar->maximum() - box.view()->viewport()->height())
            std::printf("the view moved away from the end: %d of %d\n", bar->value(),
                        bar->maximum());
        t.restart();
        history.fDocUndo();
        readState(box);
        box.view()->viewport()->repaint();
        t.print("its undo");
        // The layout the change started in steps finishes before the next measurement.
        settle();
    }

    box.select(0, box.TextLength());
    t.restart();
    const int start = box.SelStart(), length = box.SelLength();
    int end = 0;
    box.editAsOne([&] {
        QTextCursor range(box.document());
        range.setPosition(box.toDocPosition(start));
        range.setPosition(box.toDocPosition(start + length), QTextCursor::KeepAnchor);
        end = CaseChange::convert(range, CaseChange::Case::Upper, QLocale());
    });
    box.select(start, box.fromDocPosition(end) - start);
    readState(box);
    QCoreApplication::processEvents();
    t.print("upper case over the whole text");
    t.restart();
    history.fDocUndo();
    QCoreApplication::processEvents();
    t.print("its undo");
    return 0;
}
