#include "ftp/ftpsession.h"

#include "ftp/ftpreconnect.h"
#include "ftp/ftptls.h"
#include "platform/cp1250.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QUrl>

#include <curl/curl.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Big buffers keep loopback and LAN transfers at the speed of the disk (curl's 16 KiB
// default costs a third of the throughput).
constexpr long kDownloadBuffer = 512 * 1024;
constexpr long kUploadBuffer = 512 * 1024;
constexpr long kConnectTimeout = 30;
constexpr long kResponseTimeout = 60;
constexpr long kQuitSeconds = 3;
// A transfer that moves nothing for this long has stalled and is given up.
constexpr long kStallSeconds = 60;
// A listing bigger than this is no directory anyone can browse; it stops instead of
// filling the memory.
constexpr qsizetype kMaxListingBytes = qsizetype(64) << 20;
constexpr qint64 kFlushStep = qint64(8) << 20;
constexpr qsizetype kMaxReplyLines = 200;

void initCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool isUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    return !decoder.hasError();
}

// "host", "host:port", "[v6]:port", "v6", with an optional "ftp://" in front and "/" behind.
struct Address
{
    QString authority; ///< as it goes into a URL, with the port
    QString host;
    int port = 21;
};

std::optional<Address> parseServer(QString text)
{
    text = text.trimmed();
    if (text.startsWith(u"ftp://", Qt::CaseInsensitive))
        text = text.mid(6);
    while (text.endsWith(u'/'))
        text.chop(1);
    QString host = text;
    QString port;
    if (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(u']');
        if (close < 0)
            return std::nullopt;
        host = text.mid(1, close - 1);
        const QString rest = text.mid(close + 1);
        if (!rest.isEmpty()) {
            if (!rest.startsWith(u':'))
                return std::nullopt;
            port = rest.mid(1);
        }
    } else if (text.count(u':') == 1) {
        const qsizetype colon = text.indexOf(u':');
        host = text.left(colon);
        port = text.mid(colon + 1);
    }
    Address address;
    if (!port.isNull()) {
        bool ok = false;
        address.port = port.toInt(&ok);
        if (!ok || address.port < 1 || address.port > 65535)
            return std::nullopt;
    }
    // QUrl checks the host strictly, so that nothing in the field can add a user, a path
    // or a query to the address.
    QUrl url;
    url.setScheme(QStringLiteral("ftp"));
    url.setHost(host, QUrl::StrictMode);
    url.setPort(address.port);
    if (host.isEmpty() || !url.isValid() || url.host().isEmpty())
        return std::nullopt;
    address.host = url.host(QUrl::FullyEncoded);
    address.authority = url.authority(QUrl::FullyEncoded);
    return address;
}

int errorOf(CURLcode code)
{
    switch (code) {
    case CURLE_OK:
        return FtpError::None;
    case CURLE_OPERATION_TIMEDOUT:
        return FtpError::Timeout;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return FtpError::NameNotResolved;
    case CURLE_COULDNT_CONNECT:
        return FtpError::CannotConnect;
    case CURLE_URL_MALFORMAT:
        return FtpError::InvalidUrl;
    case CURLE_ABORTED_BY_CALLBACK:
        return FtpError::Cancelled;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_USE_SSL_FAILED:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
        return FtpError::SecurityChannelError;
    case CURLE_OUT_OF_MEMORY:
    case CURLE_FAILED_INIT:
    case CURLE_BAD_FUNCTION_ARGUMENT:
    case CURLE_UNKNOWN_OPTION:
    case CURLE_NOT_BUILT_IN:
    case CURLE_UNSUPPORTED_PROTOCOL:
        return FtpError::InternalError;
    default:
        // Partial files, broken data connections, replies that make no sense: the
        // connection is no longer to be trusted.
        return FtpError::ConnectionAborted;
    }
}

size_t discard(char *, size_t size, size_t count, void *)
{
    return size * count;
}

} // namespace

