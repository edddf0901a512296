#pragma once

#include "ftp/ftpbrowser.h"

#include <QDialog>
#include <QHash>
#include <QIcon>

#include <functional>
#include <optional>

class DirListBox;
class DriveListBox;
class FileListBox;
class QCheckBox;
class QLayout;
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
/// server's folders as a tree on the right, download and upload between them. The window
/// shows an FtpBrowser, which holds the connection and decides what each command does; every
/// call to the server runs on its worker thread behind a progress dialog that can cancel it,
/// and the calls still happen one after another in the order the commands give.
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
    void setTlsCaFile(const QString &path) { m_browser.setTlsCaFile(path); }
    /// What the window shows: the connection, the last listing, the transfer type.
    const FtpBrowser &browser() const { return m_browser; }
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

public slots:
    /// Esc, "&Konec" and the close box: ends the connection and access, then closes.
    void done(int result) override;

private:
    explicit frmFTP(QWidget *parent);
    ~frmFTP() override;
    friend void ShowFtpClient(QWidget *);
    friend void UnloadFtpClient();

    // The window as it is built, step by step.
    void makePictures();
    void makeAccessControls();
    void makeLocalPanes();
    void makeRemoteTree();
    void makeTransferControls();
    void layOut();
    QLayout *accessLayout();
    QLayout *panesLayout();
    void showOpeningState();
    void connectBrowser();
    void connectControls();

    void SetControlStates(FtpBrowser::State state);
    void ClearFields();
    void AddTreeNodes(const QString &parent);

    void cmdConnect_Click();
    void cmdGet_Click();
    void cmdPut_Click();
    void TreeView1_DblClick();
    void Drive1_Change(const QString &root);

    /// Runs one user command; a command that arrives while another runs is dropped (its
    /// progress dialog takes the input once it shows), and a close asked for meanwhile
    /// happens when the command is over.
    void command(const std::function<void()> &step);
    /// Shows one call to the server while `run` runs it: the progress dialog appears when it
    /// takes a moment, with the bytes of a transfer.
    bool showCall(const FtpBrowser::Call &call, const std::function<bool()> &run);
    QTreeWidgetItem *addNode(QTreeWidgetItem *parent, const QString &key,
                             FtpBrowser::Picture picture);
    void setPicture(QTreeWidgetItem *node, FtpBrowser::Picture picture);
    void removeChildren(QTreeWidgetItem *node);
    void removeRoot();
    QTreeWidgetItem *selectedNode() const;
    /// The chosen node as the browser knows it; nullopt when none is chosen.
    std::optional<FtpBrowser::Node> chosenNode() const;
    QString localFolder() const;

    FtpBrowser m_browser;
    QHash<QString, QIcon> ImageList1;
    QHash<QString, QTreeWidgetItem *> m_nodes; ///< the tree's nodes by key
    bool m_inCommand = false;
    bool m_closePending = false;
    bool m_closing = false;
};
