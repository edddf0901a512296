#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QListWidget;
class QWidget;

/// Picks the entry `entry` of a drop-down's list the way a click in its open list does: the
/// entry becomes current, its text the box's text, and `activated` is emitted. False when the
/// list has no such entry (compared exactly).
bool pickComboEntry(QComboBox *box, const QString &entry);

/// The texts of a list's entries, in list order.
QStringList listEntries(const QListWidget *list);

/// Shows `window` and makes it the active window, so that its fields take the keyboard.
bool activate(QWidget *window);

/// Types `text` into the emptied editable `box` as the user does and ends the typing by `how`:
/// "Tab", "elsewhere" (the focus goes elsewhere, as a click into another window does) or
/// "Enter". Tab pages that hide the box are brought to the front first.
void typeAndLeave(QComboBox *box, const QString &text, const QString &how);

/// Picks `entry` in the open list of `box` as the user does, by `how`: "keyboard" (the arrow
/// keys and Enter in the list) or "mouse" (a click on the entry). False when the list has no
/// such entry or did not open or close.
bool pickInOpenList(QComboBox *box, const QString &entry, const QString &how);
