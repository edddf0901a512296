#include "document/rtfwriter.h"

#include "document/blockstate.h"
#include "document/positionmap.h"

#include "document/rtfformat.h"
#include "platform/codepages.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>

#include <array>
#include <charconv>
#include <vector>

namespace {

// windows-1250 byte of each UTF-16 code unit, 0 where the code page has none.
const std::array<unsigned char, 65536> &cp1250Bytes()
{
    static const auto table = [] {
        std::array<unsigned char, 65536> t{};
        const char16_t *high = CodePages::highTable(1250);
        for (int i = 0; i < 128; ++i)
            t[high[i]] = static_cast<unsigned char>(0x80 + i);
        return t;
    }();
    return table;
}

enum CharFlag { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8, Super = 16, Sub = 32 };

// An explicit colour, or none (the automatic colour, entry 0 of the colour table).
struct Colour
{
    bool set = false;
    QRgb rgb = 0; // opaque, as QColor::rgb() gives it

    bool operator==(const Colour &) const = default;
};

struct CharKey
{
    int font = -1;
    int halfPoints = -1;
    Colour fg;
    Colour bg;
    int flags = 0;
};

enum ListKind { NoList, BulletList, NumberedList };

struct ParaKey
{
    int align = 0; // 0 left, 1 centre, 2 right, 3 justify
    int li = 0, fi = 0, ri = 0, sb = 0, sa = 0;
    std::vector<std::pair<int, int>> tabs; // (QTextOption::TabType, twips)
    ListKind list = NoList;
    const QTextList *textList = nullptr;
    QTextListFormat::Style style = QTextListFormat::ListStyleUndefined;

