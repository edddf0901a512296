/*
 * Builds two widgets the wizards share: an editable drop-down and a narrow "..." button, each
 * owned by the parent passed in.
 */
#include "wizards/wizardwidgets.h"

#include <QComboBox>
#include <QPushButton>

namespace WizardWidgets {

QComboBox *editableComboBox(const QString &name, const QStringList &items, const QString &start,
                            QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->setCompleter(nullptr);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(items);
    // Filling an empty box makes its first entry current; the start text decides instead.
    box->setCurrentIndex(int(items.indexOf(start)));
    box->setEditText(start);
    return box;
}

QPushButton *ellipsisButton(const QString &name, QWidget *parent)
{
    const QString caption = QStringLiteral("...");
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    // A fixed width, the caption's width plus 16 pixels, stops a layout from stretching or
    // squeezing the button.
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(caption) + 16);
    return button;
}

} // namespace WizardWidgets
