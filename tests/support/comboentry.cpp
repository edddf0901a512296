#include "support/comboentry.h"

#include <QComboBox>
#include <QListWidget>

bool pickComboEntry(QComboBox *box, const QString &entry)
{
    const int index = box->findText(entry, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        return false;
    box->setCurrentIndex(index);
    // An editable box whose current entry is picked again shows the entry's text again.
    box->setEditText(box->itemText(index));
    emit box->activated(index);
    return true;
}

QStringList listEntries(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}
