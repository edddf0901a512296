#pragma once

#include "document/textfile.h"

#include <QString>
#include <QTextBlock>

class QTextDocument;

#include <vector>

/// The editor's positions count every paragraph break as two characters (CR LF), exactly as the
/// control's `Text` shows it; the document's own positions count it as one. A break that joins
/// the pieces of a long line (BlockState::Join) counts as none. In a document that keeps its
/// lines several to a paragraph (see groupLines), a soft line break ends a line and counts as
/// two as well. These functions map between the two by block lookup (binary search over block
/// numbers) and, within one paragraph of grouped lines, by its text.
namespace PositionMap {

/// Editor position of a document position: every paragraph break before it adds one (its LF),
/// every joining break takes one away.
int toEditor(const QTextDocument &doc, int docPosition);
/// The document position of an editor position. A position between CR and LF, or past the end
/// of a block's text, gives the position just before that block's break; a position at a
/// joining break gives the start of the next piece.
int toDocument(const QTextDocument &doc, int position);
/// Length of the whole text in editor positions.
int editorLength(const QTextDocument &doc);

/// The document keeps its lines several to a paragraph from now on, separated by soft line
/// breaks (U+2028) that each end a line, as a paragraph break does: a load of a large text then
/// makes a paragraph per some dozens of lines instead of one per line, which is most of what a
/// load costs. `breaks` (if not empty) tells how many each paragraph holds, as the one who
/// filled the document knows. Off (`on` false), soft breaks are soft breaks again.
void groupLines(QTextDocument &doc, bool on, std::vector<int> breaks = {});
/// Whether the document keeps its lines so.
bool groupsLines(const QTextDocument &doc);
/// The soft breaks in each paragraph of a document that groups its lines (null if it does not).
const std::vector<int> *groupedBreaks(const QTextDocument &doc);

/// The line (counted from 0) of a document position, the number of lines, and the document
/// position where a line starts (-1 past the last line).
int lineOf(const QTextDocument &doc, int docPosition);
int lineCount(const QTextDocument &doc);
int lineStart(const QTextDocument &doc, int line);

/// The document keeps pieces of long lines joined from now on: the map follows its joining
/// breaks (and stops looking for them when `on` is false).
void trackJoins(QTextDocument &doc, bool on);
/// The document changed from `from` to `from + added` (its own positions); the map looks for
/// its joins again when the change may have moved them. Whoever maps positions while the
/// document tells of a change calls this first.
void noteChange(const QTextDocument &doc, int from, int added);
/// Joining breaks in blocks before block `blockNumber`.
int joinsBefore(const QTextDocument &doc, int blockNumber);
/// All joining breaks of the document.
int joinCount(const QTextDocument &doc);
/// The block numbers that end in a joining break, in order (empty when none).
const QList<int> &joinedBlocks(const QTextDocument &doc);
/// The document's characters in its own positions, as QTextDocument::toRawText gives them,
/// but with each joining break as U+FDD0 (which the editor's text form leaves out) and, where
/// lines are grouped, each soft break as the paragraph break it stands for.
QString markedText(const QTextDocument &doc, int from, int to);
/// QTextDocument::toRawText without the joining breaks, grouped lines' breaks as paragraph
/// breaks.
QString rawText(const QTextDocument &doc);
/// Marks the breaks between document positions from and to in `docText`, a text taken from
/// there, as the editor reads them: U+2029 at a joining break becomes U+FDD0; where lines are
/// grouped, U+2028 becomes U+2029.
void markBreaks(const QTextDocument &doc, int from, QString &docText);

/// The line ends of the document whose paragraph state names a line end of their own (as a file
/// read had them, otherwise than in its style), numbered as lines (from 0).
QList<LineEndAt> ownLineEnds(const QTextDocument &doc);

/// The character a joining break stands as in a document text; it has no editor form.
constexpr char16_t JoinMark = 0xFDD0;

/// Maps many editor positions to document positions in one walk over the paragraphs, for
/// positions that mostly come in increasing order (the hits of a replace all): each mapping
/// costs what the walk moves on by. A position below the last one asked starts the walk again
/// where needed. Counts line ends as `toDocument` does: a paragraph break and, where lines are
/// grouped, a soft break each take two editor positions (CR LF), a joining break none.
class Walker
{
public:
    explicit Walker(const QTextDocument &doc);

    struct Place
    {
        int document = 0;     ///< as toDocument gives it
        bool inBreak = false; ///< between the CR and the LF of a line end
    };
    Place at(int position);

private:
    void startBlock(const QTextBlock &block, int editorStart);

    const QTextDocument &m_doc;
    bool m_grouped = false;
    QTextBlock m_block;
    int m_editorStart = 0; // editor position where m_block starts
    int m_editorText = 0;  // editor positions its text takes (soft breaks count two)
    QString m_text;        // its text, while the walk is inside a paragraph with soft breaks
    int m_scanDoc = 0;     // within m_text: the offset reached and its editor offset
    int m_scanEditor = 0;
};

} // namespace PositionMap
