#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

/// What a page shown in the web preview may load. The engine's own default lets a local page
/// read every local file and connect anywhere; the pages previewed are often downloaded or
/// written by others. So a local (file:) page gets the files of its own folder and below,
/// except hidden ones (a name starting with ".") and the program's own files, and reaches
/// nothing but files unless the user allows the network. Web (http:, https:) pages the user
/// went to keep the engine's rules.
namespace PreviewAccess {

/// What is being loaded, as far as the rules tell loads apart.
enum class Load {
    /// The top-level page: what the preview was told to show, a followed link, back, reload.
    /// A page replaced this way takes its scripts with it, so it reads nothing for them.
    Page,
    /// Anything a page loads into itself: frames, pictures, style sheets, scripts, fonts,
    /// XMLHttpRequest, fetch, WebSocket.
    Resource,
};

struct Rules
{
    /// "Povolit náhledu síť": a local page may reach other schemes than file:.
    bool network = false;
    /// Files and folders no page is given even inside its own folder (the settings, the
    /// program's data, the recovery journals): absolute paths.
    QStringList privatePaths;
};

/// Whether `request` may be loaded for `page`, the top-level page the load is made for. The
/// paths are taken as written ("." and ".." resolved, links not followed).
bool allows(const QUrl &page, const QUrl &request, Load load, const Rules &rules);

/// allows() on the paths as written and again with symbolic links resolved, so that a link
/// inside the page's folder does not lead a page out of it.
bool allowsOnDisk(const QUrl &page, const QUrl &request, Load load, const Rules &rules);

/// The program's files that no page may read: the settings file, the data folders and the
/// recovery journals' folder.
QStringList programPrivatePaths();

} // namespace PreviewAccess
