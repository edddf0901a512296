/*
 * Turns an RTF document into HTML in one pass. ConvertRTF resets all state, takes the code page
 * and runs a normal-mode XSARTF whose DocumentListener passes single tokens to
 * m_XSARTF_OnNextToken and gathered groups to m_XSARtf_OnNextSection. Font entries, the colour
 * table and pictures are cut again by runSection with a section-mode XSARTF and SectionListener;
 * m_SectionKind tells m_rtfSection_OnNextToken which values to read into m_Fonts, m_Colors or the
 * picture goals. Body text gathers in m_Para and is written out by FlushParagraph at each
 * paragraph mark; HTML() then closes open font, size and colour tags.
 */
#include "convert/xtohtml.h"

#include "convert/rtfcodepage.h"

#include <cmath>
#include <limits>
#include <optional>

namespace {

// A numeric parameter as a 32-bit integer: optional blanks, an optional sign and decimal
// digits. Anything else, and a value outside 32 bits, does not convert.
std::optional<int> toLong(QStringView text)
{
    text = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    // A lone sign or an empty text gives no value.
    if (i == text.size())
        return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
        // The limit lets one past INT_MAX through so that "-2147483648" still converts; the check
        // after the sign then rejects "2147483648".
        if (value > 1LL + std::numeric_limits<int>::max())
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

// Halves go to the even neighbour.
long long roundHalfEven(double value)
{
    // std::nearbyint rounds in the current floating-point mode; under the default to-nearest mode
    // 12.5 gives 12 and 13.5 gives 14.
    return static_cast<long long>(std::nearbyint(value));
}

QString hexByte(int value)
{
    // Upper-case hex padded to two digits: 10 gives "0A", 255 gives "FF".
    QString hex = QString::number(static_cast<unsigned int>(value), 16).toUpper();
    if (hex.size() < 2)
        hex.prepend(u'0');
    return hex;
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    // HexEscapeChar reads a -1 here as a malformed escape.
    return -1;
}

void appendEscaped(QString &out, QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
        case u'&':
            out.append(u"&amp;");
            break;
        case u'<':
            out.append(u"&lt;");
            break;
        case u'>':
            out.append(u"&gt;");
            break;
        case u'"':
            out.append(u"&quot;");
            break;
        case u'\u00A9':
            out.append(u"&copy;");
            break;
        case u'\u00AE':
            out.append(u"&reg;");
            break;
        case u' ':
            // A leading blank would be lost in HTML; later ones are left to the browser.
            if (i == 0)
                out.append(u"&nbsp;");
            else
                out.append(c);
            break;
        default:
            out.append(c);
        }
    }
}

} // namespace

// Forwards the normal-mode reports of the main cut to the owning XToHtml; it holds no state of its
// own.
class XToHtml::DocumentListener : public XSARTFListener
{
public:
    explicit DocumentListener(XToHtml *owner) : m_owner(owner) {}
    bool OnNextToken(QStringView token, int kind) override
    {
        return m_owner->m_XSARTF_OnNextToken(token, kind);
    }
    bool OnNextSection(QStringView section) override
    {
        return m_owner->m_XSARtf_OnNextSection(section);
    }

private:
    XToHtml *m_owner;
};

// A section-mode cut reports every token through OnNextToken and never a section, so OnNextSection
// only has to succeed.
class XToHtml::SectionListener : public XSARTFListener
{
public:
    explicit SectionListener(XToHtml *owner) : m_owner(owner) {}
    bool OnNextToken(QStringView token, int kind) override
    {
        return m_owner->m_rtfSection_OnNextToken(token, kind);
    }
    bool OnNextSection(QStringView) override { return true; }

private:
    XToHtml *m_owner;
};

XToHtml::XToHtml()
    : m_documentListener(std::make_unique<DocumentListener>(this))
    , m_sectionListener(std::make_unique<SectionListener>(this))
{}

XToHtml::~XToHtml() = default;

// Non-positive or non-finite values are ignored and the previous ratio kept, so PictureTag gets no
// zero or negative divisor from here.
void XToHtml::setTwipsPerPixel(double x, double y)
{
    if (x > 0 && std::isfinite(x))
        m_TwipsPerPixelX = x;
    if (y > 0 && std::isfinite(y))
        m_TwipsPerPixelY = y;
}

void XToHtml::setProgress(std::function<void()> progress)
{
    m_Progress = std::move(progress);
}

