/*
 * Runs the FTP client window: it builds the access fields, the local drive, folder and file panes,
 * the remote tree and the transfer buttons, and hands each user action to an `FtpBrowser` that
 * talks to the server. At most one window exists at a time, found through `g_loaded`. Every button
 * runs its handler through `command`, so only one browser call runs at once. A close asked for
 * during such a call cancels the call and is carried out when it returns. Each browser call passes
 * through `showCall`, which shows a delayed progress dialog. Remote tree nodes are kept in
 * `m_nodes` by their text, which is also the key the browser uses.
 */
#include "ftp/frmftp.h"

#include "ftp/ftpprogressdialog.h"
#include "platform/dialogs.h"
#include "platform/dirlistbox.h"
#include "platform/drivelistbox.h"
#include "platform/filelistbox.h"
#include "platform/services.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// A QPointer, so it becomes null when the window is destroyed; `done` clears it earlier, as the
// window starts closing.
QPointer<frmFTP> g_loaded;

// Column 0's user role holds the node's `Picture` as an int; `setPicture` writes it and
// `pictureOf` reads it back.
constexpr int kPictureRole = Qt::UserRole;
// A call shorter than this shows no progress dialog, so browsing does not flicker.
constexpr int kProgressDelayMs = 300;
// Interval at which the progress dialog rereads the transfer's progress; used only for calls that
// name a file.
constexpr int kProgressTickMs = 100;

using Picture = FtpBrowser::Picture;

// The keys of the tree's pictures in ImageList1.
QString pictureKey(Picture picture)
{
    // `Leaf` and any value not listed fall out of the switch to the "leaf" key below.
    switch (picture) {
    case Picture::Root:
        return QStringLiteral("root");
    case Picture::Closed:
        return QStringLiteral("closed");
    case Picture::Open:
        return QStringLiteral("open");
    case Picture::Leaf:
        break;
    }
    return QStringLiteral("leaf");
}

Picture pictureOf(const QTreeWidgetItem *node)
{
    return Picture(node->data(0, kPictureRole).toInt());
}

// Every button made here has auto-default off.
QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // In a dialog Enter presses an auto-default button; in this window it presses none.
    button->setAutoDefault(false);
    return button;
}

QLineEdit *makeField(QWidget *parent, const char *name)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    return field;
}

