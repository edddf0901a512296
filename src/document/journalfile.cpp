/*
 * Builds and reads the recovery journal's file format and plays a read journal back onto a
 * document. A file begins with a magic value and two commit slots; after them come records, each a
 * type byte, a varint payload length and the payload. The info record comes first, then one
 * snapshot, then edits, line-end and format records. Writers make records and slots here for the
 * disk thread; read picks the newer valid slot, checks the committed bytes against its checksum
 * and parses the records into JournalContent. replay then checks each edit against the document
 * before applying it.
 */
#include "document/journalfile.h"

#include "document/checksum.h"
#include "document/controltext.h"
#include "document/positionmap.h"

#include <QDataStream>
#include <QIODevice>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtEndian>

#include <array>
#include <cstring>

// TextUtf16 bytes are code units as they lay in memory, two bytes each; every other kind is read
// as UTF-8.
QString JournalSnapshot::text() const
{
    if (kind == Kind::TextUtf16)
        return QString(reinterpret_cast<const QChar *>(bytes.constData()), bytes.size() / 2);
    return QString::fromUtf8(bytes);
}

namespace JournalFile {

namespace {

// One-letter record types; read rejects a file that holds any other.
constexpr char kInfo = 'I';
constexpr char kSnapshot = 'S';
constexpr char kEdit = 'E';
constexpr char kFormat = 'F';
constexpr char kLineEnds = 'L';

// Encodings by names of their own, so that a journal reads the same whatever the enum's order.
struct EncodingName
{
    TextEncoding encoding;
    const char *name;
};
constexpr std::array kEncodings{
    EncodingName{TextEncoding::Utf8, "utf-8"},
    EncodingName{TextEncoding::Utf16LE, "utf-16le"},
    EncodingName{TextEncoding::Utf16BE, "utf-16be"},
    EncodingName{TextEncoding::Windows1250, "windows-1250"},
    EncodingName{TextEncoding::Windows1252, "windows-1252"},
    EncodingName{TextEncoding::Iso8859_2, "iso-8859-2"},
    EncodingName{TextEncoding::Latin1, "iso-8859-1"},
};

// The string's UTF-16 code units as they lie in memory, two bytes each, with no conversion.
QByteArrayView utf16Bytes(QStringView text)
{
    return {reinterpret_cast<const char *>(text.utf16()), text.size() * 2};
}

// Seven bits per byte, lowest first, the high bit marking that more follow: 300 is written as 0xAC
// then 0x02.
void putVarint(QByteArray &out, quint64 v)
{
    while (v >= 0x80) {
        out += char((v & 0x7F) | 0x80);
        v >>= 7;
    }
    out += char(v);
}

void putString(QByteArray &out, const QString &s)
{
    const QByteArray utf8 = s.toUtf8();
    putVarint(out, quint64(utf8.size()));
    out += utf8;
}

// Always little-endian, whatever the machine, so slots read the same everywhere.
template<typename T> void putFixed(QByteArray &out, T v)
{
    char buf[sizeof(T)];
    qToLittleEndian(v, buf);
    out.append(buf, sizeof(T));
}

QByteArray record(char type, const QByteArray &payload)
{
    QByteArray out;
    // Room for the type byte and up to five length bytes, enough for any payload size below 2^35.
    out.reserve(payload.size() + 6);
    out += type;
    putVarint(out, quint64(payload.size()));
    out += payload;
    return out;
}

// A reader over bytes that fails for good at the first thing that does not fit.
class Cursor
{
public:
    // Every read after the first failure returns zero or empty, so a parser can read all its
    // fields and check ok() once at the end.
    explicit Cursor(QByteArrayView bytes) : m_bytes(bytes) {}

    bool ok() const { return m_ok; }
    bool atEnd() const { return m_pos >= m_bytes.size(); }
    qsizetype left() const { return m_bytes.size() - m_pos; }

