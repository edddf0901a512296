#include "wizards/colorfield.h"

#include "platform/dialogs.h"
#include "platform/services.h"
#include "wizards/wizardtext.h"

#include <QLineEdit>
#include <QPushButton>

namespace ColorField {

QPushButton *button(QWidget *parent, const char *name, QLineEdit *field)
{
    auto *b = new QPushButton(QStringLiteral("..."), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    QObject::connect(b, &QPushButton::clicked, field, [b, field] {
        const std::optional<QColor> color = Services::dialogs().color(b->window(), Qt::black);
        if (color)
            field->setText(WizardText::colorCode(*color));
    });
    return b;
}

} // namespace ColorField
