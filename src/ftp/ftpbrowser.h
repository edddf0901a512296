#pragma once

#include "ftp/ftplisting.h"
#include "ftp/ftpsession.h"
#include "ftp/ftpworker.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

/// The FTP window's browsing without its widgets: internet access and one connection, the
/// server name the remote tree grows from, the entries of the last listing and the transfer
/// type, with what each of the window's commands does and says.
///
/// The remote tree itself stays the window's: a node is known here by its text, which is its
/// whole path ("server/dir/name"), and by its picture. The browser tells the user and asks
/// through Prompts, and runs every call to the server through its worker, inside the window's
/// CallView (a progress dialog) when one is set.
class FtpBrowser : public QObject
{
    Q_OBJECT

public:
    /// Where the window stands; the controls it enables follow from this alone.
    enum class State {
        NoAccess,   ///< only the proxy and "open access" are usable
        AccessOpen, ///< asked for access (even when that failed); not connected
        Connected,  ///< logged in, the tree shows the server
    };
    Q_ENUM(State)

    /// What a node of the remote tree shows.
    enum class Picture { Root, Closed, Open, Leaf };
    Q_ENUM(Picture)
    /// A node of the remote tree: the root's text is the server name, every other node's its
    /// parent's text + "/" + its name.
    struct Node
    {
        QString text;
        Picture picture = Picture::Leaf;
    };
    /// What a double click on a node does.
    enum class Activation { Nothing, Expand, Collapse };
    Q_ENUM(Activation)

    /// One transfer as it goes to the server: change into `folder` (a node text or a remote
    /// path, as ChangeRemoteDir takes it), then fetch `remoteName` into `localPath` or send
    /// `localPath` as `remoteName`.
    struct Transfer
    {
        enum class Direction { Get, Put };
        Direction direction = Direction::Get;
        QString folder;
        QString remoteName;
        QString localPath;
        QString shownName; ///< the file as the progress names it
        FtpTransferType type = FtpTransferType::Binary;

        bool operator==(const Transfer &) const = default;
    };

    /// How the user is told something (OK) and asked (Yes is true). Unset, nothing is shown
    /// and every question is answered No.
    struct Prompts
    {
        std::function<void(const QString &text)> tell;
        std::function<bool(const QString &question)> ask;
    };

    /// One call to the server as the window may show it: a transfer names its file.
    struct Call
    {
        QString file;
        bool upload = false;
    };
    /// Wraps a call: shows what it does while `run` runs it, returns what `run` returned.
    using CallView = std::function<bool(const Call &call, const std::function<bool()> &run)>;

    /// A failed call as the user reads it: a message when the server answered, then the
    /// question whether to end the connection and access.
    struct Failure
    {
        int code = 0;         ///< FtpError
        QString function;     ///< the name the message gives the call
        int responseCode = 0; ///< the server's last reply
        QString responseText; ///< its text
        QString reason;       ///< why TLS failed, for SecurityChannelError
    };
    struct FailurePrompt
    {
        QString message; ///< "" when there is nothing to tell first
        QString question;

        bool operator==(const FailurePrompt &) const = default;
    };

    explicit FtpBrowser(QObject *parent = nullptr);
    ~FtpBrowser() override;

    void setPrompts(Prompts prompts) { m_prompts = std::move(prompts); }
    void setCallView(CallView view) { m_callView = std::move(view); }
    /// Certificates trusted for FTPS instead of the system's store (a private server's own).
    void setTlsCaFile(const QString &path) { m_caFile = path; }

    State state() const { return m_state; }
    bool isConnected() const { return m_state == State::Connected; }
    /// The server name the tree's root was made with; the server field may change meanwhile.
    /// Empty while not connected.
    QString rootName() const { return m_rootName; }
    /// The remote folder the last change of folder went to, "/" for the login folder.
    QString currentFolder() const;
    /// The entries of the last listing, in the server's order.
    const QList<FtpEntry> &listing() const { return m_listing; }
    /// The type of both transfer directions; binary until chosen otherwise.
    FtpTransferType transferType() const { return m_transferType; }
    void setTransferType(FtpTransferType type) { m_transferType = type; }

