// Code assistant figures on a large document with the switch on: the keystroke that opens a
// popup (from the key to the popup and the editor painted), a key typed into a popup's list
// (completion, highlight and help text), the Enter that writes, and a keystroke that opens
// nothing, for comparison. The caret stands in the middle of the document.
// Usage: bench_assist [megabytes]   (run with QT_QPA_PLATFORM=offscreen)
#include "authoring/assistlistbox.h"
#include "authoring/codeassistant.h"
#include "document/richtextbox.h"
#include "document/undohistory.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QList>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

double ms(const QElapsedTimer &t)
{
    return t.nsecsElapsed() / 1e6;
}

// About `bytes` characters of HTML source in lines of about 100.
QString makeText(int bytes)
{
    const QString line = QStringLiteral(
        "<P class=\"odstavec\">Příliš žluťoučký kůň úpěl ďábelské ódy, <B>lorem</B> ipsum.</P>");
    QString text;
    text.reserve(bytes + 200);
    while (text.size() < bytes)
        text += line + QStringLiteral("\r\n");
    return text;
}

// The first run stands apart: it loads the popup. The others are summed up by their median,
// the 95th percentile and the worst: the worst alone mostly tells what else the machine did.
struct Figure
{
    double first = -1;
    QList<double> runs;
    void add(double v)
    {
        if (first < 0)
            first = v;
        else
            runs.append(v);
    }
};

void print(const char *name, Figure f)
{
    std::sort(f.runs.begin(), f.runs.end());
    const qsizetype n = f.runs.size();
    std::printf("  %-46s first %5.2f ms, median %5.2f, 95%% %5.2f, worst %5.2f (%d runs)\n", name,
                f.first, f.runs[n / 2], f.runs[n * 95 / 100], f.runs.back(), int(n));
}

// CPU time of this thread: unlike the wall clock it leaves out the time other programs of a
// busy machine take.
double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

using Popup = AssistEngine::Popup;

QWidget *popupOf(const CodeAssistant &assistant, Popup popup)
{
    switch (popup) {
    case Popup::Tag:
        return assistant.tagPopup();
    case Popup::Attribute:
        return assistant.attributePopup();
    case Popup::Value:
        return assistant.valuePopup();
    case Popup::Css:
        return assistant.cssPopup();
    case Popup::CssValue:
        return assistant.cssValuePopup();
    case Popup::None:
        break;
    }
    return nullptr;
}

struct Measure
{
    explicit Measure(const char *n) : name(n) {}
    const char *name;
    Figure wall;
    Figure cpu;
};

// One step of the walk: the popup it concerns, what it does, where its time goes (null: not
// counted).
struct Step
{
    Popup popup;
    std::function<void()> act;
    Measure *into;
};

// Runs a step, then lets the queued work run and paints what changed: the editor and the
// step's popup (which the step may have loaded).
void run(RichTextBox &box, const CodeAssistant &assistant, const Step &step)
{
    QElapsedTimer t;
    t.start();
    const double c0 = cpuMs();
    step.act();
    QCoreApplication::processEvents();
    box.view()->viewport()->repaint();
    if (QWidget *p = popupOf(assistant, step.popup); p && p->isVisible())
        p->repaint();
    if (step.into) {
        step.into->wall.add(ms(t));
        step.into->cpu.add(cpuMs() - c0);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int mb = argc > 1 ? std::atoi(argv[1]) : 10;

    QWidget window;
    auto *box = new RichTextBox(&window);
    window.resize(1000, 700);
    box->resize(1000, 700);
    window.show();
    box->setText(makeText(mb * 1000 * 1000));
    UndoHistory history(box);
    box->recordInto(&history);
    history.setUndoEnabled(true);
    QString standard = QStringLiteral("HTML");
    CodeAssistant assistant(
        {[&] { return box; }, [] { return true; }, [] { return true; }, [&] { return standard; }});
    assistant.attach(box);
    QCoreApplication::processEvents();
    std::printf("%.1f M characters (%s layout)\n", box->TextLength() / 1e6,
                box->layoutMode() == RichTextBox::Layout::Plain ? "plain" : "rich");

    Measure plainKey{"plain keystroke (opens nothing)"}, openTag{"\"<\" opens the tag popup"},
        filterTag{"key in the tag list (completes, shows help)"}, writeTag{"Enter writes the tag"},
        openAttr{"blank opens the attribute popup"}, filterAttr{"key in the attribute list"},
        openValue{"quote opens the value popup"}, writeValue{"Enter writes the value"},
        openCss{"\"{\" opens the property popup"}, filterCss{"key in the property list"},
        openCssValue{"blank opens the CSS value popup"};
    auto key = [&](char c) { return [&box, c] { QTest::keyClick(box->view(), c); }; };
    auto inList = [&](Popup p, auto k) {
        return [&assistant, p, k] {
            QTest::keyClick(popupOf(assistant, p)->findChild<AssistListBox *>(), k);
        };
    };
    const QList<Step> html{
        {Popup::None, key('x'), &plainKey},
        {Popup::Tag, key('<'), &openTag},
        {Popup::Tag, inList(Popup::Tag, 't'), &filterTag},
        {Popup::Tag, inList(Popup::Tag, 'd'), nullptr},
        {Popup::Tag, inList(Popup::Tag, Qt::Key_Return), &writeTag},
        {Popup::Attribute, key(' '), &openAttr},
        {Popup::Attribute, inList(Popup::Attribute, 'a'), &filterAttr},
        {Popup::Attribute, inList(Popup::Attribute, 'l'), nullptr},
        {Popup::Attribute, inList(Popup::Attribute, Qt::Key_Return), nullptr},
        {Popup::Value, key('"'), &openValue},
        {Popup::Value, inList(Popup::Value, Qt::Key_Down), nullptr},
        {Popup::Value, inList(Popup::Value, Qt::Key_Return), &writeValue},
        {Popup::None, key('>'), nullptr},
    };
    const QList<Step> css{
        {Popup::Css, key('{'), &openCss},
        {Popup::Css, inList(Popup::Css, 'c'), &filterCss},
        {Popup::Css, inList(Popup::Css, 'o'), nullptr},
        {Popup::Css, inList(Popup::Css, Qt::Key_Return), nullptr},
        {Popup::CssValue, key(' '), &openCssValue},
        {Popup::CssValue, inList(Popup::CssValue, Qt::Key_Escape), nullptr},
        {Popup::None, key('}'), nullptr},
    };
    for (int i = 0; i < 101; ++i) {
        box->setSelStart(box->TextLength() / 2);
        for (const auto &[steps, name] : {std::pair(&html, u"HTML"), std::pair(&css, u"CSS")}) {
            standard = QString::fromUtf16(name);
            for (const Step &step : *steps)
                run(*box, assistant, step);
        }
    }
    std::printf("wall clock:\n");
    for (const Measure *m : {&plainKey, &openTag, &filterTag, &writeTag, &openAttr, &filterAttr,
                             &openValue, &writeValue, &openCss, &filterCss, &openCssValue})
        print(m->name, m->wall);
    std::printf("CPU time of the program's thread:\n");
    for (const Measure *m : {&plainKey, &openTag, &filterTag, &writeTag, &openAttr, &filterAttr,
                             &openValue, &writeValue, &openCss, &filterCss, &openCssValue})
        print(m->name, m->cpu);
    std::printf("%.1f M characters at the end\n", box->TextLength() / 1e6);
    return 0;
}
