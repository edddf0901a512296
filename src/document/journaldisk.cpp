/*
 * Carries out the recovery journals' disk work on one background thread, in the order it is
 * posted. rewrite, append, remove and close each post a job that holds the shared Target, and
 * return a ticket that wait or waitIdle can block on. A rewrite builds the whole file under a
 * ".tmp" name, syncs it, renames it over the journal and keeps the descriptor open, with the new
 * commit recorded in the Target. Appends then write records after the committed length and commit
 * them in the header's other slot. A failed write is handed to the Target's handler and marks it
 * broken, so appends are skipped until the next rewrite.
 */
#include "document/journaldisk.h"

#include "document/checksum.h"
#include "document/controltext.h"
#include "platform/filewrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <condition_variable>
#include <deque>
#include <thread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace JournalDisk {

namespace {

// The jobs of all journals, one after another on one thread.
class Worker
{
public:
    // A function-local static, so the worker and its thread come into being on the first post or
    // wait.
    static Worker &instance()
    {
        static Worker worker;
        return worker;
    }

    Ticket post(std::function<void()> job)
    {
        std::lock_guard lock(m_mutex);
        // Tickets count up from 1, one per job, and jobs run in that order; so ticket n is the
        // n-th job posted, and m_done passing n means every job up to n has run.
        m_queue.push_back({++m_posted, std::move(job)});
        m_wake.notify_one();
        return m_posted;
    }

    void wait(Ticket ticket)
    {
        std::unique_lock lock(m_mutex);
        // Ticket 0, or any ticket already reached, returns at once without blocking.
        m_doneChanged.wait(lock, [&] { return m_done >= ticket; });
    }

    Ticket posted()
    {
        std::lock_guard lock(m_mutex);
        // Only jobs posted up to this moment: waitIdle does not wait for jobs posted after it
        // reads this.
        return m_posted;
    }

