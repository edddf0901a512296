#include "document/positionmap.h"

#include "document/blockstate.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

const char *const kIndexName = "orn-join-index";
const char *const kBreakIndexName = "orn-break-index";
constexpr QChar kLineBreak(0x2028);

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

// The soft breaks of a document that keeps its lines several to a paragraph: how many each
// paragraph holds, and how many lie before it. Kept in step with every change, from the
// paragraphs the change touched only (typing recounts one paragraph of some dozens of lines).
class BreakIndex : public QObject
{
public:
    BreakIndex(QTextDocument *doc, std::vector<int> counts) : QObject(doc), m_doc(doc)
    {
        setObjectName(QLatin1String(kBreakIndexName));
        if (counts.size() == size_t(doc->blockCount()))
            m_counts = std::move(counts);
        else
            recountAll();
        m_blocks = doc->blockCount();
        connect(doc, &QTextDocument::contentsChange, this,
                [this](int from, int, int added) { noteChange(from, added); });
    }
    // May hear of one change twice (from the document and from whoever maps positions while
    // the document tells of it): the second time finds the number of paragraphs unchanged and
    // counts the same paragraphs again.
    void noteChange(int from, int added)
    {
        const int blocks = m_doc->blockCount();
        const int end = m_doc->characterCount() - 1;
        QTextBlock b = m_doc->findBlock(std::clamp(from, 0, end));
        const int first = b.blockNumber();
        const int last = m_doc->findBlock(std::clamp(from + added, 0, end)).blockNumber();
        // The paragraphs first .. last were first .. last - (blocks - m_blocks) before.
        const int oldLast = last - (blocks - m_blocks);
        if (first < 0 || last < first || oldLast < first - 1 || oldLast >= int(m_counts.size())) {
            recountAll(); // not a change this index can follow: count everything again
        } else {
            std::vector<int> fresh;
            fresh.reserve(size_t(last - first + 1));
            for (int n = first; n <= last; ++n, b = b.next())
                fresh.push_back(countIn(b));
            m_counts.erase(m_counts.begin() + first, m_counts.begin() + oldLast + 1);
            m_counts.insert(m_counts.begin() + first, fresh.begin(), fresh.end());
        }
        m_blocks = blocks;
        m_sumsFrom = std::min(m_sumsFrom, std::max(0, first));
    }
    int in(int blockNumber) const { return m_counts[size_t(blockNumber)]; }
    const std::vector<int> &counts() const { return m_counts; }
    // Breaks in the paragraphs before block `blockNumber` (the block count for all of them).
    int before(int blockNumber)
    {
        if (m_sumsFrom < int(m_counts.size()) + 1) {
            m_before.resize(m_counts.size() + 1);
            m_before[0] = 0;
            for (size_t n = size_t(std::max(0, m_sumsFrom)); n < m_counts.size(); ++n)
                m_before[n + 1] = m_before[n] + m_counts[n];
            m_sumsFrom = int(m_counts.size()) + 1;
        }
        return m_before[size_t(blockNumber)];
    }

private:
    static int countIn(const QTextBlock &b) { return int(b.text().count(kLineBreak)); }
    void recountAll()
    {
        m_counts.clear();
        m_counts.reserve(size_t(m_doc->blockCount()));
        for (QTextBlock b = m_doc->begin(); b.isValid(); b = b.next())
            m_counts.push_back(countIn(b));
        m_blocks = m_doc->blockCount();
        m_sumsFrom = 0;
    }

    QTextDocument *m_doc;
    std::vector<int> m_counts; // soft breaks in each paragraph
    std::vector<int> m_before; // their sums before each paragraph, valid below m_sumsFrom
    int m_blocks = 0;
    int m_sumsFrom = 0;
};

BreakIndex *breakIndexOf(const QTextDocument &doc)
{
    return static_cast<BreakIndex *>(
        doc.findChild<QObject *>(QLatin1String(kBreakIndexName), Qt::FindDirectChildrenOnly));
}

const QList<int> kNone;

