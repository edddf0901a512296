#include "ftp/frmftp.h"

#include "ftp/ftplisting.h"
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
#include <QLocale>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace {

QPointer<frmFTP> g_loaded;

constexpr int kPictureRole = Qt::UserRole;
// A call shorter than this shows no progress dialog, so browsing does not flicker.
constexpr int kProgressDelayMs = 300;
constexpr int kProgressTickMs = 100;

const QString kRoot = QStringLiteral("root");
const QString kClosed = QStringLiteral("closed");
const QString kOpen = QStringLiteral("open");
const QString kLeaf = QStringLiteral("leaf");

/// What the user sees while a call runs: what it does, bytes and rate of a transfer, and a
/// button (or Esc) that cancels it.
class ProgressDialog : public QDialog
{
public:
    ProgressDialog(QWidget *parent, const QString &what, std::function<void()> onCancel)
        : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
        , m_onCancel(std::move(onCancel))
    {
        setObjectName(QStringLiteral("frmProgress"));
        setWindowTitle(Dialogs::applicationTitle());
        setWindowModality(Qt::WindowModal);
        m_what = new QLabel(what, this);
        m_bytes = new QLabel(this);
        m_bytes->setObjectName(QStringLiteral("lblBytes"));
        m_bar = new QProgressBar(this);
        m_bar->setRange(0, 0);
        m_bar->setMinimumWidth(320);
        auto *cancel = new QPushButton(tr("&Storno"), this);
        cancel->setObjectName(QStringLiteral("cmdCancel"));
        connect(cancel, &QPushButton::clicked, this, &ProgressDialog::reject);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(m_what);
        layout->addWidget(m_bytes);
        layout->addWidget(m_bar);
        layout->addWidget(cancel, 0, Qt::AlignRight);
    }

    void showProgress(qint64 done, qint64 total, double seconds)
    {
        const QLocale locale;
        const QString rate = locale.formattedDataSize(seconds > 0 ? qint64(done / seconds) : 0);
        m_bytes->setText(total > 0 ? tr("%1 z %2, %3/s")
                                         .arg(locale.formattedDataSize(done),
                                              locale.formattedDataSize(total), rate)
                                   : tr("%1, %2/s").arg(locale.formattedDataSize(done), rate));
        if (total > 0) {
            m_bar->setRange(0, 1000);
            m_bar->setValue(int(std::clamp<qint64>(done * 1000 / total, 0, 1000)));
        }
    }

    void reject() override
    {
        if (m_onCancel)
            m_onCancel();
        m_onCancel = nullptr;
        m_what->setText(tr("Přerušuji ..."));
    }

private:
    std::function<void()> m_onCancel;
    QLabel *m_what = nullptr;
    QLabel *m_bytes = nullptr;
    QProgressBar *m_bar = nullptr;
};

// A name as a message may show it: control characters would break the line or hide.
QString printable(QString name)
{
    for (QChar &c : name) {
        if (FtpListing::hasControlCharacters(QStringView(&c, 1)))
            c = u'?';
    }
    return name;
}

} // namespace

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
        window->winId();
        if (QWidget *top = parent->window(); top->windowHandle())
            window->windowHandle()->setTransientParent(top->windowHandle());
        window->move(parent->window()->geometry().center() - window->rect().center());
    }
    window->show();
    window->activateWindow();
}

void UnloadFtpClient()
{
    frmFTP *window = g_loaded;
    if (!window)
        return;
    if (window->m_inCommand) {
        // The command's call ends early; the window closes when the command is over.
        window->m_closePending = true;
        window->m_worker.cancel();
        return;
    }
    window->done(QDialog::Rejected);
    delete window;
}

frmFTP *frmFTP::loaded()
{
    return g_loaded;
}

