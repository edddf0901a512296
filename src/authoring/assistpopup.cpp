/*
 * Builds the popup window: a fixed-size tool window with the list column on the left and a
 * read-only help text on the right. Both sit in vertical columns that subclasses can add controls
 * to. An Enter from the list goes through the virtual `activate`, which by default emits `entered`
 * with the edit line's text. Escape without modifiers emits `cancelled`; every other key goes on
 * to `QWidget`.
 */
#include "authoring/assistpopup.h"

#include "authoring/assistlistbox.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
constexpr QSize kPopupSize{436, 170};
constexpr int kListWidth = 177;
} // namespace

AssistPopup::AssistPopup(const QString &objectName, const QString &caption, const QString &listName,
                         QWidget *parent)
    // A tool window has no task bar entry; a title without any buttons.
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_list(new AssistListBox(this))
    , m_listColumn(new QVBoxLayout)
    , m_helpColumn(new QVBoxLayout)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setFixedSize(kPopupSize);

    m_list->setObjectName(listName);
    // The list column is fixed at 177 px, and the help column takes the rest of the 436 px width
    // through its stretch factor.
    m_list->setFixedWidth(kListWidth);
    txtHelp = new QTextEdit(this);
    txtHelp->setObjectName(QStringLiteral("txtHelp"));
    txtHelp->setReadOnly(true);
    txtHelp->setAcceptRichText(false);
    // Without focus the help text never takes the keyboard from the list's edit line.
    txtHelp->setFocusPolicy(Qt::NoFocus);
    txtHelp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(6);
    m_listColumn->setSpacing(2);
    m_listColumn->addWidget(m_list, 1);
    m_helpColumn->setSpacing(2);
    m_helpColumn->addWidget(txtHelp, 1);
    layout->addLayout(m_listColumn);
    layout->addLayout(m_helpColumn, 1);
    // Focusing the popup passes on to the list, which passes on to its edit line.
    setFocusProxy(m_list);
    connect(m_list, &AssistListBox::activated, this, &AssistPopup::activate);
}

// The modifiers are ignored here; only overriding popups use them.
void AssistPopup::activate(Qt::KeyboardModifiers)
{
    emit entered(text());
}

QString AssistPopup::text() const
{
    return m_list->text();
}

void AssistPopup::setHelp(const QString &help)
{
    txtHelp->setPlainText(help);
}

void AssistPopup::keyPressEvent(QKeyEvent *event)
{
    // Escape with a modifier is not treated as a cancel and goes on to the base handler.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        emit cancelled();
        return;
    }
    QWidget::keyPressEvent(event);
}