bool XToHtml::ConvertRTF(const QString &rtf)
{
    m_Fonts.clear();
    m_Colors.clear();
    m_InBody = m_InList = m_FontTableSeen = m_ColorTableSeen = false;
    m_FontOpen = m_ColorOpen = m_SizeOpen = false;
    m_SectionKind = 0;
    m_Html.clear();
    m_Para.clear();
    m_Html.reserve(rtf.size() / 2);
    m_CodePage = RtfCodePage::of(rtf);
    m_failures = 0;
    m_UnicodeSkip = 1;
    m_SkipAfterUnicode = 0;

    // A fresh cutter per run, freed once it finishes; m_failures counts its failure together with
    // failed section cuts from runSection.
    m_XSARtf = std::make_unique<XSARTF>(m_documentListener.get());
    if (m_Progress)
        m_XSARtf->setProgress(m_Progress);
    m_XSARtf->OpenRTF(rtf);
    const bool ok = m_XSARtf->Start();
    m_XSARtf.reset();
    if (!ok)
        ++m_failures;
    return ok;
}

// "\\uN" stands for the character N (negative above 32767), written where the document's code
// page has no byte for it; "\\ucN" says how many stand-in characters follow each one.
bool XToHtml::unicodeChar(QStringView token)
{
    if (token.startsWith(u"\\uc")) {
        if (const std::optional<int> n = toLong(token.sliced(3)); n && *n >= 0)
            m_UnicodeSkip = *n;
        return true;
    }
    if (token.size() < 3 || !token.startsWith(u"\\u") || !(token[2].isDigit() || token[2] == u'-'))
        return false;
    // The cut may leave the stand-in in the word ("\\u232?"): it counts as skipped.
    qsizetype end = 3;
    while (end < token.size() && token[end].isDigit())
        ++end;
    const std::optional<int> n = toLong(token.sliced(2, end - 2));
    m_SkipAfterUnicode = std::max(0, m_UnicodeSkip - int(token.size() - end));
    if (!n || *n < -32768 || *n > 65535 || *n == 0)
        return true;
    // Negative values wrap into the upper half: -4064 becomes 61472.
    const char16_t c = char16_t(*n < 0 ? *n + 65536 : *n);
    QString text(1, QChar(c));
    QString escaped;
    appendEscaped(escaped, text);
    AppendPara(escaped);
    return true;
}

// Each flag is cleared as its tag closes, so calling HTML() again appends nothing more.
QString XToHtml::HTML()
{
    if (m_ColorOpen) {
        m_ColorOpen = false;
        AppendHtml(u"</font>");
    }
    if (m_SizeOpen) {
        m_SizeOpen = false;
        AppendHtml(u"</span>");
    }
    if (m_FontOpen) {
        m_FontOpen = false;
        AppendHtml(u"</font>");
    }
    return m_Html;
}

bool XToHtml::m_XSARTF_OnNextToken(QStringView token, int kind)
{
    switch (kind) {
    case XSARTF::ControlWord:
        // Unicode words end here; every other control word leaves the switch for the paragraph and
        // style handling below.
        if (unicodeChar(token))
            return true;
        break;
    case XSARTF::HexChar:
        // The stand-in of a Unicode character written just before goes.
        if (m_SkipAfterUnicode > 0) {
            --m_SkipAfterUnicode;
            return true;
        }
        // Escapes count even before the first paragraph mark, and are not entity-escaped.
        AppendPara(HexEscapeChar(token, m_CodePage));
        return true;
    case XSARTF::PlainText:
        if (m_SkipAfterUnicode > 0) {
            const qsizetype skip = std::min<qsizetype>(m_SkipAfterUnicode, token.size());
            m_SkipAfterUnicode -= int(skip);
            token = token.sliced(skip);
        }
        // Text before the first paragraph mark is dropped.
        if (m_InBody)
            appendEscaped(m_Para, token);
        return true;
    default:
        return true;
    }

    // \pard also starts with \par, so it both ends a list here and flushes the paragraph below.
    if (m_InList && token.startsWith(u"\\pard")) {
        m_InList = false;
        AppendHtml(u"</ul>");
    }
    if (token.startsWith(u"\\par")) {
        m_InBody = true;
        if (!m_Para.isEmpty())
            FlushParagraph();
    }
    if (!m_InBody)
        return true;

    // Alignment is set on the paragraph gathered after the flush; the numbers index the align
    // table in FlushParagraph: 0 left, 1 right, 2 center.
    if (token == u"\\ql")
        m_Align = 0;
    else if (token == u"\\qc")
        m_Align = 2;
    else if (token == u"\\qr")
        m_Align = 1;

    if (token == u"\\b")
        StyleTag(u"strong", true);
    else if (token == u"\\b0")
        StyleTag(u"strong", false);
    else if (token == u"\\i")
        StyleTag(u"em", true);
    else if (token == u"\\i0")
        StyleTag(u"em", false);
    else if (token == u"\\ul")
        StyleTag(u"u", true);
    else if (token == u"\\ulnone")
        StyleTag(u"u", false);

    // Faces and colours are used only once their table has been read, since the keys come from it.
    // Other words starting with \f, such as \fi, are looked up too and ignored by SetFontFace, as
    // font keys always have a digit after "\f".
    if (m_FontTableSeen && token.startsWith(u"\\f") && (token.size() < 3 || token[2] != u's'))
        SetFontFace(token);
    if (token.startsWith(u"\\fs"))
        SetFontSize(token);
    if (m_ColorTableSeen && token.startsWith(u"\\cf"))
        SetFontColor(token);
    return true;
}

