#include "platform/fieldwidgets.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace FieldWidgets {

namespace {

// True on an editable box while it handles the end of typing (see editableComboBox).
constexpr char kTypingEnds[] = "ornTypingEnds";

} // namespace

QComboBox *editableComboBox(const QString &name, const QStringList &items, const QString &start,
                            QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    // The box reacts to its line edit's editingFinished by emitting `activated` when the text
    // equals an entry. Slots run in the order they were connected, so the two connections
    // made around handing the line edit to the box bracket that reaction.
    auto *edit = new QLineEdit(box);
    box->setProperty(kTypingEnds, false);
    QObject::connect(edit, &QLineEdit::editingFinished, box,
                     [box] { box->setProperty(kTypingEnds, true); });
    box->setLineEdit(edit);
    QObject::connect(edit, &QLineEdit::editingFinished, box,
                     [box] { box->setProperty(kTypingEnds, false); });
    box->setCompleter(nullptr);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(items);
    // Filling an empty box makes its first entry current; the start text decides instead.
    box->setCurrentIndex(int(items.indexOf(start)));
    box->setEditText(start);
    return box;
}

void onPick(QComboBox *box, QObject *context, std::function<void(int)> picked)
{
    Q_ASSERT(!box->isEditable() || box->property(kTypingEnds).isValid());
    QObject::connect(box, &QComboBox::activated, context,
                     [box, picked = std::move(picked)](int index) {
                         if (!box->property(kTypingEnds).toBool())
                             picked(index);
                     });
}

QPushButton *ellipsisButton(const QString &name, QWidget *parent)
{
    const QString caption = QStringLiteral("...");
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(caption) + 16);
    return button;
}

} // namespace FieldWidgets
