#include "platform/htmlview.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <unistd.h>

namespace {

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
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

HtmlView::HtmlView(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

HtmlView::~HtmlView() = default;

QWebEngineView *HtmlView::engineView()
{
    if (m_view)
        return m_view;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    prepareEngine();
    m_view = new EngineView(this);
    m_view->setObjectName(QStringLiteral("webEngineView"));
    // A page that fails shows why, never an empty page that looks like a loaded one.
    m_view->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, true);
    layout()->addWidget(m_view);
    connect(m_view, &QWebEngineView::loadFinished, this, &HtmlView::loadFinished);
    QApplication::restoreOverrideCursor();
    return m_view;
}

void HtmlView::navigate(const QString &path, const QString &charset)
{
    QWebEngineView *view = engineView();
    view->settings()->setDefaultTextEncoding(charset);
    view->load(QUrl::fromLocalFile(path));
}

void HtmlView::reload()
{
    if (m_view)
        m_view->reload();
}

void HtmlView::back()
{
    if (m_view)
        m_view->back();
}

QUrl HtmlView::url() const
{
    return m_view ? m_view->url() : QUrl();
}
