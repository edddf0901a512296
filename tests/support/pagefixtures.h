#pragma once

#include <QRect>
#include <QStringList>

class QImage;
class QTextDocument;
class RichTextBox;

/// Documents and pictures for the printing tests.
namespace PageFixtures {

/// Five short pages of Czech text, one paragraph each.
QStringList fivePages();
/// Starts every paragraph after the first on a new page.
void newPageForEachParagraph(QTextDocument &doc);
/// Gives the editor one paragraph, and so one page, for each text.
void setPages(RichTextBox &editor, const QStringList &pages);
/// Margins of an inch and no print request, and the program's printer writing A4 PDF pages
/// with no border it cannot print on.
void freshPrinting();

/// The smallest rectangle holding every pixel that is not white.
QRect inkBounds(const QImage &image);
/// Runs of rows that hold ink: one for each line of text drawn.
int inkRuns(const QImage &image);

} // namespace PageFixtures
