// Start-up with a large file named on the command line: from the first line of main() to the
// document window's first paint, through the same steps the program takes (application
// object, arguments, the single-instance check, the main window, the open).
// Usage: bench_startup [megabytes]   (QT_QPA_PLATFORM=offscreen or under Xvfb)
#include "app/commandline.h"
#include "app/doclifecycle.h"
#include "app/frmdoc.h"
#include "app/frmmdi.h"
#include "document/richtextbox.h"
#include "platform/apppaths.h"
#include "platform/singleinstance.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

// Notes the time of the first paint of the widget it watches.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(const QElapsedTimer &clock) : m_clock(clock) {}
    double ms = -1;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && ms < 0)
            ms = m_clock.nsecsElapsed() / 1e6;
        return false;
    }

private:
    const QElapsedTimer &m_clock;
};

} // namespace

int main(int argc, char **argv)
{
    const int mb = argc > 1 ? std::atoi(argv[1]) : 10;
    QTemporaryDir dir;
    const QString path = dir.path() + "/big.txt";
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        const QByteArray line = "Příliš žluťoučký kůň úpěl ďábelské ódy, <b>tučně</b> a dál.\r\n";
        qint64 written = 0;
        while (written < qint64(mb) * 1000 * 1000)
            written += f.write(line);
    }
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.path()));

    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    AppPaths::setProgramDirForTesting(dir.path());
    AppPaths::setUserDirsForTesting(dir.path() + "/config", dir.path() + "/data");
    const double appMs = clock.nsecsElapsed() / 1e6;
    const CommandLine command = CommandLine::parse({path}, QDir::currentPath());
    SingleInstance instance(SingleInstance::defaultSocketPath());
    if (instance.handOver(command.names()))
        return 1;
    const double checkMs = clock.nsecsElapsed() / 1e6;
    frmMDI window;
    window.showInitial();
    window.serveOtherStarts(instance);
    const double windowMs = clock.nsecsElapsed() / 1e6;
    DocOpenFiles(window, command.files);
    const double openMs = clock.nsecsElapsed() / 1e6;
    FirstPaint painted(clock);
    window.activeDocument()->rtbText->view()->viewport()->installEventFilter(&painted);
    while (painted.ms < 0 && clock.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    std::printf("start-up with a %d MB file: application %.1f ms, instance check %.1f ms, "
                "main window %.1f ms, open %.1f ms, painted %.1f ms\n",
                mb, appMs, checkMs - appMs, windowMs - checkMs, openMs - windowMs, painted.ms);
    return painted.ms >= 0 && painted.ms < 1000 ? 0 : 2;
}