struct FtpSession::Private
{
    CURL *curl = nullptr;
    QString proxy;
    /// Logged in. Stays true when the server ends the connection: the next command logs in
    /// again with `login`.
    bool connected = false;
    /// What the user logged in with, for logging in again. Only in memory, only while
    /// connected.
    std::optional<FtpLogin> login;
    QByteArray baseUrl; ///< "ftp://host:port/"
    QStringList cwd;    ///< folders below the login directory
    bool mlsd = false;
    bool legacyNames = false; ///< the server's names are windows-1250, not UTF-8

    int error = FtpError::None;
    int responseCode = 0;
    QString responseText;
    QString errorReason; ///< why TLS failed, for SecurityChannelError
    /// curl's words for its last failure (the TLS library's for TLS).
    char curlText[CURL_ERROR_SIZE] = {};

    // The server's replies of the running call, read line by line from curl.
    int multiCode = 0;
    QList<QByteArray> replyLines;
    int firstReplyCode = 0;
    int replyCode = 0;
    QByteArray replyText;
    bool readFeatures = false;
    bool sawMlst = false;

    std::atomic<bool> cancelled{false};
    std::atomic<qint64> done{0};
    std::atomic<qint64> total{-1};

    // What the running call writes to or reads from.
    QByteArray *listing = nullptr;
    bool listingTooLong = false;
    int fd = -1;
    bool durable = false; ///< the file goes to the disk before it takes its name
    qint64 flushed = 0;   ///< bytes of the file handed to the disk so far
    bool writeFailed = false;
    QFile *source = nullptr;
    bool ascii = false;
    bool lastWasCr = false;
    bool readFailed = false;
    QByteArray readBuffer;

    QString decode(QByteArrayView bytes) const
    {
        if (!legacyNames && isUtf8(bytes))
            return QString::fromUtf8(bytes);
        return Cp1250::decode(bytes);
    }

    QByteArray encode(const QString &name) const
    {
        const QByteArray bytes = legacyNames ? Cp1250::encode(name) : name.toUtf8();
        // Dots are escaped too, so that the URL parser leaves "." and ".." names alone.
        return bytes.toPercentEncoding({}, ".");
    }

    QByteArray directoryUrl(const QStringList &folders) const
    {
        QByteArray url = baseUrl;
        for (const QString &folder : folders)
            url += encode(folder) + '/';
        return url;
    }

    void takeReplyLine(QByteArray line);
    void finishReply(int code);

    // curl's callbacks; `user` is the Private.
    static size_t onHeader(char *data, size_t size, size_t count, void *user);
    static int onProgress(void *user, curl_off_t dltotal, curl_off_t, curl_off_t, curl_off_t);
    static size_t toListing(char *data, size_t size, size_t count, void *user);
    static size_t toFile(char *data, size_t size, size_t count, void *user);
    static size_t fromFile(char *buffer, size_t size, size_t count, void *user);

    bool run(const QByteArray &url, const std::function<void(CURL *)> &setup);
    /// Checks what every transfer needs: a connection and a name a command can carry.
    bool canTransfer(const QString &remoteName);
    /// Fetches or sends `remoteName` of the current folder. The transfer type goes as a
    /// command of its own (curl's ASCII mode would also rewrite the line ends).
    bool transfer(const QString &remoteName, FtpTransferType type,
                  const std::function<void(CURL *)> &setup);
    void setConnectionOptions(const FtpLogin &login, const QString &user);
    /// Logs in on a fresh handle; on failure the handle is fresh again (with the error).
    bool logIn(const FtpLogin &login);
    /// The control connection as it stands between calls.
    FtpReconnect::Control control() const;
    /// A new connection for one that has ended, logged in as before, in the same folder.
    bool renew();
    /// Runs `attempt` (a call that talks to the server) on a live connection: a connection
    /// the server has ended is renewed first, or after the attempt found it ended; at most
    /// once per call.
    bool command(const std::function<bool()> &attempt);
    void closeHandle();
    void resetHandle();
    void release();
    bool fail(int code)
    {
        error = code;
        firstReplyCode = 0;
        responseCode = 0;
        responseText.clear();
        errorReason.clear();
        return false;
    }
};

