#pragma once

#include <QString>
#include <QStringList>

/// A Windows-style INI file with private-profile semantics: section and key names match
/// without regard to case, a missing file, section or key gives the caller's default, values
/// arrive cut to 255 characters, and a write replaces the key's value or adds the key (and its
/// section) while every other line (comments, unknown keys, blank lines, their order) stays as
/// it was. The file is windows-1250 with CR LF; a file that starts with a UTF-8 byte order mark
/// is read and written back as UTF-8 instead, so a hand-edited file is not mangled.
///
/// An IniFile object holds the file's lines in memory: read many values, change several and
/// save once. The static read() and write() do one value against the file, like the platform
/// functions they stand in for.
class IniFile
{
public:
    static constexpr int MaxValueLength = 255;

    explicit IniFile(QString path);

    const QString &path() const { return m_path; }
    /// True when the file existed and could be read when this object was made.
    bool loaded() const { return m_loaded; }

    QString value(QStringView section, QStringView key, const QString &defaultValue = {}) const;
    void setValue(QStringView section, QStringView key, const QString &value);

    /// Writes the lines through a temporary file that replaces the old one only when complete,
    /// so a crash never leaves a truncated file. False when the folder is missing or not
    /// writable; the file is then unchanged. Does not create folders.
    bool save() const;

    static QString read(const QString &path, QStringView section, QStringView key,
                        const QString &defaultValue = {});
    static bool write(const QString &path, QStringView section, QStringView key,
                      const QString &value);

private:
    struct Hit
    {
        qsizetype sectionLine = -1; // line of the section header, -1 when missing
        qsizetype keyLine = -1;     // line of the key, -1 when missing
        qsizetype lastLine = -1;    // last non-blank line of the section
    };
    Hit find(QStringView section, QStringView key) const;

    QString m_path;
    QStringList m_lines;
    bool m_loaded = false;
    bool m_utf8 = false;
    bool m_unreadable = false;
};