frmFTP::frmFTP(QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMinMaxButtonsHint)
{
    setObjectName(QStringLiteral("frmFTP"));
    setWindowTitle(tr("Orn FTP Client"));

    ImageList1.insert(kRoot, style()->standardIcon(QStyle::SP_DriveNetIcon));
    ImageList1.insert(kClosed, style()->standardIcon(QStyle::SP_DirClosedIcon));
    ImageList1.insert(kOpen, style()->standardIcon(QStyle::SP_DirOpenIcon));
    ImageList1.insert(kLeaf, style()->standardIcon(QStyle::SP_FileIcon));

    auto makeButton = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    auto makeField = [this](const char *name) {
        auto *field = new QLineEdit(this);
        field->setObjectName(QString::fromLatin1(name));
        return field;
    };
    auto makeLabel = [this](const QString &caption, QWidget *buddy) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(buddy);
        return label;
    };

    txtProxy = makeField("txtProxy");
    cmdInternetOpen = makeButton("cmdInternetOpen", tr("&Spustit"));
    cmdClosehOpen = makeButton("cmdClosehOpen", tr("&Zavřít"));
    txtServer = makeField("txtServer");
    txtUser = makeField("txtUser");
    txtPassword = makeField("txtPassword");
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    chkPassive = new QCheckBox(tr("Pasivní FTP syntaxe"), this);
    chkPassive->setObjectName(QStringLiteral("chkPassive"));
    chkTls = new QCheckBox(tr("Šifrovat (FTPS, explicitní TLS)"), this);
    chkTls->setObjectName(QStringLiteral("chkTls"));
    cmdConnect = makeButton("cmdConnect", tr("Spoje&ní"));
    cmdDisconnect = makeButton("cmdDisconnect", tr("&Odpojení"));

    Drive1 = new DriveListBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Dir1 = new DirListBox(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    File1 = new FileListBox(this);
    File1->setObjectName(QStringLiteral("File1"));

    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setColumnCount(1);
    TreeView1->setExpandsOnDoubleClick(false);
    TreeView1->setSelectionMode(QAbstractItemView::SingleSelection);
    TreeView1->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    TreeView1->header()->setStretchLastSection(false);

    cmdGet = makeButton("cmdGet", tr("<<-- Získ&at"));
    cmdPut = makeButton("cmdPut", tr("&Přenést -->>"));
    optBin = new QRadioButton(tr("&Binarně"), this);
    optBin->setObjectName(QStringLiteral("optBin"));
    optAscii = new QRadioButton(tr("&Ascii"), this);
    optAscii->setObjectName(QStringLiteral("optAscii"));
    cbCancel = makeButton("cbCancel", tr("&Konec"));

    auto *access = new QGridLayout;
    access->addWidget(makeLabel(tr("TIS Kompatibilní Proxy (Ne CERN):"), txtProxy), 0, 0);
    access->addWidget(txtProxy, 0, 1, 1, 3);
    access->addWidget(cmdInternetOpen, 0, 4);
    access->addWidget(cmdClosehOpen, 0, 5);
    access->addWidget(makeLabel(tr("Jméno serveru:"), txtServer), 1, 0);
    access->addWidget(txtServer, 1, 1);
    access->addWidget(makeLabel(tr("Uživatelské jméno:"), txtUser), 1, 2);
    access->addWidget(txtUser, 1, 3);
    access->addWidget(cmdConnect, 1, 4);
    access->addWidget(cmdDisconnect, 1, 5);
    access->addWidget(makeLabel(tr("Heslo:"), txtPassword), 2, 0);
    access->addWidget(txtPassword, 2, 1);
    auto *options = new QHBoxLayout;
    options->addWidget(chkPassive);
    options->addWidget(chkTls);
    options->addStretch();
    access->addLayout(options, 2, 2, 1, 4);
    access->setColumnStretch(1, 1);
    access->setColumnStretch(3, 1);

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

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(access);
    layout->addLayout(panes, 1);
    for (QLineEdit *field : {txtServer, txtUser, txtPassword})
        field->setMinimumWidth(150);
    resize(780, 540);

    // Opening: no access, passive on, binary.
    chkPassive->setChecked(true);
    optBin->setChecked(true);
    TransferType = 2;
    SetControlStates(false);

    const QString home = QDir::homePath();
    Drive1->setDrive(home);
    Dir1->setPath(home);
    File1->setPath(home);

    connect(optAscii, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            TransferType = 1;
    });
    connect(optBin, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            TransferType = 2;
    });
    connect(Drive1, &DriveListBox::driveChanged, this,
            [this](const QString &root) { command([this, root] { Drive1_Change(root); }); });
    connect(Dir1, &DirListBox::pathChanged, this, [this](const QString &path) {
        File1->setPath(path);
        Drive1->setDrive(path);
    });
    auto bind = [this](QPushButton *button, void (frmFTP::*handler)()) {
        connect(button, &QPushButton::clicked, this,
                [this, handler] { command([this, handler] { (this->*handler)(); }); });
    };
    bind(cmdInternetOpen, &frmFTP::cmdInternetOpen_Click);
    bind(cmdClosehOpen, &frmFTP::cmdClosehOpen_Click);
    bind(cmdConnect, &frmFTP::cmdConnect_Click);
    bind(cmdDisconnect, &frmFTP::cmdDisconnect_Click);
    bind(cmdGet, &frmFTP::cmdGet_Click);
    bind(cmdPut, &frmFTP::cmdPut_Click);
    connect(cbCancel, &QPushButton::clicked, this, &frmFTP::reject);
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this,
            [this] { command([this] { TreeView1_DblClick(); }); });
}