    quint64 varint()
    {
        quint64 v = 0;
        // At most ten bytes (shifts 0 to 63); a tenth byte that still has its high bit set makes
        // the reader fail.
        for (int shift = 0; shift < 64; shift += 7) {
            if (!need(1))
                return 0;
            const auto b = uchar(m_bytes[m_pos++]);
            v |= quint64(b & 0x7F) << shift;
            if (!(b & 0x80))
                return v;
        }
        m_ok = false;
        return 0;
    }
    int count()
    {
        const quint64 v = varint();
        // Sizes and positions must fit an int; anything larger fails the reader instead of
        // wrapping round.
        if (v > quint64(std::numeric_limits<int>::max()))
            m_ok = false;
        return m_ok ? int(v) : 0;
    }
    uchar byte() { return need(1) ? uchar(m_bytes[m_pos++]) : 0; }
    template<typename T> T fixed()
    {
        if (!need(sizeof(T)))
            return 0;
        const T v = qFromLittleEndian<T>(m_bytes.data() + m_pos);
        m_pos += sizeof(T);
        return v;
    }
    QByteArrayView take(qsizetype n)
    {
        // A negative size, say from a damaged length, fails the reader rather than slicing
        // backwards.
        if (n < 0 || !need(n))
            return {};
        const QByteArrayView v = m_bytes.sliced(m_pos, n);
        m_pos += n;
        return v;
    }
    QString string()
    {
        const int n = count();
        return QString::fromUtf8(take(n));
    }
    QByteArrayView rest() { return take(left()); }

private:
    bool need(qsizetype n)
    {
        if (m_ok && n <= left())
            return true;
        m_ok = false;
        return false;
    }

    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
    bool m_ok = true;
};

// Flag bit 1 is rich text and bit 2 a byte-order mark. The line end must be no later than CR in
// its enum, the encoding name must be in the table, and no bytes may be left over.
std::optional<JournalInfo> parseInfo(QByteArrayView payload)
{
    Cursor c(payload);
    JournalInfo info;
    const uchar flags = c.byte();
    info.rich = flags & 1;
    info.format.bom = flags & 2;
    const uchar lineEnd = c.byte();
    const QString encoding = c.string();
    info.document = c.string();
    if (!c.ok() || !c.atEnd() || lineEnd > uchar(TextFileFormat::LineEnd::CR))
        return std::nullopt;
    info.format.lineEnd = TextFileFormat::LineEnd(lineEnd);
    for (const EncodingName &e : kEncodings) {
        if (encoding == QLatin1StringView(e.name)) {
            info.format.encoding = e.encoding;
            return info;
        }
    }
    return std::nullopt;
}

std::optional<JournalSnapshot> parseSnapshot(QByteArrayView payload)
{
    Cursor c(payload);
    JournalSnapshot s;
    const uchar kind = c.byte();
    s.length = c.count();
    s.loadPath = c.string();
    // The content is whatever follows the fields, so its size comes from the record's length.
    s.bytes = c.rest().toByteArray();
    if (!c.ok() || kind < uchar(JournalSnapshot::Kind::Text) ||
        kind > uchar(JournalSnapshot::Kind::File))
        return std::nullopt;
    s.kind = JournalSnapshot::Kind(kind);
    // UTF-16 content must be whole code units.
    if (s.kind == JournalSnapshot::Kind::TextUtf16 && s.bytes.size() % 2)
        return std::nullopt;
    return s;
}

std::optional<JournalEdit> parseEdit(QByteArrayView payload)
{
    Cursor c(payload);
    JournalEdit e;
    e.position = c.count();
    e.removedLength = c.count();
    // The removed text's checksum is written only when something was removed.
    if (e.removedLength > 0)
        e.removedCrc = c.fixed<quint32>();
    e.lengthAfter = c.count();
    // Stored one higher, so -1, an edit with no format of its own, is kept as 0.
    e.format = c.count() - 1;
    const QByteArrayView text = c.rest();
    if (!c.ok() || text.size() % 2)
        return std::nullopt;
    e.inserted = QString(reinterpret_cast<const QChar *>(text.data()), text.size() / 2);
    return e;
}

std::optional<QList<LineEndAt>> parseLineEnds(QByteArrayView payload)
{
    Cursor c(payload);
    QList<LineEndAt> ends;
    const int count = c.count();
    // Each takes two bytes at least: a count beyond the payload is damage, not a size to make.
    if (!c.ok() || count > c.left() / 2)
        return std::nullopt;
    ends.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int line = c.count();
        const uchar end = c.byte();
        // Line numbers must rise strictly from one entry to the next, and each end must be no
        // later than PS in its enum.
        if (!c.ok() || end > uchar(TextFileFormat::LineEnd::PS) ||
            (!ends.isEmpty() && line <= ends.constLast().line))
            return std::nullopt;
        ends.append({line, TextFileFormat::LineEnd(end)});
    }
    if (!c.atEnd())
        return std::nullopt;
    return ends;
}

std::optional<QTextCharFormat> decodeFormat(QByteArrayView bytes)
{
    // QDataStream reads from a QByteArray, so the view is copied first.
    QByteArray copy = bytes.toByteArray();
    QDataStream in(&copy, QIODevice::ReadOnly);
    in.setVersion(QDataStream::Qt_6_0);
    QTextFormat f;
    in >> f;
    // The stream must take every byte and yield a character format; anything else is damage.
    if (in.status() != QDataStream::Ok || !in.atEnd() || !f.isCharFormat())
        return std::nullopt;
    return f.toCharFormat();
}

std::optional<QTextCharFormat> parseFormat(QByteArrayView payload, int expectedIndex)
{
    Cursor c(payload);
    const int index = c.count();
    const QByteArrayView stored = c.rest();
    // Formats are numbered in the order they appear, so the n-th format record must carry index n.
    if (!c.ok() || index != expectedIndex)
        return std::nullopt;
    return decodeFormat(stored);
}

struct Slot
{
    Commit commit;
    bool valid = false;
};

// The fields in order: sequence, length, last change, data checksum; the last four bytes are a
// checksum of the bytes before them.
Slot readSlot(QByteArrayView bytes)
{
    Cursor c(bytes);
    Slot s;
    s.commit.sequence = c.fixed<quint64>();
    s.commit.length = c.fixed<quint64>();
    s.commit.lastChangeMs = c.fixed<qint64>();
    s.commit.crc = c.fixed<quint32>();
    const quint32 own = c.fixed<quint32>();
    // A slot with sequence 0, such as the empty second slot header writes, is never valid; nor is
    // one whose length ends inside the header.
    s.valid = c.ok() && s.commit.sequence > 0 && s.commit.length >= quint64(kHeaderSize) &&
              own == Checksum::crc32(bytes.first(kSlotSize - 4));
    return s;
}

// The document a damaged file names in its first record, if that much of it can be read.
QString documentOf(QByteArrayView file)
{
    // Read straight from the first record, without the slots or checksum, so a damaged journal can
    // still name its document.
    if (file.size() <= kHeaderSize)
        return {};
    Cursor c(file.sliced(kHeaderSize));
    if (c.byte() != uchar(kInfo))
        return {};
    const int size = c.count();
    const QByteArrayView payload = c.take(size);
    if (!c.ok())
        return {};
    const std::optional<JournalInfo> info = parseInfo(payload);
    return info ? info->document : QString();
}

} // namespace

