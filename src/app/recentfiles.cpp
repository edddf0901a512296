/*
 * Keeps the recent list in memory and converts each path to and from its settings value. add
 * reorders the list, store turns the paths into values and writes them under numbered keys, and
 * load reads the keys back through pathOf, dropping duplicates and values that name no path.
 */
#include "app/recentfiles.h"

#include "platform/cp1250.h"
#include "platform/inifile.h"

#include <QUrl>

namespace {

constexpr QStringView kSection = u"Recent";

QString keyOf(int index)
{
    // Keys are numbered from one, so index 0 is File1 and index 7 is File8.
    return QStringLiteral("File%1").arg(index + 1);
}

bool plainEnough(const QString &path)
{
    if (path.isEmpty() || path.front().isSpace() || path.back().isSpace())
        return false;
    for (QChar c : path) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return Cp1250::canEncode(path);
}

} // namespace

void RecentFiles::add(const QString &path)
{
    if (path.isEmpty())
        return;
    m_paths.removeAll(path);
    m_paths.prepend(path);
    while (m_paths.size() > Max)
        m_paths.removeLast();
}

QString RecentFiles::storedForm(const QString &path)
{
    const QString value =
        plainEnough(path) ? path : QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded());
    // A value longer than the ini limit comes back empty, so store skips it and the later paths
    // each move up a key.
    return value.size() <= IniFile::MaxValueLength ? value : QString();
}

QString RecentFiles::pathOf(const QString &value)
{
    // An absolute path is taken as written; anything else counts only as a strictly parsed, valid
    // local file URL.
    if (value.startsWith(u'/'))
        return value;
    if (value.startsWith(u"file:")) {
        const QUrl url(value, QUrl::StrictMode);
        if (url.isValid() && url.isLocalFile())
            return url.toLocalFile();
    }
    return {};
}

void RecentFiles::load(const IniFile &ini)
{
    m_paths.clear();
    for (int i = 0; i < Max; ++i) {
        const QString path = pathOf(ini.value(kSection, keyOf(i)));
        if (!path.isEmpty() && !m_paths.contains(path))
            m_paths.append(path);
    }
}

void RecentFiles::store(IniFile &ini) const
{
    QStringList values;
    for (const QString &path : m_paths) {
        if (const QString v = storedForm(path); !v.isEmpty())
            values.append(v);
    }
    for (int i = 0; i < Max; ++i) {
        if (i < values.size())
            ini.setValue(kSection, keyOf(i), values[i]);
        else if (!ini.value(kSection, keyOf(i)).isEmpty()) // no empty section on a fresh file
            ini.setValue(kSection, keyOf(i), QString());
    }
}
