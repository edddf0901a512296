#pragma once

#include <QByteArrayView>

#include <functional>

class QTextCursor;
class QTextDocument;

/// Reads RTF into a QTextDocument: fonts, sizes, bold, italic, underline, strike-through,
/// colours, alignment, indents, bullet and numbered paragraphs, tabs, line breaks, Unicode and
/// code page characters, and pictures (see rtfformat.h for how they map to Qt formats).
///
/// The reader is a single pass over the bytes with an explicit group stack, so malformed or
/// hostile input (unbalanced or deeply nested braces, oversized \bin, broken escapes) loads
/// as much as it can in linear time and bounded memory.
class RtfReader
{
public:
    /// Replaces the whole content of `doc` with the RTF. False when the text is not RTF at all
    /// (does not start with "{\rtf"); malformed RTF still loads as much as it can and returns
    /// true. Qt's undo stack of `doc` is cleared. `progress` (if set) hears now and then how
    /// much of the RTF has been read (0 to 1), between edit blocks, so that it may let the
    /// window paint; when it answers false the reading stops there.
    static bool readDocument(QByteArrayView rtf, QTextDocument *doc,
                             const std::function<bool(double)> &progress = {});

    /// Inserts the RTF's content at `cursor` (replacing its selection), as a paste does:
    /// paragraphs become blocks, formats are applied; the cursor ends after the inserted text.
    /// A paragraph that ends inside the RTF takes the RTF's paragraph format; the text after
    /// the last paragraph mark joins the paragraph at the cursor, which keeps its format.
    static bool insert(QByteArrayView rtf, QTextCursor &cursor);

    /// True when `data` starts like an RTF text ("{\rtf", after leading blanks).
    static bool isRtf(QByteArrayView data);
};
