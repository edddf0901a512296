#include "support/comboentry.h"

#include <QComboBox>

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
