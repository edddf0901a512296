// Web preview figures: start-up to a usable main window without a document (and without the
// browser engine), then the first preview of a large untitled page, engine start included,
// until the page has loaded.
// Usage: bench_preview [kilobytes]   (QT_QPA_PLATFORM=offscreen or under Xvfb)
#include "app/doclifecycle.h"
#include "app/frmdoc.h"
#include "app/frmmdi.h"
#include "document/richtextbox.h"
#include "platform/apppaths.h"
#include "platform/htmlview.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEngineView>

#include <cstdio>

#include <unistd.h>

namespace {

// Child processes of this one whose name mentions the engine.
int engineProcesses()
{
    int found = 0;
    const QString self = QString::number(QCoreApplication::applicationPid());
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QString line = QString::fromLatin1(stat.readAll());
        // pid (name) state ppid ...
        const qsizetype close = line.lastIndexOf(u')');
        const QStringList rest = line.mid(close + 2).split(u' ');
        if (rest.size() > 1 && rest[1] == self && line.contains(QStringLiteral("WebEngine")))
            ++found;
    }
    return found;
}

// Milliseconds since this process was started (exec and the loading of its libraries
// included), to the kernel's clock tick.
double sinceProcessStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    QFile uptime(QStringLiteral("/proc/uptime"));
    if (!stat.open(QIODevice::ReadOnly) || !uptime.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // Field 22, the start time in clock ticks after boot, counted after "(name) ".
    const QList<QByteArray> rest = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (rest.size() < 20)
        return -1;
    const double started = rest[19].toDouble() / double(sysconf(_SC_CLK_TCK));
    const double now = uptime.readAll().split(' ').first().toDouble();
    return (now - started) * 1000;
}

} // namespace

int main(int argc, char **argv)
{
    QElapsedTimer clock;
    clock.start();
    HtmlView::prepareProcess();
    QApplication app(argc, argv);
    const int kb = argc > 1 ? std::atoi(argv[1]) : 1024;
    QTemporaryDir dir;
    AppPaths::setProgramDirForTesting(dir.path());
    AppPaths::setUserDirsForTesting(dir.path() + "/config", dir.path() + "/data");

    frmMDI w;
    w.resize(1200, 800);
    w.showInitial();
    QCoreApplication::processEvents();
    const double startup = clock.nsecsElapsed() / 1e6;
    std::printf("start-up to a usable main window: %.1f ms from main(), %.0f ms from the "
                "process start; engine views %lld, engine processes %d\n",
                startup, sinceProcessStart(), qlonglong(w.findChildren<QWebEngineView *>().size()),
                engineProcesses());

    QString page = QStringLiteral("<HTML><HEAD><TITLE>Velká stránka</TITLE></HEAD><BODY>\r\n");
    const QString row = QStringLiteral("<P>Příliš žluťoučký kůň úpěl <B>ďábelské</B> ódy, "
                                       "<A HREF=\"#x\">odkaz</A> a <I>dál</I>.</P>\r\n");
    while (page.size() < qsizetype(kb) * 1024)
        page += row;
    page += QStringLiteral("</BODY></HTML>\r\n");
    w.SetWebMode();
    frmDoc *doc = DocNew(w);
    doc->rtbText->setText(page);
    QCoreApplication::processEvents();

    QSignalSpy loaded(doc->webBrowser, &HtmlView::loadFinished);
    clock.restart();
    w.toolButton(u"tlbStatus", u"view")->trigger();
    const double started = clock.nsecsElapsed() / 1e6;
    loaded.wait(60000);
    const double shown = clock.nsecsElapsed() / 1e6;
    // Loaded: the whole page laid out and its load event run, as the engine reports it.
    std::printf("first preview of a %d kB page: engine started and page written after %.1f ms, "
                "loaded after %.1f ms (%s)\n",
                kb, started, shown, loaded.isEmpty() ? "not loaded" : "ok");

    clock.restart();
    loaded.clear();
    w.toolButton(u"tlbStatus", u"refresh")->trigger();
    loaded.wait(60000);
    std::printf("refresh of the same page: %.1f ms\n", clock.nsecsElapsed() / 1e6);
    doc->setModified(false);
    return 0;
}