void FtpSession::Private::takeReplyLine(QByteArray line)
{
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    const auto numbered = [&line] {
        return line.size() >= 3 && std::isdigit(uchar(line[0])) && std::isdigit(uchar(line[1])) &&
               std::isdigit(uchar(line[2])) &&
               (line.size() == 3 || line[3] == ' ' || line[3] == '-');
    };
    if (multiCode == 0) {
        if (!numbered())
            return; // not a reply line (curl's own notes for a header-only call)
        const int code = line.left(3).toInt();
        replyLines = {line.mid(4)};
        if (line.size() > 3 && line[3] == '-') {
            multiCode = code;
            return;
        }
        finishReply(code);
        return;
    }
    // Inside a multi-line reply: it ends with a line that starts with the same number and
    // a space.
    if (numbered() && line.left(3).toInt() == multiCode && (line.size() == 3 || line[3] == ' ')) {
        replyLines.append(line.mid(4));
        const int code = multiCode;
        multiCode = 0;
        finishReply(code);
        return;
    }
    // A reply that never ends must not fill the memory: the first lines are enough.
    if (replyLines.size() < kMaxReplyLines)
        replyLines.append(numbered() ? line.mid(4) : line);
}

void FtpSession::Private::finishReply(int code)
{
    if (firstReplyCode == 0)
        firstReplyCode = code;
    replyCode = code;
    replyText = replyLines.join('\n').trimmed();
    if (readFeatures && code == 211) {
        for (const QByteArray &feature : replyLines) {
            if (feature.trimmed().toUpper().startsWith("MLST"))
                sawMlst = true;
        }
    }
    replyLines.clear();
}

size_t FtpSession::Private::onHeader(char *data, size_t size, size_t count, void *user)
{
    static_cast<Private *>(user)->takeReplyLine(QByteArray(data, qsizetype(size * count)));
    return size * count;
}

int FtpSession::Private::onProgress(void *user, curl_off_t dltotal, curl_off_t, curl_off_t,
                                    curl_off_t)
{
    auto *d = static_cast<Private *>(user);
    if (!d->source && dltotal > 0)
        d->total = dltotal;
    return d->cancelled ? 1 : 0;
}

size_t FtpSession::Private::toListing(char *data, size_t size, size_t count, void *user)
{
    auto *d = static_cast<Private *>(user);
    const qsizetype n = qsizetype(size * count);
    if (d->listing->size() + n > kMaxListingBytes) {
        d->listingTooLong = true;
        return 0;
    }
    d->listing->append(data, n);
    return size * count;
}

size_t FtpSession::Private::toFile(char *data, size_t size, size_t count, void *user)
{
    auto *d = static_cast<Private *>(user);
    size_t left = size * count;
    while (left > 0) {
        const ssize_t written = ::write(d->fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            d->writeFailed = true;
            return 0;
        }
        data += written;
        left -= size_t(written);
    }
    d->done += qint64(size * count);
#ifdef __linux__
    // Start writing to the disk while data still arrives, so that the fsync before the
    // rename does not wait for all of a large file at once.
    if (d->durable && d->done - d->flushed >= kFlushStep) {
        ::sync_file_range(d->fd, d->flushed, d->done - d->flushed, SYNC_FILE_RANGE_WRITE);
        d->flushed = d->done;
    }
#endif
    return size * count;
}

size_t FtpSession::Private::fromFile(char *buffer, size_t size, size_t count, void *user)
{
    auto *d = static_cast<Private *>(user);
    const qint64 room = qint64(size * count);
    if (!d->ascii) {
        const qint64 n = d->source->read(buffer, room);
        if (n < 0) {
            d->readFailed = true;
            return CURL_READFUNC_ABORT;
        }
        d->done += n;
        return size_t(n);
    }
    // ASCII: every LF that has no CR before it goes out as CR LF. At most half the room is
    // read, so that the doubled bytes still fit.
    d->readBuffer.resize(qMax<qint64>(1, room / 2));
    const qint64 n = d->source->read(d->readBuffer.data(), d->readBuffer.size());
    if (n < 0) {
        d->readFailed = true;
        return CURL_READFUNC_ABORT;
    }
    size_t out = 0;
    for (qint64 i = 0; i < n; ++i) {
        const char c = d->readBuffer[i];
        if (c == '\n' && !d->lastWasCr)
            buffer[out++] = '\r';
        buffer[out++] = c;
        d->lastWasCr = c == '\r';
    }
    d->done += n;
    return out;
}