QLabel *makeLabel(QWidget *parent, const QString &caption, QWidget *buddy)
{
    auto *label = new QLabel(caption, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

// Opens the client, or brings the existing window forward instead of making a second one.
void ShowFtpClient(QWidget *parent)
{
    if (g_loaded) {
        g_loaded->raise();
        g_loaded->activateWindow();
        return;
    }
    // A window of its own (no parent), so that it never goes down with the main window
    // while one of its calls is still running; it stays above the main window and blocks it.
    auto *window = new frmFTP(nullptr);
    g_loaded = window;
    window->setWindowModality(Qt::ApplicationModal);
    if (parent) {
        // Forces the native window to exist, since `windowHandle()` is null until then and the
        // transient parent could not be set.
        window->winId();
        if (QWidget *top = parent->window(); top->windowHandle())
            window->windowHandle()->setTransientParent(top->windowHandle());
        // Centres the window on the parent's top-level window: for a parent centred at (500,400)
        // and a 780×540 window (rect centre 389,269), it moves to (111,131).
        window->move(parent->window()->geometry().center() - window->rect().center());
    }
    window->show();
    window->activateWindow();
}

// Closes the client from outside; during a command it only cancels the running call and marks the
// close for `command` to finish.
void UnloadFtpClient()
{
    frmFTP *window = g_loaded;
    if (!window)
        return;
    if (window->m_inCommand) {
        // The command's call ends early; the window closes when the command is over.
        window->m_closePending = true;
        window->m_browser.cancel();
        return;
    }
    // `done` ends access and schedules deletion; the delete that follows destroys the window at
    // once rather than waiting for the event loop.
    window->done(QDialog::Rejected);
    delete window;
}

frmFTP *frmFTP::loaded()
{
    return g_loaded;
}

// The controls must exist before `layOut` places them and before `showOpeningState` sets them.
// Connecting the controls last keeps the opening `setChecked` calls from reaching the browser.
frmFTP::frmFTP(QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMinMaxButtonsHint)
{
    setObjectName(QStringLiteral("frmFTP"));
    setWindowTitle(tr("Orn FTP Client"));
    makePictures();
    makeAccessControls();
    makeLocalPanes();
    makeRemoteTree();
    makeTransferControls();
    layOut();
    showOpeningState();
    connectBrowser();
    connectControls();
}

void frmFTP::makePictures()
{
    ImageList1.insert(pictureKey(Picture::Root), style()->standardIcon(QStyle::SP_DriveNetIcon));
    ImageList1.insert(pictureKey(Picture::Closed), style()->standardIcon(QStyle::SP_DirClosedIcon));
    ImageList1.insert(pictureKey(Picture::Open), style()->standardIcon(QStyle::SP_DirOpenIcon));
    ImageList1.insert(pictureKey(Picture::Leaf), style()->standardIcon(QStyle::SP_FileIcon));
}

void frmFTP::makeAccessControls()
{
    txtProxy = makeField(this, "txtProxy");
    cmdInternetOpen = makeButton(this, "cmdInternetOpen", tr("&Spustit"));
    cmdClosehOpen = makeButton(this, "cmdClosehOpen", tr("&Zavřít"));
    txtServer = makeField(this, "txtServer");
    txtUser = makeField(this, "txtUser");
    txtPassword = makeField(this, "txtPassword");
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    for (QLineEdit *field : {txtServer, txtUser, txtPassword})
        field->setMinimumWidth(150);
    chkPassive = new QCheckBox(tr("Pasivní FTP syntaxe"), this);
    chkPassive->setObjectName(QStringLiteral("chkPassive"));
    chkTls = new QCheckBox(tr("Šifrovat (FTPS, explicitní TLS)"), this);
    chkTls->setObjectName(QStringLiteral("chkTls"));
    cmdConnect = makeButton(this, "cmdConnect", tr("Spoje&ní"));
    cmdDisconnect = makeButton(this, "cmdDisconnect", tr("&Odpojení"));
}

void frmFTP::makeLocalPanes()
{
    Drive1 = new DriveListBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Dir1 = new DirListBox(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    File1 = new FileListBox(this);
    File1->setObjectName(QStringLiteral("File1"));
}

void frmFTP::makeRemoteTree()
{
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    // Resizing the one column to its contents, without stretching it, makes it as wide as its
    // longest node text, so the tree can scroll sideways.
    TreeView1->setHeaderHidden(true);
    TreeView1->setColumnCount(1);
    // A double click is a command of its own (expand, collapse), not the tree's toggle.
    TreeView1->setExpandsOnDoubleClick(false);
    TreeView1->setSelectionMode(QAbstractItemView::SingleSelection);
    TreeView1->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    TreeView1->header()->setStretchLastSection(false);
}

void frmFTP::makeTransferControls()
{
    cmdGet = makeButton(this, "cmdGet", tr("<<-- Získ&at"));
    cmdPut = makeButton(this, "cmdPut", tr("&Přenést -->>"));
    optBin = new QRadioButton(tr("&Binarně"), this);
    optBin->setObjectName(QStringLiteral("optBin"));
    optAscii = new QRadioButton(tr("&Ascii"), this);
    optAscii->setObjectName(QStringLiteral("optAscii"));
    cbCancel = makeButton(this, "cbCancel", tr("&Konec"));
}

void frmFTP::layOut()
{
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(accessLayout());
    layout->addLayout(panesLayout(), 1);
    resize(780, 540);
}

QLayout *frmFTP::accessLayout()
{
    auto *access = new QGridLayout;
    access->addWidget(makeLabel(this, tr("TIS Kompatibilní Proxy (Ne CERN):"), txtProxy), 0, 0);
    access->addWidget(txtProxy, 0, 1, 1, 3);
    access->addWidget(cmdInternetOpen, 0, 4);
    access->addWidget(cmdClosehOpen, 0, 5);
    access->addWidget(makeLabel(this, tr("Jméno serveru:"), txtServer), 1, 0);
    access->addWidget(txtServer, 1, 1);
    access->addWidget(makeLabel(this, tr("Uživatelské jméno:"), txtUser), 1, 2);
    access->addWidget(txtUser, 1, 3);
    access->addWidget(cmdConnect, 1, 4);
    access->addWidget(cmdDisconnect, 1, 5);
    access->addWidget(makeLabel(this, tr("Heslo:"), txtPassword), 2, 0);
    access->addWidget(txtPassword, 2, 1);
    auto *options = new QHBoxLayout;
    options->addWidget(chkPassive);
    options->addWidget(chkTls);
    options->addStretch();
    access->addLayout(options, 2, 2, 1, 4);
    access->setColumnStretch(1, 1);
    access->setColumnStretch(3, 1);
    return access;
}

QLayout *frmFTP::panesLayout()
{
    auto *local = new QVBoxLayout;
    local->addWidget(Drive1);
    local->addWidget(Dir1, 1);
    local->addWidget(File1, 1);
    auto *middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(cmdGet);
    middle->addWidget(cmdPut);
    middle->addSpacing(12);
    middle->addWidget(optBin);
    middle->addWidget(optAscii);
    middle->addStretch();
    middle->addWidget(cbCancel);
    auto *panes = new QHBoxLayout;
    panes->addLayout(local, 1);
    panes->addLayout(middle);
    panes->addWidget(TreeView1, 1);
    return panes;
}

void frmFTP::showOpeningState()
{
    // Opening: no access, passive on, the browser's transfer type (binary), the home folder.
    chkPassive->setChecked(true);
    // Each radio button is checked only when its type matches, so a type that is neither leaves
    // both unchecked.
    optBin->setChecked(m_browser.transferType() == FtpTransferType::Binary);
    optAscii->setChecked(m_browser.transferType() == FtpTransferType::Ascii);
    SetControlStates(m_browser.state());
    const QString home = QDir::homePath();
    Drive1->setDrive(home);
    Dir1->setPath(home);
    File1->setPath(home);
}

void frmFTP::connectBrowser()
{
    // The browser's messages and yes/no questions appear as dialogs owned by this window.
    m_browser.setPrompts(
        {[this](const QString &text) { Services::dialogs().message(this, text); },
         [this](const QString &question) { return Services::dialogs().question(this, question); }});
    // Every blocking browser call runs inside `showCall`, which returns the call's own result.
    m_browser.setCallView([this](const FtpBrowser::Call &call, const std::function<bool()> &run) {
        return showCall(call, run);
    });
    connect(&m_browser, &FtpBrowser::stateChanged, this, &frmFTP::SetControlStates);
    // An ended connection clears the whole remote tree and its key map.
    connect(&m_browser, &FtpBrowser::connectionEnded, this, &frmFTP::removeRoot);
    connect(&m_browser, &FtpBrowser::accessClosed, this, &frmFTP::ClearFields);
    connect(&m_browser, &FtpBrowser::localFilesChanged, File1, &FileListBox::refresh);
}

void frmFTP::connectControls()
{
    // Only the button being switched on sets the type; the toggle-off of the other one is ignored,
    // so each change reaches the browser once.
    connect(optAscii, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            m_browser.setTransferType(FtpTransferType::Ascii);
    });
    connect(optBin, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            m_browser.setTransferType(FtpTransferType::Binary);
    });
    // A drive change may touch the file system, so it runs as a command and is dropped while
    // another command runs.
    connect(Drive1, &DriveListBox::driveChanged, this,
            [this](const QString &root) { command([this, root] { Drive1_Change(root); }); });
    // Changing the folder updates the file list and the drive directly, outside `command`.
    connect(Dir1, &DirListBox::pathChanged, this, [this](const QString &path) {
        File1->setPath(path);
        Drive1->setDrive(path);
    });
    // Wraps a handler so that clicking the button runs it through `command`.
    auto bind = [this](QPushButton *button, std::function<void()> handler) {
        connect(button, &QPushButton::clicked, this,
                [this, handler = std::move(handler)] { command(handler); });
    };
    bind(cmdInternetOpen, [this] { m_browser.openAccess(txtProxy->text()); });
    bind(cmdClosehOpen, [this] { m_browser.closeAccess(); });
    bind(cmdConnect, [this] { cmdConnect_Click(); });
    bind(cmdDisconnect, [this] { m_browser.disconnect(); });
    bind(cmdGet, [this] { cmdGet_Click(); });
    bind(cmdPut, [this] { cmdPut_Click(); });
    // Cancel goes through `reject` and so through `done`, which waits for a running command.
    connect(cbCancel, &QPushButton::clicked, this, &frmFTP::reject);
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this,
            [this] { command([this] { TreeView1_DblClick(); }); });
}