    // The program's end waits for what is queued: a clean exit leaves no journal behind.
    ~Worker()
    {
        {
            std::lock_guard lock(m_mutex);
            // Set under the lock so that run sees it together with the queue's state when it
            // wakes.
            m_stop = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }

private:
    Worker() : m_thread([this] { run(); }) {}

    void run()
    {
        for (;;) {
            std::pair<Ticket, std::function<void()>> job;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [&] { return m_stop || !m_queue.empty(); });
                // The thread ends only when stop is set and the queue is empty, so jobs still
                // queued at the program's end run first.
                if (m_queue.empty())
                    return;
                job = std::move(m_queue.front());
                m_queue.pop_front();
            }
            // Run outside the lock, so that posting and waiting are never held up by a slow disk.
            job.second();
            {
                std::lock_guard lock(m_mutex);
                // Set only after the job has returned, so a waiter never wakes while its job is
                // still writing.
                m_done = job.first;
            }
            m_doneChanged.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_doneChanged;
    std::deque<std::pair<Ticket, std::function<void()>>> m_queue;
    Ticket m_posted = 0;
    Ticket m_done = 0;
    bool m_stop = false;
    std::thread m_thread; // last: it starts once everything above is ready
};

QString systemReason(int errorNumber)
{
    // A failure that left errno at 0 is still reported, as EIO.
    return FileWrite::reason(errorNumber ? errorNumber : EIO);
}

// pwrite leaves the descriptor's offset alone; a short write is carried on from where it stopped,
// and an interrupted call is retried.
bool writeAt(int fd, QByteArrayView bytes, qint64 offset)
{
    const char *p = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::pwrite(fd, p, size_t(left), off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write of no bytes would loop for ever, so it ends as "no space", which gives the
            // caller an errno to report.
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        p += n;
        left -= n;
        offset += n;
    }
    return true;
}

bool syncData(int fd)
{
    // Retried while it is interrupted by a signal; any other error is the caller's to report.
    while (::fdatasync(fd) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

// A rename is only safe from a power cut once the folder's entry is on the disk too.
void syncFolder(const QString &folder)
{
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// What goes into the snapshot record: its kind, the editor length it stands for, the path for a
// File snapshot, and the bytes themselves.
struct Content
{
    JournalSnapshot::Kind kind = JournalSnapshot::Kind::Text;
    int length = 0;
    QString loadPath;
    QByteArray bytes;
};

// The snapshot's bytes; nullopt with `failure` set when they cannot be had.
std::optional<Content> snapshotContent(SnapshotSource &source, Failure &failure)
{
    Content c;
    if (auto *raw = std::get_if<RawText>(&source)) {
        const QString text = ControlText::fromDocument(raw->text);
        raw->text = QString(); // the copy of the document goes as soon as it is converted
        // The converted text must have exactly the editor's length, or replay would start from a
        // snapshot of the wrong size.
        if (text.size() != raw->length) {
            failure.reason =
                QCoreApplication::translate("JournalDisk", "Text dokumentu nelze zapsat v celku");
            return std::nullopt;
        }
        c.length = raw->length;
        // Text with a lone surrogate cannot survive UTF-8, so such text is kept as raw UTF-16 code
        // units and marked TextUtf16.
        if (QStringView(text).isValidUtf16()) {
            c.bytes = text.toUtf8();
        } else {
            c.kind = JournalSnapshot::Kind::TextUtf16;
            c.bytes = QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
        }
        return c;
    }
    if (auto *ready = std::get_if<Ready>(&source)) {
        c.kind = ready->kind;
        c.length = ready->length;
        c.bytes = std::move(ready->bytes);
        return c;
    }
    const BaseFile &base = std::get<BaseFile>(source);
    QFile f(base.path);
    if (f.open(QIODevice::ReadOnly))
        c.bytes = f.readAll();
    // A read error, a different size or a different checksum all count as a changed base; its
    // bytes are still written, so the journal holds them whether or not that file is kept.
    if (f.error() != QFileDevice::NoError || c.bytes.size() != base.size ||
        Checksum::crc32(c.bytes) != base.crc) {
        failure.baseChanged = true;
        return std::nullopt;
    }
    c.kind = JournalSnapshot::Kind::File;
    c.length = base.length;
    c.loadPath = base.path;
    return c;
}

void doRewrite(Target &t, Rewrite &job)
{
    Failure failure;
    std::optional<Content> content = snapshotContent(job.snapshot, failure);
    if (!content) {
        t.fail(failure);
        return;
    }
    // Only the record's type and length and its first fields: the content bytes are written
    // straight after it, so they never have to be copied into one buffer with it.
    const QByteArray snapHead = JournalFile::snapshotRecordHead(
        content->kind, content->length, content->loadPath, content->bytes.size());
    JournalFile::Commit commit;
    // Sequence 1 puts this commit in the header's first slot; the first append then uses the
    // second.
    commit.sequence = 1;
    commit.lastChangeMs = job.lastChangeMs;
    commit.crc = Checksum::crc32(job.head);
    // The checksum runs over everything after the header, in file order, the same bytes read
    // checks it against.
    commit.crc = Checksum::crc32(snapHead, commit.crc);
    commit.crc = Checksum::crc32(content->bytes, commit.crc);
    commit.crc = Checksum::crc32(job.tail, commit.crc);
    commit.length = quint64(JournalFile::kHeaderSize) + quint64(job.head.size()) +
                    quint64(snapHead.size()) + quint64(content->bytes.size()) +
                    quint64(job.tail.size());

    const QString folder = QFileInfo(t.path).absolutePath();
    // The temporary file sits beside the journal, so the rename that replaces it stays within one
    // folder.
    const QByteArray tmp = QFile::encodeName(t.path + QStringLiteral(".tmp"));
    // Cleared so that a mkpath failure which leaves errno at 0 is reported as ENOTDIR.
    errno = 0;
    if (!QDir().mkpath(folder)) {
        t.fail({false, systemReason(errno ? errno : ENOTDIR)});
        return;
    }
    // The journals hold unsaved text: only their user may look in.
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    const int fd = ::open(tmp.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        t.fail({false, systemReason(errno)});
        return;
    }
    // Locked before it holds anything, so that another editor's start-up leaves it alone.
    ::flock(fd, LOCK_EX | LOCK_NB);
    ::fchmod(fd, 0600); // whatever the umask left
    // The file is opened without truncating and emptied only once it is locked, which also clears
    // what an earlier failed attempt left in it.
    if (::ftruncate(fd, 0) != 0) {
        const int error = errno;
        ::close(fd);
        t.fail({false, systemReason(error)});
        return;
    }
    qint64 at = 0;
    bool ok = true;
    for (QByteArrayView part :
         {QByteArrayView(JournalFile::header(commit)), QByteArrayView(job.head),
          QByteArrayView(snapHead), QByteArrayView(content->bytes), QByteArrayView(job.tail)}) {
        if (!(ok = writeAt(fd, part, at)))
            break;
        at += part.size();
    }
    // The data is synced before the rename, so the journal's name never points at bytes that are
    // not yet on the disk.
    ok =
        ok && syncData(fd) && ::rename(tmp.constData(), QFile::encodeName(t.path).constData()) == 0;
    if (!ok) {
        // errno is taken before close and unlink can change it.
        const int error = errno;
        ::close(fd);
        ::unlink(tmp.constData());
        t.fail({false, systemReason(error)});
        return;
    }
    syncFolder(folder);
    // The old journal's descriptor, and with it the lock on the replaced file, goes only once the
    // new file has taken its name.
    if (t.fd >= 0)
        ::close(t.fd);
    t.fd = fd;
    t.commit = commit;
    t.broken = false;
}

void doAppend(Target &t, const QByteArray &records, qint64 lastChangeMs)
{
    // After a failed whole write the file holds an older state (or none); the failure has
    // been told, and the next whole write brings it up to date.
    if (t.broken || t.fd < 0)
        return;
    JournalFile::Commit next;
    next.sequence = t.commit.sequence + 1;
    next.length = t.commit.length + quint64(records.size());
    next.lastChangeMs = lastChangeMs;
    // Continuing the checksum from the last commit's gives the checksum of all the data after the
    // header without reading it back.
    next.crc = Checksum::crc32(records, t.commit.crc);
    // The records are on the disk before the slot that names them.
    if (!writeAt(t.fd, records, qint64(t.commit.length)) || !syncData(t.fd) ||
        !writeAt(t.fd, JournalFile::slot(next), JournalFile::slotOffset(next.sequence)) ||
        !syncData(t.fd)) {
        t.broken = true;
        t.fail({false, systemReason(errno)});
        return;
    }
    t.commit = next;
}

void doRemove(Target &t)
{
    if (t.fd >= 0)
        ::close(t.fd);
    t.fd = -1;
    // With no descriptor left, later appends are skipped until a rewrite makes the file again.
    t.commit = {};
    t.broken = false;
    ::unlink(QFile::encodeName(t.path).constData());
    ::unlink(QFile::encodeName(t.path + QStringLiteral(".tmp")).constData());
}

} // namespace

Target::Target(const QString &p) : path(p) {}

Target::~Target()
{
    if (fd >= 0)
        ::close(fd);
}

void Target::setFailureHandler(std::function<void(const Failure &)> handler)
{
    std::lock_guard lock(m_mutex);
    m_failed = std::move(handler);
}

void Target::fail(const Failure &failure)
{
    // Held while the handler runs, so setFailureHandler cannot clear it halfway through a call.
    std::lock_guard lock(m_mutex);
    if (m_failed)
        m_failed(failure);
}

Ticket rewrite(std::shared_ptr<Target> target, Rewrite job)
{
    // The job holds its own reference to the Target, so the Target lives until its jobs have run
    // even if its owner lets it go.
    return Worker::instance().post(
        [target, job = std::move(job)]() mutable { doRewrite(*target, job); });
}

Ticket append(std::shared_ptr<Target> target, QByteArray records, qint64 lastChangeMs)
{
    return Worker::instance().post([target, records = std::move(records), lastChangeMs] {
        doAppend(*target, records, lastChangeMs);
    });
}

Ticket remove(std::shared_ptr<Target> target)
{
    return Worker::instance().post([target] { doRemove(*target); });
}

Ticket close(std::shared_ptr<Target> target)
{
    // The commit and the path are kept; an append after this is skipped, because the descriptor is
    // gone.
    return Worker::instance().post([target] {
        if (target->fd >= 0)
            ::close(target->fd);
        target->fd = -1;
    });
}

void wait(Ticket ticket)
{
    Worker::instance().wait(ticket);
}

void waitIdle()
{
    Worker &w = Worker::instance();
    w.wait(w.posted());
}

} // namespace JournalDisk
