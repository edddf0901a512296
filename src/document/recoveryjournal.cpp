#include "document/recoveryjournal.h"

#include "document/checksum.h"
#include "document/journaldisk.h"
#include "document/positionmap.h"
#include "document/rtfwriter.h"
#include "document/textedit.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextDocument>
#include <QUuid>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int g_flushDelay = 2000;

// Below this many bytes of changes a journal is not worth compacting, however small its text.
constexpr qint64 kCompactFloor = 64 * 1024;

const QString kSuffix = QStringLiteral(".orj");

// Journals set aside as damaged stay this long for a look, then go.
constexpr qint64 kDamagedKeptDays = 30;

// The one character format that inserting the text of the document range [from, to) anew, at
// its place and as one piece, must give it to look the same; nullopt when one format cannot do
// that: several formats, a picture or object, paragraphs of different formats.
std::optional<QTextCharFormat> insertedFormat(const QTextDocument &doc, int from, int to)
{
    std::optional<QTextCharFormat> format;
    std::optional<QTextBlockFormat> paragraph;
    bool same = true;
    auto take = [&](const QTextCharFormat &f) {
        if (!format)
            format = f;
        else
            same = same && JournalFile::sameFormat(*format, f);
    };
    for (QTextBlock b = doc.findBlock(from); same && b.isValid() && b.position() <= to;
         b = b.next()) {
        if (!paragraph)
            paragraph = b.blockFormat();
        else if (*paragraph != b.blockFormat())
            return std::nullopt;
        // A paragraph break inserted before this block: its format is the block's own.
        if (b.position() > from)
            take(b.charFormat());
        for (auto it = b.begin(); same && !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            const int start = frag.position();
            const int end = start + frag.length();
            if (end <= from)
                continue;
            if (start >= to)
                break;
            const QTextCharFormat f = frag.charFormat();
            const int a = std::max(from, start) - start;
            const int n = std::min(to, end) - start - a;
            if (f.objectType() != QTextFormat::NoObject || f.isImageFormat() ||
                frag.text().mid(a, n).contains(QChar::ObjectReplacementCharacter))
                return std::nullopt;
            take(f);
        }
    }
    if (!same)
        return std::nullopt;
    return format;
}

} // namespace

RecoveryJournal::RecoveryJournal(const QString &folder, const QTextDocument *doc, InfoSource info,
                                 QObject *parent)
    : QObject(parent)
    , m_doc(doc)
    , m_info(std::move(info))
    , m_target(std::make_shared<JournalDisk::Target>(
          folder + u'/' + QUuid::createUuid().toString(QUuid::WithoutBraces) + kSuffix))
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { flush(); });
    // The failure arrives on the writing thread; the journal handles it on its own.
    m_target->setFailureHandler([this](const JournalDisk::Failure &failure) {
        QMetaObject::invokeMethod(
            this, [this, failure] { diskFailed(failure); }, Qt::QueuedConnection);
    });
}

RecoveryJournal::~RecoveryJournal()
{
    if (m_active && m_timer.isActive())
        flush();
    m_target->setFailureHandler({});
    if (m_hasFile)
        JournalDisk::close(m_target);
}

int RecoveryJournal::flushDelay()
{
    return g_flushDelay;
}

void RecoveryJournal::setFlushDelay(int ms)
{
    g_flushDelay = ms;
}

QString RecoveryJournal::filePath() const
{
    return m_target->path;
}

void RecoveryJournal::schedule()
{
    if (m_active && !m_timer.isActive())
        m_timer.start(g_flushDelay);
}

void RecoveryJournal::invalidate()
{
    m_base.reset();
    m_stale = true;
    m_pending.clear();
    m_formats.clear();
}

void RecoveryJournal::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    if (active) {
        m_rich = m_info().rich;
        m_lastChangeMs = QDateTime::currentMSecsSinceEpoch();
        schedule();
        return;
    }
    m_timer.stop();
    invalidate();
    m_editBytes = 0;
    m_written = {};
    if (m_hasFile)
        m_lastTicket = JournalDisk::remove(m_target);
    m_hasFile = false;
}

