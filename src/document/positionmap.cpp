#include "document/positionmap.h"

#include "document/blockstate.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

const char *const kIndexName = "orn-join-index";

// The block numbers of a document's joining breaks, found again after the document changed.
class JoinIndex : public QObject
{
public:
    explicit JoinIndex(QTextDocument *doc) : QObject(doc), m_doc(doc)
    {
        setObjectName(QLatin1String(kIndexName));
        // Paragraph states change without a change of content: the editor that sets them
        // calls trackJoins again, which marks the index stale too.
        connect(doc, &QTextDocument::contentsChange, this,
                [this](int from, int, int added) { noteChange(from, added); });
    }
    void markStale() { m_stale = true; }
    // Joins move only when paragraphs come or go, or an edit spans paragraphs (which may
    // give a join's state to another one); typing within a paragraph leaves them.
    void noteChange(int from, int added)
    {
        if (m_doc->blockCount() != m_blocks ||
            m_doc->findBlock(from) != m_doc->findBlock(from + added))
            m_stale = true;
    }
    const QList<int> &joins()
    {
        if (m_stale) {
            m_joins.clear();
            m_blocks = m_doc->blockCount();
            int number = 0;
            for (QTextBlock b = m_doc->begin(); b.isValid(); b = b.next(), ++number) {
                if (BlockState::isJoin(b) && b.next().isValid())
                    m_joins.append(number);
            }
            m_stale = false;
        }
        return m_joins;
    }

private:
    QTextDocument *m_doc;
    QList<int> m_joins;
    int m_blocks = -1;
    bool m_stale = true;
};

JoinIndex *indexOf(const QTextDocument &doc)
{
    return static_cast<JoinIndex *>(
        doc.findChild<QObject *>(QLatin1String(kIndexName), Qt::FindDirectChildrenOnly));
}

const QList<int> kNone;

// Editor position where block number `number` starts.
int editorStart(const QTextDocument &doc, const QTextBlock &block, int number)
{
    return block.position() + number - 2 * PositionMap::joinsBefore(doc, number);
}

} // namespace

namespace PositionMap {

void trackJoins(QTextDocument &doc, bool on)
{
    JoinIndex *index = indexOf(doc);
    if (on && !index)
        new JoinIndex(&doc);
    else if (on)
        index->markStale();
    else
        delete index;
}

void noteChange(const QTextDocument &doc, int from, int added)
{
    if (JoinIndex *index = indexOf(doc))
        index->noteChange(from, added);
}

const QList<int> &joinedBlocks(const QTextDocument &doc)
{
    JoinIndex *index = indexOf(doc);
    return index ? index->joins() : kNone;
}

int joinsBefore(const QTextDocument &doc, int blockNumber)
{
    const QList<int> &joins = joinedBlocks(doc);
    return int(std::lower_bound(joins.begin(), joins.end(), blockNumber) - joins.begin());
}

int joinCount(const QTextDocument &doc)
{
    return int(joinedBlocks(doc).size());
}

int toEditor(const QTextDocument &doc, int docPosition)
{
    const QTextBlock block = doc.findBlock(docPosition);
    return docPosition + block.blockNumber() - 2 * joinsBefore(doc, block.blockNumber());
}

int toDocument(const QTextDocument &doc, int position)
{
    if (position <= 0)
        return 0;
    // Find the last block that starts at or before `position`.
    int lo = 0;
    int hi = doc.blockCount() - 1;
    while (lo < hi) {
        const int mid = lo + (hi - lo + 1) / 2;
        if (editorStart(doc, doc.findBlockByNumber(mid), mid) <= position)
            lo = mid;
        else
            hi = mid - 1;
    }
    const QTextBlock block = doc.findBlockByNumber(lo);
    return block.position() + std::min(position - editorStart(doc, block, lo), block.length() - 1);
}

int editorLength(const QTextDocument &doc)
{
    return doc.characterCount() - 1 + doc.blockCount() - 1 - 2 * joinCount(doc);
}

void markJoins(const QTextDocument &doc, int from, QString &docText)
{
    const QList<int> &joins = joinedBlocks(doc);
    if (joins.isEmpty() || docText.isEmpty())
        return;
    const int first = doc.findBlock(from).blockNumber();
    for (auto it = std::lower_bound(joins.begin(), joins.end(), first); it != joins.end(); ++it) {
        const QTextBlock b = doc.findBlockByNumber(*it);
        const int at = b.position() + b.length() - 1 - from;
        if (at >= docText.size())
            break;
        if (at >= 0)
            docText[at] = QChar(JoinMark);
    }
}

QString markedText(const QTextDocument &doc, int from, int to)
{
    QTextCursor range(const_cast<QTextDocument *>(&doc));
    range.setPosition(from);
    range.setPosition(to, QTextCursor::KeepAnchor);
    QString text = range.selectedText();
    markJoins(doc, from, text);
    return text;
}

QString rawText(const QTextDocument &doc)
{
    if (joinedBlocks(doc).isEmpty())
        return doc.toRawText();
    QString text = markedText(doc, 0, doc.characterCount() - 1);
    text.remove(QChar(JoinMark));
    return text;
}

} // namespace PositionMap
