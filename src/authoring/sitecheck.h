#pragma once

#include "authoring/pagecheck.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

/// The page check over the pages of a site folder. Its folders are listed once up front and
/// every address is looked up in that listing; each page is read once, on as many threads
/// as the machine has cores. Meant to run on a worker thread: it reports progress and stops
/// when asked.
namespace SiteCheck {

struct Progress
{
    int done = 0;  ///< pages read
    int total = 0; ///< pages to read; 0 while the folder is still being listed
};

/// Called on the thread that called run(), about ten times a second while pages are read
/// and once at the end. Runs while the check waits, so it should be quick (post an event).
using ProgressFunction = std::function<void(const Progress &)>;

struct Report
{
    /// By page (in order of their paths in the folder), then by place in the page.
    QList<PageCheck::Problem> problems;
    int pages = 0;        ///< pages checked
    bool stopped = false; ///< `stop` was set: the rows are those found before
    /// The folder itself cannot be checked (missing, not a folder, unreadable): why, in
    /// Czech. Empty otherwise.
    QString error;
};

/// Checks the pages (PageCheck::isPage) under `folder`. The site is `options.siteFolder` when
/// `folder` lies inside it, else `folder` itself: its files are listed, and addresses that
/// leave it are errors. `pages`, when given, are the only pages checked (paths under `folder`,
/// absolute or relative to the working folder, as for an upload of some files). Rows carry
/// `folder` as given joined with the page's path in it. `stop` is read between pages and
/// folders.
Report run(const QString &folder, const PageCheck::Options &options,
           const std::atomic_bool *stop = nullptr, const ProgressFunction &progress = {},
           const QStringList &pages = {});

} // namespace SiteCheck
