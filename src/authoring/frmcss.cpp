/*
 * Builds the CSS property popup on the shared assist popup, adding a plain-text label above the
 * help column that setHelp fills, together with its tool tip, alongside the help text.
 */
#include "authoring/frmcss.h"

#include <QBoxLayout>
#include <QLabel>

frmCSS::frmCSS(QWidget *parent)
    : AssistPopup(QStringLiteral("frmCSS"), tr(" CSS - kaskádový styl"), QStringLiteral("cboStyle"),
                  parent)
{
    cboStyle = list();
    lblCss = new QLabel(this);
    lblCss->setObjectName(QStringLiteral("lblCss"));
    lblCss->setTextFormat(Qt::PlainText);
    lblCss->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblCss->setWordWrap(true);
    lblCss->setMinimumWidth(1);
    helpColumn()->insertWidget(0, lblCss);
}

void frmCSS::setHelp(const QString &help, const QString &css)
{
    AssistPopup::setHelp(help);
    lblCss->setText(css);
    lblCss->setToolTip(css);
}