bool FtpSession::Private::run(const QByteArray &url, const std::function<void(CURL *)> &setup)
{
    multiCode = 0;
    replyLines.clear();
    firstReplyCode = 0;
    replyCode = 0;
    replyText.clear();
    done = 0;
    total = -1;
    writeFailed = readFailed = listingTooLong = false;
    curlText[0] = '\0';
    errorReason.clear();

    // Every call sets all that a call may change, so nothing carries over from the last one.
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, nullptr);
    curl_easy_setopt(curl, CURLOPT_QUOTE, nullptr);
    curl_easy_setopt(curl, CURLOPT_PREQUOTE, nullptr);
    curl_easy_setopt(curl, CURLOPT_IGNORE_CONTENT_LENGTH, 0L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, fromFile);
    curl_easy_setopt(curl, CURLOPT_READDATA, this);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(-1));
    setup(curl);

    const CURLcode code = cancelled ? CURLE_ABORTED_BY_CALLBACK : curl_easy_perform(curl);
    responseCode = replyCode;
    responseText = decode(replyText);
    if (code == CURLE_OK) {
        error = FtpError::None;
        return true;
    }
    if (writeFailed)
        error = FtpError::WriteFault;
    else if (readFailed)
        error = FtpError::ReadFault;
    else if (listingTooLong)
        error = FtpError::InternalError;
    else if (code == CURLE_ABORTED_BY_CALLBACK)
        error = FtpError::Cancelled;
    else if (replyCode >= 400)
        error = FtpError::ExtendedError;
    else
        error = errorOf(code);
    if (error == FtpError::SecurityChannelError)
        errorReason = FtpTls::failureReason(code, QString::fromUtf8(curlText));
    return false;
}

void FtpSession::Private::setConnectionOptions(const FtpLogin &login, const QString &user)
{
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, curlText);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    // No proxy from the environment: the only way to a server is the window's own fields.
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, login.password.toUtf8().constData());
    if (!login.passive)
        curl_easy_setopt(curl, CURLOPT_FTPPORT,
                         "-"); // active: the address of the control connection
    curl_easy_setopt(curl, CURLOPT_FTP_USE_EPSV, 1L);
    curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(curl, CURLOPT_USE_SSL,
                     login.tls ? long(CURLUSESSL_ALL) : long(CURLUSESSL_NONE));
    curl_easy_setopt(curl, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
    if (!login.caFile.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, QFile::encodeName(login.caFile).constData());
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeout);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, kResponseTimeout);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    curl_easy_setopt(curl, CURLOPT_TCP_KEEPALIVE, 1L);
    curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, kDownloadBuffer);
    curl_easy_setopt(curl, CURLOPT_UPLOAD_BUFFERSIZE, kUploadBuffer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
}

// A fresh handle: the old one's connection is closed (with QUIT) and its login forgotten, so
// every connection starts from curl's defaults.
void FtpSession::Private::resetHandle()
{
    release();
    curl = curl_easy_init();
}

// Ends the handle and its connection. curl says QUIT and waits for the answer as long as the
// response timeout of the handle's last call allows, so a short call that changes nothing
// sets a short one first: a server gone silent holds the close a few seconds, not a minute.
// A connection the server has ended gets no such call, which would only open a new one.
void FtpSession::Private::closeHandle()
{
    if (curl && connected && control() == FtpReconnect::Control::Open) {
        curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, kQuitSeconds);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, kQuitSeconds);
        run(directoryUrl(cwd), [](CURL *handle) { curl_easy_setopt(handle, CURLOPT_NOBODY, 1L); });
    }
    if (curl)
        curl_easy_cleanup(curl);
    curl = nullptr;
}

