#include "platform/singleinstance.h"

#include "platform/filenames.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>
#include <QtEndian>

namespace {

constexpr QByteArrayView kMagic = "ORN1";
constexpr QByteArrayView kAnswer = "OK\n";
constexpr qsizetype kHeader = 8; // magic and length
constexpr int kGiveUpMs = 5000;

// Only a plain name goes into the socket's file name, whatever DISPLAY holds; a long one is
// cut, since a socket path has room for about a hundred bytes only.
QString displayTag()
{
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty())
        display = qEnvironmentVariable("DISPLAY");
    // A run on another window system (offscreen, say) is not the one on the screen.
    if (const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM"); !platform.isEmpty())
        display = platform + u'-' + display;
    QString tag;
    for (QChar c : display) {
        const bool plain =
            (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
        tag.append(plain ? c : QChar(u'_'));
    }
    return tag.left(32);
}

struct Received
{
    QStringList files;
    QList<QByteArray> unrepresentable;
};

// The paths of a complete message body.
Received decodeBody(QByteArrayView body)
{
    Received out;
    qsizetype start = 0;
    for (qsizetype i = 0; i < body.size(); ++i) {
        if (body[i] != '\0')
            continue;
        const QByteArray name = body.sliced(start, i - start).toByteArray();
        start = i + 1;
        // Only absolute paths: the sender resolves names against its own folder.
        if (!name.startsWith('/'))
            continue;
        if (const std::optional<QString> path = FileNames::decode(name))
            out.files.append(*path);
        else
            out.unrepresentable.append(name);
    }
    return out;
}

} // namespace

SingleInstance::SingleInstance(QString socketPath, QObject *parent)
    : QObject(parent)
    , m_path(std::move(socketPath))
{}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultSocketPath()
{
    // Qt makes sure the runtime folder is the user's own and closed to others (0700).
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return {};
    return runtime + QStringLiteral("/orntext-") + displayTag() + QStringLiteral(".socket");
}

QByteArray SingleInstance::encode(const QList<QByteArray> &names)
{
    QByteArray body;
    for (const QByteArray &name : names)
        body.append(name).append('\0');
    QByteArray out(kMagic.data(), kMagic.size());
    char length[4];
    qToBigEndian(quint32(body.size()), length);
    out.append(length, 4).append(body);
    return out;
}

bool SingleInstance::handOver(const QList<QByteArray> &names, int timeoutMs) const
{
    if (m_path.isEmpty())
        return false;
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(m_path);
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return false;
    socket.write(encode(names));
    QByteArray answer;
    while (answer.size() < kAnswer.size()) {
        if (!socket.waitForReadyRead(int(deadline.remainingTime())))
            return false;
        answer.append(socket.readAll());
    }
    return answer.startsWith(kAnswer);
}

bool SingleInstance::listen()
{
    if (m_path.isEmpty())
        return false;
    if (!m_server) {
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
    }
    if (m_server->listen(m_path))
        return true;
    // The socket file of an instance that was killed stays behind; this start only comes
    // here after nobody answered on it, so it is taken over.
    if (m_server->serverError() != QAbstractSocket::AddressInUseError)
        return false;
    QLocalServer::removeServer(m_path);
    return m_server->listen(m_path);
}

bool SingleInstance::isListening() const
{
    return m_server && m_server->isListening();
}

void SingleInstance::onNewConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // A sender that stops halfway does not hold its connection for ever.
        QTimer::singleShot(kGiveUpMs, socket, [socket] { socket->abort(); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        if (socket->bytesAvailable() > 0)
            onReadyRead(socket);
    }
}

void SingleInstance::onReadyRead(QLocalSocket *socket)
{
    if (socket->bytesAvailable() < kHeader)
        return;
    const QByteArray header = socket->peek(kHeader);
    const quint32 length = qFromBigEndian<quint32>(header.constData() + 4);
    if (!header.startsWith(kMagic) || length > quint32(MaxMessage)) {
        socket->abort(); // its disconnection deletes it
        return;
    }
    if (socket->bytesAvailable() < kHeader + qsizetype(length))
        return;
    socket->skip(kHeader);
    const Received received = decodeBody(socket->read(length));
    socket->write(kAnswer.data(), kAnswer.size());
    socket->flush();
    socket->disconnectFromServer();
    // Opening may show a message box with its own event loop: not inside this socket's
    // handler.
    QMetaObject::invokeMethod(
        this, [this, received] { emit filesReceived(received.files, received.unrepresentable); },
        Qt::QueuedConnection);
}
