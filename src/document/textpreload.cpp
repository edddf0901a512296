#include "document/textpreload.h"

#include "document/plainfill.h"
#include "document/rtfreader.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextDocument>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace {

// What identifies a file's content cheaply: a file that changed after it was read is read
// again by its window.
struct Stamp
{
    qint64 size = -1;
    QDateTime modified;
    bool operator==(const Stamp &) const = default;
};

Stamp stampOf(const QString &path)
{
    const QFileInfo info(path);
    return {info.size(), info.lastModified()};
}

} // namespace

struct TextPreload::Shared
{
    enum class State { Waiting, Reading, Ready, None };
    struct Entry
    {
        QString path; // canonical
        Stamp stamp;
        State state = State::Waiting;
        std::atomic<double> done{0.0};
        std::atomic<bool> cancelled{false};
        Ready ready;
    };

    std::mutex mutex;
    std::condition_variable changed;
    std::atomic<bool> stop{false};
    bool applicationReady = false; // under `mutex`
    std::vector<std::unique_ptr<Entry>> entries;
    QThread *home = nullptr; // the thread the documents are handed to

    void finish(Entry &entry, State state)
    {
        {
            const std::lock_guard lock(mutex);
            entry.state = state;
        }
        changed.notify_all();
    }

    void read(Entry &entry)
    {
        if (entry.cancelled || stop)
            return finish(entry, State::None);
        QFile file(entry.path);
        if (!file.open(QIODevice::ReadOnly))
            return finish(entry, State::None);
        Ready ready;
        ready.bytes = file.readAll();
        if (file.error() != QFileDevice::NoError || RtfReader::isRtf(ready.bytes))
            return finish(entry, State::None);
        auto reader = std::make_unique<TextFile::Reader>(ready.bytes, entry.path);
        ready.format = reader->format();
        ready.longestLine = reader->longestLine();
        ready.length = reader->length();
        if (ready.bytes.size() > MaximumSize) {
            ready.reader = std::move(reader); // the moved bytes keep their place
            return hand(entry, std::move(ready));
        }
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [this] { return applicationReady || stop; });
        }
        if (entry.cancelled || stop)
            return finish(entry, State::None);
        ready.doc = std::make_unique<QTextDocument>();
        ready.doc->setUndoRedoEnabled(false);
        const bool filled = PlainFill::fill(
            *ready.doc, *reader,
            [&](double done) {
                entry.done = done;
                return !entry.cancelled && !stop;
            },
            &ready.joined);
        if (!filled)
            return finish(entry, State::None);
        // The view that takes a filled document gives every paragraph a layout object before
        // it shows any (some 1.5 µs each); made here, they are ready and the view only clears
        // them.
        int count = 0;
        for (QTextBlock b = ready.doc->begin(); b.isValid(); b = b.next()) {
            b.layout();
            if (++count % 65536 == 0 && (entry.cancelled || stop))
                return finish(entry, State::None);
        }
        ready.doc->moveToThread(home); // only the thread it lives in may hand it over
        hand(entry, std::move(ready));
    }

    void hand(Entry &entry, Ready ready)
    {
        {
            const std::lock_guard lock(mutex);
            entry.ready = std::move(ready);
        }
        finish(entry, State::Ready);
    }
};

namespace {

std::mutex activeMutex;
std::weak_ptr<TextPreload::Shared> active; // NOLINT: one preload per process at most

} // namespace

TextPreload::TextPreload(const QStringList &paths) : m_shared(std::make_shared<Shared>())
{
    // Asked before the worker starts: the first thread Qt meets is the one it takes for the
    // main thread, and before the application object exists that must be this one.
    m_shared->home = QThread::currentThread();
    m_shared->applicationReady = QCoreApplication::instance() != nullptr;
    for (const QString &path : paths) {
        const QFileInfo info(path);
        if (!info.isFile() || info.size() < MinimumSize)
            continue;
        auto entry = std::make_unique<Shared::Entry>();
        entry->path = info.canonicalFilePath();
        entry->stamp = stampOf(entry->path);
        m_shared->entries.push_back(std::move(entry));
    }
    {
        const std::lock_guard lock(activeMutex);
        active = m_shared;
    }
    if (m_shared->entries.empty())
        return;
    m_worker = std::thread([shared = m_shared] {
        for (const auto &entry : shared->entries) {
            {
                const std::lock_guard lock(shared->mutex);
                entry->state = Shared::State::Reading;
            }
            shared->read(*entry);
        }
    });
}

void TextPreload::applicationReady()
{
    {
        const std::lock_guard lock(m_shared->mutex);
        m_shared->applicationReady = true;
    }
    m_shared->changed.notify_all();
}

TextPreload::~TextPreload()
{
    {
        const std::lock_guard lock(m_shared->mutex);
        m_shared->stop = true;
    }
    m_shared->changed.notify_all();
    if (m_worker.joinable())
        m_worker.join();
    const std::lock_guard lock(activeMutex);
    if (active.lock() == m_shared)
        active.reset();
}

TextPreload::Outcome TextPreload::take(const QString &path,
                                       const std::function<bool(double)> &progress, Ready &ready)
{
    std::shared_ptr<Shared> shared;
    {
        const std::lock_guard lock(activeMutex);
        shared = active.lock();
    }
    if (!shared)
        return Outcome::None;
    const QString canonical = QFileInfo(path).canonicalFilePath();
    Shared::Entry *entry = nullptr;
    for (const auto &e : shared->entries) {
        if (e->path == canonical && !e->cancelled)
            entry = e.get();
    }
    if (!entry)
        return Outcome::None;
    std::unique_lock lock(shared->mutex);
    for (;;) {
        if (entry->state == Shared::State::None)
            return Outcome::None;
        if (entry->state == Shared::State::Ready)
            break;
        lock.unlock();
        if (progress && !progress(entry->done)) {
            entry->cancelled = true;
            return Outcome::Cancelled;
        }
        lock.lock();
        shared->changed.wait_for(lock, std::chrono::milliseconds(30));
    }
    entry->state = Shared::State::None; // taken
    Ready taken = std::move(entry->ready);
    lock.unlock();
    if (stampOf(canonical) != entry->stamp)
        return Outcome::None; // changed meanwhile: the window reads it as it is now
    // A document is the whole load; a surveyed file has its text still to go in.
    if (taken.doc && progress && !progress(1.0))
        return Outcome::Cancelled;
    ready = std::move(taken);
    return Outcome::Ready;
}
