#pragma once

#include <QUrl>
#include <QWidget>

#include <optional>

class QWebEngineView;

/// The embedded web page view of a document window, over the browser engine. The engine's
/// view is made when the first page is to be shown, so the program's start-up and documents
/// that are never previewed do not start the engine at all.
///
/// Every view loads through one engine profile of the preview's own, whose requests pass
/// PreviewAccess: a local page reads the files of its own folder and below and reaches no
/// network unless setNetworkAllowed() says so.
class HtmlView : public QWidget
{
    Q_OBJECT

public:
    explicit HtmlView(QWidget *parent = nullptr);
    ~HtmlView() override;

    /// What the engine needs of the process before the application object is made: shared
    /// graphics contexts, and no sandbox when running as root (the sandbox cannot run there).
    static void prepareProcess();

    /// "Povolit náhledu síť" for every view: whether local pages may load anything but
    /// files (web addresses, WebSocket connections). Off until set; followed from the next
    /// request on.
    static void setNetworkAllowed(bool allowed);
    static bool networkAllowed();

    /// The page the view's history starts with when the engine's view is made, so that
    /// "back" after the first page shown returns to it. Passed over when the file is missing.
    void setStartPage(const QString &path) { m_startPage = path; }

    /// Shows the local file `path`. A page that declares no charset is read as `charset`
    /// (an IANA name such as "windows-1250") where the engine's detector has no better guess.
    void navigate(const QString &path, const QString &charset);
    /// Loads the page shown again from its source; after a followed link that is the linked
    /// page.
    void reload();
    /// Returns to the page shown before, if there is one.
    void back();
    /// The page shown; empty before the first navigation.
    QUrl url() const;

    /// Whether the engine's view has been made for this view.
    bool hasEngine() const { return m_view != nullptr; }
    /// The engine's view, made (and the engine started) on first use.
    QWebEngineView *engineView();

signals:
    /// A page finished loading; false when it could not be loaded, and the view then shows
    /// the engine's error page. The start page does not report.
    void loadFinished(bool ok);

private:
    struct Page
    {
        QString path;
        QString charset;
    };

    void load(const Page &page);
    void engineLoadFinished(bool ok);

    QWebEngineView *m_view = nullptr;
    QString m_startPage;
    /// The start page is loading. A page asked for meanwhile waits in m_pending: loaded at
    /// once, it would cancel the start page before that reached the history.
    bool m_startLoading = false;
    std::optional<Page> m_pending;
};
