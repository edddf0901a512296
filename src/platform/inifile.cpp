#include "platform/inifile.h"

#include "platform/filewrite.h"

#include <QFile>

#include <array>

namespace {

struct ByteOrderMark
{
    QByteArrayView bytes;
    TextEncoding encoding;
};

constexpr std::array<ByteOrderMark, 3> kBoms{{
    {"\xEF\xBB\xBF", TextEncoding::Utf8},
    {"\xFF\xFE", TextEncoding::Utf16LE},
    {"\xFE\xFF", TextEncoding::Utf16BE},
}};

// True when `text`, decoded from `body`, encodes back to exactly those bytes and holds no NUL
// (which no text file has, but UTF-16 without a byte order mark and binary data do).
bool decodedExactly(QByteArrayView body, const QString &text, TextEncoding encoding)
{
    if (text.contains(QChar(u'\0')))
        return false;
    switch (encoding) {
    case TextEncoding::Windows1250:
        return true; // every byte has a character of its own
    case TextEncoding::Utf8:
        return TextCodec::isValidUtf8(body);
    default:
        return TextCodec::encode(text, encoding) == body;
    }
}

// The name inside "[name]", or a null view when the line is not a section header.
QStringView sectionName(QStringView line)
{
    line = line.trimmed();
    if (!line.startsWith(u'['))
        return {};
    const qsizetype close = line.indexOf(u']');
    return (close < 0 ? line.mid(1) : line.mid(1, close - 1)).trimmed();
}

// Key part of "key = value"; null when the line holds no '=' or is a comment.
QStringView keyName(QStringView line)
{
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return {};
    const QStringView key = line.left(eq).trimmed();
    if (key.startsWith(u';'))
        return {};
    return key;
}

QString valueOf(QStringView line)
{
    QStringView v = line.mid(line.indexOf(u'=') + 1).trimmed();
    // The platform function strips one pair of enclosing quotes.
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v.left(IniFile::MaxValueLength).toString();
}

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

IniFile::IniFile(QString path) : m_path(std::move(path))
{
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly)) {
        // A file that is there but cannot be read must not be replaced by the few keys this
        // object would write.
        m_keepFile = f.exists();
        return;
    }
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        m_keepFile = true;
        return;
    }
    m_loaded = true;
    QByteArrayView body = bytes;
    for (const ByteOrderMark &bom : kBoms) {
        if (body.startsWith(bom.bytes)) {
            m_encoding = bom.encoding;
            m_bom = true;
            body = body.sliced(bom.bytes.size());
            break;
        }
    }
    const QString text = TextCodec::decode(body, m_encoding);
    m_keepFile = !decodedExactly(body, text, m_encoding);
    bytes.clear();

    // Each line keeps its own line end, so that lines nobody changes are written back as they
    // were. A final line end does not make an extra empty line.
    qsizetype crlf = 0;
    qsizetype lf = 0;
    for (qsizetype from = 0; from < text.size();) {
        qsizetype nl = text.indexOf(u'\n', from);
        Line line;
        if (nl < 0) {
            line.text = text.sliced(from);
            from = text.size();
        } else {
            const bool cr = nl > from && text[nl - 1] == u'\r';
            line.text = text.sliced(from, nl - from - (cr ? 1 : 0));
            line.end = cr ? QStringLiteral("\r\n") : QStringLiteral("\n");
            ++(cr ? crlf : lf);
            from = nl + 1;
        }
        m_lines.append(std::move(line));
    }
    if (lf > crlf)
        m_lineEnd = QStringLiteral("\n");
}

IniFile::Hit IniFile::find(QStringView section, QStringView key) const
{
    Hit hit;
    bool inside = false;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QString &line = m_lines[i].text;
        const QStringView name = sectionName(line);
        if (!name.isNull()) {
            if (inside)
                break; // the first section of that name is the one that counts
            if (sameName(name, section)) {
                inside = true;
                hit.sectionLine = hit.lastLine = i;
            }
            continue;
        }
        if (!inside)
            continue;
        if (!line.trimmed().isEmpty())
            hit.lastLine = i;
        const QStringView k = keyName(line);
        if (!k.isNull() && sameName(k, key)) {
            hit.keyLine = i;
            break;
        }
    }
    return hit;
}

QString IniFile::value(QStringView section, QStringView key, const QString &defaultValue) const
{
    const Hit hit = find(section, key);
    if (hit.keyLine < 0)
        return defaultValue.left(MaxValueLength);
    return valueOf(m_lines[hit.keyLine].text);
}

void IniFile::setValue(QStringView section, QStringView key, const QString &value)
{
    // A line break inside a value would start a new key on the next read.
    QString clean = value;
    clean.replace(u'\r', u' ').replace(u'\n', u' ');
    const QString line = key.toString() + u'=' + clean;

    const Hit hit = find(section, key);
    if (hit.keyLine >= 0) {
        // A value that already reads the same keeps the line as the user wrote it.
        if (valueOf(m_lines[hit.keyLine].text) != valueOf(line))
            setLine(hit.keyLine, line);
    } else if (hit.sectionLine >= 0) {
        insertLine(hit.lastLine + 1, line);
    } else {
        if (!m_lines.isEmpty() && !m_lines.back().text.trimmed().isEmpty())
            insertLine(m_lines.size(), QString());
        insertLine(m_lines.size(), u'[' + section.toString() + u']');
        insertLine(m_lines.size(), line);
    }
}

void IniFile::setLine(qsizetype index, const QString &text)
{
    m_lines[index] = {text, m_lineEnd};
    m_changed = true;
}

void IniFile::insertLine(qsizetype index, const QString &text)
{
    // A last line without a line end gets one when a line comes after it.
    if (index == m_lines.size() && index > 0 && m_lines.back().end.isEmpty())
        m_lines.back().end = m_lineEnd;
    m_lines.insert(index, {text, m_lineEnd});
    m_changed = true;
}

bool IniFile::save() const
{
    if (m_keepFile)
        return false;
    if (m_loaded && !m_changed)
        return true;
    QString text;
    for (const Line &line : m_lines)
        text += line.text + line.end;
    QByteArray bytes = TextCodec::encode(text, m_encoding);
    if (m_bom) {
        for (const ByteOrderMark &bom : kBoms) {
            if (bom.encoding == m_encoding)
                bytes.prepend(bom.bytes);
        }
    }
    return FileWrite::save(m_path, bytes);
}

QString IniFile::read(const QString &path, QStringView section, QStringView key,
                      const QString &defaultValue)
{
    return IniFile(path).value(section, key, defaultValue);
}

bool IniFile::write(const QString &path, QStringView section, QStringView key, const QString &value)
{
    IniFile ini(path);
    ini.setValue(section, key, value);
    return ini.save();
}
