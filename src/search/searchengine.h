#pragma once

#include "document/textrange.h"

#include <QList>
#include <QString>

class QTextDocument;

/// The find and replace settings, shared by all documents and kept for the whole run (never
/// saved).
struct SearchState
{
    QString SearchText;  ///< text to find, as last taken from the dialog
    QString ReplaceText; ///< replacement, as last taken from the dialog
    qint16 MatchCase = 0;
    qint16 SearchDirection = 1; ///< 0 up, 1 down
    /// The editor's selection start as the last search step left it.
    int LastFoundStart = 0;
    /// Set when the dialog opens and whenever its find field changes; cleared by every step.
    bool NewSearch = false;

    bool searchesDown() const { return SearchDirection == 1; }
};

/// The one search state of the program.
SearchState &searchState();

/// Searching a document's text as the editor shows it (CR LF between paragraphs, a vertical tab
/// for a soft line break), with the editor's positions. The document is searched where it is,
/// without building that text.
///
/// Ignoring case compares characters by their simple case folding, one character for one, so
/// positions stay those of the text and every accented capital matches its small letter
/// ("PŘÍLIŠ" finds "Příliš").
namespace SearchEngine {

/// The position a search step starts from: the selection start, plus one when the selection
/// is still where the previous step left it and no new search began, so that repeating a
/// search skips the hit it found.
int stepStart(const SearchState &state, int selStart);

/// Down: the first occurrence at `start` or later. Up: the nearest occurrence beginning at
/// `start - 2` or before. The position of the hit, or -1.
int findDown(const QTextDocument &doc, const QString &text, int start, Qt::CaseSensitivity cs);
int findUp(const QTextDocument &doc, const QString &text, int start, Qt::CaseSensitivity cs);

/// Every occurrence, scanning from the start and continuing after each one (occurrences do
/// not overlap).
QList<TextRange> findAll(const QTextDocument &doc, const QString &text, Qt::CaseSensitivity cs);

} // namespace SearchEngine
