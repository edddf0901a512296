#pragma once

#include <QStringList>

class QComboBox;
class QPushButton;
class QWidget;

/// Small widget helpers the wizards share.
namespace WizardWidgets {

/// An editable drop-down with `items`, showing `start` (which need not be in the list). It
/// neither completes on its own nor adds typed text to its list: the wizards' fields keep
/// what the user typed, and completion is the URL box's own rule.
QComboBox *editableComboBox(const QString &name, const QStringList &items, const QString &start,
                            QWidget *parent);

/// A narrow "..." button beside a field (a file or a colour to pick); Enter in the dialog
/// does not press it.
QPushButton *ellipsisButton(const QString &name, QWidget *parent);

} // namespace WizardWidgets
