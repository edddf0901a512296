/*
 * Builds the HTML attribute popup, keeping the base popup's list as cboAttribute.
 */
#include "authoring/frmhtmlatributte.h"

frmHTMLatributte::frmHTMLatributte(QWidget *parent)
    : AssistPopup(QStringLiteral("frmHTMLatributte"), tr(" HTML atribut"),
                  QStringLiteral("cboAttribute"), parent)
{
    cboAttribute = list();
}
