/*
 * Builds the CSS value popup, keeping the base popup's list as cboValue.
 */
#include "authoring/frmcssvalue.h"

frmCSSvalue::frmCSSvalue(QWidget *parent)
    : AssistPopup(QStringLiteral("frmCSSvalue"), tr(" CSS - hodnota kaskádového stylu"),
                  QStringLiteral("cboValue"), parent)
{
    cboValue = list();
}
