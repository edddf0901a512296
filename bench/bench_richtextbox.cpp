// Editor control figures: loading a large text file to the first painted screen, one keystroke
// at the start, middle and end of a large document, caret moves, scrolling, a mouse selection,
// jumping to its end, select all and copy, find next, replace all and writing the whole text
// again; the same for a very long single line and for an RTF document of very many short
// paragraphs.
// Usage: bench_richtextbox [megabytes] [line megabytes] [paragraphs]
//   (run with QT_QPA_PLATFORM=offscreen or under Xvfb)
#include "benchtimes.h"
#include "document/richtextbox.h"
#include "search/searchengine.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <cstdio>

namespace {

double ms(QElapsedTimer &t)
{
    return t.nsecsElapsed() / 1e6;
}

void paint(RichTextBox &box)
{
    box.view()->viewport()->repaint();
    QCoreApplication::processEvents();
}

// Writes `content` to `path` and opens it in `box`, shown: the time to the first paint.
double openTimed(RichTextBox &box, const QString &path, const QByteArray &content)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    f.close();
    box.resize(1000, 700);
    box.show();
    QElapsedTimer t;
    t.start();
    box.LoadFile(path);
    paint(box);
    return ms(t);
}

// Ten presses of `key`, each to the painted window: mean and worst.
void timeKeys(RichTextBox &box, Qt::Key key, const char *name, const QByteArray &what)
{
    QElapsedTimer t;
    double worst = 0, total = 0;
    const int keys = 10;
    for (int i = 0; i < keys; ++i) {
        t.restart();
        QTest::keyClick(box.view(), key);
        paint(box);
        const double k = ms(t);
        worst = std::max(worst, k);
        total += k;
    }
    std::printf("%-12s %-24s: mean %8.2f ms, worst %8.2f ms\n", name, what.constData(),
                total / keys, worst);
}

// Scrolling to places spread over the document and by three lines, and a selection made with
// the mouse (press, moves, release) at those places: each step to the painted window.
void scrollAndMouse(const char *name, RichTextBox &box)
{
    QWidget *viewport = box.view()->viewport();
    QScrollBar *bar = box.view()->verticalScrollBar();
    QElapsedTimer t;
    struct Figure
    {
        double worst = 0, total = 0;
        int count = 0;
        void add(double k)
        {
            worst = std::max(worst, k);
            total += k;
            ++count;
        }
    } jump, step, mouse;
    auto timed = [&](Figure &figure, auto &&action) {
        t.restart();
        action();
        viewport->repaint();
        figure.add(ms(t));
    };
    auto mouseEvent = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, viewport->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport, &e);
    };
    for (int i = 0; i < 10; ++i) {
        // A press inside the last selection would start dragging it: it is let go first.
        box.setSelLength(0);
        const int at = int(qint64(bar->maximum()) * ((i * 7) % 10) / 9);
        timed(jump, [&] { bar->setValue(at); });
        timed(step, [&] { bar->setValue(bar->value() + 3 * bar->singleStep()); });
        timed(mouse, [&] { mouseEvent(QEvent::MouseButtonPress, {50, 80}, Qt::LeftButton); });
        for (int y = 120; y <= 400; y += 70)
            timed(mouse, [&] { mouseEvent(QEvent::MouseMove, {y + 60, y}, Qt::LeftButton); });
        timed(mouse, [&] { mouseEvent(QEvent::MouseButtonRelease, {460, 400}, Qt::NoButton); });
    }
    for (const auto &[what, figure] : {std::pair{"scroll to a place", &jump},
                                       {"scroll by three lines", &step},
                                       {"mouse selection step", &mouse}}) {
        std::printf("%-12s %-24s: mean %8.2f ms, worst %8.2f ms\n", name, what,
                    figure->total / figure->count, figure->worst);
    }
}

// Select all and copy, find next from the start for `needle` (near the end), and replace all of
// `word` (same length, so the text keeps its size), each to the painted window. Each answer is
// held against the same operation on the text as a string.
void wholeTextCommands(const char *name, RichTextBox &box, const QString &needle,
                       const QString &word)
{
    QString expected = box.Text();
    QElapsedTimer t;
    t.start();
    box.selectAll();
    box.Copy();
    paint(box);
    std::printf("%-12s select all and copy %8.1f ms\n", name, ms(t));
    box.setSelStart(0);
    t.restart();
    const int hit =
        SearchEngine::findDown(*box.document(), needle, box.SelStart(), Qt::CaseInsensitive);
    if (hit >= 0)
        box.select(hit, int(needle.size()));
    paint(box);
    std::printf("%-12s find next %8.1f ms (%s)\n", name, ms(t), hit >= 0 ? "found" : "not found");
    checkAnswer(hit == expected.indexOf(needle, 0, Qt::CaseInsensitive), "find next");
    t.restart();
    const QList<TextRange> all = SearchEngine::findAll(*box.document(), word, Qt::CaseInsensitive);
    box.replaceRanges(all, word.toUpper());
    paint(box);
    std::printf("%-12s replace all (%lld places) %8.1f ms\n", name, qlonglong(all.size()), ms(t));
    checkAnswer(all.size() == expected.count(word, Qt::CaseInsensitive), "places to replace");
    expected.replace(word, word.toUpper(), Qt::CaseInsensitive);
    checkAnswer(box.Text() == expected, "text after replace all");
    QApplication::clipboard()->clear();
}

