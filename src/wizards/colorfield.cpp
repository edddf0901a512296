#include "wizards/colorfield.h"

#include "authoring/colorcode.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "wizards/wizardtext.h"
#include "wizards/wizardwidgets.h"

#include <QLineEdit>
#include <QPushButton>

namespace ColorField {

QPushButton *button(QWidget *parent, const char *name, QLineEdit *field,
                    const std::function<void()> &chosen)
{
    QPushButton *b = WizardWidgets::ellipsisButton(QString::fromLatin1(name), parent);
    QObject::connect(b, &QPushButton::clicked, field, [b, field, chosen] {
        const std::optional<QColor> color = Services::dialogs().color(b->window(), Qt::black);
        if (!color)
            return;
        field->setText(ColorToHtml(*color));
        if (chosen)
            chosen();
    });
    return b;
}

} // namespace ColorField
