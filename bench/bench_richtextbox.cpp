// Editor control figures: loading a large text file to the first painted screen, one keystroke
// at the start of a large document, jumping to its end, and a very long single line.
// Usage: bench_richtextbox [megabytes]   (run with QT_QPA_PLATFORM=offscreen or under Xvfb)
#include "document/richtextbox.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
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

void measure(const char *name, const QByteArray &content, const QString &dir, bool lines)
{
    const QString path = dir + "/" + name + ".txt";
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    f.close();

    RichTextBox box;
    box.resize(1000, 700);
    box.show();
    QElapsedTimer t;
    t.start();
    box.LoadFile(path);
    paint(box);
    std::printf("%-12s %6.1f MB  load to first paint %8.1f ms  (%s layout)\n", name,
                content.size() / 1e6, ms(t),
                box.layoutMode() == RichTextBox::Layout::Plain ? "plain" : "rich");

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
    box.setSelStart(0);
    double worst = 0, total = 0;
    const int keys = 20;
    for (int i = 0; i < keys; ++i) {
        t.restart();
        QTest::keyClick(box.view(), Qt::Key_A);
        paint(box);
        const double k = ms(t);
        worst = std::max(worst, k);
        total += k;
    }
    std::printf("%-12s keystroke at start: mean %6.2f ms, worst %6.2f ms\n", name, total / keys,
                worst);
    if (lines) {
        t.restart();
        QTest::keyClick(box.view(), Qt::Key_End, Qt::ControlModifier);
        paint(box);
        std::printf("%-12s jump to end %8.2f ms\n", name, ms(t));
        total = worst = 0;
        for (int i = 0; i < keys; ++i) {
            t.restart();
            QTest::keyClick(box.view(), Qt::Key_Up);
            paint(box);
            const double k = ms(t);
            worst = std::max(worst, k);
            total += k;
        }
        std::printf("%-12s caret move near end: mean %6.3f ms, worst %6.3f ms\n", name,
                    total / keys, worst);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int mb = argc > 1 ? std::atoi(argv[1]) : 10;
    QTemporaryDir dir;

    QByteArray text;
    const QByteArray line = "Lorem ipsum dolor sit amet, consectetur adipiscing elit <b>bold</b>\r\n";
    while (text.size() < mb * 1000 * 1000)
        text += line;
    measure("lines", text, dir.path(), true);

    QByteArray single;
    const QByteArray chunk = "function f(a){return a+1;}var x=f(2);";
    while (single.size() < 5 * 1000 * 1000)
        single += chunk;
    measure("single-line", single, dir.path(), false);
    return 0;
}
