#pragma once

#include <QStringList>

#include <functional>

class QComboBox;
class QObject;
class QPushButton;
class QWidget;

/// Small widget helpers for the fields of dialogs: the wizards, the options and the page setup.
namespace FieldWidgets {

/// An editable drop-down with `items`, showing `start` (which need not be in the list). It
/// neither completes on its own nor adds typed text to its list: a field keeps what the user
/// typed, and where a box completes (the wizards' URL box) that is its own rule. Its picks can
/// be told from the end of typing (onPick).
QComboBox *editableComboBox(const QString &name, const QStringList &items, const QString &start,
                            QWidget *parent);

/// Calls `picked` with the entry's index whenever the user picks an entry of `box`'s list: a
/// click or Enter in the open list, the arrow keys or the wheel on the closed box. An
/// editable box also reports `activated` when typing ends (Tab, Enter, a click elsewhere) on
/// a text equal to an entry; that is no pick and is left out. An editable `box` must come
/// from editableComboBox. The connection lives as long as `context`.
void onPick(QComboBox *box, QObject *context, std::function<void(int)> picked);

/// A narrow "..." button beside a field (a file or a colour to pick); Enter in the dialog
/// does not press it.
QPushButton *ellipsisButton(const QString &name, QWidget *parent);

} // namespace FieldWidgets
