/*
 * Writes attributes into a wizard's HTML text and decides, from the last three characters of a
 * file name, whether a preview loads the picture.
 */
#include "wizards/wizardtext.h"

namespace WizardText {

void appendAttribute(QString &out, const char *name, const QString &value)
{
    if (value.isEmpty())
        return;
    out += u' ';
    out += QLatin1StringView(name);
    out += QStringLiteral("=\"");
    out += value;
    out += u'"';
}

bool isPreviewPicture(const QString &fileName)
{
    const QString ending = fileName.right(3).toUpper();
    return ending == u"GIF" || ending == u"JPG";
}

} // namespace WizardText