bool XToHtml::m_XSARtf_OnNextSection(QStringView section)
{
    // A group gathers only the words before its first inner group, so the font table arrives as
    // "{\fonttbl}" after its entries; it is tested before "{\f" because it also starts with that.
    if (section.startsWith(u"{\\pict")) {
        m_SectionKind = 1;
        runSection(section);
        // The goal sizes are in twips; PictureTag turns them into pixels.
        PictureTag(m_PicGoalW, m_PicGoalH);
    } else if (section.startsWith(u"{\\*\\pn")) {
        m_InList = true;
        AppendHtml(u"<UL>");
    } else if (section.compare(u"{\\fonttbl}", Qt::CaseInsensitive) == 0) {
        m_FontTableSeen = true;
    } else if (section.startsWith(u"{\\f")) {
        m_SectionKind = 2;
        runSection(section);
        AddFont();
    } else if (section.startsWith(u"{\\colortbl")) {
        m_SectionKind = 3;
        runSection(section);
        m_ColorTableSeen = true;
    }
    m_SectionKind = 0;
    // Always true: a section that fails to cut never stops the main run; runSection counts it
    // instead.
    return true;
}

bool XToHtml::m_rtfSection_OnNextToken(QStringView token, int kind)
{
    // A numeric parameter that does not convert stops the section's cut.
    const auto read = [&token](qsizetype from, int &target) {
        // from is clamped to the token's length, so a bare "\red" gives an empty parameter, which
        // does not convert and fails.
        const std::optional<int> v = toLong(token.sliced(qMin(from, token.size())));
        if (!v)
            return false;
        target = *v;
        return true;
    };

    switch (m_SectionKind) {
    case 1:
        if (kind != XSARTF::ControlWord)
            return true;
        // Both words are nine characters long, so the number starts at index 9.
        if (token.startsWith(u"\\picwgoal"))
            return read(9, m_PicGoalW);
        if (token.startsWith(u"\\pichgoal"))
            return read(9, m_PicGoalH);
        return true;
    case 2:
        // A word with a digit after "\f", such as "\f1", is the entry's key; a text run such as
        // "Arial;" is its name, and a later run replaces an earlier one.
        if (kind == XSARTF::ControlWord && token.size() > 2 && token[2] >= u'0' && token[2] <= u'9')
            m_FontKey = token.toString();
        else if (kind == XSARTF::PlainText)
            m_FontName = token.toString();
        return true;
    case 3:
        if (kind != XSARTF::ControlWord)
            return true;
        // "\red255\green128\blue0;" fills 255, 128 and 0, and the colour is added on the blue
        // word.
        if (token.startsWith(u"\\red"))
            return read(4, m_Red);
        if (token.startsWith(u"\\green"))
            return read(6, m_Green);
        if (token.startsWith(u"\\blue")) {
            // Each entry ends with a semicolon, which ends up in its last control word.
            token.chop(1);
            if (!read(5, m_Blue))
                return false;
            AddColor();
        }
        return true;
    default:
        return true;
    }
}

void XToHtml::runSection(QStringView section)
{
    // A new section-mode cutter per section; values read before a failure stay in the members and
    // the caller still uses them.
    m_rtfSection = std::make_unique<XSARTF>(m_sectionListener.get());
    m_rtfSection->setSection(true);
    m_rtfSection->OpenRTF(section.toString());
    if (!m_rtfSection->Start())
        ++m_failures;
    m_rtfSection.reset();
}

