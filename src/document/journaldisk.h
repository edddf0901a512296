#pragma once

#include "document/journalfile.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <variant>

/// The disk side of the recovery journals: every write, sync, rename and removal runs on one
/// thread of its own, in the order posted, so that a slow or stalled disk never holds up
/// typing. Each journal file is locked (flock) while its writer has it open, so another
/// running editor can tell it is in use; the lock goes with the process, however it ends.
namespace JournalDisk {

/// What went wrong with a write.
struct Failure
{
    /// The file the document was loaded from is no longer what was loaded: the journal must
    /// take its snapshot from the document instead. Not an error to show.
    bool baseChanged = false;
    QString reason;
};

/// One journal file as the writing thread holds it. Made on the user-interface thread; its
/// state is touched only by the writing thread, except the failure handler.
class Target
{
public:
    explicit Target(const QString &path);
    ~Target();
    Target(const Target &) = delete;
    Target &operator=(const Target &) = delete;

    const QString path;

    /// Told (on the writing thread) when a write fails; it must hand the news on to its own
    /// thread. Cleared with an empty function before its owner goes.
    void setFailureHandler(std::function<void(const Failure &)> handler);
    void fail(const Failure &failure);

    // The writing thread's state.
    int fd = -1;
    JournalFile::Commit commit;
    /// A write failed: appends are skipped until the next whole write.
    bool broken = false;

private:
    std::mutex m_mutex;
    std::function<void(const Failure &)> m_failed;
};

/// The document's raw text (Qt's paragraph separators), to be put in the control's form on
/// the writing thread; `length` is the editor's length it must come to.
struct RawText
{
    QString text;
    int length = 0;
};
/// A snapshot ready as it goes into the file (RTF).
struct Ready
{
    JournalSnapshot::Kind kind = JournalSnapshot::Kind::Rtf;
    int length = 0;
    QByteArray bytes;
};
/// The file the document was loaded from, used as the snapshot when it still holds what was
/// loaded (its size and checksum).
struct BaseFile
{
    QString path;
    qint64 size = 0;
    quint32 crc = 0;
    int length = 0;
};
using SnapshotSource = std::variant<RawText, Ready, BaseFile>;

/// A new file in place of the old one: `head` (the document record), the snapshot, `tail`
/// (records after it). Written beside it, synced, and renamed over it.
struct Rewrite
{
    QByteArray head;
    SnapshotSource snapshot;
    QByteArray tail;
    qint64 lastChangeMs = 0;
};

using Ticket = quint64;

Ticket rewrite(std::shared_ptr<Target> target, Rewrite job);
/// Adds records to the file and commits them.
Ticket append(std::shared_ptr<Target> target, QByteArray records, qint64 lastChangeMs);
/// Deletes the file (the document was saved or closed without saving).
Ticket remove(std::shared_ptr<Target> target);
/// Closes the file and leaves it on the disk (the document window went away with changes).
Ticket close(std::shared_ptr<Target> target);

/// Waits until the job of `ticket` (and all before it) has run.
void wait(Ticket ticket);
/// Waits until every job posted so far has run.
void waitIdle();

} // namespace JournalDisk