    bool sameProps(const ParaKey &o) const
    {
        return align == o.align && li == o.li && fi == o.fi && ri == o.ri && sb == o.sb &&
               sa == o.sa && tabs == o.tabs;
    }
};

bool isSymbolFont(const QString &family)
{
    return family.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0 ||
           family.startsWith(QLatin1String("Wingdings"), Qt::CaseInsensitive) ||
           family.compare(QLatin1String("Webdings"), Qt::CaseInsensitive) == 0;
}

const char kHexDigits[] = "0123456789abcdef";

// Qt numbers a list without a suffix property with "." after the number.
QString suffixOf(const QTextListFormat &f)
{
    return f.hasProperty(QTextFormat::ListNumberSuffix) ? f.numberSuffix() : QStringLiteral(".");
}

// The number of a list paragraph in the list's style, as Qt shows it.
QString listNumber(QTextListFormat::Style style, int n)
{
    switch (style) {
    case QTextListFormat::ListLowerAlpha:
    case QTextListFormat::ListUpperAlpha: {
        QString s;
        for (int v = n; v > 0; v = (v - 1) / 26)
            s.prepend(QChar(u'a' + (v - 1) % 26));
        return style == QTextListFormat::ListUpperAlpha ? s.toUpper() : s;
    }
    case QTextListFormat::ListLowerRoman:
    case QTextListFormat::ListUpperRoman: {
        if (n < 1 || n >= 4000)
            return QString::number(n);
        static const std::pair<int, const char *> digits[] = {
            {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
            {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
        QString s;
        for (const auto &[value, text] : digits) {
            for (; n >= value; n -= value)
                s += QLatin1String(text);
        }
        return style == QTextListFormat::ListUpperRoman ? s.toUpper() : s;
    }
    default:
        return QString::number(n);
    }
}

class Writer
{
public:
    explicit Writer(const QTextDocument *doc);
    QByteArray write(int from, int to);

private:
    // `start` is the position of the block's first character.
    void block(const QTextBlock &block, int start, int from, int to);
    ParaKey paraKey(const QTextBlock &block) const;
    void paragraphStart(const ParaKey &key);
    void paragraphProps(const ParaKey &key, const ParaKey *previous);
    void listText(const ParaKey &key);
    void chars(const CharKey &key);
    void text(QStringView s, QByteArray &out, bool &delimit, bool inBody = true);
    void picture(const QTextImageFormat &format);
    CharKey charKey(const QTextCharFormat &format, int formatIndex);
    int fontIndex(const QString &family);
    int colorIndex(const Colour &colour);

    void word(const char *w)
    {
        m_out.append(w);
        m_delimit = true;
    }
    void word(const char *w, qint64 n)
    {
        m_out.append(w);
        number(m_out, n);
        m_delimit = true;
    }
    static void number(QByteArray &out, qint64 n)
    {
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, n);
        out.append(buf, r.ptr - buf);
    }

    const QTextDocument *m_doc;
    bool m_linesGrouped = false; // soft breaks are line ends (PositionMap::groupsLines)
    QByteArray m_out;            // the body, after \viewkind4\uc1
    bool m_delimit = false;      // the last thing written was a control word
    QStringList m_fonts;
    QHash<QString, int> m_fontIndex;
    QList<QRgb> m_colors;
    QHash<QRgb, int> m_colorIndex;
    QHash<int, CharKey> m_keys; // by the document's format index
    CharKey m_current;
    ParaKey m_previous;
    bool m_havePrevious = false;
    int m_runIndex = 0; // number of the current paragraph in its run of list paragraphs
    QString m_defaultFamily;
    qreal m_defaultPoints = 10;
};

Writer::Writer(const QTextDocument *doc)
    : m_doc(doc)
    , m_linesGrouped(doc && PositionMap::groupsLines(*doc))
{
    const QFont font = doc->defaultFont();
    m_defaultFamily = font.family();
    if (m_defaultFamily.isEmpty())
        m_defaultFamily = QStringLiteral("Arial");
    if (font.pointSizeF() > 0)
        m_defaultPoints = font.pointSizeF();
}

QByteArray Writer::write(int from, int to)
{
    const int count = m_doc->characterCount();
    from = std::clamp(from, 0, count);
    to = std::clamp(to, from, count);

    // \f0 is the font of the first character, as the default font (\deff0).
    QTextBlock first = m_doc->findBlock(from);
    QTextCharFormat firstFormat = first.charFormat();
    for (auto it = first.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (f.position() + f.length() > from && !f.charFormat().isImageFormat()) {
            firstFormat = f.charFormat();
            break;
        }
    }
    charKey(firstFormat, -1);

    m_out.reserve(qsizetype(to - from) * 11 / 10 + 64);
    if (from < to) {
        // Positions are counted along: asking a block or fragment for its own walks the
        // document's tree, which over a million paragraphs takes most of the time.
        int start = first.position();
        for (QTextBlock b = first; b.isValid() && start < to; b = b.next()) {
            block(b, start, from, to);
            start += b.length();
        }
    } else {
        word("\\pard");
        chars(charKey(firstFormat, -1));
    }
    if (!m_out.endsWith("\r\n"))
        m_out.append("\r\n");

    QByteArray rtf;
    rtf.reserve(m_out.size() + 256 + 48 * m_fonts.size() + 24 * m_colors.size());
    rtf.append("{\\rtf1\\ansi\\ansicpg1250\\deff0\\deflang1029{\\fonttbl");
    for (int i = 0; i < m_fonts.size(); ++i) {
        rtf.append("{\\f");
        number(rtf, i);
        rtf.append(isSymbolFont(m_fonts[i]) ? "\\fnil\\fcharset2" : "\\fnil\\fcharset238");
        QString name = m_fonts[i];
        name.remove(QLatin1Char(';'));
        bool delimit = true;
        text(name, rtf, delimit, false);
        rtf.append(";}");
    }
    rtf.append("}\r\n");
    if (!m_colors.isEmpty()) {
        rtf.append("{\\colortbl ;");
        for (QRgb c : std::as_const(m_colors)) {
            rtf.append("\\red");
            number(rtf, qRed(c));
            rtf.append("\\green");
            number(rtf, qGreen(c));
            rtf.append("\\blue");
            number(rtf, qBlue(c));
            rtf.append(';');
        }
        rtf.append("}\r\n");
    }
    rtf.append("\\viewkind4\\uc1");
    rtf.append(m_out);
    rtf.append("}\r\n");
    return rtf;
}

void Writer::block(const QTextBlock &b, int start, int from, int to)
{
    const int markPos = start + b.length() - 1; // the paragraph mark
    paragraphStart(paraKey(b));

    bool wrote = false;
    int fe = start;
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment frag = it.fragment();
        const int fs = fe;
        fe = fs + frag.length();
        if (fe <= from)
            continue;
        if (fs >= to)
            break;
        const int a = std::max(fs, from);
        const int e = std::min(fe, to);
        const QTextCharFormat format = frag.charFormat();
        if (format.isImageFormat()) {
            for (int i = a; i < e; ++i)
                picture(format.toImageFormat());
        } else {
            chars(charKey(format, frag.charFormatIndex()));
            const QString t = frag.text();
            text(QStringView(t).sliced(a - fs, e - a), m_out, m_delimit);
        }
        wrote = true;
    }

    if (markPos < to && !BlockState::isJoin(b)) {
        // An empty paragraph's mark carries the format that sizes its line.
        if (!wrote)
            chars(charKey(b.charFormat(), -1));
        m_out.append("\\par\r\n");
        m_delimit = false;
    }
}

ParaKey Writer::paraKey(const QTextBlock &b) const
{
    const QTextBlockFormat f = b.blockFormat();
    ParaKey k;
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter)
        k.align = 1;
    else if (a & Qt::AlignJustify)
        k.align = 3;
    else if (a & Qt::AlignRight)
        k.align = 2;

    // Qt's indent levels (of the block and of its list) count into the left indent, so the
    // text stays where it is shown.
    qreal left = f.leftMargin() + f.indent() * m_doc->indentWidth();
    if (const QTextList *list = b.textList()) {
        left += list->format().indent() * m_doc->indentWidth();
        k.textList = list;
        k.style = list->format().style();
        if (RtfFormat::isBulletStyle(k.style))
            k.list = BulletList;
        else if (k.style != QTextListFormat::ListStyleUndefined)
            k.list = NumberedList;
    }
    k.li = RtfFormat::twipsFromPixels(left);
    k.fi = RtfFormat::twipsFromPixels(f.textIndent());
    k.ri = RtfFormat::twipsFromPixels(f.rightMargin());
    k.sb = std::max(0, RtfFormat::twipsFromPixels(f.topMargin()));
    k.sa = std::max(0, RtfFormat::twipsFromPixels(f.bottomMargin()));
    const QList<QTextOption::Tab> tabs = f.tabPositions();
    for (const QTextOption::Tab &t : tabs)
        k.tabs.emplace_back(int(t.type), std::max(0, RtfFormat::twipsFromPixels(t.position)));
    return k;
}

// A paragraph opens with \pard and its whole format when the format differs from the
// paragraph before. The next item of a list keeps the list going without \pard (the RTF to
// HTML converter ends a list at \pard) and states only what changed. A non-left alignment is
// repeated on every paragraph, since the converter resets it at each paragraph mark.
void Writer::paragraphStart(const ParaKey &key)
{
    const bool continuesList = m_havePrevious && key.list != NoList &&
                               key.list == m_previous.list &&
                               (key.list == BulletList || key.textList == m_previous.textList) &&
                               key.tabs == m_previous.tabs;
    const bool sameAsBefore = m_havePrevious && key.list == NoList && m_previous.list == NoList &&
                              key.sameProps(m_previous);

    if (continuesList) {
        ++m_runIndex;
        listText(key);
        paragraphProps(key, &m_previous);
    } else if (sameAsBefore) {
        paragraphProps(key, &m_previous);
    } else {
        word("\\pard");
        if (key.list != NoList) {
            m_runIndex = 1;
            listText(key);
            if (key.list == BulletList) {
                m_out.append("{\\*\\pn\\pnlvlblt\\pnf");
                number(m_out, fontIndex(QLatin1String(RtfFormat::BulletFont)));
                m_out.append("\\pnindent0{\\pntxtb\\'B7}}");
            } else {
                static const QHash<int, const char *> styles = {
                    {QTextListFormat::ListDecimal, "\\pndec"},
                    {QTextListFormat::ListLowerAlpha, "\\pnlcltr"},
                    {QTextListFormat::ListUpperAlpha, "\\pnucltr"},
                    {QTextListFormat::ListLowerRoman, "\\pnlcrm"},
                    {QTextListFormat::ListUpperRoman, "\\pnucrm"},
                };
                const QTextListFormat lf = key.textList->format();
                m_out.append("{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1");
                m_out.append(styles.value(key.style, "\\pndec"));
                const QString prefix = lf.numberPrefix();
                const QString suffix = lf.hasProperty(QTextFormat::ListNumberSuffix)
                                           ? lf.numberSuffix()
                                           : QStringLiteral(".");
                bool delimit = true;
                if (!prefix.isEmpty()) {
                    m_out.append("{\\pntxtb");
                    text(prefix, m_out, delimit, false);
                    m_out.append('}');
                }
                if (!suffix.isEmpty()) {
                    delimit = true;
                    m_out.append("{\\pntxta");
                    text(suffix, m_out, delimit, false);
                    m_out.append('}');
                }
                m_out.append('}');
            }
            m_delimit = false;
        }
        paragraphProps(key, nullptr);
    }
    m_previous = key;
    m_havePrevious = true;
}

// The paragraph format after \pard (previous == nullptr: only what is not the default), or
// the changes from the previous paragraph.
void Writer::paragraphProps(const ParaKey &key, const ParaKey *previous)
{
    const ParaKey none;
    const ParaKey &base = previous ? *previous : none;
    if (key.fi != base.fi)
        word("\\fi", key.fi);
    if (key.li != base.li)
        word("\\li", key.li);
    if (key.ri != base.ri)
        word("\\ri", key.ri);
    if (key.sb != base.sb)
        word("\\sb", key.sb);
    if (key.sa != base.sa)
        word("\\sa", key.sa);
    if (!previous) {
        for (const auto &[type, pos] : key.tabs) {
            if (type == QTextOption::RightTab)
                word("\\tqr");
            else if (type == QTextOption::CenterTab)
                word("\\tqc");
            else if (type == QTextOption::DelimiterTab)
                word("\\tqdec");
            word("\\tx", pos);
        }
    }
    static const char *const aligns[] = {"\\ql", "\\qc", "\\qr", "\\qj"};
    if (key.align != 0 || key.align != base.align)
        word(aligns[key.align]);
}

void Writer::listText(const ParaKey &key)
{
    if (key.list == BulletList) {
        m_out.append("{\\pntext\\f");
        number(m_out, fontIndex(QLatin1String(RtfFormat::BulletFont)));
        m_out.append("\\'B7\\tab}");
    } else {
        // Numbers count from the start of the run of paragraphs written as one list, as a
        // reader of the \pn form numbers them.
        const QTextListFormat lf = key.textList->format();
        const int n = m_runIndex;
        m_out.append("{\\pntext\\f0");
        bool delimit = true;
        text(lf.numberPrefix() + listNumber(key.style, n) + suffixOf(lf), m_out, delimit);
        m_out.append("\\tab}");
    }
    m_delimit = false;
}

void Writer::chars(const CharKey &k)
{
    CharKey &c = m_current;
    // Colours enter the table only when written, so that a format that is never written (the
    // default format of a paragraph holding only an object) leaves no entry behind that the
    // next reading would drop.
    if (k.fg != c.fg)
        word("\\cf", colorIndex(k.fg));
    if (k.bg != c.bg)
        word("\\highlight", colorIndex(k.bg));
    const int changed = k.flags ^ c.flags;
    if (changed & Underline)
        word(k.flags & Underline ? "\\ul" : "\\ulnone");
    if (changed & Bold)
        word(k.flags & Bold ? "\\b" : "\\b0");
    if (changed & Italic)
        word(k.flags & Italic ? "\\i" : "\\i0");
    if (changed & StrikeOut)
        word(k.flags & StrikeOut ? "\\strike" : "\\strike0");
    if (changed & (Super | Sub))
        word(k.flags & Super ? "\\super" : k.flags & Sub ? "\\sub" : "\\nosupersub");
    if (k.font != c.font)
        word("\\f", k.font);
    if (k.halfPoints != c.halfPoints)
        word("\\fs", k.halfPoints);
    c = k;
}

// Text in windows-1250: printable ASCII as is, other bytes of the code page (and the
// characters RTF reserves) as \'hh, everything else as \uN with "?" for readers without
// Unicode. A blank ends a control word before text.
void Writer::text(QStringView s, QByteArray &out, bool &delimit, bool inBody)
{
    const auto &bytes = cp1250Bytes();
    const char16_t *p = s.utf16();
    const char16_t *const e = p + s.size();
    auto safe = [](char16_t c) {
        return c >= 0x20 && c < 0x7f && c != u'\\' && c != u'{' && c != u'}';
    };
    while (p < e) {
        const char16_t c = *p;
        if (safe(c)) {
            const char16_t *q = p;
            while (q < e && safe(*q))
                ++q;
            if (delimit) {
                out.append(' ');
                delimit = false;
            }
            const qsizetype old = out.size();
            out.resize(old + (q - p));
            char *o = out.data() + old;
            for (; p < q; ++p)
                *o++ = char(*p);
            continue;
        }
        ++p;
        // Outside the body (font names, list number texts) breaks are plain characters.
        switch (inBody ? c : 0) {
        case u'\t':
            out.append("\\tab");
            delimit = true;
            continue;
        case QChar::LineSeparator:
            // Where the document keeps its lines grouped, a soft break ends a paragraph.
            out.append(m_linesGrouped ? "\\par" : "\\line");
            delimit = true;
            continue;
        case QChar::ParagraphSeparator:
            out.append("\\line");
            delimit = true;
            continue;
        case QChar::ObjectReplacementCharacter:
            continue; // an object without a picture format: nothing to write
        default:
            break;
        }
        const int b = c < 0x80 ? c : bytes[c];
        if (c < 0x80 || b) {
            const char hex[4] = {'\\', '\'', kHexDigits[b >> 4], kHexDigits[b & 15]};
            out.append(hex, 4);
        } else {
            // The stand-in "?" goes as an escape: a reader that cuts loosely (the RTF to HTML
            // converter's) would take a bare one, and the blank after it, into the word.
            out.append("\\u");
            number(out, c > 0x7fff ? int(c) - 0x10000 : int(c));
            out.append("\\'3f");
        }
        delimit = false;
    }
}

void Writer::picture(const QTextImageFormat &format)
{
    const QByteArray group = format.property(RtfFormat::PictureGroup).toByteArray();
    if (!group.isEmpty()) {
        m_out.append(group);
        m_delimit = false;
        return;
    }

    QImage image;
    const QVariant res = m_doc->resource(QTextDocument::ImageResource, QUrl(format.name()));
    if (res.typeId() == QMetaType::QImage)
        image = res.value<QImage>();
    else if (res.typeId() == QMetaType::QPixmap)
        image = res.value<QPixmap>().toImage();
    else if (res.typeId() == QMetaType::QByteArray)
        image.loadFromData(res.toByteArray());

    QByteArray data = format.property(RtfFormat::PictureBlip).toByteArray();
    const char *blip = "\\pngblip";
    if (!data.isEmpty()) {
        if (format.intProperty(RtfFormat::PictureBlipType) == RtfFormat::Jpeg)
            blip = "\\jpegblip";
    } else if (!image.isNull()) {
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    if (data.isEmpty())
        return;

    const qreal w = format.width() > 0 ? format.width() : image.width();
    const qreal h = format.height() > 0 ? format.height() : image.height();
    m_out.append("{\\pict");
    m_out.append(blip);
    word("\\picw", image.isNull() ? qRound(w) : image.width());
    word("\\pich", image.isNull() ? qRound(h) : image.height());
    word("\\picwgoal", RtfFormat::twipsFromPixels(w));
    word("\\pichgoal", RtfFormat::twipsFromPixels(h));
    // Hexadecimal data in lines of 128 digits, as the classic control writes it.
    const qsizetype n = data.size();
    const qsizetype old = m_out.size();
    m_out.resize(old + 2 * n + 2 * ((n + 63) / 64) + 1);
    char *o = m_out.data() + old;
    const auto *src = reinterpret_cast<const unsigned char *>(data.constData());
    for (qsizetype i = 0; i < n; ++i) {
        if (i % 64 == 0) {
            *o++ = '\r';
            *o++ = '\n';
        }
        *o++ = kHexDigits[src[i] >> 4];
        *o++ = kHexDigits[src[i] & 15];
    }
    *o++ = '}';
    m_out.resize(o - m_out.data());
    m_delimit = false;
}

CharKey Writer::charKey(const QTextCharFormat &f, int formatIndex)
{
    if (formatIndex >= 0) {
        const auto it = m_keys.constFind(formatIndex);
        if (it != m_keys.cend())
            return *it;
    }
    CharKey k;
    QString family;
    const QStringList families = f.property(QTextFormat::FontFamilies).toStringList();
    if (!families.isEmpty())
        family = families.first();
    if (family.isEmpty())
        family = f.property(QTextFormat::FontFamily).toString();
    if (family.isEmpty())
        family = m_defaultFamily;
    k.font = fontIndex(family);

    qreal points = m_defaultPoints;
    if (f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0)
        points = f.fontPointSize();
    else if (f.hasProperty(QTextFormat::FontPixelSize) &&
             f.intProperty(QTextFormat::FontPixelSize) > 0)
        points = f.intProperty(QTextFormat::FontPixelSize) * 0.75;
    k.halfPoints = std::clamp(qRound(points * 2), 2, 3276);

    if (f.fontWeight() >= QFont::Bold)
        k.flags |= Bold;
    if (f.fontItalic())
        k.flags |= Italic;
    if (f.fontUnderline())
        k.flags |= Underline;
    if (f.fontStrikeOut())
        k.flags |= StrikeOut;
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        k.flags |= Super;
    else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        k.flags |= Sub;
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        k.fg = {true, f.foreground().color().rgb()};
    if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
        k.bg = {true, f.background().color().rgb()};
    if (formatIndex >= 0)
        m_keys.insert(formatIndex, k);
    return k;
}

int Writer::fontIndex(const QString &family)
{
    const auto it = m_fontIndex.constFind(family);
    if (it != m_fontIndex.cend())
        return *it;
    m_fonts.append(family);
    const int i = int(m_fonts.size() - 1);
    m_fontIndex.insert(family, i);
    return i;
}

int Writer::colorIndex(const Colour &colour)
{
    if (!colour.set)
        return 0;
    const QRgb rgb = colour.rgb;
    const auto it = m_colorIndex.constFind(rgb);
    if (it != m_colorIndex.cend())
        return *it;
    m_colors.append(rgb);
    const int i = int(m_colors.size()); // entry 0 is the automatic colour
    m_colorIndex.insert(rgb, i);
    return i;
}

} // namespace

QByteArray RtfWriter::write(const QTextDocument *doc)
{
    return doc ? write(doc, 0, doc->characterCount()) : QByteArray();
}

QByteArray RtfWriter::write(const QTextDocument *doc, int from, int to)
{
    if (!doc)
        return QByteArray();
    Writer writer(doc);
    return writer.write(from, to);
}
