#pragma once

#include <functional>

class QLineEdit;
class QPushButton;
class QWidget;

/// The colour button beside a colour field of a wizard.
namespace ColorField {

/// A "..." button that shows the colour dialog and writes the chosen colour's code into
/// `field`, then runs `chosen`; a cancelled dialog changes nothing.
QPushButton *button(QWidget *parent, const char *name, QLineEdit *field,
                    const std::function<void()> &chosen = {});

} // namespace ColorField
