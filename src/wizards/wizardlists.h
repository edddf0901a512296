#pragma once

#include <QStringList>

/// Lists that several wizards offer in their drop-downs, each in the order shown.
namespace WizardLists {

/// Target names of the target pair: "", "_blank", "_parent", "_self", "_top".
QStringList targets();

/// MIME types (131 entries, the first empty), as the LINK type and the FORM encoding offer
/// them; not sorted. "audio/mpeg " keeps its trailing blank.
QStringList mimeTypes();

/// Character set names (24 entries), as the FORM's accepted encodings offer them after an
/// empty entry.
QStringList charsets();

} // namespace WizardLists
