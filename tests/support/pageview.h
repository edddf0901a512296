#pragma once

#include <QString>

class HtmlView;

/// Runs `script` in the page the view shows and gives its result as text; empty after
/// `timeoutMs` without an answer.
QString runInPage(HtmlView &view, const QString &script, int timeoutMs = 20000);
/// The text of the page shown, as its DOM renders it (document.body.innerText).
QString pageText(HtmlView &view);
