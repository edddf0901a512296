#pragma once

#include <QString>
#include <QStringList>

/// What a document's path says about it, and the file dialog filters of the document commands.
namespace DocTypes {

/// Saved as RTF: the last three characters of the path, in any case, are "RTF".
bool isRtfPath(const QString &path);
/// Web sources (opening one switches to WWW mode): exact-case extensions.
bool isWebPath(const QString &path);
/// An untitled document's caption starts with "Dokument".
bool isUntitledCaption(const QString &caption);

enum class FilterSet { TextOpen, TextSave, Web };
/// Filter entries in the form the file dialogs take ("Popis (*.ext)").
QStringList filters(FilterSet set);
/// The 1-based web filter entry the web standard selects; 0 when it selects none.
int webFilterIndex(const QString &webStandard);

/// The file size caption: kilobytes brought to the nearest hundredth (halves to even),
/// in the user's number format without trailing zeros, and " kB".
QString fileSizeCaption(qint64 bytes);

} // namespace DocTypes
