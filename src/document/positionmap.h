#pragma once

class QTextDocument;

/// The editor's positions count every paragraph break as two characters (CR LF), exactly as the
/// control's `Text` shows it; the document's own positions count it as one. These functions map
/// between the two by block lookup (binary search over block numbers), never by scanning text.
namespace PositionMap {

/// Editor position of a document position: every paragraph before it adds one (its LF).
int toEditor(const QTextDocument &doc, int docPosition);
/// The document position of an editor position. A position between CR and LF, or past the end
/// of a block's text, gives the position just before that block's break.
int toDocument(const QTextDocument &doc, int position);
/// Length of the whole text in editor positions.
int editorLength(const QTextDocument &doc);

} // namespace PositionMap