frmFTP::~frmFTP() = default;

QString frmFTP::nodePicture(const QTreeWidgetItem *node)
{
    return node ? node->data(0, kPictureRole).toString() : QString();
}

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

bool frmFTP::call(const std::function<bool(FtpSession &)> &fn, const QString &transfer, bool upload)
{
    const QString what = transfer.isEmpty()
                             ? tr("Čekám na server ...")
                             : (upload ? tr("Přenáším %1") : tr("Získávám %1")).arg(transfer);
    ProgressDialog progress(this, what, [this] { m_worker.cancel(); });
    QElapsedTimer clock;
    clock.start();
    QTimer show;
    show.setSingleShot(true);
    connect(&show, &QTimer::timeout, &progress, &QDialog::show);
    show.start(kProgressDelayMs);
    QTimer tick;
    connect(&tick, &QTimer::timeout, &progress, [&] {
        const FtpSession::Progress p = m_session.progress();
        progress.showProgress(p.done, p.total, clock.elapsed() / 1000.0);
    });
    if (!transfer.isEmpty())
        tick.start(kProgressTickMs);
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    const bool ok = m_worker.run(fn);
    QGuiApplication::restoreOverrideCursor();
    return ok;
}

void frmFTP::ErrorOut(int code, const QString &functionName)
{
    // A cancel is the user's own doing; there is nothing to report or to ask.
    if (code == FtpError::Cancelled)
        return;
    Dialogs &dialogs = Services::dialogs();
    if (code == FtpError::ExtendedError) {
        dialogs.message(this, tr("%1 Extd Chyba: %2 %3")
                                  .arg(functionName, QString::number(m_session.lastResponseCode()),
                                       m_session.lastResponseText()));
    }
    // TLS failures all share one number; the reason says what to do about it.
    const QString reason =
        code == FtpError::SecurityChannelError ? printable(m_session.lastErrorReason()) : QString();
    const QString question =
        reason.isEmpty()
            ? tr("%1 Chyba: %2\nUkončit spojení?").arg(functionName, QString::number(code))
            : tr("%1 Chyba: %2\n%3\nUkončit spojení?")
                  .arg(functionName, QString::number(code), reason);
    if (dialogs.question(this, question))
        closeAccess();
}

void frmFTP::SetControlStates(bool accessOpen)
{
    const bool s = accessOpen;
    const bool c = Connected;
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
    ClearListing();
}

void frmFTP::ClearListing()
{
    ListNames.clear();
    ListAttributes.clear();
}

QString frmFTP::remotePathOf(const QString &text) const
{
    // Only a leading root name is taken off, so that a folder that happens to hold the
    // server's name stays the folder it is.
    if (!m_rootKey.isEmpty() && text.startsWith(m_rootKey) &&
        (text.size() == m_rootKey.size() || text[m_rootKey.size()] == u'/'))
        return text.mid(m_rootKey.size());
    return text;
}

bool frmFTP::ChangeRemoteDir(const QString &path)
{
    if (path.isEmpty()) {
        Services::dialogs().message(this, tr("Prosím zadejte adresář na CD"));
        return false;
    }
    QString remote = remotePathOf(path);
    if (remote.isEmpty())
        remote = QStringLiteral("/");
    if (!call([remote](FtpSession &s) { return s.changeDirectory(remote); })) {
        ErrorOut(m_session.lastError(), QStringLiteral("rcd"));
        return false;
    }
    return true;
}

