/*
 * Builds the HTML tag popup on the shared assist popup: an end-tag check box under the list and
 * two wrapped labels above the help column. Enter, Ctrl+Enter and Enter on the check box all end
 * in EnterPress or EndTagPress. These emit the highlighted text as entered or endTagPressed,
 * depending on the box and the modifiers.
 */
#include "authoring/frmhtmltag.h"

#include "authoring/assistlistbox.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>

frmHTMLtag::frmHTMLtag(QWidget *parent)
    : AssistPopup(QStringLiteral("frmHTMLtag"), tr(" HTML Tag"), QStringLiteral("cboHtml"), parent)
{
    cboHtml = list();
    chbEndTag = new QCheckBox(tr("/ (ukončovací tag)"), this);
    chbEndTag->setObjectName(QStringLiteral("chbEndTag"));
    // The popup filters the box's own key presses, so Enter on the box chooses the tag.
    chbEndTag->installEventFilter(this);
    listColumn()->addWidget(chbEndTag);

    lblTag = new QLabel(this);
    lblTag->setObjectName(QStringLiteral("lblTag"));
    lblPosition = new QLabel(this);
    lblPosition->setObjectName(QStringLiteral("lblPosition"));
    for (QLabel *value : {lblTag, lblPosition}) {
        value->setTextFormat(Qt::PlainText);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // A long text wraps; the whole text is in the tool tip as well.
        value->setWordWrap(true);
        value->setMinimumWidth(1);
    }
    auto *labels = new QFormLayout;
    labels->setContentsMargins(0, 0, 0, 0);
    labels->setVerticalSpacing(0);
    labels->addRow(tr("Tag:"), lblTag);
    labels->addRow(tr("Umístění:"), lblPosition);
    helpColumn()->insertLayout(0, labels);
}

void frmHTMLtag::EnterPress()
{
    if (chbEndTag->isChecked()) {
        EndTagPress();
        return;
    }
    emit entered(text());
}

void frmHTMLtag::EndTagPress()
{
    emit endTagPressed(text());
}

void frmHTMLtag::setHelp(const QString &help, const QString &tag, const QString &position)
{
    AssistPopup::setHelp(help);
    lblTag->setText(tag);
    lblTag->setToolTip(tag);
    lblPosition->setText(position);
    lblPosition->setToolTip(position);
}

// Only Ctrl alone gives the end tag; Ctrl+Shift or any other combination goes through EnterPress
// and so follows the check box.
void frmHTMLtag::activate(Qt::KeyboardModifiers modifiers)
{
    if (modifiers == Qt::ControlModifier)
        EndTagPress();
    else
        EnterPress();
}

bool frmHTMLtag::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == chbEndTag && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Both Return and the keypad Enter are taken here and not passed on; other keys and events
        // go to the base filter.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            EnterPress();
            return true;
        }
    }
    return AssistPopup::eventFilter(watched, event);
}