// Soft breaks (line ends where lines are grouped) in the block's text before `offset`.
int breaksIn(const QTextBlock &block, int offset)
{
    return int(QStringView(block.text())
                   .first(std::clamp(offset, 0, block.length() - 1))
                   .count(kLineBreak));
}

// Editor position where block number `number` starts.
int editorStart(const QTextDocument &doc, BreakIndex *breaks, const QTextBlock &block, int number)
{
    return block.position() + number - 2 * PositionMap::joinsBefore(doc, number) +
           (breaks ? breaks->before(number) : 0);
}

// The first line of block number `number`: lines begun before it.
int firstLine(const QTextDocument &doc, BreakIndex *breaks, int number)
{
    return number - PositionMap::joinsBefore(doc, number) + (breaks ? breaks->before(number) : 0);
}

// Lines ended before `docPosition`, which lies in `block`.
int linesBefore(const QTextDocument &doc, const QTextBlock &block, int docPosition)
{
    const int number = block.blockNumber();
    BreakIndex *breaks = breakIndexOf(doc);
    const int in =
        breaks && breaks->in(number) ? breaksIn(block, docPosition - block.position()) : 0;
    return firstLine(doc, breaks, number) + in;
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
    if (BreakIndex *index = breakIndexOf(doc))
        index->noteChange(from, added);
}

void groupLines(QTextDocument &doc, bool on, std::vector<int> breaks)
{
    delete breakIndexOf(doc);
    if (on)
        new BreakIndex(&doc, std::move(breaks));
}

bool groupsLines(const QTextDocument &doc)
{
    return breakIndexOf(doc) != nullptr;
}

const std::vector<int> *groupedBreaks(const QTextDocument &doc)
{
    BreakIndex *index = breakIndexOf(doc);
    return index ? &index->counts() : nullptr;
}

int lineOf(const QTextDocument &doc, int docPosition)
{
    return linesBefore(doc, doc.findBlock(docPosition), docPosition);
}

int lineCount(const QTextDocument &doc)
{
    BreakIndex *breaks = breakIndexOf(doc);
    return doc.blockCount() - joinCount(doc) + (breaks ? breaks->before(doc.blockCount()) : 0);
}

int lineStart(const QTextDocument &doc, int line)
{
    if (line < 0 || line >= lineCount(doc))
        return -1;
    BreakIndex *breaks = breakIndexOf(doc);
    // The first block whose lines reach `line`: the line starts in it (a block whose first
    // line is `line` and that continues a joined line is never the first such block).
    int lo = 0;
    int hi = doc.blockCount() - 1;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (firstLine(doc, breaks, mid) + (breaks ? breaks->in(mid) : 0) >= line)
            hi = mid;
        else
            lo = mid + 1;
    }
    const QTextBlock block = doc.findBlockByNumber(lo);
    int skip = line - firstLine(doc, breaks, lo); // soft breaks before the line in this block
    if (skip <= 0)
        return block.position();
    const QString text = block.text();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == kLineBreak && --skip == 0)
            return block.position() + int(i) + 1;
    }
    return block.position() + int(text.size());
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
    // Every line end before the position adds one (its LF); every joining break takes one
    // away (it is no character of the editor's text).
    const QTextBlock block = doc.findBlock(docPosition);
    return docPosition + linesBefore(doc, block, docPosition) -
           joinsBefore(doc, block.blockNumber());
}

int toDocument(const QTextDocument &doc, int position)
{
    if (position <= 0)
        return 0;
    BreakIndex *breaks = breakIndexOf(doc);
    // Find the last block that starts at or before `position`.
    int lo = 0;
    int hi = doc.blockCount() - 1;
    while (lo < hi) {
        const int mid = lo + (hi - lo + 1) / 2;
        if (editorStart(doc, breaks, doc.findBlockByNumber(mid), mid) <= position)
            lo = mid;
        else
            hi = mid - 1;
    }
    const QTextBlock block = doc.findBlockByNumber(lo);
    const int offset = position - editorStart(doc, breaks, block, lo);
    if (!breaks || breaks->in(lo) == 0)
        return block.position() + std::min(offset, block.length() - 1);
    // A soft break takes two editor positions (CR LF); between them is before the break.
    const QString text = block.text();
    int editor = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (editor >= offset)
            return block.position() + int(i);
        editor += text[i] == kLineBreak ? 2 : 1;
        if (editor > offset)
            return block.position() + int(i);
    }
    return block.position() + int(text.size());
}