bool frmFTP::ListRemoteDir(const QString &path)
{
    ClearListing();
    // A listing after a failed change of folder would show another folder's files.
    if (!path.isEmpty() && !ChangeRemoteDir(path))
        return false;
    std::optional<QList<FtpEntry>> entries;
    if (!call([&entries](FtpSession &s) {
            entries = s.list();
            return entries.has_value();
        })) {
        ErrorOut(m_session.lastError(), QStringLiteral("FtpFindFirstFile"));
        return false;
    }
    if (entries->isEmpty()) {
        Services::dialogs().message(this, tr("Tento adresář je prázdný!"));
        return true;
    }
    for (const FtpEntry &entry : *entries) {
        ListNames.append(entry.name);
        ListAttributes.append(entry.attributes());
    }
    return true;
}

QTreeWidgetItem *frmFTP::addNode(QTreeWidgetItem *parent, const QString &key,
                                 const QString &picture)
{
    auto *node =
        parent ? new QTreeWidgetItem(parent, {key}) : new QTreeWidgetItem(TreeView1, {key});
    setPicture(node, picture);
    m_nodes.insert(key, node);
    return node;
}

void frmFTP::setPicture(QTreeWidgetItem *node, const QString &picture)
{
    node->setData(0, kPictureRole, picture);
    node->setIcon(0, ImageList1.value(picture));
}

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
    m_rootKey.clear();
}

void frmFTP::AddTreeNodes(const QString &parent)
{
    if (ListNames.isEmpty() && parent == m_rootKey) {
        if (!m_nodes.contains(parent))
            addNode(nullptr, parent, kRoot);
        return;
    }
    QTreeWidgetItem *parentNode = m_nodes.value(parent);
    if (!parentNode)
        return; // the tree was cleared meanwhile (the connection ended)
    QTreeWidgetItem *last = nullptr;
    for (qsizetype i = 0; i < ListNames.size(); ++i) {
        const QString key = parent + u'/' + ListNames[i];
        if (m_nodes.contains(key))
            continue; // keys are unique: a name listed twice shows once
        last = addNode(parentNode, key, ListAttributes[i] == 16 ? kClosed : kLeaf);
    }
    parentNode->setExpanded(true);
    if (last)
        TreeView1->scrollToItem(last);
}

QTreeWidgetItem *frmFTP::selectedNode() const
{
    const QList<QTreeWidgetItem *> chosen = TreeView1->selectedItems();
    return chosen.isEmpty() ? nullptr : chosen.first();
}

QString frmFTP::localFolder() const
{
    return File1->path();
}

void frmFTP::cmdInternetOpen_Click()
{
    const QString proxy = txtProxy->text();
    if (!call([proxy](FtpSession &s) { return s.open(proxy); }))
        ErrorOut(m_session.lastError(), QStringLiteral("InternetOpen"));
    SetControlStates(true);
}

void frmFTP::cmdClosehOpen_Click()
{
    closeAccess();
}

void frmFTP::closeAccess()
{
    call([](FtpSession &s) {
        s.close();
        return true;
    });
    if (Connected)
        removeRoot();
    Connected = false;
    ClearFields();
    SetControlStates(false);
}

void frmFTP::cmdConnect_Click()
{
    if (!m_session.isOpen() || Connected)
        return;
    const QString server = txtServer->text();
    if (server.isEmpty()) {
        Services::dialogs().message(this, tr("Prosím zadéjte serverové jméno!"));
        return;
    }
    FtpLogin login;
    login.server = server;
    login.user = txtUser->text();
    login.password = txtPassword->text();
    login.passive = chkPassive->isChecked();
    login.tls = chkTls->isChecked();
    login.caFile = m_caFile;
    const bool ok = call([login](FtpSession &s) { return s.connect(login); });
    if (!ok) {
        Connected = false;
        ErrorOut(m_session.lastError(), QStringLiteral("InternetConnect"));
        return;
    }
    Connected = true;
    SetControlStates(true);
    ClearListing();
    m_rootKey = server;
    AddTreeNodes(server);
    if (ListRemoteDir(QString()) && !ListNames.isEmpty() && Connected)
        AddTreeNodes(server);
}

