#pragma once

#include <QString>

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
    /// Writes `text` over [position, position + length) as one edit and returns what was there.
    virtual QString replace(int position, int length, const QString &text) = 0;
    /// Selects [start, start + length) with the caret at the end.
    virtual void select(int start, int length) = 0;
    /// Hides the selection while the history moves it about (an editor would flicker).
    virtual void setSelectionHidden(bool) {}
    /// Gives the keyboard focus to the text's view, if it has one.
    virtual void focus() {}
};
