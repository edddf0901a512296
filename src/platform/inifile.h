#pragma once

#include "platform/textcodec.h"

#include <QList>
#include <QString>

/// A Windows-style INI file with private-profile semantics: section and key names match
/// without regard to case, a missing file, section or key gives the caller's default, values
/// arrive cut to 255 characters, and a write replaces the key's value or adds the key (and its
/// section) while every other line (comments, unknown keys, blank lines, their order) stays as
/// it was, byte for byte, line ends included. A new file is windows-1250 with CR LF; a file that
/// starts with a UTF-8 or UTF-16 byte order mark is read and written back in that form, and a
/// changed or added line takes the line end most lines of the file have. A file whose bytes do
/// not decode to text and back unchanged (UTF-16 without a byte order mark, binary data, broken
/// UTF-8) can still be read but is never rewritten.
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
    /// writable, or the file is one that is never rewritten; the file is then unchanged. A
    /// file read and not changed is left alone. Does not create folders.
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

    struct Line
    {
        QString text;
        QString end; // "\r\n", "\n", or empty for a last line without a line end
    };
    void setLine(qsizetype index, const QString &text);
    void insertLine(qsizetype index, const QString &text);

    QString m_path;
    QList<Line> m_lines;
    QString m_lineEnd = QStringLiteral("\r\n"); // for changed and added lines
    TextEncoding m_encoding = TextEncoding::Windows1250;
    bool m_bom = false;
    bool m_loaded = false;
    bool m_changed = false;
    bool m_keepFile = false; // the file is there but must not be rewritten
};
