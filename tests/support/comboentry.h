#pragma once

#include <QString>

class QComboBox;

/// Picks the entry `entry` of a drop-down's list the way a click in its open list does: the
/// entry becomes current, its text the box's text, and `activated` is emitted. False when the
/// list has no such entry (compared exactly).
bool pickComboEntry(QComboBox *box, const QString &entry);
