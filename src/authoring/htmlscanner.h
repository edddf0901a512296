#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include <vector>

/// A forgiving tokenizer of HTML source for checks that read a page without building it:
/// start and end tags with their attributes as written, and the text of STYLE elements.
/// Comments, declarations, processing instructions and the content of SCRIPT, TEXTAREA,
/// TITLE and XMP are passed over, as a browser does, so that a tag written inside them is not
/// taken for one. Linear in the text, and it never copies it: what it gives are views into
/// the text, valid while the text is.
class HtmlScanner
{
public:
    struct Attribute
    {
        QStringView name;
        QStringView value;         ///< as written: quotes removed, entities not decoded
        qsizetype valueStart = -1; ///< offset of the value's first character; -1: no value
    };
    enum class Token : quint8 { StartTag, EndTag, StyleText, End };

    explicit HtmlScanner(QStringView text) : m_text(text) {}

    Token next();

    /// The tag's name as written (StartTag, EndTag).
    QStringView name() const { return m_name; }
    /// Offset of the tag's '<', or of a STYLE element's text.
    qsizetype start() const { return m_start; }
    /// Characters from start() to the end of the tag (after its '>') or of the style text.
    qsizetype length() const { return m_end - m_start; }
    /// A STYLE element's text (StyleText).
    QStringView styleText() const { return m_text.sliced(m_start, m_end - m_start); }
    const QVarLengthArray<Attribute, 8> &attributes() const { return m_attributes; }
    /// The first attribute of that name, in any case; nullptr when there is none.
    const Attribute *attribute(QLatin1StringView name) const;
    bool isNamed(QLatin1StringView name) const;

private:
    void readAttributes(qsizetype from);
    void skipRawText(QLatin1StringView element, bool isStyle);

    QStringView m_text;
    qsizetype m_pos = 0;
    QStringView m_name;
    qsizetype m_start = 0;
    qsizetype m_end = 0;
    QVarLengthArray<Attribute, 8> m_attributes;
    // A STYLE element's text, given as the token after its start tag.
    qsizetype m_styleFrom = -1;
    qsizetype m_styleTo = -1;
};

namespace HtmlText {

/// An attribute value with the character references a written address may hold (&amp;,
/// &lt;, &gt;, &quot;, &apos;, &nbsp; and numeric ones) replaced; others stay as written.
QString decodeEntities(QStringView value);

/// An address in CSS: inside url(...) or after @import.
struct CssUrl
{
    QStringView url;     ///< as written, quotes removed
    qsizetype start = 0; ///< offset of its first character in the CSS text
};

/// Every url(...) and every @import "..." of a style sheet or a style attribute, comments
/// passed over.
QList<CssUrl> cssUrls(QStringView css);

/// Lines and columns of offsets in a text. A line ends at LF, at CR LF and at a lone CR, as
/// in an HTML parser.
class LineIndex
{
public:
    explicit LineIndex(QStringView text);
    struct Position
    {
        int line = 1;   ///< 1-based
        int column = 1; ///< 1-based, in UTF-16 characters
    };
    Position at(qsizetype offset) const;
    /// The offset of a line's start (1-based line); the text's end past the last line.
    qsizetype lineStart(int line) const;

private:
    qsizetype m_size = 0;
    std::vector<qsizetype> m_starts;
};

} // namespace HtmlText
