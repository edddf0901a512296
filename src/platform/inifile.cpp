#include "platform/inifile.h"

#include "platform/cp1250.h"

#include <QFile>
#include <QSaveFile>

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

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
        m_unreadable = f.exists();
        return;
    }
    QByteArray bytes = f.readAll();
    m_loaded = true;
    QString text;
    if (bytes.startsWith(kUtf8Bom)) {
        m_utf8 = true;
        text = QString::fromUtf8(QByteArrayView(bytes).sliced(kUtf8Bom.size()));
    } else {
        text = Cp1250::decode(bytes);
    }
    bytes.clear();
    if (text.isEmpty())
        return;
    m_lines = text.split(u'\n');
    for (QString &l : m_lines) {
        if (l.endsWith(u'\r'))
            l.chop(1);
    }
    // A final line end does not make an extra empty line.
    if (m_lines.size() > 1 && m_lines.back().isEmpty())
        m_lines.removeLast();
}

IniFile::Hit IniFile::find(QStringView section, QStringView key) const
{
    Hit hit;
    bool inside = false;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QString &line = m_lines[i];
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
    return valueOf(m_lines[hit.keyLine]);
}

void IniFile::setValue(QStringView section, QStringView key, const QString &value)
{
    // A line break inside a value would start a new key on the next read.
    QString clean = value;
    clean.replace(u'\r', u' ').replace(u'\n', u' ');
    const QString line = key.toString() + u'=' + clean;

    const Hit hit = find(section, key);
    if (hit.keyLine >= 0) {
        m_lines[hit.keyLine] = line;
    } else if (hit.sectionLine >= 0) {
        m_lines.insert(hit.lastLine + 1, line);
    } else {
        if (!m_lines.isEmpty() && !m_lines.back().trimmed().isEmpty())
            m_lines.append(QString());
        m_lines.append(u'[' + section.toString() + u']');
        m_lines.append(line);
    }
}

bool IniFile::save() const
{
    if (m_unreadable)
        return false;
    QString text = m_lines.join(QStringLiteral("\r\n"));
    if (!m_lines.isEmpty())
        text += QStringLiteral("\r\n");
    QSaveFile f(m_path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (m_utf8)
        f.write(kUtf8Bom + text.toUtf8());
    else
        f.write(Cp1250::encode(text));
    return f.commit();
}

QString IniFile::read(const QString &path, QStringView section, QStringView key,
                      const QString &defaultValue)
{
    return IniFile(path).value(section, key, defaultValue);
}

bool IniFile::write(const QString &path, QStringView section, QStringView key,
                    const QString &value)
{
    IniFile ini(path);
    ini.setValue(section, key, value);
    return ini.save();
}
