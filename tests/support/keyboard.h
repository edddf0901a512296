#pragma once

#include <QString>

class QWidget;

/// Types `text` into `widget` one key at a time, as a keyboard with the characters on its keys
/// would: any character, Czech letters included (QTest::keyClicks takes Latin-1 only).
void typeText(QWidget *widget, const QString &text);