void frmFTP::cmdDisconnect_Click()
{
    call([](FtpSession &s) {
        s.disconnect();
        return true;
    });
    ClearListing();
    removeRoot();
    Connected = false;
    SetControlStates(true);
}

void frmFTP::TreeView1_DblClick()
{
    if (!Connected) {
        Services::dialogs().message(this, tr("Není spojení!"));
        return;
    }
    QTreeWidgetItem *node = selectedNode();
    if (!node) {
        Services::dialogs().message(this, tr("žádné vybrané jméno"));
        return;
    }
    const QString picture = nodePicture(node);
    const QString text = node->text(0);
    if (picture == kClosed) {
        setPicture(node, kOpen);
        if (ListRemoteDir(text))
            AddTreeNodes(text);
    } else if (picture == kOpen) {
        setPicture(node, kClosed);
        removeChildren(node);
    }
}

void frmFTP::cmdGet_Click()
{
    if (!Connected) {
        Services::dialogs().message(this, tr("Není spojení"));
        return;
    }
    QTreeWidgetItem *node = selectedNode();
    if (!node) {
        Services::dialogs().message(this, tr("Prosím vyberte položku GET (získat)!"));
        return;
    }
    const QString text = node->text(0);
    const qsizetype slash = text.lastIndexOf(u'/');
    const QString head = slash >= 0 ? text.left(slash + 1) : QString();
    const QString name = text.mid(slash + 1);
    // The name comes from the server: it may only name a file inside the chosen folder.
    const std::optional<QString> localName = FtpListing::localFileName(name);
    if (!localName) {
        Services::dialogs().message(
            this, tr("Jméno „%1“ ze serveru nelze použít jako jméno místního souboru.")
                      .arg(printable(name)));
        return;
    }
    // A download after a failed change of folder would fetch another folder's file.
    if (!ChangeRemoteDir(head))
        return;
    const QString target = localFolder() + u'/' + *localName;
    const auto type = FtpTransferType(TransferType);
    const bool ok =
        call([name, target, type](FtpSession &s) { return s.get(name, target, type); }, *localName);
    File1->refresh();
    if (!ok)
        ErrorOut(m_session.lastError(), QStringLiteral("FtpGetFile"));
}

void frmFTP::cmdPut_Click()
{
    if (!Connected)
        return;
    QTreeWidgetItem *node = selectedNode();
    if (!node || nodePicture(node) == kLeaf) {
        Services::dialogs().message(this,
                                    tr("Prosím vyberte si adresář, který bude přenesen (PUT)!"));
        return;
    }
    const QString fileName = File1->fileName();
    if (fileName.isEmpty()) {
        Services::dialogs().message(this,
                                    tr("Prosím vyberte si místní soubor, který bude přenesen"));
        return;
    }
    const QString text = node->text(0);
    QString folder = text.mid(m_rootKey.size());
    if (folder.isEmpty())
        folder = QStringLiteral("\\");
    // An upload after a failed change of folder would land in (and overwrite) another one.
    if (!ChangeRemoteDir(folder))
        return;
    const QString source = localFolder() + u'/' + fileName;
    const auto type = FtpTransferType(TransferType);
    const bool ok =
        call([source, fileName, type](FtpSession &s) { return s.put(source, fileName, type); },
             fileName, true);
    if (!ok) {
        ErrorOut(m_session.lastError(), QStringLiteral("FtpPutFile"));
        return;
    }
    removeChildren(node);
    if (nodePicture(node) == kClosed)
        setPicture(node, kOpen);
    if (ListRemoteDir(text))
        AddTreeNodes(text);
}

void frmFTP::Drive1_Change(const QString &root)
{
    if (DriveListBox::isReady(root) && Dir1->setPath(root))
        return;
    // The old default drive was C:; the home folder stands for it here.
    const QString home = QDir::homePath();
    Drive1->setDrive(home);
    Dir1->setPath(home);
}

void frmFTP::done(int result)
{
    if (m_closing)
        return;
    if (m_inCommand) {
        m_closePending = true;
        m_worker.cancel();
        return;
    }
    m_closing = true;
    command([this] { closeAccess(); });
    QDialog::done(result);
    // The next ShowFtpClient makes a fresh window, even before this one is deleted.
    if (g_loaded == this)
        g_loaded = nullptr;
    deleteLater();
}
