/*
 * Runs JavaScript in an HtmlView's engine page and waits for the result by spinning the Qt event
 * loop, so a test can read the page synchronously.
 */
#include "support/pageview.h"

#include "platform/htmlview.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>
#include <optional>

QString runInPage(HtmlView &view, const QString &script, int timeoutMs)
{
    // The answer may come after we stopped waiting; it then writes into this shared state only.
    auto answer = std::make_shared<std::optional<QString>>();
    view.engineView()->page()->runJavaScript(
        script, [answer](const QVariant &v) { *answer = v.toString(); });
    const QDeadlineTimer deadline(timeoutMs);
    // Each pass handles events for at most 50 ms, so the callback can arrive and the deadline is
    // checked often.
    while (!answer->has_value() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // A missing or late answer gives an empty string.
    return answer->value_or(QString());
}

QString pageText(HtmlView &view)
{
    return runInPage(view, QStringLiteral("document.body ? document.body.innerText : ''"));
}
