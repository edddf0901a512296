/*
 * Makes the ellipsis button of a wizard colour field; a click asks the colour dialog and writes
 * the chosen colour's HTML code into the field.
 */
#include "wizards/colorfield.h"

#include "authoring/colorcode.h"
#include "platform/dialogs.h"
#include "platform/fieldwidgets.h"
#include "platform/services.h"
#include "wizards/wizardtext.h"

#include <QLineEdit>
#include <QPushButton>

namespace ColorField {

QPushButton *button(QWidget *parent, const char *name, QLineEdit *field,
                    const std::function<void()> &chosen)
{
    QPushButton *b = FieldWidgets::ellipsisButton(QString::fromLatin1(name), parent);
    // With the field as context, the handler goes away with the field; the dialog always opens
    // preset to black.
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
