/*
 * The edit line above the list keeps the keyboard, and an event filter on it catches Enter and the
 * paging keys before it handles them. Every other key edits the text. Each edit looks up the first
 * entry the text begins, highlights it and, while typing forward at the end, appends the rest of
 * that entry selected. `highlight` is the one path that moves the current row, scrolls to it, may
 * copy the entry into the edit line and emits `highlighted`. `m_typed` holds the previous text so
 * that growing edits can be told from shrinking ones.
 */
#include "authoring/assistlistbox.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

AssistListBox::AssistListBox(QWidget *parent)
    : QWidget(parent)
    , m_edit(new QLineEdit(this))
    , m_list(new QListWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit);
    layout->addWidget(m_list);

    // The keyboard always stays in the edit line; the list follows it.
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setUniformItemSizes(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    setFocusProxy(m_edit);
    // The filter gives `handleKey` the first look at Enter and the paging keys typed in the edit
    // line; anything it returns false for is handled by the edit line as usual.
    m_edit->installEventFilter(this);

    connect(m_list, &QListWidget::clicked, this,
            [this](const QModelIndex &index) { highlight(index.row(), true); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        highlight(m_list->row(item), true);
        emit activated(Qt::NoModifier);
    });
    connect(m_edit, &QLineEdit::textEdited, this, &AssistListBox::onTextEdited);
}

// Clearing `m_typed` makes the first keystroke after a refill count as growth, so it completes at
// once.
void AssistListBox::setEntries(const QStringList &entries, int highlighted)
{
    m_list->clear();
    m_list->addItems(entries);
    m_edit->clear();
    m_typed.clear();
    if (highlighted >= 0 && highlighted < entries.size())
        highlight(highlighted, true);
}

QStringList AssistListBox::entries() const
{
    QStringList list;
    list.reserve(m_list->count());
    for (int i = 0; i < m_list->count(); ++i)
        list.append(m_list->item(i)->text());
    return list;
}

QString AssistListBox::text() const
{
    return m_edit->text();
}

int AssistListBox::currentRow() const
{
    return m_list->currentRow();
}

void AssistListBox::setCurrentRow(int row)
{
    if (row >= 0 && row < m_list->count())
        highlight(row, true);
}

void AssistListBox::selectText()
{
    m_edit->selectAll();
}

// A key forwarded to the edit line that it ignores propagates back to this widget. `m_forwarding`
// makes that second arrival ignored, so it travels up to the popup instead of being forwarded
// again.
void AssistListBox::keyPressEvent(QKeyEvent *event)
{
    // Keys sent to the list itself go on to the edit line, as if it had the focus. A key the
    // edit line does not take comes back up here and goes on to the popup.
    if (m_forwarding) {
        event->ignore();
        return;
    }
    if (handleKey(event))
        return;
    m_forwarding = true;
    QCoreApplication::sendEvent(m_edit, event);
    m_forwarding = false;
}

bool AssistListBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress)
        return handleKey(static_cast<QKeyEvent *>(event));
    return QWidget::eventFilter(watched, event);
}

bool AssistListBox::handleKey(QKeyEvent *event)
{
    const int count = m_list->count();
    const int current = m_list->currentRow();
    // The row height is at least 1, which avoids a zero divisor when there is no row to measure. A
    // page is the rows that fit in the viewport less one, but at least 1: a 160 px viewport with
    // 16 px rows gives 9.
    const int rowHeight = std::max(1, m_list->sizeHintForRow(0));
    const int page = std::max(1, m_list->viewport()->height() / rowHeight - 1);
    int row = -1;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The keypad flag is dropped so that keypad Enter reports the same modifiers as the main
        // Enter, for example Ctrl alone.
        emit activated(event->modifiers() & ~Qt::KeypadModifier);
        return true;
    case Qt::Key_Up:
        row = current - 1;
        break;
    case Qt::Key_Down:
        row = current + 1;
        break;
    case Qt::Key_PageUp:
        row = current - page;
        break;
    case Qt::Key_PageDown:
        row = current < 0 ? page - 1 : current + page;
        break;
    default:
        return false;
    }
    // Moves stop at the ends: Up on row 0, or Up with nothing highlighted (row -2), both land on
    // row 0. The key counts as handled even with an empty list, so the edit line never sees it.
    if (count > 0)
        highlight(std::clamp(row, 0, count - 1), true);
    return true;
}

void AssistListBox::onTextEdited(const QString &text)
{
    const bool grew = text.size() > m_typed.size();
    m_typed = text;
    if (text.isEmpty())
        return;
    // The first entry the text begins, in its own case if there is one ("A" and "a" are both
    // values of a list type).
    int row = -1;
    // An exact-case match wins over a case-blind one found earlier in the list.
    for (Qt::CaseSensitivity cs : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
        for (int i = 0; i < m_list->count() && row < 0; ++i) {
            if (m_list->item(i)->text().startsWith(text, cs))
                row = i;
        }
        if (row >= 0)
            break;
    }
    // With no match the highlight is cleared but the typed text stays, so Enter writes exactly
    // what was typed.
    if (row < 0) {
        m_list->setCurrentRow(-1);
        return;
    }
    const QString entry = m_list->item(row)->text();
    // Complete only while typing at the end, never after the user took characters away.
    if (grew && m_edit->cursorPosition() == text.size() && entry.size() > text.size()) {
        m_edit->setText(entry);
        m_edit->setSelection(int(text.size()), int(entry.size() - text.size()));
    }
    // The edit line keeps the typed text and its completion, so the entry's text is not copied in
    // again.
    highlight(row, false);
}

void AssistListBox::highlight(int row, bool takeText)
{
    m_list->setCurrentRow(row);
    QListWidgetItem *item = m_list->item(row);
    // An out-of-range row clears the current row and emits nothing.
    if (!item)
        return;
    m_list->scrollToItem(item);
    if (takeText) {
        m_edit->setText(item->text());
        m_edit->selectAll();
        // The copied entry becomes the comparison base for the next edit.
        m_typed = item->text();
    }
    emit highlighted(item->text());
}