void RecoveryJournal::setBaseFile(const QString &path, const QByteArray &bytes)
{
    invalidate();
    m_base = std::make_unique<JournalDisk::BaseFile>(JournalDisk::BaseFile{
        path, bytes.size(), Checksum::crc32(bytes), PositionMap::editorLength(*m_doc)});
    m_rich = m_info().rich;
}

void RecoveryJournal::infoChanged()
{
    schedule();
}

int RecoveryJournal::formatIndex(const QTextCharFormat &format, QByteArray &records)
{
    for (int i = 0; i < m_formats.size(); ++i) {
        if (JournalFile::sameFormat(m_formats[i], format))
            return i;
    }
    const QByteArray record = JournalFile::formatRecord(int(m_formats.size()), format);
    if (record.isEmpty())
        return -1;
    records += record;
    m_formats.append(format);
    return int(m_formats.size()) - 1;
}

QByteArray RecoveryJournal::encode(const TextEdit &edit)
{
    JournalEdit e;
    e.position = edit.position;
    e.removedLength = int(edit.removed.size());
    e.removedCrc = JournalFile::textCrc(edit.removed);
    e.inserted = edit.inserted;
    e.lineEnds = edit.insertedEnds;
    e.lengthAfter = PositionMap::editorLength(*m_doc);
    QByteArray records;
    if (m_rich && !edit.inserted.isEmpty()) {
        if (edit.carriesFormat)
            return {};
        const int from = PositionMap::toDocument(*m_doc, edit.position);
        const int to = from + int(edit.inserted.size() - edit.inserted.count(u"\r\n"));
        const std::optional<QTextCharFormat> format = insertedFormat(*m_doc, from, to);
        if (!format || (e.format = formatIndex(*format, records)) < 0)
            return {};
    }
    records += JournalFile::editRecord(e);
    return records;
}

void RecoveryJournal::recordEdit(const TextEdit &edit)
{
    // Right after a load the journal follows the changes before the document counts as
    // changed, so that the loaded file can serve as the snapshot.
    if (!m_active && !m_base)
        return;
    m_lastChangeMs = QDateTime::currentMSecsSinceEpoch();
    if (!edit.removedKnown || (edit.formatOnly && m_rich)) {
        invalidate();
    } else if (qint64(edit.inserted.size()) * 2 >
               std::max<qint64>(PositionMap::editorLength(*m_doc), kCompactFloor)) {
        // A change this large (a replace all, a conversion) would outweigh the text at once.
        invalidate();
    } else if (!edit.formatOnly && (!m_stale || m_base)) {
        // While the next snapshot is taken from the document, it holds this change already.
        const QByteArray record = encode(edit);
        if (record.isEmpty())
            invalidate();
        else
            m_pending += record;
    }
    schedule();
}

void RecoveryJournal::flush(bool wait)
{
    m_timer.stop();
    if (!m_active)
        return;
    const JournalInfo info = m_info();
    if (info.rich != m_rich) {
        // The changes so far were recorded for the other kind.
        m_rich = info.rich;
        invalidate();
    }
    if (!m_stale && m_editBytes + m_pending.size() > std::max(m_snapshotBytes, kCompactFloor))
        invalidate();
    quint64 ticket = 0;
    if (m_stale) {
        JournalDisk::Rewrite job;
        job.head = JournalFile::infoRecord(info);
        job.lastChangeMs = m_lastChangeMs;
        const int length = PositionMap::editorLength(*m_doc);
        if (m_base) {
            m_snapshotBytes = m_base->size;
            job.snapshot = *m_base;
            job.tail = std::exchange(m_pending, {});
            m_base.reset();
        } else if (info.rich) {
            QByteArray rtf = RtfWriter::write(m_doc);
            m_snapshotBytes = rtf.size();
            job.snapshot = JournalDisk::Ready{JournalSnapshot::Kind::Rtf, length, std::move(rtf)};
        } else {
            m_snapshotBytes = length;
            job.snapshot = JournalDisk::RawText{PositionMap::rawText(*m_doc), length};
            job.tail = JournalFile::lineEndsRecord(PositionMap::ownLineEnds(*m_doc));
        }
        m_editBytes = job.tail.size();
        m_stale = false;
        m_hasFile = true;
        ticket = JournalDisk::rewrite(m_target, std::move(job));
    } else {
        QByteArray records;
        if (info != m_written)
            records += JournalFile::infoRecord(info);
        records += std::exchange(m_pending, {});
        if (!records.isEmpty()) {
            m_editBytes += records.size();
            ticket = JournalDisk::append(m_target, std::move(records), m_lastChangeMs);
        }
    }
    m_written = info;
    if (ticket)
        m_lastTicket = ticket;
    if (wait && m_lastTicket)
        JournalDisk::wait(m_lastTicket);
}