frmFTP::~frmFTP() = default;

QString frmFTP::nodePicture(const QTreeWidgetItem *node)
{
    return node ? pictureKey(pictureOf(node)) : QString();
}

// Guards against re-entry: while `step` runs, the event loop may deliver further clicks (the
// progress dialog keeps it running), and these are dropped rather than nested. Once the step
// returns, a close requested meanwhile is carried out.
void frmFTP::command(const std::function<void()> &step)
{
    if (m_inCommand)
        return;
    m_inCommand = true;
    step();
    m_inCommand = false;
    if (m_closePending) {
        m_closePending = false;
        done(QDialog::Rejected);
    }
}

// The progress dialog and both timers live on the stack, so they end when `run` returns. A call
// that returns within 300 ms destroys the show timer before it fires, and its dialog never
// appears. The dialog's cancel button cancels the browser's current call.
bool frmFTP::showCall(const FtpBrowser::Call &call, const std::function<bool()> &run)
{
    const QString what = call.file.isEmpty()
                             ? tr("Čekám na server ...")
                             : (call.upload ? tr("Přenáším %1") : tr("Získávám %1")).arg(call.file);
    FtpProgressDialog progress(this, what, [this] { m_browser.cancel(); });
    QElapsedTimer clock;
    clock.start();
    QTimer show;
    show.setSingleShot(true);
    connect(&show, &QTimer::timeout, &progress, &QDialog::show);
    show.start(kProgressDelayMs);
    QTimer tick;
    connect(&tick, &QTimer::timeout, &progress, [&] {
        const FtpSession::Progress p = m_browser.progress();
        // Elapsed time in seconds: 2500 ms on the clock gives 2.5.
        progress.showProgress(p.done, p.total, clock.elapsed() / 1000.0);
    });
    if (!call.file.isEmpty())
        tick.start(kProgressTickMs);
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    const bool ok = run();
    QGuiApplication::restoreOverrideCursor();
    return ok;
}

