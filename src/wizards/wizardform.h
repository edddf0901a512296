#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <Qt>

#include <initializer_list>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

/// Pieces the wizard dialogs are built from, so that they look and behave alike: labelled
/// fields with the attribute or property as the label's tool tip, editable drop-downs that
/// start with a given text, colour buttons, and the window of a wizard.
namespace WizardForm {

/// A fixed-size dialog window without minimise and maximise buttons; `closeBox` adds the
/// system close box.
Qt::WindowFlags windowFlags(bool closeBox);

/// The colour code of HTML and CSS: "#" and six upper-case hexadecimal digits, red first.
QString colorCode(const QColor &color);

QLabel *label(QWidget *parent, const QString &text, const QString &toolTip = {});
QLineEdit *lineEdit(QWidget *parent, const char *name);
/// An editable drop-down with `items` in the order given, showing `start`.
QComboBox *comboBox(QWidget *parent, const char *name, const QStringList &items,
                    const QString &start = {});
QPushButton *button(QWidget *parent, const char *name, const QString &caption);

/// A button beside `field` that asks for a colour and writes its code into the field; a
/// cancelled dialog changes nothing.
QPushButton *colorButton(QWidget *parent, const char *name, QLineEdit *field);

/// The widgets side by side, the first one stretching: a field with its button or unit.
QHBoxLayout *row(std::initializer_list<QWidget *> widgets);

} // namespace WizardForm
