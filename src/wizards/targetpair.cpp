/*
 * Builds the target pair widget: an editable drop-down of the standard targets beside a stretching
 * line edit. The two are wired so that text in one clears the other, and `comboText` and `boxText`
 * read them back.
 */
#include "wizards/targetpair.h"

#include "platform/fieldwidgets.h"
#include "wizards/wizardlists.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>

TargetPair::TargetPair(QWidget *parent) : QWidget(parent)
{
    cboTarget = FieldWidgets::editableComboBox(QStringLiteral("cboTarget"), WizardLists::targets(),
                                               {}, this);
    cboTarget->setMinimumContentsLength(8);
    cboTarget->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    txtTarget = new QLineEdit(this);
    txtTarget->setObjectName(QStringLiteral("txtTarget"));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(cboTarget);
    row->addWidget(txtTarget, 1);

    // Only non-empty text clears the other field. The clear itself emits an empty text, and this
    // check stops it from bouncing back.
    connect(cboTarget, &QComboBox::editTextChanged, this, [this](const QString &text) {
        if (!text.isEmpty())
            txtTarget->clear();
    });
    connect(txtTarget, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!text.isEmpty())
            cboTarget->setEditText(QString());
    });
}

QString TargetPair::comboText() const
{
    return cboTarget->currentText();
}

QString TargetPair::boxText() const
{
    return txtTarget->text();
}