void frmFTP::ErrorOut(int code, const QString &functionName)
{
    m_browser.ErrorOut(code, functionName);
}

// `s` means access is open and `c` that a server is connected. With no access, only the proxy
// field and the open button work; with access, the login fields and Connect work; once connected,
// Connect is off and Disconnect, Get and Put are on.
void frmFTP::SetControlStates(FtpBrowser::State state)
{
    const bool s = state != FtpBrowser::State::NoAccess;
    const bool c = state == FtpBrowser::State::Connected;
    for (QWidget *w : std::initializer_list<QWidget *>{txtServer, txtUser, txtPassword, chkPassive,
                                                       chkTls, cmdClosehOpen, optBin, optAscii})
        w->setEnabled(s);
    cmdConnect->setEnabled(s && !c);
    cmdDisconnect->setEnabled(s && c);
    cmdGet->setEnabled(s && c);
    cmdPut->setEnabled(s && c);
    cmdInternetOpen->setEnabled(!s);
    txtProxy->setEnabled(!s);
}

void frmFTP::ClearFields()
{
    txtServer->clear();
    txtUser->clear();
    txtPassword->clear();
    txtProxy->clear();
}

// The node's text is its key, so it must be unique in the tree; `AddTreeNodes` skips keys already
// present.
QTreeWidgetItem *frmFTP::addNode(QTreeWidgetItem *parent, const QString &key, Picture picture)
{
    auto *node =
        parent ? new QTreeWidgetItem(parent, {key}) : new QTreeWidgetItem(TreeView1, {key});
    setPicture(node, picture);
    m_nodes.insert(key, node);
    return node;
}

void frmFTP::setPicture(QTreeWidgetItem *node, Picture picture)
{
    node->setData(0, kPictureRole, int(picture));
    node->setIcon(0, ImageList1.value(pictureKey(picture)));
}

// Removes the subtree depth-first: each child's own children leave `m_nodes` before the child's
// key does, and the child is then deleted.
void frmFTP::removeChildren(QTreeWidgetItem *node)
{
    const QList<QTreeWidgetItem *> children = node->takeChildren();
    for (QTreeWidgetItem *child : children) {
        removeChildren(child);
        m_nodes.remove(child->text(0));
        delete child;
    }
}

void frmFTP::removeRoot()
{
    // The root goes whatever the server field says now.
    TreeView1->clear();
    m_nodes.clear();
}

// Adds the browser's current listing under the node whose key is `parent`. An empty listing for
// the root only makes sure the root node exists.
void frmFTP::AddTreeNodes(const QString &parent)
{
    const QList<FtpEntry> &listing = m_browser.listing();
    // The root node is created only along this path; a non-empty listing for a root not yet in the
    // tree finds no parent node below and adds nothing.
    if (listing.isEmpty() && parent == m_browser.rootName()) {
        if (!m_nodes.contains(parent))
            addNode(nullptr, parent, Picture::Root);
        return;
    }
    QTreeWidgetItem *parentNode = m_nodes.value(parent);
    if (!parentNode)
        return; // the tree was cleared meanwhile (the connection ended)
    QTreeWidgetItem *last = nullptr;
    for (const FtpEntry &entry : listing) {
        const QString key = FtpBrowser::childText(parent, entry);
        if (m_nodes.contains(key))
            continue; // keys are unique: a name listed twice shows once
        last = addNode(parentNode, key, FtpBrowser::pictureOf(entry));
    }
    // Opens the parent and scrolls to the last node added, if any new node was added.
    parentNode->setExpanded(true);
    if (last)
        TreeView1->scrollToItem(last);
}