    /// Bytes of the running transfer, for the progress the window shows.
    FtpSession::Progress progress() const { return m_session.progress(); }
    /// Makes the running call stop early, as the user's cancel; nothing is reported.
    void cancel() { m_worker.cancel(); }

    /// "Open access", through a TIS-style gateway when `proxy` is not empty. Access counts as
    /// open afterwards even when it failed, so that the user can close it or try to connect.
    void openAccess(const QString &proxy);
    /// Ends the connection and the access; the login is forgotten.
    void closeAccess();
    /// Connects with `login` (its CA file is the one set here). Nothing happens without
    /// access or when connected; an empty server name is asked for. True once connected:
    /// the tree's root is then to be shown, before the first listing.
    bool connectTo(FtpLogin login);
    /// Ends the connection; access stays open.
    void disconnect();

    /// Changes the remote folder to the node text or remote path `path` (the root's name in
    /// front is left out; nothing left is the login folder).
    bool ChangeRemoteDir(const QString &path);
    /// Lists the folder `path` (the current one when empty) anew into listing(); an empty
    /// folder is told about. False when the folder could not be changed to or listed.
    bool ListRemoteDir(const QString &path);
    /// Reports a failed call and asks whether to end the connection and access; Yes ends
    /// them. A cancel is the user's own doing and is not reported.
    void ErrorOut(int code, const QString &function);

    /// What a double click on `node` (none chosen: nullopt) does; says why when nothing can.
    Activation activate(const std::optional<Node> &node);
    /// The download of `node` into `localFolder`; nullopt, having said why, when there is
    /// none to make.
    std::optional<Transfer> downloadOf(const std::optional<Node> &node, const QString &localFolder);
    /// The upload of `fileName` from `localFolder` into the folder `node`; nullopt when there
    /// is none to make (said why, except when not connected).
    std::optional<Transfer> uploadOf(const std::optional<Node> &node, const QString &localFolder,
                                     const QString &fileName);
    /// Runs `job`: the change of folder, then the transfer; every failure is reported. A
    /// download announces localFilesChanged() whether it succeeded or not.
    bool transfer(const Transfer &job);

    /// The remote path of a node text: what follows the root's name, or the text itself when
    /// it does not start with it.
    QString remotePathOf(const QString &text) const;
    /// The text of the node for `entry` below the node `parent`.
    static QString childText(const QString &parent, const FtpEntry &entry);
    /// The picture of a new node for `entry`: a folder starts closed.
    static Picture pictureOf(const FtpEntry &entry);
    /// What ErrorOut shows for `failure`; nullopt for a cancel.
    static std::optional<FailurePrompt> failurePrompt(const Failure &failure);

signals:
    void stateChanged(FtpBrowser::State state);
    /// The connection ended: the remote tree goes.
    void connectionEnded();
    /// Access was closed: the login fields (server, user, password, proxy) are forgotten.
    void accessClosed();
    /// A download wrote into (or left) the local folder: its file list is to be read anew.
    void localFilesChanged();

private:
    Q_DISABLE_COPY_MOVE(FtpBrowser)

    bool call(const std::function<bool(FtpSession &)> &fn, const Call &what);
    bool call(const std::function<bool(FtpSession &)> &fn);
    void setState(State state);
    void ClearListing() { m_listing.clear(); }
    void tell(const QString &text);
    bool ask(const QString &question);

    FtpSession m_session;
    FtpWorker m_worker{m_session};
    Prompts m_prompts;
    CallView m_callView;
    State m_state = State::NoAccess;
    QString m_rootName;
    QList<FtpEntry> m_listing;
    FtpTransferType m_transferType = FtpTransferType::Binary;
    QString m_caFile;
};
