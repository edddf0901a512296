#pragma once

#include <QString>
#include <QVariant>

class QWebEnginePage;

/// What a test of the browser engine needs.
namespace WebEngineTest {

/// Before the application object is made: the engine runs without a GPU in the offscreen
/// tests and shares GL contexts by design.
void prepare();

/// Runs `script` in `page` and gives its result, or a text saying that the page gave none
/// within 20 seconds.
QVariant evaluate(QWebEnginePage &page, const QString &script);

} // namespace WebEngineTest
