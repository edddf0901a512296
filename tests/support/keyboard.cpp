/*
 * Sends each character as its own press and release events, with the character as the event text.
 */
#include "support/keyboard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

void typeText(QWidget *widget, const QString &text)
{
    for (QChar c : text) {
        const char16_t upper = c.toUpper().unicode();
        // For 'a' the key is 'A' (0x41); for 'ř' it is Key_unknown, and only the event text
        // carries the letter.
        const int key = upper < 0x80 ? int(upper) : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}
