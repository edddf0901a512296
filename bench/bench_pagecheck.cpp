// Page check figures: a generated site of many pages checked as a whole (links, anchors and
// pictures, no Tidy), and one large page checked alone without and with Tidy's markup check.
// Each answer is checked: the rows counted by kind against what was planted, and the site's
// rows of sample pages against the same pages checked one by one.
// Usage: bench_pagecheck [pages] [kilobytes per page] [megabytes of the large page]
#include "authoring/pagecheck.h"
#include "authoring/sitecheck.h"
#include "benchtimes.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

namespace {

using PageCheck::Problem;

constexpr int kFolders = 20;
constexpr int kPictures = 10;
constexpr int kBlocksPerRemote = 10;
// Every this many pages, one page holds a missing link, a missing anchor and a picture of the
// wrong size.
constexpr int kBrokenEvery = 100;

QString pageName(int page)
{
    return QStringLiteral("sub%1/p%2.htm")
        .arg(page % kFolders, 2, 10, QChar(u'0'))
        .arg(page, 5, 10, QChar(u'0'));
}

struct Planted
{
    int errors = 0;
    int warnings = 0;
    int notChecked = 0;
};

// A page of about `bytes` characters in blocks of about 1 KB: a heading with an anchor, Czech
// text, a link to an anchor, a link to another page and a picture with its real size; a
// remote link every few blocks. The anchor is in another page of the site for a page of the
// site; a long page (`ownAnchors`) links its own anchors, as a table of contents does, and
// anchors in ten other pages now and then, since every page named with an anchor has to be
// read for it.
QString makePage(int page, int pages, qsizetype bytes, bool broken, Planted &planted,
                 bool ownAnchors = false)
{
    QString text;
    text.reserve(bytes + 4096);
    text +=
        QStringLiteral(
            "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n<HTML>\n<HEAD>\n"
            "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=utf-8\">\n"
            "<TITLE>Stránka %1</TITLE>\n"
            "<LINK REL=\"stylesheet\" TYPE=\"text/css\" HREF=\"../css/site.css\">\n"
            "</HEAD>\n<BODY>\n")
            .arg(page);
    const QString filler = QStringLiteral(
        "Příliš žluťoučký kůň úpěl ďábelské ódy; lorem ipsum dolor sit amet, consectetur "
        "adipiscing elit, sed do eiusmod tempor incididunt ut labore et dolore magna aliqua. "
        "Ut enim ad minim veniam, quis nostrud exercitation ullamco laboris nisi ut aliquip ex "
        "ea commodo consequat. Duis aute irure dolor in reprehenderit in voluptate velit esse "
        "cillum dolore eu fugiat nulla pariatur. ");
    int block = 0;
    while (text.size() < bytes) {
        const int other = (page * 7 + block * 13 + 1) % pages;
        const int third = (page * 11 + block * 3 + 5) % pages;
        const int picture = (page + block) % kPictures;
        text += QStringLiteral("<H2 ID=\"s%1\">Oddíl %1</H2>\n<P>").arg(block);
        text += filler;
        const QString anchorPage = !ownAnchors ? QStringLiteral("../") + pageName(other)
                                   : block % 100 == 99
                                       ? QStringLiteral("../") + pageName(block / 100 % 10)
                                       : QString();
        text += QStringLiteral("<A HREF=\"%1#s%2\">odkaz</A>, <A HREF=\"../%3\">další</A>\n")
                    .arg(anchorPage)
                    .arg(anchorPage.isEmpty() ? block : block % 8)
                    .arg(pageName(third));
        text += QStringLiteral("<IMG SRC=\"../img/pic%1.png\" ALT=\"Obrázek\" WIDTH=\"%2\" "
                               "HEIGHT=\"%3\">\n")
                    .arg(picture)
                    .arg(10 + picture)
                    .arg(5 + picture);
        if (block % kBlocksPerRemote == 0) {
            text += QStringLiteral("<A HREF=\"https://www.example.com/%1/%2\">venku</A>\n")
                        .arg(page)
                        .arg(block);
            ++planted.notChecked;
        }
        text += filler;
        text += QStringLiteral("</P>\n");
        ++block;
    }
    if (broken) {
        text +=
            QStringLiteral("<P><A HREF=\"../sub00/none.htm\">chybí</A> "
                           "<A HREF=\"../%1#nowhere\">kotva</A>\n"
                           "<IMG SRC=\"../img/pic0.png\" ALT=\"\" WIDTH=\"99\" HEIGHT=\"5\"></P>\n")
                .arg(pageName((page + 1) % pages));
        planted.errors += 2;
        planted.warnings += 1;
    }
    text += QStringLiteral("</BODY>\n</HTML>\n");
    return text;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

Planted count(const QList<Problem> &rows)
{
    Planted c;
    for (const Problem &p : rows) {
        switch (p.kind) {
        case Problem::Kind::Error:
            ++c.errors;
            break;
        case Problem::Kind::Warning:
            ++c.warnings;
            break;
        case Problem::Kind::NotChecked:
            ++c.notChecked;
            break;
        }
    }
    return c;
}

bool same(const Planted &a, const Planted &b)
{
    return a.errors == b.errors && a.warnings == b.warnings && a.notChecked == b.notChecked;
}

double ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// Processor time of all threads: the machine may be shared, and the site check's work is on
// threads of its own.
double processCpuMs()
{
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int pages = args.size() > 1 ? args[1].toInt() : 2000;
    const int kilobytes = args.size() > 2 ? args[2].toInt() : 100;
    const int largeMegabytes = args.size() > 3 ? args[3].toInt() : 2;

    QTemporaryDir dir;
    const QString site = dir.path() + QStringLiteral("/site");
    QDir().mkpath(site + QStringLiteral("/img"));
    for (int i = 0; i < kPictures; ++i) {
        QImage picture(10 + i, 5 + i, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        picture.save(QStringLiteral("%1/img/pic%2.png").arg(site).arg(i));
    }
    writeFile(site + QStringLiteral("/css/site.css"), "BODY { color: black; }\n");

    QElapsedTimer timer;
    timer.start();
    Planted planted;
    qint64 total = 0;
    for (int page = 0; page < pages; ++page) {
        const QByteArray bytes =
            makePage(page, pages, qsizetype(kilobytes) * 1024, page % kBrokenEvery == 0, planted)
                .toUtf8();
        total += bytes.size();
        if (!writeFile(site + u'/' + pageName(page), bytes)) {
            std::printf("cannot write the site in %s\n", qPrintable(dir.path()));
            return 2;
        }
    }
    std::printf("site: %d pages, %.0f MB, written in %.0f ms; %d threads\n", pages,
                double(total) / (1024.0 * 1024.0), ms(timer), QThread::idealThreadCount());

    PageCheck::Options linksOnly;
    linksOnly.markup = false;
    Times siteTimes;
    Times siteCpu;
    SiteCheck::Report report;
    for (int run = 0; run < 3; ++run) {
        const double cpu = processCpuMs();
        timer.restart();
        report = SiteCheck::run(site, linksOnly);
        siteTimes.add(ms(timer));
        siteCpu.add(processCpuMs() - cpu);
    }
    siteTimes.print("site check, links only (wall)");
    siteCpu.print("site check, links only (cpu, all threads)");
    checkAnswer(report.error.isEmpty() && !report.stopped && report.pages == pages,
                "every page of the site checked");
    const Planted found = count(report.problems);
    std::printf("  rows: %d errors, %d warnings, %d not checked; planted %d, %d, %d\n",
                found.errors, found.warnings, found.notChecked, planted.errors, planted.warnings,
                planted.notChecked);
    checkAnswer(same(found, planted), "the site's rows are those planted");
    // The site's rows of a few pages are what the one-page check of the same file gives.
    PageCheck::Options alone = linksOnly;
    alone.siteFolder = site;
    for (int page : {0, 1, pages / 2, pages - 1}) {
        const QString path = site + u'/' + pageName(page);
        QList<Problem> fromSite;
        for (const Problem &p : std::as_const(report.problems)) {
            if (p.file == path)
                fromSite.append(p);
        }
        checkAnswer(fromSite == PageCheck::checkFile(path, alone),
                    "a page's rows in the site are those of the page checked alone");
    }

    // One large page with the same kind of content, checked as the editor checks its text.
    Planted largePlanted;
    const QString largePath = site + QStringLiteral("/sub00/large.htm");
    const QString large =
        makePage(1, pages, qsizetype(largeMegabytes) * 1024 * 1024, true, largePlanted, true);
    writeFile(largePath, large.toUtf8());
    Times plainTimes;
    QList<Problem> rows;
    for (int run = 0; run < 10; ++run) {
        timer.restart();
        rows = PageCheck::checkText(largePath, large, alone);
        plainTimes.add(ms(timer));
    }
    std::printf("large page: %.1f MB of text\n", double(large.size()) / (1024.0 * 1024.0));
    plainTimes.print("one page, links only");
    checkAnswer(same(count(rows), largePlanted), "the large page's rows are those planted");

    PageCheck::Options withTidy = alone;
    withTidy.markup = true;
    Times tidyTimes;
    for (int run = 0; run < 5; ++run) {
        timer.restart();
        rows = PageCheck::checkText(largePath, large, withTidy);
        tidyTimes.add(ms(timer));
    }
    tidyTimes.print("one page, links and Tidy");
    // The generated markup is valid: Tidy adds no row.
    checkAnswer(same(count(rows), largePlanted), "Tidy finds nothing in valid markup");

    return wrongAnswers() ? 1 : 0;
}