QTreeWidgetItem *frmFTP::selectedNode() const
{
    const QList<QTreeWidgetItem *> chosen = TreeView1->selectedItems();
    return chosen.isEmpty() ? nullptr : chosen.first();
}

// Hands the browser the selected node's key and picture; the browser decides from these what the
// node is.
std::optional<FtpBrowser::Node> frmFTP::chosenNode() const
{
    const QTreeWidgetItem *node = selectedNode();
    if (!node)
        return std::nullopt;
    return FtpBrowser::Node{node->text(0), pictureOf(node)};
}

QString frmFTP::localFolder() const
{
    return File1->path();
}

// Connects with the fields' values, adds the root node, then lists the root folder (empty path)
// and adds its entries. The listing call may leave the connection ended, so the entries are added
// only if still connected.
void frmFTP::cmdConnect_Click()
{
    FtpLogin login;
    login.server = txtServer->text();
    login.user = txtUser->text();
    login.password = txtPassword->text();
    login.passive = chkPassive->isChecked();
    login.tls = chkTls->isChecked();
    if (!m_browser.connectTo(login))
        return;
    const QString root = m_browser.rootName();
    AddTreeNodes(root);
    if (m_browser.ListRemoteDir(QString()) && !m_browser.listing().isEmpty() &&
        m_browser.isConnected())
        AddTreeNodes(root);
}

// The browser decides from the selected node whether a double click opens a folder, closes it or
// does nothing. Opening shows the open picture before listing; closing drops the children so the
// next opening lists them anew.
void frmFTP::TreeView1_DblClick()
{
    QTreeWidgetItem *node = selectedNode();
    switch (m_browser.activate(chosenNode())) {
    case FtpBrowser::Activation::Expand: {
        const QString text = node->text(0);
        setPicture(node, Picture::Open);
        if (m_browser.ListRemoteDir(text))
            AddTreeNodes(text);
        break;
    }
    case FtpBrowser::Activation::Collapse:
        setPicture(node, Picture::Closed);
        removeChildren(node);
        break;
    case FtpBrowser::Activation::Nothing:
        break;
    }
}

void frmFTP::cmdGet_Click()
{
    if (const auto job = m_browser.downloadOf(chosenNode(), localFolder()))
        m_browser.transfer(*job);
}

// The node is taken before the transfer, whose result decides whether the folder is listed again.
// Its children are removed and relisted so the uploaded file shows, and a closed folder is shown
// open.
void frmFTP::cmdPut_Click()
{
    QTreeWidgetItem *node = selectedNode();
    const auto job = m_browser.uploadOf(chosenNode(), localFolder(), File1->fileName());
    if (!job || !m_browser.transfer(*job))
        return;
    // The folder is listed anew, so that it shows the new file.
    const QString text = node->text(0);
    removeChildren(node);
    if (pictureOf(node) == Picture::Closed)
        setPicture(node, Picture::Open);
    if (m_browser.ListRemoteDir(text))
        AddTreeNodes(text);
}

// If the drive is not ready or its root cannot be shown, the panes go back to the home folder.
void frmFTP::Drive1_Change(const QString &root)
{
    if (DriveListBox::isReady(root) && Dir1->setPath(root))
        return;
    // The old default drive was C:; the home folder stands for it here.
    const QString home = QDir::homePath();
    Drive1->setDrive(home);
    Dir1->setPath(home);
}

// `m_closing` stops a second close, including the one a nested `command` could start. During a
// command the close is only marked and the call cancelled. Otherwise access is closed as a command
// before the dialog ends, `g_loaded` is cleared, and the window deletes itself later.
void frmFTP::done(int result)
{
    if (m_closing)
        return;
    if (m_inCommand) {
        m_closePending = true;
        m_browser.cancel();
        return;
    }
    m_closing = true;
    command([this] { m_browser.closeAccess(); });
    QDialog::done(result);
    // The next ShowFtpClient makes a fresh window, even before this one is deleted.
    if (g_loaded == this)
        g_loaded = nullptr;
    deleteLater();
}
