/*
 * Reads HTML source without building a document: HtmlScanner walks it one tag at a time, and the
 * HtmlText helpers decode character references, find addresses in CSS and turn offsets into lines
 * and columns. next() finds each '<', passes over comments, declarations and processing
 * instructions, takes the tag name, and lets readAttributes collect the attributes and move m_pos
 * past the '>'. For raw-text elements skipRawText moves m_pos to the closing tag. For STYLE it
 * also records the content's span, which the following next() call returns as a StyleText token
 * before scanning on. The accessors describe only the last token returned.
 */
#include "authoring/htmlscanner.h"

#include <algorithm>

namespace {

// The HTML blanks are space, tab, LF, CR and form feed; any other Unicode space counts as a name
// or value character here.
bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// ASCII only, so a '<' before a non-ASCII letter is read as text.
bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The elements whose content is not markup: a '<' in them starts no tag.
constexpr QLatin1StringView kRawTextElements[] = {
    QLatin1StringView("script"), QLatin1StringView("style"), QLatin1StringView("textarea"),
    QLatin1StringView("title"), QLatin1StringView("xmp")};

} // namespace

// Case-insensitive, so "STYLE", "Style" and "style" all match.
bool HtmlScanner::isNamed(QLatin1StringView name) const
{
    return m_name.compare(name, Qt::CaseInsensitive) == 0;
}

// A linear search from the start, so when a name is written twice the first one is returned.
const HtmlScanner::Attribute *HtmlScanner::attribute(QLatin1StringView name) const
{
    for (const Attribute &a : m_attributes) {
        if (a.name.compare(name, Qt::CaseInsensitive) == 0)
            return &a;
    }
    return nullptr;
}

HtmlScanner::Token HtmlScanner::next()
{
    // The previous token's attributes are dropped first, so StyleText and End tokens report none.
    m_attributes.clear();
    // A pending STYLE span goes out before any further scanning; m_pos already sits at the '<' of
    // its closing tag.
    if (m_styleFrom >= 0) {
        m_start = m_styleFrom;
        m_end = m_styleTo;
        m_name = {};
        m_styleFrom = -1;
        return Token::StyleText;
    }
    const qsizetype n = m_text.size();
    while (m_pos < n) {
        const qsizetype lt = m_text.indexOf(u'<', m_pos);
        // When there is no '<' left, or it is the last character, the scan ends.
        if (lt < 0 || lt + 1 >= n) {
            m_pos = n;
            break;
        }
        const QChar c = m_text[lt + 1];
        if (c == u'!') {
            // A comment runs to "-->", to the end of the text when it is never closed, as in
            // a browser; a declaration or CDATA section to its '>'.
            qsizetype end;
            if (m_text.sliced(lt).startsWith(u"<!--")) {
                end = m_text.indexOf(u"-->", lt + 4);
                m_pos = end < 0 ? n : end + 3;
            } else {
                end = m_text.indexOf(u'>', lt + 2);
                m_pos = end < 0 ? n : end + 1;
            }
            continue;
        }
        if (c == u'?') {
            const qsizetype end = m_text.indexOf(u'>', lt + 2);
            m_pos = end < 0 ? n : end + 1;
            continue;
        }
        // A closing tag's name starts one character later: for "</p>" at offset lt, nameStart is
        // lt + 2.
        const bool closing = c == u'/';
        const qsizetype nameStart = lt + 1 + (closing ? 1 : 0);
        // A '<' not followed by an ASCII letter, after an optional '/', starts no tag.
        if (nameStart >= n || !isAsciiLetter(m_text[nameStart])) {
            if (closing) {
                // "</" and no name: a bogus comment up to the next '>'.
                const qsizetype end = m_text.indexOf(u'>', nameStart);
                m_pos = end < 0 ? n : end + 1;
            } else {
                m_pos = lt + 1; // a '<' in text
            }
            continue;
        }
        qsizetype i = nameStart + 1;
        // The name runs to a blank, '/' or '>': "<br/>" gives "br", and readAttributes skips the
        // '/'.
        while (i < n && !isSpace(m_text[i]) && m_text[i] != u'/' && m_text[i] != u'>')
            ++i;
        m_start = lt;
        m_name = m_text.sliced(nameStart, i - nameStart);
        // readAttributes leaves m_pos after the tag's '>', or at the text's end when the tag is
        // never closed; that position becomes m_end.
        readAttributes(i);
        m_end = m_pos;
        if (closing) {
            // An end tag's attributes are read only to find its '>' and are not reported.
            m_attributes.clear();
            return Token::EndTag;
        }
        // Only whole names count, in any case: "<scripts>" starts no raw text.
        for (QLatin1StringView raw : kRawTextElements) {
            if (isNamed(raw)) {
                skipRawText(raw, raw == QLatin1StringView("style"));
                break;
            }
        }
        return Token::StartTag;
    }
    m_name = {};
    m_start = m_end = n;
    return Token::End;
}

