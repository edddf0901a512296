#pragma once

class QTextDocument;

/// The editor's positions over a QTextDocument: a paragraph break counts two characters
/// (CR LF, as `Text` shows it) where the document has one separator. Each mapping is a block
/// lookup, never a scan of the text.
namespace DocPositions {

/// Length of the document's text in editor positions.
int editorLength(const QTextDocument &doc);
/// Editor position of a document position (clamped to the document).
int toEditor(const QTextDocument &doc, int docPosition);
/// Document position of an editor position; a position inside a CR LF gives the position
/// before the break.
int toDocument(const QTextDocument &doc, int position);

} // namespace DocPositions
