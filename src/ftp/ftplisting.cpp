/*
 * Parses FTP directory listings into FtpEntry values: LIST lines in Unix form, then in DOS form
 * when the Unix parse fails, or MLSD fact lines. "." and ".." are dropped in every form, lines
 * that match no form are skipped, and folders get size -1 in the DOS and MLSD forms. Also finds
 * control characters in names and turns a server's name into a bare local file name.
 */
#include "ftp/ftplisting.h"

#include <QRegularExpression>

#include <array>

namespace {

struct Token
{
    qsizetype begin;
    qsizetype end;
};

// Tokens are offsets into `line`, not copies, so the name can later be taken from the raw line
// with its inner spaces kept: "a  b" gives {0,1} and {3,4}.
QList<Token> tokens(QStringView line)
{
    QList<Token> result;
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (i < n) {
        while (i < n && line[i].isSpace())
            ++i;
        if (i >= n)
            break;
        const qsizetype begin = i;
        while (i < n && !line[i].isSpace())
            ++i;
        result.append({begin, i});
    }
    return result;
}

bool allDigits(QStringView s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s) {
        // Only ASCII digits count, so toLongLong on a token that passed always sees plain digits.
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

bool isMonth(QStringView s)
{
    static constexpr std::array<const char16_t *, 12> months = {u"jan", u"feb", u"mar", u"apr",
                                                                u"may", u"jun", u"jul", u"aug",
                                                                u"sep", u"oct", u"nov", u"dec"};
    // Exactly three letters, in any case: "Jan" and "JAN" match, "June" does not.
    if (s.size() != 3)
        return false;
    for (const char16_t *m : months) {
        if (s.compare(QStringView(m), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool isDay(QStringView s)
{
    // "5" and "31" pass; "" and "123" fail.
    return s.size() <= 2 && allDigits(s);
}

// "12:34"
bool isClock(QStringView s)
{
    const qsizetype colon = s.indexOf(u':');
    // "12:34" passes, with the colon at 2 and two digits after it; "123:45" and "1:5" fail.
    return colon > 0 && colon <= 2 && s.size() - colon - 1 == 2 && allDigits(s.left(colon)) &&
           allDigits(s.mid(colon + 1));
}

bool isYearOrClock(QStringView s)
{
    return (s.size() == 4 && allDigits(s)) || isClock(s);
}

// "2024-01-31"
bool isIsoDate(QStringView s)
{
    // Only the shape is checked, not whether month and day are in range.
    return s.size() == 10 && s[4] == u'-' && s[7] == u'-' && allDigits(s.left(4)) &&
           allDigits(s.mid(5, 2)) && allDigits(s.mid(8, 2));
}

bool isDotEntry(QStringView name)
{
    return name == u"." || name == u"..";
}

// The Unix form: "drwxr-xr-x 2 owner group 4096 Jan 31 12:00 name" (owner, group and the link
// count vary between servers, so the name is found after the date, which follows the size).
std::optional<FtpEntry> parseUnixLine(QStringView line)
{
    // The mode's first letter is the entry type; it is lowered later, so 'D' counts as a
    // directory.
    static const QString types = QStringLiteral("-dlbcpsD");
    const QList<Token> t = tokens(line);
    if (t.size() < 4)
        return std::nullopt;
    const QStringView mode = line.mid(t[0].begin, t[0].end - t[0].begin);
    // A mode such as "drwxr-xr-x" has at least ten characters.
    if (mode.size() < 10 || !types.contains(mode[0]))
        return std::nullopt;
    auto text = [&](qsizetype i) { return line.mid(t[i].begin, t[i].end - t[i].begin); };

    qsizetype nameStart = -1;
    qsizetype sizeToken = -1;
    // For "drwxr-xr-x 2 owner group 4096 Jan 31 12:00 name", i=2 fails ("2" is digits but "owner"
    // is no month), and i=5 finds "4096" before "Jan 31 12:00". The first match ends the loop.
    for (qsizetype i = 2; i + 1 < t.size() && nameStart < 0; ++i) {
        if (!allDigits(text(i - 1)))
            continue;
        if (i + 2 < t.size() && isMonth(text(i)) && isDay(text(i + 1)) &&
            isYearOrClock(text(i + 2))) {
            // Only one character after the date is skipped, so any further spaces become part of
            // the name.
            nameStart = t[i + 2].end + 1;
            sizeToken = i - 1;
        } else if (isIsoDate(text(i)) && isClock(text(i + 1))) {
            nameStart = t[i + 1].end + 1;
            sizeToken = i - 1;
        }
    }
    // The date may be the last token, which leaves no name.
    if (nameStart < 0 || nameStart >= line.size())
        return std::nullopt;

    QStringView name = line.mid(nameStart);
    const QChar type = mode[0].toLower();
    if (type == u'l') {
        // Only a link loses its " -> target": "a -> b" gives "a".
        const qsizetype arrow = name.indexOf(u" -> ");
        if (arrow >= 0)
            name = name.left(arrow);
    }
    if (name.isEmpty() || isDotEntry(name))
        return std::nullopt;
    FtpEntry entry;
    entry.name = name.toString();
    entry.directory = type == u'd';
    entry.size = text(sizeToken).toLongLong();
    return entry;
}

// The DOS form: "01-31-24  12:00PM       <DIR>          name" or "... 1234 name".
std::optional<FtpEntry> parseDosLine(QStringView line)
{
    // Compiled once. Capture 2 is the time with an optional AM/PM, capture 4 is "<DIR>" or the
    // size, and capture 5 is the rest of the line, spaces included.
    static const QRegularExpression dos(QStringLiteral(
        R"(^(\d{1,2}-\d{1,2}-\d{2,4})\s+(\d{1,2}:\d{2}\s*([AaPp][Mm])?)\s+(<DIR>|\d+)\s+(.+)$)"));
    const QRegularExpressionMatch m = dos.match(line);
    if (!m.hasMatch())
        return std::nullopt;
    const QString name = m.captured(5);
    if (isDotEntry(name))
        return std::nullopt;
    FtpEntry entry;
    entry.name = name;
    entry.directory = m.capturedView(4) == u"<DIR>";
    entry.size = entry.directory ? -1 : m.capturedView(4).toLongLong();
    return entry;
}

} // namespace

namespace FtpListing {

std::optional<FtpEntry> parseListLine(QStringView line)
{
    // parse() splits on '\n' only, so the '\r' of a CRLF line is removed here.
    while (line.endsWith(u'\r') || line.endsWith(u'\n'))
        line.chop(1);
    if (line.isEmpty())
        return std::nullopt;
    if (auto entry = parseUnixLine(line))
        return entry;
    return parseDosLine(line);
}

std::optional<FtpEntry> parseMlsdLine(QStringView line)
{
    while (line.endsWith(u'\r') || line.endsWith(u'\n'))
        line.chop(1);
    // The facts come before the first space; everything after it is the name, spaces included:
    // "type=file;size=12; a b" gives "a b".
    const qsizetype space = line.indexOf(u' ');
    if (space < 0 || space + 1 >= line.size())
        return std::nullopt;
    FtpEntry entry;
    entry.name = line.mid(space + 1).toString();
    bool typed = false;
    for (QStringView fact : line.left(space).split(u';', Qt::SkipEmptyParts)) {
        const qsizetype eq = fact.indexOf(u'=');
        // A fact without '=' or with an empty key is ignored.
        if (eq <= 0)
            continue;
        const QStringView key = fact.left(eq);
        const QStringView value = fact.mid(eq + 1);
        if (key.compare(u"type", Qt::CaseInsensitive) == 0) {
            // cdir and pdir are the listed folder itself and its parent, so the line is dropped.
            if (value.compare(u"cdir", Qt::CaseInsensitive) == 0 ||
                value.compare(u"pdir", Qt::CaseInsensitive) == 0)
                return std::nullopt;
            // Any type other than "dir", such as "file", is not a directory.
            entry.directory = value.compare(u"dir", Qt::CaseInsensitive) == 0;
            typed = true;
        } else if (key.compare(u"size", Qt::CaseInsensitive) == 0 && allDigits(value)) {
            entry.size = value.toLongLong();
        }
    }
    // A line without a type fact is dropped.
    if (!typed || isDotEntry(entry.name))
        return std::nullopt;
    if (entry.directory)
        entry.size = -1;
    return entry;
}

QList<FtpEntry> parse(QStringView text, Format format)
{
    QList<FtpEntry> entries;
    for (QStringView line : text.split(u'\n')) {
        std::optional<FtpEntry> entry =
            format == Format::Mlsd ? parseMlsdLine(line) : parseListLine(line);
        if (entry)
            entries.append(std::move(*entry));
    }
    return entries;
}

bool hasControlCharacters(QStringView text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // C0 controls, DEL and the C1 range 0x80–0x9f all count.
        if (u < 0x20 || (u >= 0x7f && u <= 0x9f))
            return true;
    }
    return false;
}

std::optional<QString> localFileName(QStringView remoteName)
{
    if (hasControlCharacters(remoteName))
        return std::nullopt;
    // The last slash of either kind counts, so "a/b\\c.txt" gives "c.txt"; with neither, the cut
    // is -1 and the whole name stays.
    const qsizetype cut = std::max(remoteName.lastIndexOf(u'/'), remoteName.lastIndexOf(u'\\'));
    const QStringView base = remoteName.mid(cut + 1);
    // A name ending in a slash leaves nothing and is refused, as are "." and "..".
    if (base.isEmpty() || isDotEntry(base))
        return std::nullopt;
    return base.toString();
}

} // namespace FtpListing
