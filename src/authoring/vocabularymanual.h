#pragma once

#include <QString>

/// The two reference pages built from the assistant vocabularies and their help texts: one
/// for HTML (elements with their attributes and values), one for CSS (properties with their
/// values). Each is a complete UTF-8 HTML page with a table of contents.
namespace VocabularyManual {

/// The HTML page, with the help texts read from the INI files in `dataDir`.
QString htmlPage(const QString &dataDir);
/// The CSS page, with the help texts read from the INI files in `dataDir`.
QString cssPage(const QString &dataDir);

/// The anchor of a name on the pages: letters, digits and "-" kept, anything else "_".
QString anchor(QStringView prefix, QStringView name);

} // namespace VocabularyManual