qint64 slotOffset(quint64 sequence)
{
    // Odd sequences go in the first slot and even ones in the second: a commit with sequence 3
    // lands at sizeof(kMagic), one with sequence 4 at sizeof(kMagic) + kSlotSize.
    return sizeof(kMagic) + ((sequence % 2) ? 0 : kSlotSize);
}

QByteArray slot(const Commit &commit)
{
    QByteArray out;
    out.reserve(kSlotSize);
    putFixed<quint64>(out, commit.sequence);
    putFixed<quint64>(out, commit.length);
    putFixed<qint64>(out, commit.lastChangeMs);
    putFixed<quint32>(out, commit.crc);
    putFixed<quint32>(out, Checksum::crc32(out));
    return out;
}

QByteArray header(const Commit &commit)
{
    QByteArray out(kMagic, sizeof(kMagic));
    out += slot(commit);
    // The second slot starts empty; the first append fills it.
    out += QByteArray(kSlotSize, '\0');
    return out;
}

QByteArray infoRecord(const JournalInfo &info)
{
    QByteArray p;
    // Flag bits as parseInfo reads them: 1 for rich text, 2 for a byte-order mark.
    p += char((info.rich ? 1 : 0) | (info.format.bom ? 2 : 0));
    p += char(info.format.lineEnd);
    for (const EncodingName &e : kEncodings) {
        if (e.encoding == info.format.encoding)
            putString(p, QString::fromLatin1(e.name));
    }
    putString(p, info.document);
    return record(kInfo, p);
}

QByteArray snapshotRecordHead(JournalSnapshot::Kind kind, int length, const QString &loadPath,
                              qsizetype contentSize)
{
    QByteArray p;
    p += char(kind);
    putVarint(p, quint64(length));
    putString(p, loadPath);
    QByteArray out;
    out += kSnapshot;
    // The length covers the fields and the content that will follow, so the record is whole once
    // the caller writes contentSize bytes after it.
    putVarint(out, quint64(p.size() + contentSize));
    out += p;
    return out;
}

