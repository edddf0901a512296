#pragma once

#include <QString>
#include <QVariant>

class QWebEnginePage;

/// Helpers for tests that load pages into the browser engine.
namespace BrowserEngine {

/// What the engine needs before the application object is made: no GPU in the offscreen
/// tests, and GL contexts shared as the engine expects.
void prepare();

/// Runs `script` in `page` and waits for its result (at most 20 s); without an answer, a text
/// that says so.
QVariant evaluate(QWebEnginePage &page, const QString &script);

} // namespace BrowserEngine
