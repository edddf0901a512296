#pragma once

#include <QColor>
#include <QString>

/// Pieces of text every wizard builder uses.
///
/// Values go into the HTML exactly as the user typed them: no trimming, no escaping of quotes,
/// "&" or "<". An author may type further attributes into a field on purpose. A field counts
/// as empty only when its text is the empty string; blanks are written.
namespace WizardText {

inline const QString crlf = QStringLiteral("\r\n");

/// Appends the attribute ` NAME="value"` when `value` is not empty; `name` is Latin-1.
void appendAttribute(QString &out, const char *name, const QString &value);

/// An element that goes in front of an end tag of the document ("</HEAD>", "</HTML>"), or
/// over the selection when the end tag is not there.
struct EndTagPlacement
{
    QString endTag;      ///< searched as a whole word, ignoring case
    QString whenFound;   ///< written over the found end tag (so it ends with the end tag)
    QString whenMissing; ///< written over the selection
};

/// Picture files the previews load: a name whose last three characters, in capitals, are
/// "GIF" or "JPG". Other pictures (PNG, ".jpeg") only set the address.
bool isPreviewPicture(const QString &fileName);

} // namespace WizardText
