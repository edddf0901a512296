#include "platform/htmlview.h"

#include "platform/previewaccess.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <atomic>
#include <utility>

#include <unistd.h>

namespace {

std::atomic<bool> g_networkAllowed{false};

// Settings the engine reads once, when the first view starts it.
void prepareEngine()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    // A page without a charset declaration is decoded by the engine's detector, which leans
    // to the code pages of the interface language it is given. The documents are Czech: with
    // another hint a short windows-1250 text ("Řeka") reads as windows-1252.
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--lang=")) {
        flags += flags.isEmpty() ? "--lang=cs" : " --lang=cs";
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    }
}

// Every request of a preview page, the page's own included, passes here. The engine's switch
// for local pages (LocalContentCanAccessFileUrls) is all or nothing: off, it also stops the
// pictures and style sheets beside the page.
class PreviewInterceptor : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        using Info = QWebEngineUrlRequestInfo;
        const Info::ResourceType type = info.resourceType();
        const PreviewAccess::Load load =
            type == Info::ResourceTypeMainFrame ||
                    type == Info::ResourceTypeNavigationPreloadMainFrame
                ? PreviewAccess::Load::Page
                : PreviewAccess::Load::Resource;
        // A load that names no top-level page is judged by the origin that started it; a
        // local origin names no folder, so it gets no files.
        const QUrl page = info.firstPartyUrl().isEmpty() ? info.initiator() : info.firstPartyUrl();
        const PreviewAccess::Rules rules{g_networkAllowed, PreviewAccess::programPrivatePaths()};
        if (!PreviewAccess::allowsOnDisk(page, info.requestUrl(), load, rules))
            info.block(true);
    }
};

// The preview's profile, shared by the views that have an engine and deleted with the last
// of them: the engine wants its pages gone before their profile, and the profile gone before
// the application object. It keeps nothing on disk.
QPointer<QWebEngineProfile> g_profile;
int g_profileUsers = 0;

QWebEngineProfile *acquireProfile()
{
    if (!g_profile) {
        g_profile = new QWebEngineProfile;
        g_profile->setUrlRequestInterceptor(new PreviewInterceptor(g_profile));
    }
    ++g_profileUsers;
    return g_profile;
}

void releaseProfile()
{
    if (--g_profileUsers == 0)
        delete g_profile;
}

// A link that asks for a new window (target="_blank") opens in the same view: a preview has
// no other window to show it in.
class EngineView : public QWebEngineView
{
public:
    using QWebEngineView::QWebEngineView;

protected:
    QWebEngineView *createWindow(QWebEnginePage::WebWindowType) override { return this; }
};

} // namespace

void HtmlView::prepareProcess()
{
    // Chromium will not start its sandbox for root; for everyone else it stays on.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

void HtmlView::setNetworkAllowed(bool allowed)
{
    g_networkAllowed = allowed;
}

bool HtmlView::networkAllowed()
{
    return g_networkAllowed;
}

HtmlView::HtmlView(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

HtmlView::~HtmlView()
{
    if (m_view) {
        delete m_view; // its page with it, before the profile
        releaseProfile();
    }
}

QWebEngineView *HtmlView::engineView()
{
    if (m_view)
        return m_view;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    prepareEngine();
    m_view = new EngineView(acquireProfile(), this);
    m_view->setObjectName(QStringLiteral("webEngineView"));
    // A page that fails shows why, never an empty page that looks like a loaded one.
    m_view->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, true);
    layout()->addWidget(m_view);
    connect(m_view, &QWebEngineView::loadFinished, this, &HtmlView::engineLoadFinished);
    if (!m_startPage.isEmpty() && QFileInfo(m_startPage).isFile()) {
        m_startLoading = true;
        m_view->load(QUrl::fromLocalFile(m_startPage));
    }
    QApplication::restoreOverrideCursor();
    return m_view;
}

void HtmlView::navigate(const QString &path, const QString &charset)
{
    engineView();
    if (m_startLoading)
        m_pending = Page{path, charset};
    else
        load(Page{path, charset});
}

void HtmlView::load(const Page &page)
{
    m_view->settings()->setDefaultTextEncoding(page.charset);
    m_view->load(QUrl::fromLocalFile(page.path));
}

void HtmlView::engineLoadFinished(bool ok)
{
    if (std::exchange(m_startLoading, false)) {
        if (m_pending)
            load(*std::exchange(m_pending, std::nullopt));
        return;
    }
    emit loadFinished(ok);
}

void HtmlView::reload()
{
    if (m_view && !m_startLoading)
        m_view->reload();
}

void HtmlView::back()
{
    if (m_view && !m_startLoading)
        m_view->back();
}

QUrl HtmlView::url() const
{
    return m_view ? m_view->url() : QUrl();
}
