#pragma once

#include "document/textfile.h"

#include <QByteArray>
#include <QString>

/// What the web preview shows of a document, and the scratch page an untitled document is
/// shown from.
namespace PreviewPage {

/// Where a document's page comes from.
struct Target
{
    QString path;
    /// An untitled document: its text must be written to `path` (the scratch page) first.
    /// Otherwise the document is saved and `path` is its file.
    bool scratch = false;

    bool operator==(const Target &) const = default;
};

/// The target of the document with `caption`: the scratch page for an untitled document,
/// its file (the caption) otherwise.
Target targetOf(const QString &caption, const QString &scratchPath);

/// temp.htm beside the program, or in the per-user data folder when the program folder is not
/// writable.
QString scratchPath();

/// The bytes of a scratch page and the encoding they are in.
struct Page
{
    QByteArray bytes;
    TextEncoding encoding = TextEncoding::Utf8;
};

/// The plain text (`\n` line breaks) as the document's file would hold it: its encoding, byte
/// order mark and line ends. A text that encoding cannot hold goes as UTF-8 with a byte order
/// mark instead: the engine honours the mark before any charset declaration, so no character
/// of the preview turns into '?'.
Page scratchPage(QStringView text, const TextFileFormat &format);

/// Writes `bytes` to `path` whole or not at all; false with the reason in `error`.
bool write(const QString &path, const QByteArray &bytes, QString *error = nullptr);

} // namespace PreviewPage
