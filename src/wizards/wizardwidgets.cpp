#include "wizards/wizardwidgets.h"

#include <QComboBox>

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

} // namespace WizardWidgets