int editorLength(const QTextDocument &doc)
{
    BreakIndex *breaks = breakIndexOf(doc);
    return doc.characterCount() - 1 + doc.blockCount() - 1 - 2 * joinCount(doc) +
           (breaks ? breaks->before(doc.blockCount()) : 0);
}

void markBreaks(const QTextDocument &doc, int from, QString &docText)
{
    if (groupsLines(doc))
        docText.replace(kLineBreak, QChar(QChar::ParagraphSeparator));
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
    markBreaks(doc, from, text);
    return text;
}

QString rawText(const QTextDocument &doc)
{
    if (joinedBlocks(doc).isEmpty() && !groupsLines(doc))
        return doc.toRawText();
    QString text = markedText(doc, 0, doc.characterCount() - 1);
    text.remove(QChar(JoinMark));
    return text;
}

QList<LineEndAt> ownLineEnds(const QTextDocument &doc)
{
    QList<LineEndAt> ends;
    for (QTextBlock b = doc.begin(); b.isValid() && b.next().isValid(); b = b.next()) {
        const int state = b.userState();
        if (state >= 0 && state <= int(TextFileFormat::LineEnd::PS)) {
            const int at = b.position() + b.length() - 1;
            ends.append({lineOf(doc, at), TextFileFormat::LineEnd(state)});
        }
    }
    return ends;
}

Walker::Walker(const QTextDocument &doc) : m_doc(doc), m_grouped(groupsLines(doc))
{
    startBlock(doc.begin(), 0);
}

void Walker::startBlock(const QTextBlock &block, int editorStart)
{
    m_block = block;
    m_editorStart = editorStart;
    m_editorText = block.length() - 1;
    m_text.clear();
    m_scanDoc = m_scanEditor = 0;
    if (m_grouped) {
        BreakIndex *breaks = breakIndexOf(m_doc);
        const int soft = breaks ? breaks->in(block.blockNumber()) : 0;
        if (soft > 0) {
            m_text = block.text();
            m_editorText += soft;
        }
    }
}

Walker::Place Walker::at(int position)
{
    position = std::max(position, 0);
    if (position < m_editorStart)
        startBlock(m_doc.begin(), 0);
    // On to the paragraph the position lies in: past its text, its break takes two positions
    // (none when it joins pieces of a line).
    for (;;) {
        const QTextBlock next = m_block.next();
        if (!next.isValid())
            break;
        const int end = m_editorStart + m_editorText + (BlockState::isJoin(m_block) ? 0 : 2);
        if (position < end)
            break;
        startBlock(next, end);
    }
    const int blockPosition = m_block.position();
    const int offset = position - m_editorStart;
    if (offset >= m_editorText) {
        // At or past the text's end: before the paragraph's break, or between its CR and LF.
        const bool inBreak =
            offset == m_editorText + 1 && m_block.next().isValid() && !BlockState::isJoin(m_block);
        return {blockPosition + m_block.length() - 1, inBreak};
    }
    if (m_text.isEmpty())
        return {blockPosition + offset, false};
    if (offset < m_scanEditor)
        m_scanDoc = m_scanEditor = 0;
    for (;;) {
        const bool soft = m_text[m_scanDoc] == kLineBreak;
        if (offset == m_scanEditor)
            return {blockPosition + m_scanDoc, false};
        if (soft && offset == m_scanEditor + 1)
            return {blockPosition + m_scanDoc, true};
        m_scanEditor += soft ? 2 : 1;
        ++m_scanDoc;
    }
}

} // namespace PositionMap