// Reads attributes from `from` until a '>' outside quotes or the end of the text, leaving m_pos
// just after that '>' or at the end. In <a title="x>y">, m_pos lands after the final '>'.
void HtmlScanner::readAttributes(qsizetype from)
{
    const qsizetype n = m_text.size();
    qsizetype i = from;
    while (true) {
        // A '/' between attributes is skipped like a blank, so the '/' in <img src=a /> adds no
        // attribute.
        while (i < n && (isSpace(m_text[i]) || m_text[i] == u'/'))
            ++i;
        if (i >= n) {
            m_pos = n;
            return;
        }
        if (m_text[i] == u'>') {
            m_pos = i + 1;
            return;
        }
        const qsizetype nameStart = i;
        ++i; // a name may begin with '=', as browsers read it
        while (i < n && !isSpace(m_text[i]) && m_text[i] != u'/' && m_text[i] != u'>' &&
               m_text[i] != u'=')
            ++i;
        Attribute attribute;
        attribute.name = m_text.sliced(nameStart, i - nameStart);
        qsizetype j = i;
        while (j < n && isSpace(m_text[j]))
            ++j;
        // Without '=' the attribute has an empty value and valueStart stays -1, as for a bare
        // "disabled".
        if (j < n && m_text[j] == u'=') {
            ++j;
            while (j < n && isSpace(m_text[j]))
                ++j;
            if (j < n && (m_text[j] == u'"' || m_text[j] == u'\'')) {
                const QChar quote = m_text[j];
                // An unclosed quote makes the value, and the tag, run to the end of the text.
                const qsizetype close = m_text.indexOf(quote, j + 1);
                const qsizetype end = close < 0 ? n : close;
                attribute.valueStart = j + 1;
                attribute.value = m_text.sliced(j + 1, end - j - 1);
                i = close < 0 ? n : close + 1;
            } else {
                qsizetype end = j;
                // An unquoted value stops only at a blank or '>', so in <img src=a/> the value is
                // "a/".
                while (end < n && !isSpace(m_text[end]) && m_text[end] != u'>')
                    ++end;
                attribute.valueStart = j;
                attribute.value = m_text.sliced(j, end - j);
                i = end;
            }
        }
        m_attributes.append(attribute);
    }
}

// Moves m_pos to the '<' of the element's closing tag, or to the end of the text when there is
// none, so the next scan reads that end tag.
void HtmlScanner::skipRawText(QLatin1StringView element, bool isStyle)
{
    // The content ends at "</name" followed by a blank, '/' or '>', in any case.
    const qsizetype n = m_text.size();
    const qsizetype from = m_pos;
    qsizetype at = from;
    while (true) {
        at = m_text.indexOf(u"</", at);
        if (at < 0) {
            at = n;
            break;
        }
        // `after` is the offset past "</name": for "</script>" found at 10 it is 18, and that
        // character must be a blank, '/' or '>', or the text must end there.
        const qsizetype after = at + 2 + element.size();
        if (after <= n &&
            m_text.sliced(at + 2, element.size()).compare(element, Qt::CaseInsensitive) == 0 &&
            (after == n || isSpace(m_text[after]) || m_text[after] == u'/' ||
             m_text[after] == u'>'))
            break;
        // The search resumes past this "</", which did not close the element.
        at += 2;
    }
    m_pos = at;
    // Only STYLE content is handed out; other raw text is dropped. In "<style>a{}</style>" the
    // span runs from 7 to 10.
    if (isStyle) {
        m_styleFrom = from;
        m_styleTo = at;
    }
}

