#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

/// One running editor per user and display. The first instance listens on a local socket in
/// the user's runtime folder; a later start hands its files to it and ends.
///
/// The socket lives in the runtime folder (mode 0700, the user's own) and is made reachable
/// by its owner only. A message is "ORN1", the length of the rest as a 32-bit big-endian
/// number and absolute paths as the bytes of their names (what the system calls them, which
/// need not be valid text), each ended by a NUL byte (no path holds one); the
/// running instance answers "OK\n" once it has the message, before it opens anything, so a
/// slow open does not make the new instance start on its own.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    /// The largest message taken; a longer one is dropped with its connection.
    static constexpr qsizetype MaxMessage = 1 << 20;

    explicit SingleInstance(QString socketPath, QObject *parent = nullptr);
    ~SingleInstance() override;

    /// The socket of this user on this display: orntext-<display>.socket in the runtime
    /// folder, the display's name reduced to letters, digits and "_". Empty when there is no
    /// runtime folder.
    static QString defaultSocketPath();

    const QString &socketPath() const { return m_path; }

    /// Gives the files named `names` (as the system gives names: bytes) to the running
    /// instance. True when it answered within `timeoutMs`; false when none runs or it did not
    /// answer in time (start alone then).
    bool handOver(const QList<QByteArray> &names, int timeoutMs = 1000) const;

    /// Starts listening. A socket left by an instance that no longer answers is replaced.
    /// False when the socket cannot be made (the program then runs without it).
    bool listen();
    bool isListening() const;

    /// The message of `names`, as handOver sends it.
    static QByteArray encode(const QList<QByteArray> &names);

signals:
    /// Another start handed these files over (empty lists: it was started without any).
    /// `unrepresentable` holds the names that no text can hold, as they came, for the user
    /// to be told: no file of another name is opened in their place.
    void filesReceived(const QStringList &files, const QList<QByteArray> &unrepresentable);

private:
    void onNewConnection();
    void onReadyRead(QLocalSocket *socket);

    QString m_path;
    QLocalServer *m_server = nullptr;
};
