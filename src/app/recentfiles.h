#pragma once

#include <QStringList>

class IniFile;

/// The files opened or saved last, newest first, as the File menu lists them. Kept in the
/// settings file's own [Recent] section (File1 … File8), which no other part reads.
///
/// A path the settings file's code page holds is written as it stands; any other (characters
/// outside windows-1250, control characters, blanks at either end, which a read would trim)
/// is written as a file URL in ASCII, so that no path comes back changed. A path too long for
/// a settings value is kept for the session only.
class RecentFiles
{
public:
    static constexpr int Max = 8;

    const QStringList &paths() const { return m_paths; }
    /// Puts `path` first; an entry already there moves up, the oldest beyond Max drops off.
    void add(const QString &path);

    void load(const IniFile &ini);
    /// Writes the section into `ini` (not yet saved); keys left over from a longer list are
    /// emptied.
    void store(IniFile &ini) const;

    /// The value a path is stored as; empty when it cannot be stored.
    static QString storedForm(const QString &path);
    /// The path of a stored value; empty when the value is none.
    static QString pathOf(const QString &value);

private:
    QStringList m_paths;
};
