#include "search/searchengine.h"

#include "document/positionmap.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

SearchState &searchState()
{
    static SearchState state;
    return state;
}

namespace {

constexpr QChar kParagraph(0x2029);
constexpr QChar kLine(0x2028);

// The document's characters: one separator ends each paragraph where the editor shows CR LF.
// Soft line breaks become the vertical tab the editor shows for them, or, where the document
// keeps its lines grouped, the separator of the line end they are. The breaks that join the
// pieces of a long line are left out, so that a match may span them; `cuts` keeps where they
// were, and so the way back to the document's positions.
struct Haystack
{
    QString text;
    QList<qsizetype> cuts; // offsets in `text` where a joining break was left out

    explicit Haystack(const QTextDocument &doc) : text(doc.toRawText())
    {
        text.replace(kLine, PositionMap::groupsLines(doc) ? kParagraph : QChar(u'\v'));
        const QList<int> &joins = PositionMap::joinedBlocks(doc);
        if (joins.isEmpty())
            return;
        // Every joining break leaves; each cut is where the text after it now starts.
        QString joined;
        joined.reserve(text.size());
        qsizetype from = 0;
        for (const int number : joins) {
            const QTextBlock b = doc.findBlockByNumber(number);
            const qsizetype at = b.position() + b.length() - 1;
            joined += QStringView(text).sliced(from, at - from);
            cuts.append(joined.size());
            from = at + 1;
        }
        joined += QStringView(text).sliced(from);
        text = std::move(joined);
    }
    // Document position of an offset in `text`.
    int toDocument(qsizetype offset) const
    {
        return int(offset + (std::upper_bound(cuts.begin(), cuts.end(), offset) - cuts.begin()));
    }
    // Offset in `text` of a document position.
    qsizetype fromDocument(const QTextDocument &doc, int position) const
    {
        if (cuts.isEmpty())
            return position;
        return position - PositionMap::joinsBefore(doc, doc.findBlock(position).blockNumber());
    }
    // Editor position of an offset in `text`.
    int toEditor(const QTextDocument &doc, qsizetype offset) const
    {
        return PositionMap::toEditor(doc, toDocument(offset));
    }
};

// The search text in the document's form. The editor's CR LF is one separator here; a search
// text may also begin with the LF half of a line break or end with its CR half, which is then
// the whole separator in the document, while the hit starts one later or ends one earlier in
// the editor's positions. A CR or LF anywhere else never occurs in the editor's text.
struct Pattern
{
    QString text;
    bool startsAtLf = false;
    bool endsAtCr = false;
    bool canMatch = true;
};

Pattern patternOf(QStringView needle)
{
    Pattern p;
    qsizetype begin = 0;
    qsizetype end = needle.size();
    if (end > 0 && needle[0] == u'\n') {
        p.startsAtLf = true;
        begin = 1;
    }
    if (end > begin && needle[end - 1] == u'\r') {
        p.endsAtCr = true;
        --end;
    }
    p.text.reserve(needle.size());
    if (p.startsAtLf)
        p.text += kParagraph;
    for (qsizetype i = begin; i < end; ++i) {
        const QChar c = needle[i];
        if (c == u'\r' && i + 1 < end && needle[i + 1] == u'\n') {
            p.text += kParagraph;
            ++i;
        } else if (c == u'\r' || c == u'\n' || c == kParagraph || c == kLine) {
            p.canMatch = false;
        } else {
            p.text += c;
        }
    }
    if (p.endsAtCr)
        p.text += kParagraph;
    p.canMatch = p.canMatch && !p.text.isEmpty();
    return p;
}

} // namespace

namespace SearchEngine {

int stepStart(const SearchState &state, int selStart)
{
    const int offset = selStart == state.LastFoundStart && !state.NewSearch ? 1 : 0;
    return selStart + offset;
}

int findDown(const QTextDocument &doc, const QString &text, int start, Qt::CaseSensitivity cs)
{
    const Pattern p = patternOf(text);
    if (!p.canMatch || start > PositionMap::editorLength(doc))
        return -1;
    const Haystack haystack(doc);
    qsizetype from = haystack.fromDocument(doc, PositionMap::toDocument(doc, std::max(start, 0)));
    for (;;) {
        const qsizetype hit = haystack.text.indexOf(p.text, from, cs);
        if (hit < 0)
            return -1;
        const int position = haystack.toEditor(doc, hit) + (p.startsAtLf ? 1 : 0);
        // A hit at the separator whose LF is `start` begins before `start`.
        if (position >= start)
            return position;
        from = hit + 1;
    }
}

int findUp(const QTextDocument &doc, const QString &text, int start, Qt::CaseSensitivity cs)
{
    const Pattern p = patternOf(text);
    // The examined positions are start - 2 and before (1-based start - 1 down to 1).
    const int limit = std::min(start - 2, PositionMap::editorLength(doc));
    if (!p.canMatch || limit < 0)
        return -1;
    const Haystack haystack(doc);
    qsizetype from =
        std::min<qsizetype>(haystack.fromDocument(doc, PositionMap::toDocument(doc, limit)),
                            haystack.text.size() - p.text.size());
    while (from >= 0) {
        const qsizetype hit = haystack.text.lastIndexOf(p.text, from, cs);
        if (hit < 0)
            return -1;
        const int position = haystack.toEditor(doc, hit) + (p.startsAtLf ? 1 : 0);
        if (position <= limit)
            return position;
        from = hit - 1;
    }
    return -1;
}

QList<TextRange> findAll(const QTextDocument &doc, const QString &text, Qt::CaseSensitivity cs)
{
    QList<TextRange> hits;
    const Pattern p = patternOf(text);
    if (!p.canMatch)
        return hits;
    const Haystack haystack(doc);
    // A hit that ends at the CR of a break and one that starts at its LF share the separator.
    const qsizetype step = p.text.size() - (p.startsAtLf && p.endsAtCr ? 1 : 0);
    qsizetype from = 0;
    qsizetype counted = 0; // the separators before here are
    int separators = 0;
    for (;;) {
        const qsizetype hit = haystack.text.indexOf(p.text, from, cs);
        if (hit < 0)
            break;
        const int lf = p.startsAtLf ? 1 : 0;
        if (!haystack.cuts.isEmpty()) {
            hits.append({haystack.toEditor(doc, hit) + lf, int(text.size())});
            from = hit + step;
            continue;
        }
        // Hits come in order, so the count of line ends before them (each one more editor
        // position) follows them instead of being looked up.
        separators +=
            int(QStringView(haystack.text).sliced(counted, hit - counted).count(kParagraph));
        counted = hit;
        hits.append({int(hit) + separators + lf, int(text.size())});
        from = hit + step;
    }
    return hits;
}

} // namespace SearchEngine