void measure(const char *name, const QByteArray &content, const QString &dir, bool lines,
             const QString &needle, const QString &word)
{
    RichTextBox box;
    const double load = openTimed(box, dir + "/" + name + ".txt", content);
    std::printf("%-12s %6.1f MB  load to first paint %8.1f ms  (%s layout)\n", name,
                content.size() / 1e6, load,
                box.layoutMode() == RichTextBox::Layout::Plain ? "plain" : "rich");
    QElapsedTimer t;

    int changes = 0;
    QObject::connect(&box, &RichTextBox::Change, [&] { ++changes; });
    QObject::connect(&box, &RichTextBox::SelChange, [&] {
        // What the status bar reads on every move.
        (void)box.SelStart();
        (void)box.SelLength();
        (void)box.GetLineFromChar(-1);
        (void)box.LineCount();
        (void)box.LineIndex(-1);
    });
    for (const auto &[where, at] : {std::pair{"start", 0.0}, {"middle", 0.5}, {"end", 1.0}}) {
        box.setSelStart(int(box.TextLength() * at));
        timeKeys(box, Qt::Key_A, name, QByteArray("keystroke at ") + where);
    }
    box.setSelStart(box.TextLength() / 2);
    timeKeys(box, Qt::Key_Right, name, "caret move in the middle");
    scrollAndMouse(name, box);
    if (lines) {
        t.restart();
        QTest::keyClick(box.view(), Qt::Key_End, Qt::ControlModifier);
        paint(box);
        std::printf("%-12s jump to end %8.2f ms\n", name, ms(t));
        timeKeys(box, Qt::Key_Up, name, "caret move near end");
    }
    wholeTextCommands(name, box, needle, word);
    // As compression or a conversion writes it: the whole text again, long lines cut anew.
    const QString whole = box.Text();
    t.restart();
    box.setText(whole);
    paint(box);
    std::printf("%-12s whole text written again %8.1f ms\n", name, ms(t));
    checkAnswer(box.Text() == whole, "whole text written again");
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int mb = argc > 1 ? std::atoi(argv[1]) : 10;
    QTemporaryDir dir;

    QByteArray text;
    const QByteArray line =
        "Lorem ipsum dolor sit amet, consectetur adipiscing elit <b>bold</b>\r\n";
    while (text.size() < mb * 1000 * 1000)
        text += line;
    text += "The end of the text.";
    measure("lines", text, dir.path(), true, "end of the", "bold");

    const int lineMb = argc > 2 ? std::atoi(argv[2]) : 5;
    QByteArray single;
    const QByteArray chunk = "function f(a){return a+1;}var x=f(2);";
    while (single.size() < lineMb * 1000 * 1000)
        single += chunk;
    single += "var last=1;";
    measure("single-line", single, dir.path(), false, "last=1", "return");

    // Short formatted paragraphs, as an exported table or log saved as RTF.
    const int paragraphs = argc > 3 ? std::atoi(argv[3]) : 300'000;
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";
    for (int i = 0; i < paragraphs; ++i)
        rtf += "\\pard " + (i % 7 == 0 ? QByteArray("{\\b bold}") : QByteArray("row")) +
               QByteArray::number(i) + "\\par\n";
    rtf += "}";
    RichTextBox box;
    const double load = openTimed(box, dir.path() + "/paragraphs.rtf", rtf);
    std::printf("%-12s %6.1f MB  %d paragraphs: load to first paint %8.1f ms\n", "rtf",
                rtf.size() / 1e6, paragraphs, load);
    QElapsedTimer t;
    QCoreApplication::processEvents();
    box.setSelStart(box.TextLength() / 2);
    t.restart();
    QTest::keyClick(box.view(), Qt::Key_A);
    paint(box);
    std::printf("%-12s first keystroke in the middle %8.2f ms\n", "rtf", ms(t));
    timeKeys(box, Qt::Key_A, "rtf", "keystroke in the middle");
    t.restart();
    QTest::keyClick(box.view(), Qt::Key_Right);
    paint(box);
    std::printf("%-12s caret move in the middle %8.2f ms\n", "rtf", ms(t));
    scrollAndMouse("rtf", box);
    wholeTextCommands("rtf", box, QString("row%1").arg(paragraphs - 1), "row1");
    return wrongAnswers() ? 1 : 0;
}