QByteArray editRecord(const JournalEdit &edit)
{
    QByteArray p;
    p.reserve(24 + edit.inserted.size() * 2);
    putVarint(p, quint64(edit.position));
    putVarint(p, quint64(edit.removedLength));
    if (edit.removedLength > 0)
        putFixed<quint32>(p, edit.removedCrc);
    putVarint(p, quint64(edit.lengthAfter));
    putVarint(p, quint64(edit.format + 1));
    p += utf16Bytes(edit.inserted);
    // The line ends follow straight after their edit, which is the only place read accepts them.
    return record(kEdit, p) + lineEndsRecord(edit.lineEnds);
}

QByteArray lineEndsRecord(const QList<LineEndAt> &ends)
{
    if (ends.isEmpty())
        return {};
    QByteArray p;
    putVarint(p, quint64(ends.size()));
    for (const LineEndAt &e : ends) {
        putVarint(p, quint64(e.line));
        p += char(e.end);
    }
    return record(kLineEnds, p);
}

QByteArray formatRecord(int index, const QTextCharFormat &format)
{
    QByteArray stored;
    {
        QDataStream out(&stored, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        out << static_cast<const QTextFormat &>(format);
        if (out.status() != QDataStream::Ok)
            return {};
    }
    // The format is read back and compared; one that does not survive the round trip gives an
    // empty result, so no record is made for it.
    const std::optional<QTextCharFormat> back = decodeFormat(stored);
    if (!back || !sameFormat(*back, format))
        return {};
    QByteArray p;
    putVarint(p, quint64(index));
    p += stored;
    return record(kFormat, p);
}

bool sameFormat(const QTextCharFormat &a, const QTextCharFormat &b)
{
    // Formats that compare unequal but have the same type and properties count as the same.
    return a == b || (a.type() == b.type() && a.properties() == b.properties());
}

quint32 textCrc(QStringView text)
{
    return Checksum::crc32(utf16Bytes(text));
}

qint64 committedLength(QByteArrayView header)
{
    // Without a full header and the magic, the whole file is taken as it is.
    if (header.size() < kHeaderSize || std::memcmp(header.data(), kMagic, sizeof(kMagic)) != 0)
        return header.size();
    const Slot a = readSlot(header.sliced(slotOffset(1), kSlotSize));
    const Slot b = readSlot(header.sliced(slotOffset(2), kSlotSize));
    // With neither slot valid, only the header counts.
    if (!a.valid && !b.valid)
        return kHeaderSize;
    const Commit commit =
        !b.valid || (a.valid && a.commit.sequence > b.commit.sequence) ? a.commit : b.commit;
    // Capped so a damaged length cannot turn negative as a qint64.
    return qint64(std::min<quint64>(commit.length, quint64(std::numeric_limits<qint64>::max())));
}

Read read(QByteArrayView file)
{
    Read r;
    // Taken before any check, so even a file reported as damaged names its document where its
    // first record allows.
    r.document = documentOf(file);
    if (file.size() < kHeaderSize) {
        r.damage = Damage::Truncated;
        return r;
    }
    if (std::memcmp(file.data(), kMagic, sizeof(kMagic)) != 0) {
        r.damage = Damage::Malformed;
        return r;
    }
    const Slot a = readSlot(file.sliced(slotOffset(1), kSlotSize));
    const Slot b = readSlot(file.sliced(slotOffset(2), kSlotSize));
    if (!a.valid && !b.valid) {
        r.damage = Damage::Malformed;
        return r;
    }
    const Commit commit =
        !b.valid || (a.valid && a.commit.sequence > b.commit.sequence) ? a.commit : b.commit;
    if (commit.length > quint64(file.size())) {
        r.damage = Damage::Truncated;
        return r;
    }
    // A valid slot's length is never below kHeaderSize, so this slice cannot run backwards.
    const QByteArrayView data = file.sliced(kHeaderSize, qsizetype(commit.length) - kHeaderSize);
    if (Checksum::crc32(data) != commit.crc) {
        r.damage = Damage::Checksum;
        return r;
    }

    JournalContent content;
    content.lastChange = QDateTime::fromMSecsSinceEpoch(commit.lastChangeMs);
    Cursor c(data);
    int index = 0;
    bool ok = true;
    char previous = 0;
    // A record cut short, its length running past the committed bytes, stops the loop with the
    // reader failed.
    while (ok && !c.atEnd()) {
        const char type = char(c.byte());
        const int size = c.count();
        const QByteArrayView payload = c.take(size);
        if (!c.ok())
            break;
        // The document comes first, then the snapshot; the rest may come in any order.
        if (index == 0 && type != kInfo)
            ok = false;
        else if (index == 1 && type != kSnapshot)
            ok = false;
        else if (type == kInfo) {
            const std::optional<JournalInfo> info = parseInfo(payload);
            ok = info.has_value();
            if (ok)
                content.info = *info;
        } else if (type == kSnapshot && index == 1) {
            const std::optional<JournalSnapshot> s = parseSnapshot(payload);
            ok = s.has_value();
            if (ok)
                content.snapshot = *s;
        } else if (type == kEdit) {
            const std::optional<JournalEdit> e = parseEdit(payload);
            // An edit may use only a format whose record came before it; -1 means none.
            ok = e && e->format < content.formats.size();
            if (ok)
                content.edits.append(*e);
        } else if (type == kLineEnds && (previous == kEdit || previous == kSnapshot)) {
            std::optional<QList<LineEndAt>> ends = parseLineEnds(payload);
            ok = ends.has_value();
            if (ok && previous == kEdit)
                content.edits.last().lineEnds = std::move(*ends);
            else if (ok)
                content.snapshot.lineEnds = std::move(*ends);
        } else if (type == kFormat) {
            const std::optional<QTextCharFormat> f =
                parseFormat(payload, int(content.formats.size()));
            ok = f.has_value();
            if (ok)
                content.formats.append(*f);
        } else {
            ok = false;
        }
        previous = type;
        ++index;
    }
    // At least the info and snapshot records must be there.
    if (!ok || !c.ok() || index < 2) {
        r.damage = Damage::Malformed;
        return r;
    }
    // The name comes from the last info record read, which may follow the first.
    r.document = content.info.document;
    r.content = std::move(content);
    return r;
}

bool replay(const JournalContent &content, QTextDocument &doc)
{
    // The edits only fit the length the snapshot was taken at.
    if (PositionMap::editorLength(doc) != content.snapshot.length)
        return false;
    for (const JournalEdit &e : content.edits) {
        const int length = PositionMap::editorLength(doc);
        // An edit must lie within the editor's current text, written as a distance from its
        // position so the check cannot overflow.
        if (e.position < 0 || e.removedLength < 0 || e.removedLength > length - e.position)
            return false;
        const int from = PositionMap::toDocument(doc, e.position);
        const int to = PositionMap::toDocument(doc, e.position + e.removedLength);
        // A change never starts or ends between the CR and the LF of a line break.
        if (PositionMap::toEditor(doc, from) != e.position ||
            PositionMap::toEditor(doc, to) != e.position + e.removedLength)
            return false;
        QTextCursor c(&doc);
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        if (e.removedLength > 0) {
            const QString removed = ControlText::fromDocument(c.selectedText());
            // The text about to go must match what the journal says was removed, in length and
            // checksum, before anything is changed.
            if (removed.size() != e.removedLength || textCrc(removed) != e.removedCrc)
                return false;
        }
        // Empty inserted text is a plain removal; inserted text takes its recorded format when it
        // has one, and otherwise the format at the cursor.
        if (e.inserted.isEmpty())
            c.removeSelectedText();
        else if (e.format >= 0)
            c.insertText(ControlText::toDocument(e.inserted), content.formats.at(e.format));
        else
            c.insertText(ControlText::toDocument(e.inserted));
        // The length after the edit must match what was recorded, or the next edit would land in
        // the wrong place.
        if (PositionMap::editorLength(doc) != e.lengthAfter)
            return false;
        // The n-th line break inserted ends the n-th paragraph from the one the text went into.
        const int first = doc.findBlock(from).blockNumber();
        for (const LineEndAt &end : e.lineEnds) {
            QTextBlock b = doc.findBlockByNumber(first + int(end.line));
            if (!b.isValid() || !b.next().isValid())
                return false;
            // The break's kind is kept as the paragraph's user state.
            b.setUserState(int(end.end));
        }
    }
    return true;
}

} // namespace JournalFile
