#pragma once

#include "document/textfile.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTextCharFormat>

#include <optional>

class QTextDocument;

/// What a recovery journal says about its document besides the text.
struct JournalInfo
{
    QString document;      ///< the file's path, or the caption of an untitled document
    bool rich = false;     ///< a formatted (RTF) document: the journal keeps the formats too
    TextFileFormat format; ///< encoding, byte order mark and line ends of a plain-text save

    bool operator==(const JournalInfo &) const = default;
};

/// The text a journal starts from.
struct JournalSnapshot
{
    enum class Kind : quint8 {
        Text = 1,      ///< the control's text (line breaks CR LF) in UTF-8
        TextUtf16 = 2, ///< the same in UTF-16, for a text UTF-8 cannot hold (a lone surrogate)
        Rtf = 3,       ///< the whole document as RTF
        File = 4,      ///< the bytes of the file the document was loaded from, unchanged
    };
    Kind kind = Kind::Text;
    int length = 0;   ///< length of the text in the editor's positions (line breaks count two)
    QString loadPath; ///< File: the path it was read from (a web page may declare its charset)
    QByteArray bytes;
    /// The Text kinds' lines that end otherwise than in the document's style.
    QList<LineEndAt> lineEnds;

    /// The text of the Text kinds.
    QString text() const;
};

/// One change of the text as a journal holds it, in the editor's positions.
struct JournalEdit
{
    int position = 0;
    int removedLength = 0;
    quint32 removedCrc = 0; ///< of the removed text, to tell that the change fits where it goes
    QString inserted;
    int lengthAfter = 0; ///< length of the whole text after the change
    int format = -1;     ///< the inserted text's format, an index into the formats; -1: none kept
    /// The inserted text's line breaks that end otherwise than in the style (numbered among them).
    QList<LineEndAt> lineEnds;
};

/// Everything a complete journal holds.
struct JournalContent
{
    JournalInfo info;
    QDateTime lastChange;
    JournalSnapshot snapshot;
    QList<JournalEdit> edits;
    QList<QTextCharFormat> formats;

    /// Length of the text the journal brings back (editor positions).
    int textLength() const { return edits.isEmpty() ? snapshot.length : edits.last().lengthAfter; }
};

/// The recovery journal's file: a header with two commit slots, then records.
///
///     "ORNJRNL" 0x01                        magic and version
///     slot A, slot B (32 bytes each)        sequence u64, committed length u64, time of the
///                                           last change i64 (ms since 1970), CRC-32 of the
///                                           records up to the committed length u32, CRC-32 of
///                                           the slot's first 28 bytes u32 (little endian)
///     records                               type byte, payload length (LEB128), payload
///
/// Records: 'I' the document (path, rich flag, encoding, byte order mark, line ends); 'S' the
/// snapshot; 'E' an edit; 'F' a character format an edit refers to; 'L' the line ends of the
/// text snapshot or the edit right before it that are not in the style (count, then line number
/// and kind of each). The first record is 'I', the second 'S'; a later 'I' replaces the first. Appending writes the records past the
/// committed length, syncs them, then writes the next slot (they alternate) and syncs again: a
/// slot never names bytes that are not on the disk, and a slot torn by a power cut leaves the
/// other one, which names the state before. Bytes past the committed length are a write that
/// did not finish and are not read. Text of edits is UTF-16 in the byte order of the machine
/// that wrote it: a journal never leaves that machine.
namespace JournalFile {

constexpr int kHeaderSize = 72;
constexpr int kSlotSize = 32;
constexpr char kMagic[8] = {'O', 'R', 'N', 'J', 'R', 'N', 'L', 1};

struct Commit
{
    quint64 sequence = 0;
    quint64 length = 0; ///< of the whole file, header included
    qint64 lastChangeMs = 0;
    quint32 crc = 0; ///< of the bytes from kHeaderSize to `length`
};

/// Where the slot of a commit goes: odd sequences in slot A, even ones in slot B.
qint64 slotOffset(quint64 sequence);
QByteArray slot(const Commit &commit);
/// The header of a new file whose first commit is `commit` (slot B empty).
QByteArray header(const Commit &commit);

QByteArray infoRecord(const JournalInfo &info);
/// The start of a snapshot record whose content (`contentSize` bytes) follows it.
QByteArray snapshotRecordHead(JournalSnapshot::Kind kind, int length, const QString &loadPath,
                              qsizetype contentSize);
/// An edit's record, followed by its line ends' record when it has any.
QByteArray editRecord(const JournalEdit &edit);
/// The record of line ends that follows a snapshot or an edit; empty when there are none.
QByteArray lineEndsRecord(const QList<LineEndAt> &ends);
/// A format record, or an empty array when the format does not come back exactly from its
/// stored form (a journal must not change how text looks).
QByteArray formatRecord(int index, const QTextCharFormat &format);

/// The same properties, in whatever order they were set (QTextFormat's own == minds the order).
bool sameFormat(const QTextCharFormat &a, const QTextCharFormat &b);

/// The checksum an edit keeps of the text it removed.
quint32 textCrc(QStringView text);

enum class Damage { None, Truncated, Checksum, Malformed };

struct Read
{
    std::optional<JournalContent> content;
    Damage damage = Damage::None;
    /// The document named by the first record when it could be read (also of a damaged file).
    QString document;
};

/// Reads a journal file whole. Any damage in the committed part refuses all of it.
Read read(QByteArrayView file);

/// How many bytes of a journal file must be read, as its header (the first kHeaderSize bytes)
/// says: the committed length, or the header alone when it names no commit. Bytes past the
/// committed length are a write that did not finish, and need not be read at all.
qint64 committedLength(QByteArrayView header);

/// Brings `doc`, which holds the journal's snapshot, to the text of its last edit: each edit
/// must find the text it removed where it says, and leave the length it says. False at the
/// first edit that does not fit (the document then holds part of the edits and must not be
/// used).
bool replay(const JournalContent &content, QTextDocument &doc);

} // namespace JournalFile
