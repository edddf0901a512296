#include "convert/xsartf.h"

#include <limits>

namespace {

bool isBreakOrBlank(QChar c)
{
    return c == u' ' || c == u'\r' || c == u'\n';
}

// Rich edit writes a literal bullet and tab after the paragraph reset that follows a bullet
// paragraph; they would show up as text of the next paragraph.
constexpr QStringView kBulletReset = u"\\par {\\pntext\\f3\\'B7\\tab}\\pard\\'b7\\tab";
constexpr QStringView kBulletResetFixed = u"\\par {\\pntext\\f3\\'B7\\tab}\\pard";

} // namespace

XSARTF::XSARTF(XSARTFListener *listener) : m_Listener(listener) {}

QString XSARTF::failureMessage()
{
    return QStringLiteral("I am sorry document not convert to HTML code.\r\n"
                          "File:  lengthy, no-standard RTF or other error!!!");
}

void XSARTF::setProgress(std::function<void()> progress, qsizetype interval)
{
    m_Progress = std::move(progress);
    m_ProgressInterval = interval > 0 ? interval : 1;
}

bool XSARTF::OpenRTF(const QString &rtf)
{
    m_RtfText = rtf;
    if (m_RtfText.contains(kBulletReset))
        m_RtfText.replace(kBulletReset.toString(), kBulletResetFixed.toString());
    m_Collecting = false;
    m_Opened = true;
    return true;
}

// The index of the last character of the token that starts at p (0-based). May lie beyond the
// text for a hexadecimal escape cut off by the end; the caller clamps.
qsizetype XSARTF::tokenEnd(qsizetype p) const
{
    const QChar *s = m_RtfText.constData();
    const qsizetype n = m_RtfText.size();
    const QChar first = s[p];
    if (first == u'}')
        return p;
    if (first == u'\\' && p + 1 < n) {
        const QChar next = s[p + 1];
        if (next == u'\\' || next == u'{' || next == u'}')
            return p + 1; // escaped literal character
    }
    const bool controlWord = first == u'\\';
    qsizetype e = p;
    while (e + 1 < n) {
        const QChar c = s[e + 1];
        if (c == u'{' || c == u'}' || c == u'\\')
            return e;
        if (c == u'\'' && s[e] == u'\\')
            return e + 3;
        if (controlWord && e > p && isBreakOrBlank(c))
            return e + 1;
        ++e;
    }
    return e;
}

bool XSARTF::Start()
{
    m_Failed = false;
    if (!m_Opened)
        return false;
    const qsizetype n = m_RtfText.size();
    const QStringView text(m_RtfText);
    qsizetype nextProgress =
        m_Progress ? m_ProgressInterval : std::numeric_limits<qsizetype>::max();
    qsizetype p = 0;
    while (p < n - 1) {
        const qsizetype e = tokenEnd(p);
        const qsizetype end = e < n ? e + 1 : n;
        if (!handle(text.sliced(p, end - p)))
            return fail();
        p = e + 1;
        if (p >= nextProgress) {
            m_Progress();
            nextProgress = p + m_ProgressInterval;
        }
    }
    return true;
}

bool XSARTF::handle(QStringView raw)
{
    // Classify by the cleaned form: line breaks as blanks, outer blanks removed.
    int kind = PlainText;
    QStringView token = raw;
    if (raw.size() == 2 && raw[0] == u'\\' &&
        (raw[1] == u'\\' || raw[1] == u'{' || raw[1] == u'}')) {
        token = raw.sliced(1); // escaped brace or backslash: the literal character as text
    } else {
        qsizetype first = 0;
        qsizetype last = raw.size() - 1;
        while (first <= last && isBreakOrBlank(raw[first]))
            ++first;
        while (last >= first && isBreakOrBlank(raw[last]))
            --last;
        if (first <= last) {
            const QStringView cleaned = raw.sliced(first, last - first + 1);
            if (cleaned.size() == 1 && cleaned[0] == u'{') {
                kind = GroupOpen;
            } else if (cleaned.size() == 1 && cleaned[0] == u'}') {
                kind = GroupClose;
            } else if (cleaned[0] == u'\\') {
                if (cleaned.size() > 1 && cleaned[1] == u'\'') {
                    kind = HexChar;
                } else {
                    kind = ControlWord;
                    m_Clean.resize(cleaned.size());
                    QChar *dst = m_Clean.data();
                    for (qsizetype i = 0; i < cleaned.size(); ++i) {
                        const QChar c = cleaned[i];
                        dst[i] = (c == u'\r' || c == u'\n') ? QChar(u' ') : c.toLower();
                    }
                    token = m_Clean;
                }
            }
        }
    }

    if (m_Section)
        return !m_Listener || m_Listener->OnNextToken(token, kind);

    switch (kind) {
    case GroupOpen:
        m_Groups.append(raw.toString());
        m_Collecting = true;
        m_AfterControlWord = false;
        return true;
    case GroupClose: {
        m_Collecting = false;
        m_AfterControlWord = false;
        if (m_Groups.isEmpty())
            return false; // a group closes that never opened
        QString section = m_Groups.takeLast();
        section.append(u'}');
        return !m_Listener || m_Listener->OnNextSection(section);
    }
    default:
        break;
    }

    if (m_Groups.isEmpty())
        return !m_Listener || m_Listener->OnNextToken(token, kind);

    bool ok = true;
    if (m_Collecting) {
        QString &top = m_Groups.last();
        if (kind == PlainText && m_AfterControlWord)
            top.append(u' ');
        // Gathered text is cut again later, so an escaped character keeps its escape.
        top.append(kind == ControlWord ? token : raw);
    } else if (m_Listener) {
        ok = m_Listener->OnNextToken(token, kind);
    }
    m_AfterControlWord = kind == ControlWord;
    return ok;
}

bool XSARTF::fail()
{
    m_Failed = true;
    return false;
}
