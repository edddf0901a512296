/*
 * Implements the shared frame of the element wizards. The constructor builds the field grid, the
 * side column and the two buttons, and `run` shows the dialog modally with the editor held only
 * for that call. A process-wide table keyed by name keeps wizards between openings, and
 * `unloadKept` empties it. The ok button and Esc end in `applyAndHide`; cancel and an outside
 * close end in `done` without writing.
 */
#include "wizards/wizarddialog.h"

#include "document/richtextbox.h"
#include "platform/fieldwidgets.h"
#include "wizards/wizardtext.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QHash<QString, QPointer<WizardDialog>> &keptWizards()
{
    // A function-local static, created on first use. Its QPointer entries turn null when a kept
    // wizard is destroyed, which both `loaded` and `unloadKept` tolerate.
    static QHash<QString, QPointer<WizardDialog>> table;
    return table;
}

} // namespace

WizardDialog::WizardDialog(const QString &name, const QString &caption, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(name);
    setWindowTitle(caption);
    setModal(true);

    cmdOk = new QPushButton(tr("&Použit"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setDefault(true);
    cmdCancel = new QPushButton(tr("&Zrušit"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Without autoDefault, focusing this button does not make it the default, so Enter still
    // triggers cmdOk.
    cmdCancel->setAutoDefault(false);
    connect(cmdOk, &QPushButton::clicked, this, &WizardDialog::applyAndHide);
    connect(cmdCancel, &QPushButton::clicked, this, &WizardDialog::cancel);

    m_fields = new QGridLayout;
    // Column 1 holds the fields and takes any extra width; the labels keep their own width.
    m_fields->setColumnStretch(1, 1);
    m_side = new QVBoxLayout;
    auto *body = new QHBoxLayout;
    body->addLayout(m_fields, 1);
    body->addLayout(m_side);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(buttons);
    // SetFixedSize sizes the dialog to its layout's size hint and keeps the user from resizing it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void WizardDialog::run(RichTextBox *editor)
{
    // The editor is held only for the modal run and cleared after `exec`, so a kept wizard holds
    // no editor between openings.
    m_editor = editor;
    exec();
    m_editor = nullptr;
}

RichTextBox *WizardDialog::editor() const
{
    return m_editor;
}

WizardDialog *WizardDialog::loaded(const QString &name)
{
    return keptWizards().value(name);
}

void WizardDialog::keep(WizardDialog *wizard)
{
    keptWizards().insert(wizard->objectName(), wizard);
}

void WizardDialog::unloadKept()
{
    // The table is swapped for an empty one first, so `loaded` finds nothing while the wizards are
    // being destroyed.
    const auto kept = std::exchange(keptWizards(), {});
    for (const QPointer<WizardDialog> &w : kept) {
        if (!w)
            continue;
        // A shown wizard is inside its own event loop; it goes once that has returned.
        if (w->isVisible()) {
            // `done` ends the wizard's `exec`; `deleteLater` then defers the delete until control
            // is back in an event loop.
            w->done(QDialog::Rejected);
            w->deleteLater();
        } else {
            // A hidden wizard has no running loop of its own and is deleted at once.
            delete w.data();
        }
    }
}

void WizardDialog::reject()
{
    applyAndHide();
}

void WizardDialog::closeEvent(QCloseEvent *event)
{
    // There is no close box; a close from outside (the window manager) writes nothing.
    if (isVisible())
        cancel();
    // The close goes ahead in every case, whether or not `cancel` ran.
    event->accept();
}

void WizardDialog::applyAndHide()
{
    // Without an editor nothing is written, but the dialog still closes as accepted.
    if (m_editor)
        apply(m_editor);
    done(QDialog::Accepted);
}

void WizardDialog::cancel()
{
    done(QDialog::Rejected);
}

QLabel *WizardDialog::addRow(const QString &label, const QString &toolTip, QWidget *field)
{
    // Each call appends its row below the rows already in the grid.
    const int row = m_fields->rowCount();
    auto *l = new QLabel(label, this);
    if (!toolTip.isEmpty())
        l->setToolTip(toolTip);
    m_fields->addWidget(l, row, 0);
    m_fields->addWidget(field, row, 1);
    return l;
}

UrlFieldGroup *WizardDialog::addUrlRow(const QString &label, const QString &toolTip,
                                       const UrlFieldGroup::Setup &setup)
{
    auto *group = new UrlFieldGroup(setup, this);
    addRow(label, toolTip, group);
    return group;
}

std::pair<QLineEdit *, QLineEdit *> WizardDialog::addCssRows()
{
    QLineEdit *cssClass = lineEdit("txtClass");
    addRow(tr("Třída CSS:"), QStringLiteral("Class="), cssClass);
    QLineEdit *style = lineEdit("txtStyle");
    addRow(tr("Styl CSS:"), QStringLiteral("Style="), style);
    return {cssClass, style};
}

QWidget *WizardDialog::withButton(QWidget *field, QPushButton *button)
{
    auto *holder = new QWidget(this);
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    // Reparenting into the holder keeps the field and the button in one grid cell; the holder
    // itself belongs to the dialog.
    field->setParent(holder);
    button->setParent(holder);
    row->addWidget(field, 1);
    row->addWidget(button);
    return holder;
}

QPushButton *WizardDialog::ellipsisButton(const char *name)
{
    return FieldWidgets::ellipsisButton(QString::fromLatin1(name), this);
}

QLineEdit *WizardDialog::lineEdit(const char *name)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

QComboBox *WizardDialog::comboBox(const char *name, const QStringList &items, const QString &start)
{
    return FieldWidgets::editableComboBox(QString::fromLatin1(name), items, start, this);
}

QCheckBox *WizardDialog::checkBox(const char *name, const QString &caption, const QString &toolTip)
{
    auto *box = new QCheckBox(caption, this);
    box->setObjectName(QString::fromLatin1(name));
    box->setToolTip(toolTip);
    return box;
}

void WizardDialog::writeOverSelection(RichTextBox *editor, const std::optional<QString> &text)
{
    if (text)
        editor->setSelText(*text);
}

void WizardDialog::writeAtEndTag(RichTextBox *editor,
                                 const std::optional<WizardText::EndTagPlacement> &placement)
{
    // No placement means no edit at all. With a placement, a negative result from Find means no
    // match, and `whenMissing` then replaces the selection.
    if (!placement)
        return;
    // The search runs in the selection when there is one, else in the whole document; a match
    // becomes the selection.
    if (editor->Find(placement->endTag, true) >= 0)
        editor->setSelText(placement->whenFound);
    else
        editor->setSelText(placement->whenMissing);
}
