/*
 * Runs JavaScript in browser pages for tests and blocks until the answer arrives; the view
 * overload and pageText both go through the page overload.
 */
#include "support/browserengine.h"

#include "platform/htmlview.h"

#include <QCoreApplication>
#include <QTest>

#include <QWebEnginePage>
#include <QWebEngineView>

namespace BrowserEngine {

void prepare()
{
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    // Adds the flag to any flags the caller already set, and only once.
    if (!flags.contains("--disable-gpu"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags + " --disable-gpu");
    HtmlView::prepareProcess();
}

QVariant evaluate(QWebEnginePage &page, const QString &script)
{
    QVariant result;
    bool done = false;
    page.runJavaScript(script, [&](const QVariant &v) {
        result = v;
        done = true;
    });
    // qWaitFor keeps the event loop running, which the callback needs in order to be delivered;
    // after 20 s the caller gets an explanatory text instead of a result.
    if (!QTest::qWaitFor([&] { return done; }, 20000))
        return QStringLiteral("(no answer from the page)");
    return result;
}

QVariant evaluate(HtmlView &view, const QString &script)
{
    return evaluate(*view.engineView()->page(), script);
}

QString pageText(HtmlView &view)
{
    return evaluate(view, QStringLiteral("document.body ? document.body.innerText : ''"))
        .toString();
}

} // namespace BrowserEngine
