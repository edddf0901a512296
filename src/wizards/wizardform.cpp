/*
 * Builds the pieces the wizard dialogs share: the window flags, labels with tool tips, named line
 * edits, editable drop-downs, buttons that Enter does not press, a colour button that fills a line
 * edit, and rows of widgets. Each widget is created with the given parent, so that parent's widget
 * tree deletes it. The layout from row has no parent, so it must be added to a widget or another
 * layout.
 */
#include "wizards/wizardform.h"

#include "platform/dialogs.h"
#include "platform/services.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace WizardForm {

Qt::WindowFlags windowFlags(bool closeBox)
{
    // With CustomizeWindowHint set, Qt shows only the title-bar buttons named here, so without
    // closeBox the window has no minimise, maximise or close button.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                            | Qt::MSWindowsFixedSizeDialogHint;
    if (closeBox)
        flags |= Qt::WindowCloseButtonHint;
    return flags;
}

QString colorCode(const QColor &color)
{
    // name(HexRgb) gives lower-case "#rrggbb"; for example (255, 128, 0) gives "#ff8000", and
    // toUpper makes it "#FF8000".
    return color.name(QColor::HexRgb).toUpper();
}

QLabel *label(QWidget *parent, const QString &text, const QString &toolTip)
{
    auto *l = new QLabel(text, parent);
    l->setToolTip(toolTip);
    return l;
}

QLineEdit *lineEdit(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1StringView(name));
    return e;
}

QComboBox *comboBox(QWidget *parent, const char *name, const QStringList &items,
                    const QString &start)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1StringView(name));
    c->setEditable(true);
    // Typed texts stay texts: they are not added to the list.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(items);
    // Adding items makes the first one current; index -1 clears that, so only start is shown, even
    // when start is empty.
    c->setCurrentIndex(-1);
    c->setEditText(start);
    return c;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1StringView(name));
    b->setAutoDefault(false);
    return b;
}

QPushButton *colorButton(QWidget *parent, const char *name, QLineEdit *field)
{
    QPushButton *b = button(parent, name, QStringLiteral("..."));
    // The button is capped at the width of four dots plus 16 pixels of margin, so it stays narrow
    // beside its field.
    b->setMaximumWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    // The field is the connection's context, so the slot is dropped if the field is destroyed
    // first. The dialog always opens at black, not at the field's current colour.
    QObject::connect(b, &QPushButton::clicked, field, [parent, field] {
        const std::optional<QColor> color = Services::dialogs().color(parent, Qt::black);
        if (color)
            field->setText(colorCode(*color));
    });
    return b;
}

QHBoxLayout *row(std::initializer_list<QWidget *> widgets)
{
    auto *layout = new QHBoxLayout;
    // Only the first widget gets stretch 1. For {field, button}, all spare width goes to the field
    // and the button keeps its size hint.
    int stretch = 1;
    for (QWidget *w : widgets) {
        layout->addWidget(w, stretch);
        stretch = 0;
    }
    return layout;
}

} // namespace WizardForm
