// orntext-check: the editor's page check on the command line.
//
//   orntext-check [--tidy] [--no-warnings] [--https] [--site DIR] PATH...
//
// A PATH that is a folder is a site: every .htm, .html, .xhtml and .shtml page under it is
// checked, its addresses against its files. A PATH that is a page is checked alone (against
// --site DIR when given). Rows are printed as compilers print them, so that editors and CI
// read them: "file:line:column: error|warning|note: message", notes for remote addresses,
// which are never fetched. Exit status: 0 nothing found, 1 errors or warnings found, 2 a
// usage error or a page or folder that could not be checked (said on standard error).
//
// HTML Tidy's markup check runs only with --tidy: it costs several times the rest, and a site
// written years ago may carry hundreds of markup findings its visitors never notice, which
// would bury the broken links and keep a CI run red from its first day.

#include "authoring/pagecheck.h"
#include "authoring/sitecheck.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace {

enum Exit { Clean = 0, ProblemsFound = 1, UsageOrFileError = 2 };

const char kUsage[] =
    "Usage: orntext-check [--tidy] [--no-warnings] [--https] [--site DIR] PATH...\n"
    "Checks web pages before they go to the server: local links and pictures that are\n"
    "missing, in other letter case or outside the site folder, #anchors, pictures' ALT and\n"
    "size. PATH is a page or a folder (every page under it, the folder being the site).\n"
    "  --tidy         also check the markup with HTML Tidy\n"
    "  --no-warnings  print errors only (no warnings, no notes)\n"
    "  --https        the pages are served over HTTPS: http: resources are warnings\n"
    "  --site DIR     the site folder of pages given one by one\n"
    "  --help, --version\n"
    "Exit status: 0 clean, 1 problems found, 2 usage or file error.\n";

void error(const QString &text)
{
    std::fputs(("orntext-check: " + text + u'\n').toUtf8().constData(), stderr);
}

struct Outcome
{
    bool problems = false;
    bool fileErrors = false;
};

void print(const QList<PageCheck::Problem> &rows, bool warnings, Outcome &outcome)
{
    QByteArray out;
    for (const PageCheck::Problem &p : rows) {
        if (p.wholeFile()) {
            error(p.file + QStringLiteral(": ") + p.message);
            outcome.fileErrors = true;
            continue;
        }
        const char *kind = "error";
        switch (p.kind) {
        case PageCheck::Problem::Kind::Error:
            break;
        case PageCheck::Problem::Kind::Warning:
            kind = "warning";
            break;
        case PageCheck::Problem::Kind::NotChecked:
            kind = "note";
            break;
        }
        if (!warnings && p.kind != PageCheck::Problem::Kind::Error)
            continue;
        if (p.kind != PageCheck::Problem::Kind::NotChecked)
            outcome.problems = true;
        out += QStringLiteral("%1:%2:%3: %4: %5\n")
                   .arg(p.file, QString::number(p.line), QString::number(p.column),
                        QLatin1StringView(kind), p.message)
                   .toUtf8();
    }
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    PageCheck::Options options;
    options.markup = false;
    QStringList paths;
    bool optionsEnd = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (optionsEnd || !a.startsWith(u'-') || a == u"-") {
            paths.append(a);
        } else if (a == u"--") {
            optionsEnd = true;
        } else if (a == u"-h" || a == u"--help") {
            std::fputs(kUsage, stdout);
            return Clean;
        } else if (a == u"--version") {
            std::fputs("orntext-check " ORN_VERSION "\n", stdout);
            return Clean;
        } else if (a == u"--tidy") {
            options.markup = true;
        } else if (a == u"--no-warnings") {
            options.warnings = false;
        } else if (a == u"--https") {
            options.servedOverHttps = true;
        } else if (a == u"--site" && i + 1 < args.size()) {
            options.siteFolder = args[++i];
        } else if (a.startsWith(u"--site=")) {
            options.siteFolder = a.sliced(7);
        } else {
            error(a == u"--site" ? QStringLiteral("--site needs a folder")
                                 : QStringLiteral("unknown option \"%1\"").arg(a));
            std::fputs(kUsage, stderr);
            return UsageOrFileError;
        }
    }
    if (paths.isEmpty()) {
        std::fputs(kUsage, stderr);
        return UsageOrFileError;
    }
    if (!options.siteFolder.isEmpty() && !QFileInfo(options.siteFolder).isDir()) {
        error(QStringLiteral("%1: not a folder").arg(options.siteFolder));
        return UsageOrFileError;
    }

    Outcome outcome;
    for (const QString &path : paths) {
        const QFileInfo info(path);
        if (info.isDir()) {
            const SiteCheck::Report report = SiteCheck::run(path, options);
            if (!report.error.isEmpty()) {
                error(report.error);
                outcome.fileErrors = true;
            }
            print(report.problems, options.warnings, outcome);
        } else {
            print(PageCheck::checkFile(path, options), options.warnings, outcome);
        }
    }
    if (outcome.fileErrors)
        return UsageOrFileError;
    return outcome.problems ? ProblemsFound : Clean;
}
