#pragma once

#include "ftp/ftpsession.h"
#include "ftp/ftpworker.h"

#include <QDialog>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QStringList>

#include <functional>

class DirListBox;
class DriveListBox;
class FileListBox;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

/// Opens the FTP client, or brings it to the front when it is open. The window is modal for
/// the whole application but does not block the caller.
void ShowFtpClient(QWidget *parent);
/// Closes the FTP client if it is open (ending its connection) and unloads it. For the
/// shutdown of the main window.
void UnloadFtpClient();

/// The FTP client: internet access, one connection, the local folders on the left and the
/// server's folders as a tree on the right, download and upload between them. Every call to
/// the server runs on a worker thread with a progress dialog that can cancel it; the calls
/// still happen one after another in the order the commands give.
class frmFTP : public QDialog
{
    Q_OBJECT

public:
    /// The open window, null when there is none.
    static frmFTP *loaded();

    /// Reports a failed call: the server's reply when it sent one, then asks whether to end
    /// the connection and internet access, saying why for a TLS failure.
    void ErrorOut(int code, const QString &functionName);

    /// A node's picture: "root", "closed", "open" or "leaf".
    static QString nodePicture(const QTreeWidgetItem *node);
    /// Certificates trusted for FTPS instead of the system's store (a private server's own).
    void setTlsCaFile(const QString &path) { m_caFile = path; }
    /// True while a command runs (its calls, questions and messages).
    bool inCommand() const { return m_inCommand; }

    QLineEdit *txtProxy = nullptr;
    QPushButton *cmdInternetOpen = nullptr;
    QPushButton *cmdClosehOpen = nullptr;
    QLineEdit *txtServer = nullptr;
    QLineEdit *txtUser = nullptr;
    QLineEdit *txtPassword = nullptr;
    QCheckBox *chkPassive = nullptr;
    QCheckBox *chkTls = nullptr;
    QPushButton *cmdConnect = nullptr;
    QPushButton *cmdDisconnect = nullptr;
    DriveListBox *Drive1 = nullptr;
    DirListBox *Dir1 = nullptr;
    FileListBox *File1 = nullptr;
    QTreeWidget *TreeView1 = nullptr;
    QPushButton *cmdGet = nullptr;
    QPushButton *cmdPut = nullptr;
    QRadioButton *optBin = nullptr;
    QRadioButton *optAscii = nullptr;
    QPushButton *cbCancel = nullptr;

    bool Connected = false;
    int TransferType = 2; ///< 1 ASCII, 2 binary
    QStringList ListNames;
    QList<quint32> ListAttributes;

public slots:
    /// Esc, "&Konec" and the close box: ends the connection and access, then closes.
    void done(int result) override;

private:
    explicit frmFTP(QWidget *parent);
    ~frmFTP() override;
    friend void ShowFtpClient(QWidget *);
    friend void UnloadFtpClient();

    void SetControlStates(bool accessOpen);
    void ClearFields();
    void ClearListing();
    bool ChangeRemoteDir(const QString &path);
    bool ListRemoteDir(const QString &path);
    void AddTreeNodes(const QString &parent);

    void cmdInternetOpen_Click();
    void cmdClosehOpen_Click();
    void cmdConnect_Click();
    void cmdDisconnect_Click();
    void cmdGet_Click();
    void cmdPut_Click();
    void TreeView1_DblClick();
    void Drive1_Change(const QString &root);

    /// Runs one user command; a command that arrives while another runs is dropped (its
    /// progress dialog takes the input once it shows), and a close asked for meanwhile
    /// happens when the command is over.
    void command(const std::function<void()> &step);
    /// One call to the server on the worker, with the progress dialog shown when it takes a
    /// moment. `transfer` names the file of a transfer ("" for other calls).
    bool call(const std::function<bool(FtpSession &)> &fn, const QString &transfer = {},
              bool upload = false);
    void closeAccess();
    QTreeWidgetItem *addNode(QTreeWidgetItem *parent, const QString &key, const QString &picture);
    void setPicture(QTreeWidgetItem *node, const QString &picture);
    void removeChildren(QTreeWidgetItem *node);
    void removeRoot();
    QTreeWidgetItem *selectedNode() const;
    /// The remote path of a node text: what follows the root's name.
    QString remotePathOf(const QString &text) const;
    QString localFolder() const;

    FtpSession m_session;
    FtpWorker m_worker{m_session};
    QHash<QString, QIcon> ImageList1;
    QHash<QString, QTreeWidgetItem *> m_nodes; ///< the tree's nodes by key
    /// The server name the tree's root was made with (the field may change meanwhile).
    QString m_rootKey;
    QString m_caFile;
    bool m_inCommand = false;
    bool m_closePending = false;
    bool m_closing = false;
};