void XToHtml::FlushParagraph()
{
    // Inside a list each paragraph becomes an item and its alignment is not written.
    if (m_InList) {
        AppendHtml(u"<li>");
        AppendHtml(m_Para);
        AppendHtml(u"</li>");
    } else {
        static constexpr QStringView align[] = {u"left", u"right", u"center"};
        AppendHtml(u"<p align=\"");
        AppendHtml(align[m_Align]);
        AppendHtml(u"\">");
        AppendHtml(m_Para);
        AppendHtml(u"</p>");
    }
    // Alignment goes back to left for the next paragraph unless an alignment word follows.
    m_Para.resize(0);
    m_Align = 0;
}

void XToHtml::StyleTag(QStringView tag, bool open)
{
    AppendPara(open ? u"<" : u"</");
    AppendPara(tag);
    AppendPara(u">");
}

void XToHtml::SetFontFace(QStringView token)
{
    const auto it = m_Fonts.constFind(token.toString());
    if (it == m_Fonts.constEnd())
        return;
    // The previous face tag is closed first, so face tags never nest.
    if (m_FontOpen)
        AppendPara(u"</font>");
    AppendPara(u"<font face=\"");
    AppendPara(*it);
    AppendPara(u"\">");
    m_FontOpen = true;
}

void XToHtml::SetFontSize(QStringView token)
{
    // \fs24 gives 12 pt; \fs25 is 12.5 and rounds to 12, \fs27 to 14. A word without a readable
    // number changes nothing.
    const std::optional<int> halfPoints = toLong(token.sliced(3));
    if (!halfPoints)
        return;
    if (m_SizeOpen)
        AppendPara(u"</span>");
    AppendPara(u"<span style=\"font-size: ");
    AppendPara(QString::number(roundHalfEven(*halfPoints / 2.0)));
    AppendPara(u"pt;\">");
    m_SizeOpen = true;
}

void XToHtml::SetFontColor(QStringView token)
{
    // \cf0 has no table entry, since AddColor numbers colours from \cf1.
    if (token == u"\\cf0") {
        AppendPara(u"</font>");
    } else {
        const auto it = m_Colors.constFind(token.toString());
        if (it == m_Colors.constEnd())
            return;
        AppendPara(u"<font color=\"");
        AppendPara(*it);
        AppendPara(u"\">");
    }
    m_ColorOpen = true;
}

void XToHtml::PictureTag(int w, int h)
{
    AppendPara(u"<img src=\"\" border=\"0\" width=\"");
    // A goal of 1440 twips at 15 twips per pixel gives 96 pixels.
    AppendPara(QString::number(roundHalfEven(w / m_TwipsPerPixelX)));
    AppendPara(u"\" height=\"");
    AppendPara(QString::number(roundHalfEven(h / m_TwipsPerPixelY)));
    AppendPara(u"\">");
}

void XToHtml::AddFont()
{
    // Names keep the entry's semicolon: "Arial;" is stored as "Arial". The first entry for a key
    // wins.
    if (m_FontName.endsWith(u';'))
        m_FontName.chop(1);
    if (!m_Fonts.contains(m_FontKey))
        m_Fonts.insert(m_FontKey, m_FontName);
}

void XToHtml::AddColor()
{
    // Colours are numbered by their order from \cf1: the first entry read becomes \cf1, and red
    // 255, green 0, blue 0 gives "#FF0000".
    const QString key = QStringLiteral("\\cf") + QString::number(m_Colors.size() + 1);
    if (m_Colors.contains(key))
        return;
    m_Colors.insert(key, u'#' + hexByte(m_Red) + hexByte(m_Green) + hexByte(m_Blue));
}

QString XToHtml::EscapeText(QStringView text)
{
    QString out;
    out.reserve(text.size() + 16);
    appendEscaped(out, text);
    return out;
}

QString XToHtml::HexEscapeChar(QStringView token, int codePage)
{
    int code = 0;
    // The code comes from the last two characters, so "\'e9" gives 0xE9; an escape cut short at
    // the end of the text, such as "\'e", has a non-hex character there and gives 0.
    if (token.size() >= 2) {
        const int hi = hexDigit(token[token.size() - 2]);
        const int lo = hexDigit(token[token.size() - 1]);
        if (hi >= 0 && lo >= 0)
            code = hi * 16 + lo;
    }
    // Code 0 (also what a malformed escape reads as) has no character worth writing.
    if (code == 0)
        return {};
    // Bytes below 0x80 are ASCII; higher ones go through the code page's table.
    return QString(RtfCodePage::toUnicode(codePage, static_cast<unsigned char>(code)));
}