void FtpSession::Private::release()
{
    closeHandle();
    connected = false;
    login.reset();
    cwd.clear();
}

FtpReconnect::Control FtpSession::Private::control() const
{
    // curl keeps the control connection between calls; this is its socket, or none when
    // curl has closed it (after a transfer broke off, for one).
    curl_socket_t socket = CURL_SOCKET_BAD;
    if (!curl || curl_easy_getinfo(curl, CURLINFO_ACTIVESOCKET, &socket) != CURLE_OK ||
        socket == CURL_SOCKET_BAD)
        return FtpReconnect::Control::Ended;
    return FtpReconnect::controlState(int(socket));
}

bool FtpSession::Private::logIn(const FtpLogin &with)
{
    const std::optional<Address> server = parseServer(with.server);
    if (!server)
        return fail(FtpError::InvalidUrl);
    QString user = with.user;
    Address target = *server;
    if (!proxy.isEmpty()) {
        // A TIS gateway takes the real server in the user name and does the rest itself.
        const std::optional<Address> gateway = parseServer(proxy);
        if (!gateway)
            return fail(FtpError::InvalidUrl);
        user += u'@' + server->host;
        if (server->port != 21)
            user += u':' + QString::number(server->port);
        target = *gateway;
    }
    if (FtpListing::hasControlCharacters(user) || FtpListing::hasControlCharacters(with.password))
        return fail(FtpError::InvalidParameter);

    baseUrl = "ftp://" + target.authority.toUtf8() + '/';
    sawMlst = false;
    setConnectionOptions(with, user);

    static const QByteArray feat = QByteArrayLiteral("*FEAT");
    curl_slist *quote = curl_slist_append(nullptr, feat.constData());
    readFeatures = true;
    const bool ok = run(baseUrl, [quote](CURL *handle) {
        curl_easy_setopt(handle, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(handle, CURLOPT_QUOTE, quote);
    });
    readFeatures = false;
    curl_easy_setopt(curl, CURLOPT_QUOTE, nullptr);
    curl_slist_free_all(quote);
    if (!ok) {
        // Forget the login the failed attempt left in the handle.
        const int lastError = error;
        const int code = responseCode;
        const QString text = responseText;
        const QString reason = errorReason;
        closeHandle();
        curl = curl_easy_init();
        error = curl ? lastError : FtpError::InternalError;
        responseCode = code;
        responseText = text;
        errorReason = reason;
        return false;
    }
    mlsd = sawMlst;
    return true;
}

bool FtpSession::Private::renew()
{
    // The folder and the way names are read belong to the server, not to the connection.
    const QStringList folders = cwd;
    closeHandle();
    curl = curl_easy_init();
    if (!curl)
        return fail(FtpError::InternalError);
    if (!logIn(*login))
        return false;
    cwd = folders;
    return true;
}

bool FtpSession::Private::command(const std::function<bool()> &attempt)
{
    if (!connected || !login)
        return fail(FtpError::IncorrectHandleState);
    FtpReconnect reconnect;
    if (reconnect.renewFirst(control()) && !renew())
        return false;
    if (attempt())
        return true;
    if (!reconnect.renewAndRepeat({error, firstReplyCode, done}) || !renew())
        return false;
    return attempt();
}

FtpSession::FtpSession() : d(std::make_unique<Private>())
{
    initCurl();
}

FtpSession::~FtpSession()
{
    close();
}

bool FtpSession::open(const QString &proxy)
{
    close();
    d->proxy = proxy.trimmed();
    d->resetHandle();
    if (!d->curl)
        return d->fail(FtpError::InternalError);
    d->error = FtpError::None;
    return true;
}

bool FtpSession::isOpen() const
{
    return d->curl != nullptr;
}

void FtpSession::close()
{
    d->release();
    d->proxy.clear();
}

bool FtpSession::connect(const FtpLogin &login)
{
    if (!d->curl)
        return d->fail(FtpError::IncorrectHandleState);
    if (d->connected)
        d->resetHandle();
    if (!d->curl)
        return d->fail(FtpError::InternalError);
    d->legacyNames = false;
    if (!d->logIn(login))
        return false;
    d->login = login;
    d->connected = true;
    return true;
}

bool FtpSession::isConnected() const
{
    return d->connected;
}

void FtpSession::disconnect()
{
    if (d->curl && d->connected)
        d->resetHandle();
}

namespace {

// The folders of `path` below the login directory; "." and ".." are resolved here, so that
// the server only ever sees plain names. nullopt for names no command can carry.
std::optional<QStringList> resolve(const QStringList &cwd, const QString &path)
{
    QStringList folders;
    if (path != u"\\" && !path.startsWith(u'/'))
        folders = cwd;
    if (path == u"\\")
        return folders;
    for (const QString &part : path.split(u'/', Qt::SkipEmptyParts)) {
        if (FtpListing::hasControlCharacters(part))
            return std::nullopt;
        if (part == u".")
            continue;
        if (part == u"..") {
            if (!folders.isEmpty())
                folders.removeLast();
            continue;
        }
        folders.append(part);
    }
    return folders;
}

} // namespace

bool FtpSession::changeDirectory(const QString &path)
{
    if (!d->connected)
        return d->fail(FtpError::IncorrectHandleState);
    const std::optional<QStringList> folders = resolve(d->cwd, path);
    if (!folders)
        return d->fail(FtpError::InvalidParameter);
    const bool ok = d->command([this, &folders] {
        return d->run(d->directoryUrl(*folders),
                      [](CURL *curl) { curl_easy_setopt(curl, CURLOPT_NOBODY, 1L); });
    });
    if (ok)
        d->cwd = *folders;
    return ok;
}

QString FtpSession::currentDirectory() const
{
    return u'/' + d->cwd.join(u'/');
}

std::optional<QList<FtpEntry>> FtpSession::list()
{
    if (!d->connected) {
        d->fail(FtpError::IncorrectHandleState);
        return std::nullopt;
    }
    QByteArray data;
    d->listing = &data;
    auto listWith = [this, &data](bool mlsd) {
        data.clear();
        return d->run(d->directoryUrl(d->cwd), [this, mlsd](CURL *curl) {
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, mlsd ? "MLSD" : nullptr);
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Private::toListing);
        });
    };
    const bool ok = d->command([this, &listWith] {
        if (listWith(d->mlsd))
            return true;
        if (d->mlsd && d->error == FtpError::ExtendedError && d->responseCode >= 500 &&
            d->responseCode <= 502) {
            // The server named MLST among its features but does not take MLSD after all.
            d->mlsd = false;
            return listWith(false);
        }
        return false;
    });
    d->listing = nullptr;
    if (!ok)
        return std::nullopt;
    if (!d->legacyNames && !isUtf8(data))
        d->legacyNames = true;
    return FtpListing::parse(d->decode(data),
                             d->mlsd ? FtpListing::Format::Mlsd : FtpListing::Format::List);
}

