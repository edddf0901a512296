#include "platform/previewaccess.h"

#include "platform/apppaths.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool isWebPage(const QUrl &page)
{
    const QString scheme = page.scheme();
    return scheme == u"http" || scheme == u"https";
}

// Loads that never leave the page: its own inline data and the objects its scripts made.
bool isPageInternal(const QUrl &request)
{
    const QString scheme = request.scheme();
    return scheme == u"data" || scheme == u"blob" || scheme == u"about";
}

// Whether `path` is `base` or lies below it.
bool isWithin(const QString &path, const QString &base)
{
    if (path == base)
        return true;
    const QString prefix = base.endsWith(u'/') ? base : base + u'/';
    return path.startsWith(prefix);
}

// A local file for the local page at `pagePath`: inside the page's folder, no hidden file or
// folder on the way from there, none of the program's own files.
bool fileAllowed(const QString &pagePath, const QString &target, const QStringList &privatePaths)
{
    // A page URL that names a folder (a listing, or the bare "file:///" an engine-made load
    // carries) has no folder of its own to give.
    if (pagePath.isEmpty() || pagePath.endsWith(u'/'))
        return false;
    const QString page = QDir::cleanPath(pagePath);
    const QString folder = QFileInfo(page).path();
    const QString path = QDir::cleanPath(target);
    if (!isWithin(path, folder))
        return false;
    const QStringView below = QStringView(path).mid(folder.size());
    for (const QStringView part : below.split(u'/')) {
        if (part.startsWith(u'.'))
            return false;
    }
    for (const QString &privatePath : privatePaths) {
        if (!privatePath.isEmpty() && isWithin(path, QDir::cleanPath(privatePath)))
            return false;
    }
    return true;
}

// The path with its links resolved. A missing file is resolved through its folder, so that a
// link to a folder elsewhere is seen even for a name that is not there.
QString resolved(const QString &path)
{
    const QFileInfo info(path);
    if (const QString canonical = info.canonicalFilePath(); !canonical.isEmpty())
        return canonical;
    if (const QString folder = QFileInfo(info.path()).canonicalFilePath(); !folder.isEmpty())
        return QDir(folder).filePath(info.fileName());
    return QDir::cleanPath(path);
}

} // namespace

namespace PreviewAccess {

bool allows(const QUrl &page, const QUrl &request, Load load, const Rules &rules)
{
    if (load == Load::Page || isWebPage(page) || isPageInternal(request))
        return true;
    if (request.isLocalFile()) {
        // A file URL naming a host is a network share's path, not one of this folder's.
        return page.isLocalFile() && page.host().isEmpty() && request.host().isEmpty() &&
               fileAllowed(page.toLocalFile(), request.toLocalFile(), rules.privatePaths);
    }
    return rules.network;
}

bool allowsOnDisk(const QUrl &page, const QUrl &request, Load load, const Rules &rules)
{
    if (!allows(page, request, load, rules))
        return false;
    if (load == Load::Page || !page.isLocalFile() || !request.isLocalFile() ||
        page.path().endsWith(u'/'))
        return true;
    Rules onDisk = rules;
    for (QString &path : onDisk.privatePaths)
        path = resolved(path);
    return allows(QUrl::fromLocalFile(resolved(page.toLocalFile())),
                  QUrl::fromLocalFile(resolved(request.toLocalFile())), load, onDisk);
}

QStringList programPrivatePaths()
{
    return {AppPaths::settingsPath(), AppPaths::dataDir(), AppPaths::editableDataDir(),
            AppPaths::recoveryDir()};
}

} // namespace PreviewAccess
