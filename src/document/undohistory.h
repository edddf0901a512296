#pragma once

#include "document/textedit.h"

#include <QList>
#include <QObject>
#include <QString>

/// One step of a document's history: a change of the content as the editor reported it.
///
/// Positions and lengths count a line break as two characters, as the editor's `Text` does.
/// The step keeps only the text it needs for its next move: while it can be undone, the text
/// the change removed (to put back); while it can be redone, the text the change inserted (to
/// write again). The other side is in the document at that moment and is taken from there.
/// A step that changed no text (formatting, or a text replaced by the same text) keeps none.
struct UndoElement
{
    int Position = 0;       ///< where the change starts
    int RemovedLength = 0;  ///< characters the change removed
    int InsertedLength = 0; ///< characters the change inserted
    int SelStart = 0;       ///< the caret right after the change
    int TextLen = 0;        ///< the length of the whole text right after the change
    QString Piece;          ///< removed text (undo side) or inserted text (redo side)
    LineEnds PieceEnds;     ///< how the piece's line breaks ended, where not in the style

    bool changesText() const { return RemovedLength != 0 || InsertedLength != 0; }
};
Q_DECLARE_TYPEINFO(UndoElement, Q_RELOCATABLE_TYPE);

/// The undo and redo history of one document's editor (or any `EditTarget`).
///
/// Every change of the editor's content while `UndoEnabled` is true becomes one step; undo
/// reverts exactly that change where it happened and redo applies it again, so the rest of the
/// document and its formatting stay in place. Formatting itself is not undone: a step that
/// changed only formatting edits nothing and only moves between the lists.
///
/// `UndoList` always holds a first entry for the state the history starts from (it changes no
/// text); undo stops when it is the only one left.
class UndoHistory : public QObject
{
    Q_OBJECT

public:
    /// A history over `target`; feed it the target's changes through `recordEdit` (the editor
    /// control's `recordInto` does).
    explicit UndoHistory(EditTarget *target, QObject *parent = nullptr);
    ~UndoHistory() override;

    const QList<UndoElement> &UndoList() const { return m_undo; }
    const QList<UndoElement> &RedoList() const { return m_redo; }
    bool canUndo() const { return m_undo.size() > 1; }
    bool canRedo() const { return !m_redo.isEmpty(); }

    /// Changes are recorded only while this is true; it is false while undo or redo edits the
    /// text, and false when the history is made until the document window's load sets it.
    bool UndoEnabled() const { return m_undoEnabled; }
    void setUndoEnabled(bool enabled) { m_undoEnabled = enabled; }

    /// Undoes the last step: puts back what it removed and takes out what it inserted. Restored
    /// text longer than one character (and not just a line break) is selected; otherwise the
    /// caret stands after it. A step that changed no text only moves the caret to where it
    /// was after that step.
    void fDocUndo();
    /// Applies the next undone step again, with the same selection rule for the text it writes.
    void fDocRedo();

    /// Loading a file replaces the whole content: call beginLoad() before the load and
    /// endLoad() after it. A successful load becomes one step, which undo takes back to the text
    /// before the load.
    void beginLoad();
    void endLoad(bool loaded);

    /// Drops both lists; the current text becomes the first entry.
    void reset();

    /// The piece by which the longer of two texts exceeds the shorter one: the d characters of
    /// the longer text that start at the 1-based position `end` − d, where d is the difference
    /// of their lengths (an empty text when d is 0). With equal lengths the second text counts
    /// as the longer one. A start before the text is taken as its first character.
    static QString Change(const QString &first, const QString &second, int end);

    /// Bytes held by the history: the entries and the text they keep.
    qsizetype memoryUsage() const;

    /// One change of the target's content, as the target reports it.
    void recordEdit(const TextEdit &edit);

signals:
    /// Undo or redo became available or unavailable; emitted every time the history changes
    /// (after each recorded change, undo, redo, load and reset). Enable the Edit menu's undo
    /// and redo items and the toolbar buttons from it, then run the selection update, which
    /// reads `UndoEnabled` (false when this comes from undo or redo).
    void stateChanged(bool canUndo, bool canRedo);
    /// The content changed: set the modified marker and enable the "changed" button. Emitted
    /// for every recorded change, for undo and redo steps that edit text, once for a load, and
    /// for a text change the history could not record (it starts again from there).
    void modified();

private:
    enum class Direction { Undo, Redo };
    void UpdateUndoState();
    void startFrom(bool notify);
    /// Moves the last step of one list to the other, editing the text by it: undo puts back
    /// what the step removed, redo writes again what it inserted.
    void apply(Direction direction);
    /// Selects restored text longer than one character that is not just a line break, or puts
    /// the caret after it.
    void placeCaret(int position, const QString &restored);

    EditTarget *m_target;
    QList<UndoElement> m_undo;
    QList<UndoElement> m_redo;
    bool m_undoEnabled = false;
    bool m_applying = false; // undo or redo is editing the text
    bool m_loading = false;
    QString m_beforeLoad;
};
