#include "document/plainfill.h"

#include "document/blockstate.h"
#include "document/positionmap.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <optional>
#include <utility>
#include <vector>

namespace PlainFill {

qsizetype pieceEnd(QStringView text, qsizetype start, qsizetype lineEnd)
{
    qsizetype end = start + Piece;
    if (end >= lineEnd)
        return lineEnd;
    for (qsizetype i = end; i > end - Piece / 8; --i) {
        const QChar c = text[i - 1];
        if (c == u' ' || c == u'\t' || c == u'>' || c == u';' || c == u',' || c == u'}') {
            return i;
        }
    }
    if (text[end - 1].isHighSurrogate())
        --end; // never between the halves of a character
    return end;
}

namespace {

// Cuts the long lines of a text that comes in parts into pieces, by line feeds; the pieces
// are the same however the text is divided. A line is known to be long once more than
// LongLineThreshold characters of it have come; until then, and of a long line the part that
// may still be its last piece, what a part leaves unended is held for the next.
class LineCutter
{
public:
    // The text of `part` to insert, after what was held.
    QString feed(QStringView part, bool last)
    {
        QString text = std::exchange(m_held, QString());
        text += part;
        QString out;
        out.reserve(text.size() + text.size() / Piece + 16);
        for (qsizetype start = 0;;) {
            qsizetype lineEnd = text.indexOf(u'\n', start);
            const bool ended = lineEnd >= 0 || last;
            if (lineEnd < 0)
                lineEnd = text.size();
            if (m_long || lineEnd - start > LongLineThreshold) {
                m_long = true;
                qsizetype at = start;
                // A line not ended yet gives only the pieces that cannot be its last.
                while (ended ? at < lineEnd : lineEnd - at > Piece) {
                    const qsizetype end = pieceEnd(text, at, lineEnd);
                    out += QStringView(text).sliced(at, end - at);
                    if (end < lineEnd) {
                        out += u'\n';
                        m_joins.append(m_paragraph++);
                    }
                    at = end;
                }
                if (!ended) {
                    m_held = text.sliced(at);
                    return out;
                }
                m_long = false;
            } else if (!ended) {
                m_held = text.sliced(start);
                return out;
            } else {
                out += QStringView(text).sliced(start, lineEnd - start);
            }
            if (lineEnd == text.size())
                return out;
            out += u'\n';
            ++m_paragraph;
            start = lineEnd + 1;
        }
    }
    // The numbers of the paragraphs that end at a cut.
    const QList<int> &joins() const { return m_joins; }

private:
    QString m_held;
    bool m_long = false; // the held text is the end of a long line
    int m_paragraph = 0;
    QList<int> m_joins;
};

// Keeps the lines of a large text several to a paragraph: line feeds become soft breaks
// (U+2028) until a paragraph holds kLines lines or would grow past kChars characters. A
// paragraph also ends where a line ends otherwise than in the file's style (its state keeps
// how) and at the join of a long line's pieces. A line feed is settled once the line after it
// is known whole, so the last one of a part waits for the next part.
class LineGrouper
{
public:
    static constexpr int kLines = 32;
    static constexpr qsizetype kChars = 4096;

    // The text of `part` to insert, after what was held. `joins` are the numbers, counted by
    // line feeds, of those that join pieces (LineCutter::joins); `otherEnds` the lines that end
    // otherwise than in the style (TextFile::Reader::otherLineEnds).
    QString feed(QStringView part, bool last, const QList<int> &joins,
                 const QList<LineEndAt> &otherEnds)
    {
        QString text = std::exchange(m_held, QString());
        text += part;
        qsizetype at = text.indexOf(u'\n');
        if (m_fresh && at >= 0) {
            m_chars = at; // the first line
            m_fresh = false;
        }
        while (at >= 0) {
            const qsizetype next = text.indexOf(u'\n', at + 1);
            if (next < 0 && !last) {
                m_held = text.sliced(at);
                text.truncate(at);
                return text;
            }
            const qsizetype after = (next < 0 ? text.size() : next) - at - 1;
            settle(text[at], after, joins, otherEnds);
            at = next;
        }
        if (last) {
            m_states.push_back(BlockState::StyleLineEnd);
            m_breaks.push_back(m_inBlock);
        }
        return text;
    }
    // Each paragraph's state and soft breaks, once the last part was fed.
    const std::vector<int> &states() const { return m_states; }
    std::vector<int> takeBreaks() { return std::move(m_breaks); }

private:
    // The line feed `c` ends a line or a piece; the line after it is `after` characters long.
    void settle(QChar &c, qsizetype after, const QList<int> &joins,
                const QList<LineEndAt> &otherEnds)
    {
        int state = BlockState::StyleLineEnd;
        if (m_joinAt < joins.size() && joins[m_joinAt] == m_feed) {
            ++m_joinAt;
            state = BlockState::Join;
        } else {
            if (m_otherAt < otherEnds.size() && otherEnds[m_otherAt].line == m_line) {
                state = int(otherEnds[m_otherAt].end);
                ++m_otherAt;
            }
            ++m_line;
        }
        ++m_feed;
        if (state == BlockState::StyleLineEnd && m_lines < kLines &&
            m_chars + 1 + after <= kChars) {
            c = QChar::LineSeparator;
            ++m_inBlock;
            ++m_lines;
            m_chars += 1 + after;
            return;
        }
        m_states.push_back(state);
        m_breaks.push_back(m_inBlock);
        m_inBlock = 0;
        m_lines = 1;
        m_chars = after;
    }