namespace HtmlText {

// Text with no '&' comes back unchanged.
QString decodeEntities(QStringView value)
{
    if (!value.contains(u'&'))
        return value.toString();
    static const struct
    {
        QLatin1StringView name;
        char16_t ch;
    } named[] = {{QLatin1StringView("amp"), u'&'},   {QLatin1StringView("lt"), u'<'},
                 {QLatin1StringView("gt"), u'>'},    {QLatin1StringView("quot"), u'"'},
                 {QLatin1StringView("apos"), u'\''}, {QLatin1StringView("nbsp"), 0xA0}};
    QString out;
    out.reserve(value.size());
    qsizetype i = 0;
    const qsizetype n = value.size();
    while (i < n) {
        const QChar c = value[i];
        if (c != u'&') {
            out += c;
            ++i;
            continue;
        }
        const qsizetype semi = value.indexOf(u';', i + 1);
        // A reference must end at a ';' at most ten characters on, so its body holds at most nine.
        // Otherwise the '&' is kept and scanning resumes after it.
        if (semi < 0 || semi - i > 10) {
            out += c;
            ++i;
            continue;
        }
        const QStringView body = value.sliced(i + 1, semi - i - 1);
        bool done = false;
        if (body.startsWith(u'#')) {
            bool ok = false;
            // A numeric reference is decimal, or hexadecimal after "x" or "X": "&#65;" and
            // "&#x41;" both give 'A'.
            const uint code = body.size() > 1 && (body[1] == u'x' || body[1] == u'X')
                                  ? body.sliced(2).toUInt(&ok, 16)
                                  : body.sliced(1).toUInt(&ok, 10);
            // Zero, surrogate halves and values past U+10FFFF are not characters, so such a
            // reference stays as written.
            if (ok && code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF)) {
                const char32_t ch = code;
                out += QString::fromUcs4(&ch, 1);
                done = true;
            }
        } else {
            for (const auto &entity : named) {
                // Names compare exactly, so "&AMP;" stays as written.
                if (body == entity.name) {
                    out += QChar(entity.ch);
                    done = true;
                    break;
                }
            }
        }
        // An undecoded reference keeps its '&'; the rest is copied as ordinary text on the
        // following turns.
        if (done) {
            i = semi + 1;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// A single pass that steps over comments and strings, so a "url(" inside them is not taken;
// addresses come out in text order.
QList<CssUrl> cssUrls(QStringView css)
{
    QList<CssUrl> urls;
    const qsizetype n = css.size();
    auto skipSpace = [&](qsizetype i) {
        while (i < n && isSpace(css[i]))
            ++i;
        return i;
    };
    // A quoted string from `i` (at its quote): its text and the offset after it.
    auto quoted = [&](qsizetype i, qsizetype *after) {
        const QChar quote = css[i];
        qsizetype end = i + 1;
        while (end < n && css[end] != quote && css[end] != u'\n')
            end += css[end] == u'\\' ? 2 : 1;
        end = std::min(end, n);
        *after = end < n ? end + 1 : n;
        return CssUrl{css.sliced(i + 1, end - i - 1), i + 1};
    };
    qsizetype i = 0;
    while (i < n) {
        const QChar c = css[i];
        if (c == u'/' && i + 1 < n && css[i + 1] == u'*') {
            const qsizetype end = css.indexOf(u"*/", i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == u'"' || c == u'\'') {
            qsizetype after;
            quoted(i, &after);
            i = after;
        } else if ((c == u'u' || c == u'U') && i + 4 <= n &&
                   css.sliced(i, 4).compare(u"url(", Qt::CaseInsensitive) == 0 &&
                   (i == 0 || !(css[i - 1].isLetterOrNumber() || css[i - 1] == u'-'))) {
            // url( counts only when no letter, digit or '-' comes before it, so "x-url(" is passed
            // over. Blanks after "(" are skipped: "url( a.png )" gives "a.png" starting at 5.
            qsizetype j = skipSpace(i + 4);
            if (j < n && (css[j] == u'"' || css[j] == u'\'')) {
                qsizetype after;
                urls.append(quoted(j, &after));
                // The ')' after the closing quote is passed over by the final branch on the next
                // turn.
                i = after;
            } else {
                qsizetype end = j;
                while (end < n && css[end] != u')' && !isSpace(css[end]))
                    ++end;
                urls.append(CssUrl{css.sliced(j, end - j), j});
                i = end;
            }
        } else if (c == u'@' && i + 7 <= n &&
                   css.sliced(i + 1, 6).compare(u"import", Qt::CaseInsensitive) == 0) {
            // @import "x.css" (the url(...) form is found as any other url).
            const qsizetype j = skipSpace(i + 7);
            if (j < n && (css[j] == u'"' || css[j] == u'\'')) {
                qsizetype after;
                urls.append(quoted(j, &after));
                i = after;
            } else {
                // With no quoted string the scan resumes at j, where a url(...) form is then
                // found.
                i = j;
            }
        } else {
            ++i;
        }
    }
    return urls;
}

LineIndex::LineIndex(QStringView text) : m_size(text.size())
{
    m_starts.push_back(0);
    // Without any CR, each LF ends a line and indexOf finds them all.
    if (!text.contains(u'\r')) {
        for (qsizetype i = text.indexOf(u'\n'); i >= 0; i = text.indexOf(u'\n', i + 1))
            m_starts.push_back(i + 1);
        return;
    }
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        // In CR LF only the LF ends the line, so the pair counts once: "a\r\nb\rc" gives starts 0,
        // 3 and 5.
        if (c == u'\n' || (c == u'\r' && (i + 1 >= n || text[i + 1] != u'\n')))
            m_starts.push_back(i + 1);
    }
}

LineIndex::Position LineIndex::at(qsizetype offset) const
{
    const auto it = std::upper_bound(m_starts.begin(), m_starts.end(), offset);
    const auto line = qsizetype(it - m_starts.begin()); // 1-based: the index after the start
    return {int(line), int(offset - m_starts[line - 1] + 1)};
}

qsizetype LineIndex::lineStart(int line) const
{
    // Lines before the first give 0; lines past the last give the text's size.
    if (line < 1)
        return 0;
    return size_t(line) <= m_starts.size() ? m_starts[line - 1] : m_size;
}

} // namespace HtmlText
