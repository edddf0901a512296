#pragma once

#include "document/textfile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <thread>

class QTextDocument;

/// Text files the program is asked to open as it starts, read into documents on a worker
/// thread while the windows are made: the document a window then asks for is ready, or
/// nearly. A smaller file than `MinimumSize` loads in a moment anyway and is left alone. Only
/// files up to `MaximumSize` bytes become documents: a larger one, made a document ahead too,
/// opened no sooner (50 MB: within the noise), since the filling waits for the application
/// object either way. A larger file is read and surveyed (its encoding, length and longest
/// line) only, and the window fills its document from that. No RTF file is read ahead (its reader builds formats for the window's layout).
class TextPreload
{
public:
    static constexpr qint64 MinimumSize = 1 << 20;
    static constexpr qint64 MaximumSize = 32 << 20;

    /// Starts reading `paths`, in order. While this object lives, `take` finds what it read.
    /// Made before the application object, it reads and surveys the files but makes no
    /// document until `applicationReady` is called.
    explicit TextPreload(const QStringList &paths);
    /// Stops the reading and drops the documents no window took.
    ~TextPreload();
    TextPreload(const TextPreload &) = delete;
    TextPreload &operator=(const TextPreload &) = delete;

    struct Ready
    {
        std::unique_ptr<QTextDocument> doc; ///< filled as PlainFill fills, without a layout
        /// Instead of `doc`, for a file above `MaximumSize`: surveyed, nothing read yet. It
        /// reads `bytes`.
        std::unique_ptr<TextFile::Reader> reader;
        TextFileFormat format;
        QByteArray bytes; ///< of the file, as read
        bool joined = false;
        qsizetype longestLine = 0;
        qsizetype length = 0;
    };
    /// The application object exists: documents (and the fonts they use) may be made now.
    void applicationReady();

    enum class Outcome { None, Cancelled, Ready };
    /// The document read ahead for `path`, waited for while `progress` (if set) hears how far
    /// the reading has come (to 1 for a document; a surveyed file is not reported done); when
    /// it answers false the reading stops and the outcome is Cancelled. None when nothing was read ahead for the path (not asked for, too small,
    /// RTF, unreadable, or changed since it was read): the caller reads it itself.
    static Outcome take(const QString &path, const std::function<bool(double)> &progress,
                        Ready &ready);

    struct Shared; ///< what the worker and the windows share

private:
    std::shared_ptr<Shared> m_shared;
    std::thread m_worker;
};
