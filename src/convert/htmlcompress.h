#pragma once

#include <QString>

/// Plain text rewrites of HTML source. They know nothing of HTML syntax and apply to any text.
namespace HtmlCompress {

/// Removes CR LF line breaks (a line that ends with ";" keeps one blank in their place), turns
/// tabs into blanks and squeezes runs of blanks with three single passes of four, three and
/// two blanks. The passes are not repeated, so a few long runs keep two blanks (11 blanks
/// give 2); lone CR or LF characters stay.
QString CompressHtml(QString text);

/// Breaks the text into lines after every ">" and every ";".
QString DecompressHtml(QString text);

} // namespace HtmlCompress
