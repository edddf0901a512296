#pragma once

#include <QString>
#include <QStringList>

/// What a PDF file shows, read with the poppler tools (pdftotext, pdfinfo).
namespace PdfText {

/// The text of each page, blanks and line ends squeezed to single spaces; an empty list when
/// the file is missing or unreadable.
QStringList pages(const QString &path);

} // namespace PdfText
