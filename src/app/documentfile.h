#pragma once

#include "document/textfile.h"

#include <QString>

/// The file a document window holds: where it is, how the document is written there, and how
/// large it was when the program last read, wrote or named it. An untitled document's file has
/// no path.
struct DocumentFile
{
    /// How the document is written: RTF when the path's last three letters are "RTF" in any
    /// case, plain text otherwise (web sources included).
    enum class Format : quint8 { Text, Rtf };

    QString path; ///< empty: untitled
    Format format = Format::Text;
    /// The encoding, byte order mark and line-end style the text is written in as plain text.
    TextFileFormat text;
    qint64 size = -1; ///< bytes; -1: no file there

    bool isUntitled() const { return path.isEmpty(); }

    /// The file at `path` as it is on disk now (its encoding and line ends left as they are).
    static DocumentFile at(const QString &path);
    static Format formatOf(const QString &path);

    /// The file size button's caption after the file was read, written or named: the size in
    /// kilobytes, or " 0 kB" while there is no file.
    QString sizeCaption() const;
    /// The caption when the document's window becomes active: the size the file has on disk
    /// now, after a blank (" 0 kB" while there is none).
    QString sizeCaptionNow() const;
};
