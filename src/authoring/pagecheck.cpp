#include "authoring/pagecheck.h"

#include "authoring/pagescan.h"
#include "authoring/sitefiles.h"

namespace PageCheck {

namespace {

// The site folder to check against: none for a page outside it, whose every address would
// otherwise "leave the site".
QString siteRootFor(const QString &pagePath, const Options &options)
{
    if (options.siteFolder.isEmpty())
        return {};
    const QString root = absolutePath(options.siteFolder);
    if (!pagePath.isEmpty() && root != u"/" && !pagePath.startsWith(root + u'/'))
        return {};
    return root;
}

QList<Problem> checkScanned(const ScannedPage &page, const Options &options)
{
    // One page looks up few addresses: folders are listed as lookups reach them, never the
    // whole site.
    SiteFiles files;
    CheckContext context(siteRootFor(page.path, options), files);
    return resolve(page, context, options);
}

} // namespace

QList<Problem> checkText(const QString &path, QStringView text, const Options &options)
{
    const QString absolute = path.isEmpty() ? QString() : absolutePath(path);
    return checkScanned(scan(path, absolute, text, options), options);
}

QList<Problem> checkFile(const QString &path, const Options &options)
{
    Problem failure;
    const std::optional<QString> text = readPage(path, path, &failure);
    if (!text)
        return {failure};
    return checkText(path, *text, options);
}

bool isPage(QStringView fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0)
        return false;
    const QStringView suffix = fileName.sliced(dot + 1);
    for (const char *s : {"htm", "html", "xhtml", "shtml"}) {
        if (suffix.compare(QLatin1StringView(s), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString rowText(const Problem &problem)
{
    if (problem.wholeFile())
        return problem.file + QStringLiteral(": ") + problem.message;
    return QStringLiteral("%1:%2:%3: %4")
        .arg(problem.file, QString::number(problem.line), QString::number(problem.column),
             problem.message);
}

} // namespace PageCheck
