#pragma once

#include "authoring/pagecheck.h"

#include <QList>
#include <QStringView>

/// HTML Tidy's markup check of a page's text, its findings in Czech at Tidy's line and
/// column. Only what breaks or misleads a browser is kept (unclosed, misnested and stray
/// elements, unknown elements and attributes, duplicate IDs, broken quotes and comments):
/// Tidy's advice on tidying up (implicit elements it would add, empty elements it would trim,
/// missing DOCTYPE or summary) is left out, and a missing ALT is the page check's own row.
namespace MarkupCheck {

/// The rows for `text` (their `file` left empty). Line ends may be LF, CR LF or CR; columns
/// count UTF-16 characters as the editor does, a tab as one. Safe to call from several
/// threads; the library itself runs one page at a time, since the version Debian ships
/// shares its tag table between documents.
QList<PageCheck::Problem> check(QStringView text);

} // namespace MarkupCheck
