#include "document/undohistory.h"

#include "document/textedit.h"

#include <algorithm>
#include <utility>

namespace {

// Heap bookkeeping of one allocated string: Qt's array header and the allocator's own.
constexpr qsizetype kStringOverhead = 32;

// The text a step keeps, holding no more memory than its characters.
QString kept(const QString &text)
{
    if (text.isEmpty())
        return {};
    QString out = text;
    if (out.capacity() > out.size())
        out.squeeze();
    return out;
}

// Clears a flag when the scope ends, whichever way it ends.
struct FlagScope
{
    explicit FlagScope(bool &f) : flag(f) { flag = true; }
    ~FlagScope() { flag = false; }
    bool &flag;
};

} // namespace

UndoHistory::UndoHistory(EditTarget *target, QObject *parent) : QObject(parent), m_target(target)
{
    startFrom(false);
}

UndoHistory::~UndoHistory() = default;

void UndoHistory::startFrom(bool notify)
{
    m_undo = {};
    m_redo = {};
    UndoElement first;
    first.SelStart = m_target->caret();
    first.TextLen = m_target->length();
    first.Position = first.SelStart;
    m_undo.append(first);
    if (notify)
        UpdateUndoState();
}

void UndoHistory::reset()
{
    startFrom(true);
}

void UndoHistory::UpdateUndoState()
{
    emit stateChanged(canUndo(), canRedo());
}

void UndoHistory::recordEdit(const TextEdit &edit)
{
    if (m_applying || m_loading)
        return;
    if (!m_undoEnabled) {
        // A text change the history does not record would shift every recorded position;
        // the history starts again from here instead.
        if (!edit.formatOnly) {
            startFrom(true);
            emit modified();
        }
        return;
    }
    UndoElement step;
    step.Position = edit.position;
    step.RemovedLength = int(edit.removed.size());
    step.InsertedLength = int(edit.inserted.size());
    step.SelStart = m_target->caret();
    step.TextLen = m_target->length();
    // The length before this change must be the length the history last knew; otherwise (or
    // when the editor could not tell what the change removed) neither this change nor any
    // before it can be taken back safely, and the history starts again from here.
    const bool inStep =
        step.TextLen - step.InsertedLength + step.RemovedLength == m_undo.constLast().TextLen;
    if (!edit.removedKnown || !inStep) {
        startFrom(true);
        emit modified();
        return;
    }
    step.Piece = kept(edit.removed);
    step.PieceEnds = edit.removedEnds;
    if (!m_redo.isEmpty())
        m_redo = {}; // gives its memory back too
    m_undo.append(std::move(step));
    UpdateUndoState();
    emit modified();
}

void UndoHistory::placeCaret(int position, const QString &restored)
{
    if (restored.size() > 1 && restored != QStringLiteral("\r\n"))
        m_target->select(position, int(restored.size()));
    else
        m_target->select(position + int(restored.size()), 0);
}

void UndoHistory::fDocUndo()
{
    apply(Direction::Undo);
}

void UndoHistory::fDocRedo()
{
    apply(Direction::Redo);
}

void UndoHistory::apply(Direction direction)
{
    if (m_applying)
        return;
    const bool undo = direction == Direction::Undo;
    QList<UndoElement> &from = undo ? m_undo : m_redo;
    QList<UndoElement> &to = undo ? m_redo : m_undo;
    bool edited = false;
    // The first entry of the undo list stands for the state the history starts from.
    if (from.size() > (undo ? 1 : 0) && m_undoEnabled) {
        FlagScope applying(m_applying);
        m_undoEnabled = false;
        UndoElement step = from.takeLast();
        // The text the step takes out of the document now, and where the document must end.
        const int outLength = undo ? step.InsertedLength : step.RemovedLength;
        const int expected =
            undo ? step.TextLen : step.TextLen - step.InsertedLength + step.RemovedLength;
        const int length = m_target->length();
        if (length != expected || step.Position + outLength > length) {
            // The document is not in the state this step expects: editing it by the step
            // would damage the text.
            startFrom(false);
        } else if (!step.changesText()) {
            m_target->select(step.SelStart, 0);
            to.append(std::move(step));
        } else {
            m_target->setSelectionHidden(true);
            const QString in = std::move(step.Piece);
            const LineEnds inEnds = std::move(step.PieceEnds);
            step.PieceEnds = {};
            step.Piece =
                kept(m_target->replace(step.Position, outLength, in, inEnds, step.PieceEnds));
            placeCaret(step.Position, in);
            m_target->setSelectionHidden(false);
            to.append(std::move(step));
            edited = true;
        }
        if (!undo && m_redo.isEmpty())
            m_redo = {}; // gives its memory back too
    }
    // The selection update that follows the state reads UndoEnabled, still false here, and so
    // leaves the status fields for the next caret move.
    UpdateUndoState();
    m_undoEnabled = true;
    m_target->focus();
    if (edited)
        emit modified();
}

void UndoHistory::beginLoad()
{
    m_loading = true;
    m_beforeLoad = m_target->length() > 0 ? m_target->text() : QString();
}

void UndoHistory::endLoad(bool loaded)
{
    m_loading = false;
    const QString before = std::exchange(m_beforeLoad, QString());
    const int length = m_target->length();
    if (!loaded) {
        // A failed load leaves the text as it was; if it did not, nothing recorded fits.
        if (length != before.size())
            startFrom(true);
        return;
    }
    if (!m_undoEnabled || m_undo.constLast().TextLen != before.size()) {
        startFrom(true);
        emit modified();
        return;
    }
    UndoElement step;
    step.RemovedLength = int(before.size());
    step.InsertedLength = length;
    step.SelStart = m_target->caret();
    step.TextLen = length;
    step.Piece = kept(before);
    m_redo = {};
    m_undo.append(std::move(step));
    UpdateUndoState();
    emit modified();
}

QString UndoHistory::Change(const QString &first, const QString &second, int end)
{
    const bool firstShorter = first.size() <= second.size();
    const QString &longer = firstShorter ? second : first;
    const qsizetype d = longer.size() - (firstShorter ? first : second).size();
    if (d == 0)
        return {};
    const qsizetype start = std::clamp<qsizetype>(end - d - 1, 0, longer.size());
    return longer.mid(start, d);
}

qsizetype UndoHistory::memoryUsage() const
{
    qsizetype bytes = (m_undo.capacity() + m_redo.capacity()) * qsizetype(sizeof(UndoElement));
    for (const QList<UndoElement> *list : {&m_undo, &m_redo}) {
        for (const UndoElement &e : *list) {
            if (!e.Piece.isNull())
                bytes += e.Piece.capacity() * qsizetype(sizeof(QChar)) + kStringOverhead;
            if (!e.PieceEnds.isEmpty())
                bytes += e.PieceEnds.capacity() * qsizetype(sizeof(LineEndAt)) + kStringOverhead;
        }
    }
    return bytes;
}