namespace {

// A new file beside `finalPath` that no one else has opened: created exclusively, with the
// permissions a new file gets from the umask.
int createTemporary(const QString &folder, QString &path)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = folder + QStringLiteral("/.orn-ftp-%1.part")
                            .arg(QRandomGenerator::global()->generate64(), 16, 16, QChar(u'0'));
        const int fd = ::open(QFile::encodeName(path).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

bool FtpSession::Private::canTransfer(const QString &remoteName)
{
    if (!connected)
        return fail(FtpError::IncorrectHandleState);
    if (remoteName.isEmpty() || remoteName.contains(u'/') ||
        FtpListing::hasControlCharacters(remoteName))
        return fail(FtpError::InvalidParameter);
    return true;
}

bool FtpSession::Private::transfer(const QString &remoteName, FtpTransferType type,
                                   const std::function<void(CURL *)> &setup)
{
    curl_slist *prequote =
        curl_slist_append(nullptr, type == FtpTransferType::Ascii ? "TYPE A" : "TYPE I");
    const bool ok = run(directoryUrl(cwd) + encode(remoteName), [&](CURL *handle) {
        curl_easy_setopt(handle, CURLOPT_PREQUOTE, prequote);
        setup(handle);
    });
    curl_easy_setopt(curl, CURLOPT_PREQUOTE, nullptr);
    curl_slist_free_all(prequote);
    return ok;
}

bool FtpSession::get(const QString &remoteName, const QString &localPath, FtpTransferType type)
{
    if (!d->canTransfer(remoteName))
        return false;

    const QFileInfo target(localPath);
    QString temporary;
    d->fd = createTemporary(target.absolutePath(), temporary);
    d->flushed = 0;
    if (d->fd < 0)
        return d->fail(FtpError::WriteFault);
    // A replaced file keeps its permissions. lstat: a link at the name is replaced by the
    // new file, so the file it points to is neither read nor changed.
    struct stat old{};
    const bool replacing = ::lstat(QFile::encodeName(localPath).constData(), &old) == 0;
    if (replacing && S_ISREG(old.st_mode))
        ::fchmod(d->fd, old.st_mode & 07777);
    // Replacing a file, the new one must be on the disk before the rename, or a power cut
    // could leave neither. A new name has no old file to lose, and skips the wait.
    d->durable = replacing;

    const bool ascii = type == FtpTransferType::Ascii;
    bool ok = d->command([&] {
        // An attempt repeated on a new connection starts the file anew.
        if (::ftruncate(d->fd, 0) != 0 || ::lseek(d->fd, 0, SEEK_SET) != 0)
            return d->fail(FtpError::WriteFault);
        d->flushed = 0;
        return d->transfer(remoteName, type, [ascii](CURL *curl) {
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Private::toFile);
            // The size the server reports counts its stored bytes, not the ASCII stream.
            curl_easy_setopt(curl, CURLOPT_IGNORE_CONTENT_LENGTH, ascii ? 1L : 0L);
        });
    });

    if (ok && d->durable && ::fsync(d->fd) != 0)
        ok = d->fail(FtpError::WriteFault);
    if (::close(d->fd) != 0 && ok)
        ok = d->fail(FtpError::WriteFault);
    d->fd = -1;
    const QByteArray temporaryName = QFile::encodeName(temporary);
    if (ok && ::rename(temporaryName.constData(), QFile::encodeName(localPath).constData()) != 0)
        ok = d->fail(FtpError::WriteFault);
    if (!ok)
        ::unlink(temporaryName.constData());
    return ok;
}

bool FtpSession::put(const QString &localPath, const QString &remoteName, FtpTransferType type)
{
    if (!d->canTransfer(remoteName))
        return false;
    QFile source(localPath);
    if (!QFileInfo(localPath).isFile() || !source.open(QIODevice::ReadOnly))
        return d->fail(FtpError::FileNotFound);

    const bool ascii = type == FtpTransferType::Ascii;
    d->source = &source;
    d->ascii = ascii;
    const qint64 size = source.size();
    const bool ok = d->command([&] {
        if (!source.seek(0))
            return d->fail(FtpError::ReadFault);
        d->lastWasCr = false;
        return d->transfer(remoteName, type, [&](CURL *curl) {
            curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
            // ASCII adds a CR to bare line feeds, so the size is known only in binary.
            curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(ascii ? -1 : size));
            d->total = size;
        });
    });
    d->source = nullptr;
    d->readBuffer = QByteArray();
    return ok;
}

int FtpSession::lastError() const
{
    return d->error;
}

int FtpSession::lastResponseCode() const
{
    return d->responseCode;
}

QString FtpSession::lastResponseText() const
{
    return d->responseText;
}

QString FtpSession::lastErrorReason() const
{
    return d->errorReason;
}

void FtpSession::cancel()
{
    d->cancelled = true;
}

void FtpSession::clearCancel()
{
    d->cancelled = false;
}

FtpSession::Progress FtpSession::progress() const
{
    return {d->done, d->total};
}
