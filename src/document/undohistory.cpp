#include "document/undohistory.h"

#include "document/richtextbox.h"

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
    explicit FlagScope(bool &f)
        : flag(f)
    {
        flag = true;
    }
    ~FlagScope() { flag = false; }
    bool &flag;
};

} // namespace

UndoHistory::UndoHistory(RichTextBox *box, QObject *parent)
    : QObject(parent ? parent : box)
    , m_box(box)
{
    connect(m_box, &RichTextBox::contentEdited, this, &UndoHistory::onContentEdited);
    startFrom(false);
}

UndoHistory::~UndoHistory() = default;

void UndoHistory::startFrom(bool notify)
{
    m_undo = {};
    m_redo = {};
    UndoElement first;
    first.SelStart = m_box->SelStart();
    first.TextLen = m_box->TextLength();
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

void UndoHistory::onContentEdited(const TextEdit &edit)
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
    step.SelStart = m_box->SelStart();
    step.TextLen = m_box->TextLength();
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
    if (!m_redo.isEmpty())
        m_redo = {}; // gives its memory back too
    m_undo.append(std::move(step));
    UpdateUndoState();
    emit modified();
}

QString UndoHistory::replace(int position, int length, const QString &text)
{
    m_box->select(position, length);
    QString old = m_box->SelText();
    m_box->setSelText(text);
    return old;
}

void UndoHistory::placeCaret(int position, const QString &restored)
{
    if (restored.size() > 1 && restored != QStringLiteral("\r\n"))
        m_box->select(position, int(restored.size()));
    else
        m_box->setSelStart(position + int(restored.size()));
}

void UndoHistory::fDocUndo()
{
    if (m_applying)
        return;
    bool edited = false;
    if (m_undo.size() > 1 && m_undoEnabled) {
        FlagScope applying(m_applying);
        m_undoEnabled = false;
        UndoElement step = m_undo.takeLast();
        const int length = m_box->TextLength();
        if (length != step.TextLen || step.Position + step.InsertedLength > length) {
            // The document is not in the state this step left it in: editing it by the step
            // would damage the text.
            startFrom(false);
        } else if (!step.changesText()) {
            m_box->setSelStart(step.SelStart);
            m_redo.append(std::move(step));
        } else {
            const bool hidden = m_box->hideSelection();
            m_box->setHideSelection(true);
            const QString removed = std::move(step.Piece);
            step.Piece = kept(replace(step.Position, step.InsertedLength, removed));
            placeCaret(step.Position, removed);
            m_box->setHideSelection(hidden);
            m_redo.append(std::move(step));
            edited = true;
        }
    }
    // The selection update that follows the state reads UndoEnabled, still false here, and so
    // leaves the status fields for the next caret move.
    UpdateUndoState();
    m_undoEnabled = true;
    m_box->SetFocus();
    if (edited)
        emit modified();
}

void UndoHistory::fDocRedo()
{
    if (m_applying)
        return;
    bool edited = false;
    if (!m_redo.isEmpty() && m_undoEnabled) {
        FlagScope applying(m_applying);
        m_undoEnabled = false;
        UndoElement step = m_redo.takeLast();
        const int length = m_box->TextLength();
        if (length != step.TextLen - step.InsertedLength + step.RemovedLength ||
            step.Position + step.RemovedLength > length) {
            startFrom(false);
        } else if (!step.changesText()) {
            m_box->setSelStart(step.SelStart);
            m_undo.append(std::move(step));
        } else {
            const bool hidden = m_box->hideSelection();
            m_box->setHideSelection(true);
            const QString inserted = std::move(step.Piece);
            step.Piece = kept(replace(step.Position, step.RemovedLength, inserted));
            placeCaret(step.Position, inserted);
            m_box->setHideSelection(hidden);
            m_undo.append(std::move(step));
            edited = true;
        }
        if (m_redo.isEmpty())
            m_redo = {}; // gives its memory back too
    }
    UpdateUndoState();
    m_undoEnabled = true;
    m_box->SetFocus();
    if (edited)
        emit modified();
}

void UndoHistory::beginLoad()
{
    m_loading = true;
    m_beforeLoad = m_box->TextLength() > 0 ? m_box->Text() : QString();
}

void UndoHistory::endLoad(bool loaded)
{
    m_loading = false;
    const QString before = std::exchange(m_beforeLoad, QString());
    const int length = m_box->TextLength();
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
    step.SelStart = m_box->SelStart();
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
        }
    }
    return bytes;
}
