#include "document/plainfill.h"

#include "document/blockstate.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <optional>
#include <utility>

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

bool fill(QTextDocument &doc, TextFile::Reader &reader, const std::function<bool(double)> &progress,
          bool *joined)
{
    std::optional<LineCutter> cutter;
    if (reader.longestLine() > LongLineThreshold)
        cutter.emplace();
    constexpr qsizetype kPart = 8 << 20; // bytes of the file
    QTextCursor end;
    do {
        QString part = reader.next(kPart);
        if (cutter)
            part = cutter->feed(part, reader.atEnd());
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
    setStates(doc, cutter ? cutter->joins() : QList<int>(), reader.otherLineEnds());
    if (joined)
        *joined = cutter && !cutter->joins().isEmpty();
    return true;
}

} // namespace PlainFill
