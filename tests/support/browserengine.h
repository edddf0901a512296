#pragma once

#include <QString>
#include <QVariant>

class HtmlView;
class QWebEnginePage;

/// Helpers for tests that load pages into the browser engine.
namespace BrowserEngine {

/// What the engine needs before the application object is made: what the program itself
/// sets (shared GL contexts, no sandbox when running as root) and no GPU in the offscreen
/// tests.
void prepare();

/// Runs `script` in `page` and waits for its result (at most 20 s); without an answer, a text
/// that says so.
QVariant evaluate(QWebEnginePage &page, const QString &script);
/// The same in the page a document's view shows.
QVariant evaluate(HtmlView &view, const QString &script);
/// The text of the page a view shows, as its DOM renders it (document.body.innerText).
QString pageText(HtmlView &view);

} // namespace BrowserEngine
