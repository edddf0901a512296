#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QListWidget;

/// Picks the entry `entry` of a drop-down's list the way a click in its open list does: the
/// entry becomes current, its text the box's text, and `activated` is emitted. False when the
/// list has no such entry (compared exactly).
bool pickComboEntry(QComboBox *box, const QString &entry);

/// The texts of a list's entries, in list order.
QStringList listEntries(const QListWidget *list);
