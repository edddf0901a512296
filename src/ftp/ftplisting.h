#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

/// One entry of a remote directory listing.
struct FtpEntry
{
    QString name;
    bool directory = false;
    qint64 size = -1; ///< bytes, -1 when the listing did not give it

    /// The attribute word the window tests: 16 for a directory, 128 for anything else.
    quint32 attributes() const { return directory ? 16u : 128u; }

    bool operator==(const FtpEntry &) const = default;
};

/// Reading what servers answer to LIST and MLSD. Servers format LIST freely; the forms read
/// here are the Unix `ls -l` form (with month names or ISO dates) and the DOS form of
/// Windows servers. MLSD (RFC 3659) has one fixed form and is preferred where offered.
namespace FtpListing {

enum class Format { List, Mlsd };

/// The entries of a listing in server order. Lines that hold no entry ("total 12", blank
/// lines, forms not understood) and the "." and ".." entries are left out.
QList<FtpEntry> parse(QStringView text, Format format);

/// One LIST line; nullopt when it holds no entry.
std::optional<FtpEntry> parseListLine(QStringView line);
/// One MLSD line ("type=dir;size=0; name"); nullopt for the folder itself and its parent.
std::optional<FtpEntry> parseMlsdLine(QStringView line);

/// The name a download from the server gets in the local folder. A name in a listing is the
/// server's word, so only its final component is kept (after the last "/" or "\"), and
/// names that would not stay a plain file of the folder ("", ".", "..", control characters)
/// give nullopt.
std::optional<QString> localFileName(QStringView remoteName);

/// True when `text` holds a character below U+0020 or U+007F..U+009F: such a name cannot be
/// sent in an FTP command without changing it, nor shown or stored as it stands.
bool hasControlCharacters(QStringView text);

} // namespace FtpListing