void RecoveryJournal::diskFailed(const JournalDisk::Failure &failure)
{
    if (!m_active)
        return;
    // The file holds an older state, or none: the next write is a whole one.
    invalidate();
    if (failure.baseChanged) {
        flush();
        return;
    }
    emit writeFailed(failure.reason);
}

// ---- found journals ---------------------------------------------------------------------

FoundJournal::FoundJournal(const QString &path, int fd) : m_path(path), m_fd(fd) {}

FoundJournal::FoundJournal(FoundJournal &&other) noexcept
    : m_path(std::move(other.m_path))
    , m_fd(std::exchange(other.m_fd, -1))
    , m_read(std::move(other.m_read))
{}

FoundJournal &FoundJournal::operator=(FoundJournal &&other) noexcept
{
    if (this != &other) {
        release();
        m_path = std::move(other.m_path);
        m_fd = std::exchange(other.m_fd, -1);
        m_read = std::move(other.m_read);
    }
    return *this;
}

FoundJournal::~FoundJournal()
{
    release();
}

void FoundJournal::release()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

std::vector<FoundJournal> FoundJournal::scan(const QString &folder)
{
    std::vector<FoundJournal> found;
    const QDir dir(folder);
    // A lock taken only when nobody holds the file: a running editor keeps its journals locked.
    auto lockFree = [](const QString &path) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
        if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    };
    for (const QString &name :
         dir.entryList({u'*' + kSuffix + QStringLiteral(".tmp")}, QDir::Files)) {
        const QString path = dir.filePath(name);
        if (const int fd = lockFree(path); fd >= 0) {
            ::unlink(QFile::encodeName(path).constData());
            ::close(fd);
        }
    }
    for (const QString &name : dir.entryList({u'*' + kSuffix}, QDir::Files, QDir::Time)) {
        const QString path = dir.filePath(name);
        const int fd = lockFree(path);
        if (fd < 0)
            continue;
        FoundJournal journal(path, fd);
        QFile f;
        QByteArray bytes;
        if (f.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
            // The header first: only what it says was committed is read, and only when the
            // file holds that much (a damaged file may be far larger than its journal).
            bytes = f.read(JournalFile::kHeaderSize);
            const qint64 committed = JournalFile::committedLength(bytes);
            if (committed > bytes.size() && committed <= f.size())
                bytes += f.read(committed - bytes.size());
        }
        journal.m_read = JournalFile::read(bytes);
        found.push_back(std::move(journal));
    }
    const QDateTime expired = QDateTime::currentDateTime().addDays(-kDamagedKeptDays);
    for (const QFileInfo &aside :
         dir.entryInfoList({u'*' + kSuffix + QStringLiteral(".damaged*")}, QDir::Files)) {
        if (aside.lastModified() < expired)
            QFile::remove(aside.filePath());
    }
    return found;
}

void FoundJournal::discard()
{
    if (m_fd >= 0)
        ::unlink(QFile::encodeName(m_path).constData());
    release();
}

QString FoundJournal::setAside()
{
    QString aside = m_path + QStringLiteral(".damaged");
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = m_path + QStringLiteral(".damaged%1").arg(n);
    if (m_fd >= 0 && !QFile::rename(m_path, aside))
        aside = m_path;
    // Kept for a while from now, whenever it was last written.
    ::utimensat(AT_FDCWD, QFile::encodeName(aside).constData(), nullptr, 0);
    release();
    return aside;
}
