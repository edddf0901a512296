// FTP transfer figures on loopback: upload and download of one large file through the FTP
// window's own commands ("&Přenést -->>", "<<-- Získ&at", with their change of folder, the
// progress dialog and the refresh afterwards), against the curl command doing the same
// transfer with the same server. A download is measured to a new name and over an existing
// file (which waits until the new file is on the disk; curl never waits for the disk). While the
// window transfers, a timer on the user-interface thread counts its ticks and the longest gap
// between two, and paints are counted. Usage: bench_ftp [megabytes] [runs]   (run with
// QT_QPA_PLATFORM=offscreen)
#include "ftp/frmftp.h"
#include "platform/dirlistbox.h"
#include "platform/filelistbox.h"
#include "support/ftptestserver.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Ticks of a 10 ms timer and paint events while something runs on the user-interface thread.
class Responsiveness : public QObject
{
public:
    Responsiveness()
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            const qint64 now = m_clock.elapsed();
            m_longestGap = std::max(m_longestGap, now - m_last);
            m_last = now;
            ++m_ticks;
        });
    }
    void start()
    {
        m_ticks = m_paints = 0;
        m_longestGap = 0;
        m_clock.start();
        m_last = 0;
        m_timer.start();
        qApp->installEventFilter(this);
    }
    void stop()
    {
        m_timer.stop();
        qApp->removeEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_paints;
        return false;
    }
    int ticks() const { return m_ticks; }
    int paints() const { return m_paints; }
    qint64 longestGap() const { return m_longestGap; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longestGap = 0;
    int m_ticks = 0;
    int m_paints = 0;
};

bool writeRandom(const QString &path, qint64 bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (qint64 done = 0; done < bytes; done += block.size()) {
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(block.data()),
                                              block.size() / 4);
        if (f.write(block.constData(), std::min<qint64>(block.size(), bytes - done)) < 0)
            return false;
    }
    return true;
}

bool sameContent(const QString &a, const QString &b)
{
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
        return false;
    while (!fa.atEnd()) {
        if (fa.read(1 << 20) != fb.read(1 << 20))
            return false;
    }
    return true;
}

double seconds(const QElapsedTimer &t)
{
    return t.nsecsElapsed() / 1e9;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The curl command: seconds for one transfer, or -1 when it failed.
double curlTransfer(const QStringList &arguments)
{
    QProcess curl;
    QElapsedTimer t;
    t.start();
    curl.start(QStringLiteral("curl"), arguments);
    if (!curl.waitForFinished(600'000) || curl.exitCode() != 0) {
        std::fprintf(stderr, "curl failed: %s\n", curl.readAllStandardError().constData());
        return -1;
    }
    return seconds(t);
}

QTreeWidgetItem *node(frmFTP *w, const QString &text)
{
    const QList<QTreeWidgetItem *> found =
        w->TreeView1->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

void choose(frmFTP *w, QTreeWidgetItem *item)
{
    w->TreeView1->setCurrentItem(item);
    item->setSelected(true);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int megabytes = argc > 1 ? std::max(1, atoi(argv[1])) : 100;
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 3;
    const qint64 bytes = qint64(megabytes) << 20;

    QTemporaryDir serverDir, localDir;
    const QString source = localDir.path() + QStringLiteral("/source.bin");
    if (!writeRandom(source, bytes) || !QFile::copy(source, serverDir.path() + "/down.bin")) {
        std::fprintf(stderr, "cannot write the test files\n");
        return 1;
    }
    QString why;
    const auto server = FtpTestServer::plain(serverDir.path(), &why);
    if (!server) {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return 1;
    }
    const QString base =
        QStringLiteral("ftp://%1:%2@%3/")
            .arg(FtpTestServer::kUser, FtpTestServer::kPassword, server->address());

    ScriptedServices services;
    ShowFtpClient(nullptr);
    frmFTP *w = frmFTP::loaded();
    w->Dir1->setPath(localDir.path());
    w->cmdInternetOpen->click();
    w->txtServer->setText(server->address());
    w->txtUser->setText(QString::fromLatin1(FtpTestServer::kUser));
    w->txtPassword->setText(QString::fromLatin1(FtpTestServer::kPassword));
    w->cmdConnect->click();
    if (!w->browser().isConnected()) {
        std::fprintf(stderr, "the window did not connect\n");
        return 1;
    }

    std::vector<double> curlUp, curlDown, ownUp, ownDown, ownReplace;
    Responsiveness ui;
    int ticks = 0, paints = 0;
    qint64 longestGap = 0;
    double ownSeconds = 0;
    bool exact = true;
    // One of the window's commands, timed and watched; `result` must then equal the source.
    auto measure = [&](QPushButton *button, std::vector<double> &times, const QString &result) {
        ui.start();
        QElapsedTimer t;
        t.start();
        button->click();
        times.push_back(seconds(t));
        ownSeconds += seconds(t);
        ui.stop();
        ticks += ui.ticks();
        paints += ui.paints();
        longestGap = std::max(longestGap, ui.longestGap());
        exact = exact && sameContent(source, result);
    };
    for (int run = 0; run < runs; ++run) {
        QFile::remove(serverDir.path() + "/up.bin");
        const double up = curlTransfer({"-sS", "-T", source, base + "up.bin"});
        const double down =
            curlTransfer({"-sS", "-o", localDir.path() + "/curl.bin", base + "down.bin"});
        if (up < 0 || down < 0)
            return 1;
        curlUp.push_back(up);
        curlDown.push_back(down);
        QFile::remove(serverDir.path() + "/source.bin");
        QFile::remove(localDir.path() + "/curl.bin");

        // Upload of source.bin into the root, then download of down.bin to a new name, and
        // again over the file it just made (which waits until the new file is on the disk).
        w->File1->refresh();
        choose(w, node(w, server->address()));
        w->File1->setFileName(QStringLiteral("source.bin"));
        measure(w->cmdPut, ownUp, serverDir.path() + "/source.bin");
        QFile::remove(localDir.path() + "/down.bin");
        choose(w, node(w, server->address() + "/down.bin"));
        measure(w->cmdGet, ownDown, localDir.path() + "/down.bin");
        measure(w->cmdGet, ownReplace, localDir.path() + "/down.bin");
    }
    if (!services.dialogs.shown.isEmpty()) {
        for (const ScriptedDialogs::Shown &s : services.dialogs.shown)
            std::fprintf(stderr, "message: %s\n", qPrintable(s.text));
        return 1;
    }
    UnloadFtpClient();

    const double mb = double(bytes) / (1 << 20);
    auto row = [mb](const char *what, const std::vector<double> &curl,
                    const std::vector<double> &own) {
        const double c = median(curl), o = median(own);
        std::printf("%-9s curl %7.3f s %8.1f MB/s   window %7.3f s %8.1f MB/s   %5.1f %%\n", what,
                    c, mb / c, o, mb / o, 100.0 * c / o);
    };
    std::printf("%d MB on 127.0.0.1, pyftpdlib, median of %d runs\n", megabytes, runs);
    row("upload", curlUp, ownUp);
    row("download", curlDown, ownDown);
    row("replacing", curlDown, ownReplace);
    std::printf("window: %d timer ticks of 10 ms in %.2f s of transfers (longest gap %lld ms), "
                "%d paints; files byte-exact: %s\n",
                ticks, ownSeconds, static_cast<long long>(longestGap), paints,
                exact ? "yes" : "NO");
    return exact ? 0 : 1;
}
