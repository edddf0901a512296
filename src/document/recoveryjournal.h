#pragma once

#include "document/journalfile.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTextDocument;
struct TextEdit;
namespace JournalDisk {
class Target;
struct Failure;
struct BaseFile;
} // namespace JournalDisk

/// The recovery journal of one document: while the document has unsaved changes, a file in the
/// per-user data folder holds one snapshot of its text and every change made since, so that a
/// crash, a killed process or a power cut loses nothing that was typed more than a moment ago.
///
/// Changes come in as the editor reports them (`recordEdit`); they are appended to the file,
/// and synced, at most `flushDelay` after the first of them (and at once by `flush`). The
/// snapshot is taken again (the file rewritten) when the changes outweigh it, when a change
/// cannot be told as text (a formatting change of a formatted document, a paste that brings
/// formats, an edit whose removed text is unknown), and when the document's kind changes.
/// A formatted document's changes carry the character format of the text they insert.
///
/// All disk work runs on the journals' own thread (JournalDisk); taking a snapshot reads the
/// document on this thread. Right after a load, the first snapshot is a copy of the loaded file
/// (checked against what was loaded), which costs this thread nothing.
class RecoveryJournal : public QObject
{
    Q_OBJECT

public:
    using InfoSource = std::function<JournalInfo()>;

    /// A journal in `folder` for `doc`; `info` tells the document's path, kind and format.
    RecoveryJournal(const QString &folder, const QTextDocument *doc, InfoSource info,
                    QObject *parent = nullptr);
    /// Writes what is pending and closes the file, which stays: a document that goes away with
    /// unsaved changes without being closed by the user stays recoverable.
    ~RecoveryJournal() override;

    QString filePath() const;
    bool isActive() const { return m_active; }
    /// The document has unsaved changes: the journal follows it. False deletes the journal
    /// (the document was saved, or closed without saving).
    void setActive(bool active);
    /// The document now holds exactly the content of the file at `path`, read as `bytes`.
    void setBaseFile(const QString &path, const QByteArray &bytes);
    /// The editor shows `doc` now in place of the document followed so far.
    void setDocument(const QTextDocument *doc) { m_doc = doc; }
    /// One change of the document, as the editor reports it.
    void recordEdit(const TextEdit &edit);
    /// The document's path, kind or file format may have changed.
    void infoChanged();
    /// Hands what is pending to the disk now; with `wait`, returns when it is there.
    void flush(bool wait = false);
    /// Changes not yet handed to the disk.
    bool hasPending() const { return m_timer.isActive(); }

    /// How long after a change it is written at the latest (2 s; tests make it shorter).
    static int flushDelay();
    static void setFlushDelay(int ms);

signals:
    /// The journal could not be written: the document's changes are not protected.
    void writeFailed(const QString &reason);

private:
    void schedule();
    /// The next flush writes a new snapshot; what is pending goes.
    void invalidate();
    void diskFailed(const JournalDisk::Failure &failure);
    /// The record of an edit, with the record of a format it uses first; empty when the edit
    /// cannot be told as a record.
    QByteArray encode(const TextEdit &edit);
    int formatIndex(const QTextCharFormat &format, QByteArray &records);

    const QTextDocument *m_doc;
    InfoSource m_info;
    std::shared_ptr<JournalDisk::Target> m_target;
    QTimer m_timer;
    bool m_active = false;
    bool m_hasFile = false;
    /// The next flush writes a whole new file.
    bool m_stale = true;
    bool m_rich = false;
    std::unique_ptr<JournalDisk::BaseFile> m_base;
    QByteArray m_pending;
    QList<QTextCharFormat> m_formats;
    JournalInfo m_written;
    qint64 m_snapshotBytes = 0;
    qint64 m_editBytes = 0;
    qint64 m_lastChangeMs = 0;
    quint64 m_lastTicket = 0;
};

/// A journal left behind by a run that did not end cleanly, as start-up finds it. It stays
/// locked while this object lives, so that no other running editor offers it meanwhile.
class FoundJournal
{
public:
    /// The journals in `folder` that no running editor holds, read and locked. Leftovers of
    /// whole writes that never finished are deleted.
    static std::vector<FoundJournal> scan(const QString &folder);

    FoundJournal(FoundJournal &&other) noexcept;
    FoundJournal &operator=(FoundJournal &&other) noexcept;
    ~FoundJournal();

    const QString &path() const { return m_path; }
    const JournalFile::Read &read() const { return m_read; }
    /// Deletes the journal.
    void discard();
    /// Renames the journal so that it is not offered again but stays for a look; gives the
    /// new path.
    QString setAside();

private:
    FoundJournal(const QString &path, int fd);
    void release();

    QString m_path;
    int m_fd = -1;
    JournalFile::Read m_read;
};
