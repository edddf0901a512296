#pragma once

#include "document/textfile.h"

#include <QString>

/// The line breaks of a text that end otherwise than in the document's style, as a file read
/// had them: each with its number among the text's line breaks (from 0). Empty when every
/// break of the text is in the style.
using LineEnds = QList<LineEndAt>;

/// One change of an editor's content, in the editor's positions (line breaks count two).
/// A change of formatting alone has empty `removed` and `inserted` and `formatOnly` set.
struct TextEdit
{
    int position = 0;
    QString removed;
    QString inserted;
    bool formatOnly = false;
    /// False when the removed text could not be captured (an edit from a path the control does
    /// not know); a history built on these edits cannot be trusted past this point.
    bool removedKnown = true;
    /// The inserted text brought formats of its own (a paste, RTF written into the selection):
    /// its text alone does not tell how it looks.
    bool carriesFormat = false;
    /// How the line breaks of `removed` and of `inserted` ended: undo and redo, and a journal
    /// played again, give each line back the line end it had.
    LineEnds removedEnds;
    LineEnds insertedEnds;
};

/// A text that an undo history reads and edits, in the editor's positions. The editor control
/// is one; tests use a plain string.
class EditTarget
{
public:
    virtual ~EditTarget() = default;

    virtual int length() const = 0;
    /// Where the caret stands (the start of the selection).
    virtual int caret() const = 0;
    /// The whole text; asked for only when a load is about to replace all of it.
    virtual QString text() const = 0;
    /// Writes `text`, whose line breaks end as `ends` says, over [position, position + length)
    /// as one edit and returns what was there, with how its line breaks ended in `oldEnds`.
    virtual QString replace(int position, int length, const QString &text, const LineEnds &ends,
                            LineEnds &oldEnds) = 0;
    /// Selects [start, start + length) with the caret at the end.
    virtual void select(int start, int length) = 0;
    /// Hides the selection while the history moves it about (an editor would flicker).
    virtual void setSelectionHidden(bool) {}
    /// Gives the keyboard focus to the text's view, if it has one.
    virtual void focus() {}
};
