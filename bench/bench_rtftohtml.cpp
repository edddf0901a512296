// Throughput of the RTF to HTML converter, side by side with unrtf and pandoc on one file.
//
//   python3 bench/make_rtf.py 10 /tmp/bench.rtf
//   build/bench-release/bench/bench_rtftohtml /tmp/bench.rtf [runs]
//
// Prints the best of `runs` (default 5) for the converter in this process (decoding the bytes,
// converting, taking the HTML as UTF-8), for the orntext-convert tool as a process when it is
// found in the build folder, and one run each of `unrtf --html` and `pandoc -f rtf -t html`
// when they are installed (scripts/install-deps.sh --bench). Outputs go to /dev/null.

#include "convert/rtfcodepage.h"
#include "convert/xsartf.h"
#include "convert/xtohtml.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QStandardPaths>

#include <cstdio>
#include <optional>

namespace {

double megabytes(qint64 bytes)
{
    return bytes / (1024.0 * 1024.0);
}

// Seconds of one run of a program with the file, or nullopt when it cannot be run.
std::optional<double> timeProcess(const QString &program, const QStringList &args)
{
    QProcess process;
    // unrtf writes the document's pictures into its working folder: keep them out of ours.
    static QTemporaryDir scratch;
    process.setWorkingDirectory(scratch.path());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(program, args);
    if (!process.waitForStarted() || !process.waitForFinished(-1))
        return std::nullopt;
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return seconds;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_rtftohtml FILE.rtf [runs]\n");
        return 2;
    }
    const QString path = QFileInfo(args[1]).absoluteFilePath();
    const int runs = args.size() > 2 ? qMax(1, args[2].toInt()) : 5;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return 2;
    }
    const QByteArray bytes = file.readAll();
    const double mb = megabytes(bytes.size());

    double best = 1e99;
    qsizetype htmlBytes = 0;
    bool ok = false;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        const QString text =
            RtfCodePage::decode(RtfCodePage::of(QString::fromLatin1(bytes)), bytes);
        XToHtml converter;
        ok = converter.ConvertRTF(text);
        const QByteArray html = converter.HTML().toUtf8();
        best = qMin(best, timer.nsecsElapsed() / 1e9);
        htmlBytes = html.size();
    }
    std::printf("input                 %8.2f MB\n", mb);
    std::printf("XToHtml in process    %8.3f s  %8.1f MB/s  (best of %d, %s, %.2f MB of HTML)\n",
                best, mb / best, runs, ok ? "converted" : "FAILED", megabytes(htmlBytes));

    struct Rival
    {
        const char *name;
        QString program;
        QStringList args;
    };
    const QString tool = QFileInfo(app.applicationDirPath() + "/../orntext-convert").filePath();
    const Rival rivals[] = {
        {"orntext-convert", QFileInfo::exists(tool) ? tool : QString(), {"rtf2html", path}},
        {"unrtf --html", QStandardPaths::findExecutable("unrtf"), {"--html", path}},
        {"pandoc -f rtf",
         QStandardPaths::findExecutable("pandoc"),
         {"-f", "rtf", "-t", "html", path}},
    };
    for (const Rival &rival : rivals) {
        std::optional<double> seconds;
        if (!rival.program.isEmpty()) {
            seconds = timeProcess(rival.program, rival.args);
            // The own tool is quick enough to take the best of a few runs as well.
            for (int i = 1; seconds && i < runs && rival.program == tool; ++i)
                seconds = qMin(*seconds, timeProcess(rival.program, rival.args).value_or(1e99));
        }
        if (!seconds) {
            std::printf("%-21s  not run (missing or failed)\n", rival.name);
            continue;
        }
        std::printf("%-21s %8.3f s  %8.1f MB/s  %8.1fx the time of XToHtml\n", rival.name, *seconds,
                    mb / *seconds, *seconds / best);
    }
    return 0;
}
