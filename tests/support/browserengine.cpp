#include "support/browserengine.h"

#include <QCoreApplication>
#include <QTest>

#ifdef ORN_HAVE_WEBENGINE
#include <QWebEnginePage>
#endif

namespace BrowserEngine {

void prepare()
{
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--disable-gpu"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags + " --disable-gpu");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

#ifdef ORN_HAVE_WEBENGINE
QVariant evaluate(QWebEnginePage &page, const QString &script)
{
    QVariant result;
    bool done = false;
    page.runJavaScript(script, [&](const QVariant &v) {
        result = v;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 20000))
        return QStringLiteral("(no answer from the page)");
    return result;
}
#endif

} // namespace BrowserEngine
