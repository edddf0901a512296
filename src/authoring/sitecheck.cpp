/*
 * Checks the pages under a folder as one site in two passes that share a CheckContext. runParallel
 * hands out page indexes through an atomic counter: the first pass reads and scans each page and
 * registers its anchors, and the second resolves each scanned page's addresses against the listed
 * files and those anchors. Each slot of the per-page vectors is touched by only the thread that
 * took its index. After a stop, only what the scanned pages show alone is reported.
 */
#include "authoring/sitecheck.h"

#include "authoring/pagescan.h"
#include "authoring/sitefiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace SiteCheck {

namespace {

using PageCheck::Problem;

QString tr(const char *text)
{
    return QCoreApplication::translate("SiteCheck", text);
}

// Runs `work` on as many threads as there are cores (never more than `total`), telling
// `progress` on this thread how many of `total` are done while it waits.
void runParallel(const std::function<void()> &work, const std::atomic_int &done, int total,
                 const ProgressFunction &progress)
{
    // With 8 cores and 3 pages this starts 3 threads; with 0 pages it still starts one, whose work
    // returns at once.
    const int count = std::max(1, std::min(QThread::idealThreadCount(), total));
    std::mutex mutex;
    std::condition_variable finished;
    int running = count;
    std::vector<std::thread> threads;
    threads.reserve(count);
    for (int i = 0; i < count; ++i) {
        threads.emplace_back([&] {
            work();
            std::lock_guard lock(mutex);
            --running;
            finished.notify_all();
        });
    }
    {
        std::unique_lock lock(mutex);
        while (running > 0) {
            // The 100 ms timeout drives the progress calls even while no thread finishes.
            finished.wait_for(lock, std::chrono::milliseconds(100));
            if (progress && running > 0) {
                // Unlocked during the callback so that finishing threads are not held up by it.
                lock.unlock();
                progress({done.load(), total});
                lock.lock();
            }
        }
    }
    for (std::thread &t : threads)
        t.join();
}

} // namespace

Report run(const QString &folder, const PageCheck::Options &options, const std::atomic_bool *stop,
           const ProgressFunction &progress, const QStringList &pages)
{
    Report report;
    const QString target = PageCheck::absolutePath(folder);
    const QFileInfo info(target);
    if (!info.exists()) {
        report.error = tr("Složka „%1“ neexistuje").arg(folder);
        return report;
    }
    if (!info.isDir()) {
        report.error = tr("„%1“ není složka").arg(folder);
        return report;
    }
    // A folder inside the given site folder is checked as a part of that site.
    QString root = target;
    if (!options.siteFolder.isEmpty()) {
        const QString site = PageCheck::absolutePath(options.siteFolder);
        // A site of "/" holds every absolute path, and "/" + '/' would never match.
        if (target.startsWith(site + u'/') || site == u"/")
            root = site;
    }
    if (progress)
        progress({0, 0});
    SiteFiles files(root);
    if (!files.scan(stop)) {
        if (stop && stop->load())
            report.stopped = true;
        else if (root == target)
            report.error = tr("Složku „%1“ nelze přečíst: %2").arg(folder, files.error());
        else
            report.error =
                tr("Složku „%1“ nelze přečíst: %2").arg(options.siteFolder, files.error());
        return report;
    }

    // Rows name pages by the folder as the caller wrote it.
    const QString shown = QDir::cleanPath(folder);
    // E.g. root "/s" and target "/s/a/b" give "a/b/", the prefix that the site-relative listing
    // has for pages under the target; shownPath strips it and puts the folder as given in front.
    const QString inside = target == root ? QString() : target.sliced(root.size() + 1) + u'/';
    auto shownPath = [&](const QString &relative) {
        const QString own = relative.sliced(inside.size());
        return shown == u"." ? own : QDir::cleanPath(shown + u'/' + own);
    };
    QStringList relative;
    if (pages.isEmpty()) {
        for (const QString &file : files.files()) {
            if (file.startsWith(inside) &&
                PageCheck::isPage(QStringView(file).sliced(file.lastIndexOf(u'/') + 1)))
                relative.append(file);
        }
    } else {
        for (const QString &page : pages) {
            const QString absolute = PageCheck::absolutePath(page);
            // Kept relative to root, which target always starts with, as the listing is; pages
            // outside the target become NotChecked rows.
            if (absolute.startsWith(target + u'/')) {
                relative.append(absolute.sliced(root.size() + 1));
            } else {
                report.problems.append({page, 0, 0, 0, Problem::Kind::NotChecked,
                                        tr("Stránka není ve složce „%1“").arg(folder)});
            }
        }
    }

    const int total = int(relative.size());
    std::vector<PageCheck::ScannedPage> scanned(total);
    std::vector<QList<Problem>> rows(total);
    // char rather than bool: std::vector<bool> packs elements into shared bytes, so writes from
    // different threads would clash.
    std::vector<char> checked(total, 0); // written by the page's own thread only
    PageCheck::CheckContext context(root, files);

    // First every page alone, so that the anchors of all of them are known before any link
    // to them is looked up.
    std::atomic_int next = 0;
    std::atomic_int done = 0;
    runParallel(
        [&] {
            while (!(stop && stop->load())) {
                // The atomic post-increment gives each index to exactly one thread.
                const int i = next++;
                if (i >= total)
                    return;
                const QString path = root + u'/' + relative[i];
                const QString file = shownPath(relative[i]);
                Problem failure;
                const std::optional<QString> text = PageCheck::readPage(path, file, &failure);
                if (text) {
                    scanned[i] = PageCheck::scan(file, path, *text, options);
                } else {
                    scanned[i].file = file;
                    scanned[i].checked = false;
                    scanned[i].problems = {failure};
                }
                // Registered in this pass so that resolving needs no second read of this page.
                context.addAnchors(path, scanned[i].anchors);
                // A page counts as checked only if it was read and its scan kept it checked.
                checked[i] = text && scanned[i].checked;
                ++done;
            }
        },
        done, total, progress);

    report.stopped = stop && stop->load();
    if (!report.stopped) {
        next = 0;
        std::atomic_int resolved = 0;
        runParallel(
            [&] {
                while (true) {
                    const int i = next++;
                    if (i >= total)
                        return;
                    rows[i] = PageCheck::resolve(scanned[i], context, options);
                    // Frees the page's scan as soon as its rows exist.
                    scanned[i] = {};
                    ++resolved;
                }
            },
            resolved, total, {});
    } else {
        // Only what the pages read so far show alone: their addresses are not looked up.
        for (int i = 0; i < total; ++i) {
            // With no references, resolve returns only the page's own rows, keeping partial output
            // without lookups that other pages' missing anchors would make wrong.
            scanned[i].references.clear();
            rows[i] = PageCheck::resolve(scanned[i], context, options);
        }
    }
    // Concatenated in index order, so rows follow the order of `relative` whatever thread produced
    // them.
    for (int i = 0; i < total; ++i) {
        report.pages += checked[i];
        report.problems += rows[i];
    }
    // The final call, after every thread has joined.
    if (progress)
        progress({int(done.load()), total});
    return report;
}

} // namespace SiteCheck
