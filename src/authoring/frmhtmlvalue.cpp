/*
 * Builds the HTML attribute value popup, keeping the base popup's list as cboValue.
 */
#include "authoring/frmhtmlvalue.h"

frmHTMLvalue::frmHTMLvalue(QWidget *parent)
    : AssistPopup(QStringLiteral("frmHTMLvalue"), tr(" HTML hodnota atributu"),
                  QStringLiteral("cboValue"), parent)
{
    cboValue = list();
}