    QString m_held;       // from the last line feed not settled
    bool m_fresh = true;  // no line feed seen yet
    int m_feed = 0;       // line feeds settled
    qsizetype m_line = 0; // lines of the file ended
    qsizetype m_joinAt = 0;
    qsizetype m_otherAt = 0;
    int m_lines = 1;       // in the paragraph being made
    qsizetype m_chars = 0; // in it
    int m_inBlock = 0;     // soft breaks in it
    std::vector<int> m_states;
    std::vector<int> m_breaks;
};

void setStates(QTextDocument &doc, const QList<int> &joins, const QList<LineEndAt> &otherLineEnds)
{
    int number = 0;
    qsizetype line = 0; // of the text read
    auto other = otherLineEnds.cbegin();
    auto join = joins.cbegin();
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next(), ++number) {
        if (join != joins.cend() && *join == number) {
            block.setUserState(BlockState::Join);
            ++join;
            continue;
        }
        if (other != otherLineEnds.cend() && other->line == line) {
            block.setUserState(int(other->end));
            ++other;
        } else {
            block.setUserState(BlockState::StyleLineEnd);
        }
        ++line;
    }
}

} // namespace

QString grouped(QStringView text, std::vector<int> &breaks)
{
    // CR LF to line feeds in one pass (QString::replace moves the rest of a text of
    // megabytes again and again).
    QString lines(text.size(), Qt::Uninitialized);
    QChar *out = lines.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' || i + 1 == text.size() || text[i + 1] != u'\n')
            *out++ = text[i];
    }
    lines.truncate(out - lines.constData());
    LineGrouper grouper;
    QString result = grouper.feed(lines, true, {}, {});
    breaks = grouper.takeBreaks();
    return result;
}

bool fill(QTextDocument &doc, TextFile::Reader &reader, const std::function<bool(double)> &progress,
          bool *joined)
{
    std::optional<LineCutter> cutter;
    if (reader.longestLine() > LongLineThreshold)
        cutter.emplace();
    std::optional<LineGrouper> grouper;
    if (reader.length() > LargeText)
        grouper.emplace();
    PositionMap::groupLines(doc, false); // what the document held goes
    constexpr qsizetype kPart = 8 << 20; // bytes of the file
    const QList<int> kNoJoins;
    QTextCursor end;
    do {
        QString part = reader.next(kPart);
        if (cutter)
            part = cutter->feed(part, reader.atEnd());
        if (grouper) {
            part = grouper->feed(part, reader.atEnd(), cutter ? cutter->joins() : kNoJoins,
                                 reader.otherLineEnds());
        }
        if (end.isNull()) {
            doc.setPlainText(part);
            end = QTextCursor(&doc);
            end.movePosition(QTextCursor::End);
        } else {
            end.insertText(part);
        }
        if (progress && !progress(reader.done()))
            return false;
    } while (!reader.atEnd());
    if (grouper) {
        const std::vector<int> &states = grouper->states();
        Q_ASSERT(states.size() == size_t(doc.blockCount()));
        auto state = states.cbegin();
        for (QTextBlock block = doc.begin(); block.isValid() && state != states.cend();
             block = block.next())
            block.setUserState(*state++);
        PositionMap::groupLines(doc, true, grouper->takeBreaks());
    } else {
        setStates(doc, cutter ? cutter->joins() : QList<int>(), reader.otherLineEnds());
    }
    if (joined)
        *joined = cutter && !cutter->joins().isEmpty();
    return true;
}

} // namespace PlainFill
