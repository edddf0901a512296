/*
 * Drives combo boxes and windows as a user would. The pick helpers find entries by exact,
 * case-sensitive text and return false when none matches. Before focus and keys go to a box, the
 * typing helpers bring every stacked tab page that holds it to the front.
 */
#include "support/comboentry.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QStackedWidget>
#include <QTest>

namespace {

// Brings the tab pages that hold `widget` to the front.
void bringToFront(QWidget *widget)
{
    // Walks from the widget up to the top level; each stacked parent on the way is switched to the
    // ancestor on this path, so nested tab pages all come to the front.
    for (QWidget *w = widget; w->parentWidget(); w = w->parentWidget()) {
        if (auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget()))
            stack->setCurrentWidget(w);
    }
}

} // namespace

bool pickComboEntry(QComboBox *box, const QString &entry)
{
    const int index = box->findText(entry, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        return false;
    box->setCurrentIndex(index);
    // An editable box whose current entry is picked again shows the entry's text again.
    box->setEditText(box->itemText(index));
    // Emitted by hand because setCurrentIndex only emits currentIndexChanged, while a user's pick
    // also sends activated.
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

bool activate(QWidget *window)
{
    window->show();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

void typeAndLeave(QComboBox *box, const QString &text, const QString &how)
{
    bringToFront(box);
    box->setFocus(Qt::MouseFocusReason);
    // Typing starts from an empty edit text, so the box ends up holding exactly `text`.
    box->clearEditText();
    QTest::keyClicks(box, text);
    if (how == u"Tab")
        QTest::keyClick(box, Qt::Key_Tab);
    else if (how == u"Enter")
        QTest::keyClick(box, Qt::Key_Return);
    else
        box->clearFocus();
}

bool pickInOpenList(QComboBox *box, const QString &entry, const QString &how)
{
    bringToFront(box);
    box->setFocus(Qt::MouseFocusReason);
    const int row = box->findText(entry, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (row < 0)
        return false;
    box->showPopup();
    QAbstractItemView *list = box->view();
    if (!list->isVisible())
        return false;
    const QModelIndex index = list->model()->index(row, 0);
    if (how == u"keyboard") {
        // Home comes first, so that `row` presses of Down land on the entry whatever was current;
        // for row 2 that is Home, Down, Down, Return.
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; i < row; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
    } else {
        // A release soon after the list opened belongs to the click that opened it.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        list->scrollTo(index);
        const QPoint at = list->visualRect(index).center();
        QTest::mouseMove(list->viewport(), at);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    // The list hides once the pick is taken, so a list still visible after the wait means the pick
    // failed.
    return QTest::qWaitFor([list] { return !list->isVisible(); });
}
