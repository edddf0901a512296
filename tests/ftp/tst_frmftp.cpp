/*
 * Drives the FTP client window offscreen through its controls against FTP test servers on the
 * local machine, and checks the tree of remote nodes, the files on both sides and every dialog the
 * window shows. initTestCase starts one plain server over a temporary remote folder and skips
 * every test when it cannot. init rewrites the sample tree there, makes a fresh local folder and
 * fresh scripted dialogs, shows the window and points its folder list at the local folder; cleanup
 * unloads the window again. Tests that need TLS, an idle timeout, a hostile listing, or a dropped
 * or slow transfer start their own server and skip when it cannot start. Questions are answered
 * from the questionAnswers queue in order.
 */
#include "ftp/frmftp.h"
#include "platform/dirlistbox.h"
#include "platform/drivelistbox.h"
#include "platform/filelistbox.h"
#include "support/ftptestserver.h"
#include "support/scripteddialogs.h"
#include "support/testenv.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>

// The FTP window offscreen against real servers on 127.0.0.1, driven through its controls.
class TestFrmFtp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void controlStates_data();
    void controlStates();
    void transferTypeOptions();
    void driveThatIsNotReadyFallsBackToHome();
    void wrongPasswordThenRight_data();
    void wrongPasswordThenRight();
    void emptyServerFieldAsksForName();
    void tlsChoice();
    void expandCollapseExpandListsAnew();
    void expandingVanishedFolderStops();
    void emptyFolderShowsMessage();
    void emptyStartFolderLeavesOnlyRoot();
    void downloadOverwritesLocalFile();
    void uploadRefreshesFolder_data();
    void uploadRefreshesFolder();
    void uploadTypes_data();
    void uploadTypes();
    void missingChoicesAreReported();
    void hostileNamesWriteNothingOutside();
    void droppedConnectionKeepsOldFile();
    void cancelWhilePainting();
    void unloadDuringTransferClosesWindow();
    void idleConnectionEndedByServerIsRenewed_data();
    void idleConnectionEndedByServerIsRenewed();
    void renewalThatFailsAsks();

private:
    // The window that ShowFtpClient loaded, or null once it has been unloaded.
    frmFTP *window() const { return frmFTP::loaded(); }
    // remote and local build paths in the served folder and in the download folder; root is the
    // server's address, which is also the text of the top node and the prefix of every node below
    // it.
    QString remote(const QString &name) const { return m_remote->path() + u'/' + name; }
    QString local(const QString &name) const { return m_local->path() + u'/' + name; }
    QString root() const { return m_server->address(); }
    void connectTo(const QString &address, const QString &password);

    // The served folder is declared before the server, so on destruction the server goes first;
    // cleanupTestCase also stops it explicitly.
    std::unique_ptr<QTemporaryDir> m_remote;
    std::unique_ptr<FtpTestServer> m_server;
    std::unique_ptr<QTemporaryDir> m_local;
    std::unique_ptr<ScriptedServices> m_services;
};

namespace {

// Every dialog shown, in order, as "kind: text".
QStringList shown(const ScriptedDialogs &dialogs)
{
    // Each entry is "kind: text", so one list comparison checks which dialogs came, their kinds,
    // their texts and their order.
    QStringList out;
    for (const ScriptedDialogs::Shown &s : dialogs.shown)
        out.append(s.kind + QStringLiteral(": ") + s.text);
    return out;
}

QTreeWidgetItem *node(frmFTP *w, const QString &text)
{
    // Node texts are full paths such as root() + "/sub", so an exact, case-sensitive match over
    // the whole tree finds one node; the result is null when none matches.
    const QList<QTreeWidgetItem *> found = w->TreeView1->findItems(
        text, Qt::MatchExactly | Qt::MatchRecursive | Qt::MatchCaseSensitive);
    return found.isEmpty() ? nullptr : found.first();
}

// The children of a node as "text picture", sorted (servers list in their disk's order).
QStringList childNodes(QTreeWidgetItem *item)
{
    QStringList out;
    // Each child is given as "text picture", the picture being the nodePicture name such as leaf,
    // closed or open; a null item gives an empty list.
    for (int i = 0; item && i < item->childCount(); ++i)
        out.append(item->child(i)->text(0) + u' ' + frmFTP::nodePicture(item->child(i)));
    std::sort(out.begin(), out.end());
    return out;
}

void choose(frmFTP *w, QTreeWidgetItem *item)
{
    // Both the current item and the selection are set to the item.
    w->TreeView1->setCurrentItem(item);
    item->setSelected(true);
}

// A double-click as the mouse makes it: the press that picks the item, then the double-click.
void doubleClick(frmFTP *w, QTreeWidgetItem *item)
{
    choose(w, item);
    // Scrolling and laying out first give visualItemRect a real on-screen place, so the clicks hit
    // the item.
    w->TreeView1->scrollToItem(item);
    w->TreeView1->doItemsLayout();
    const QPoint at = w->TreeView1->visualItemRect(item).center();
    QTest::mouseClick(w->TreeView1->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(w->TreeView1->viewport(), Qt::LeftButton, {}, at);
}

// How long the idle test servers let a control connection wait for a command, and how long a
// test stays idle so that the server has ended it for sure.
constexpr double kIdleSeconds = 1;
// Waiting 2.5 s against a 1 s server limit leaves a margin before the test goes on.
constexpr int kIdleWaitMs = 2500;

// Every file below `folder`, relative to it, with "@" after links.
QStringList filesBelow(const QString &folder)
{
    QStringList out;
    // Hidden and system files are listed too, so no stray file goes unseen, and a link that was
    // replaced shows without its "@".
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out.append(QDir(folder).relativeFilePath(path) + (it.fileInfo().isSymLink() ? "@" : ""));
    }
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

void TestFrmFtp::initTestCase()
{
    m_remote = std::make_unique<QTemporaryDir>();
    QString why;
    // One plain server serves the remote folder for the whole run; if it cannot start, the reason
    // becomes the skip message.
    m_server = FtpTestServer::plain(m_remote->path(), &why);
    if (!m_server)
        QSKIP(qPrintable(why));
}

void TestFrmFtp::init()
{
    // The sample tree is written again before each test, because tests upload into it, add files
    // to it and remove its folders.
    QVERIFY(FtpTestServer::writeSampleTree(m_remote->path()));
    m_local = std::make_unique<QTemporaryDir>();
    m_services = std::make_unique<ScriptedServices>();
    // Each test starts with a newly loaded window, shown and exposed, with the folder list on the
    // empty local folder.
    ShowFtpClient(nullptr);
    QVERIFY(window());
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    QVERIFY(window()->Dir1->setPath(m_local->path()));
}

void TestFrmFtp::cleanup()
{
    // The window is unloaded before the scripted services are released, and it must be gone
    // afterwards.
    UnloadFtpClient();
    QVERIFY(!window());
    m_services.reset();
}

void TestFrmFtp::cleanupTestCase()
{
    m_server.reset();
}

void TestFrmFtp::connectTo(const QString &address, const QString &password)
{
    frmFTP *w = window();
    // The access is opened first, because the server fields and Connect stay disabled until then.
    w->cmdInternetOpen->click();
    w->txtServer->setText(address);
    w->txtUser->setText(QString::fromLatin1(FtpTestServer::kUser));
    w->txtPassword->setText(password);
    w->cmdConnect->click();
}

void TestFrmFtp::controlStates_data()
{
    // State 0 leaves the window as loaded, 1 clicks cmdInternetOpen, and 2 connects; enabled lists
    // the control names in the order the test walks the controls.
    QTest::addColumn<int>("state"); // 0 no access, 1 access open, 2 connected
    QTest::addColumn<QString>("enabled");

    QTest::newRow("no access") << 0 << "txtProxy cmdInternetOpen";
    QTest::newRow("access open") << 1
                                 << "cmdClosehOpen txtServer txtUser txtPassword chkPassive chkTls "
                                    "cmdConnect optBin optAscii";
    QTest::newRow("connected")
        << 2
        << "cmdClosehOpen txtServer txtUser txtPassword chkPassive chkTls cmdDisconnect cmdGet "
           "cmdPut optBin optAscii";
}

void TestFrmFtp::controlStates()
{
    QFETCH(int, state);
    QFETCH(QString, enabled);
    frmFTP *w = window();
    if (state == 1)
        w->cmdInternetOpen->click();
    if (state == 2)
        connectTo(root(), FtpTestServer::kPassword);
    QCOMPARE(w->browser().isConnected(), state == 2);

    QStringList got;
    // The order of this list matches the order of the names in the rows, because the names are
    // joined and compared as one string.
    for (QWidget *c : std::initializer_list<QWidget *>{
             w->txtProxy, w->cmdInternetOpen, w->cmdClosehOpen, w->txtServer, w->txtUser,
             w->txtPassword, w->chkPassive, w->chkTls, w->cmdConnect, w->cmdDisconnect, w->cmdGet,
             w->cmdPut, w->optBin, w->optAscii}) {
        if (c->isEnabled())
            got.append(c->objectName());
    }
    QCOMPARE(got.join(u' '), enabled);
    // The cancel control is enabled in every state.
    QVERIFY(w->cbCancel->isEnabled());
}

void TestFrmFtp::transferTypeOptions()
{
    frmFTP *w = window();
    // Binary, passive and no TLS are the defaults before the access is opened.
    QVERIFY(w->optBin->isChecked());
    QVERIFY(w->chkPassive->isChecked());
    QVERIFY(!w->chkTls->isChecked());
    QCOMPARE(w->browser().transferType(), FtpTransferType::Binary);
    w->cmdInternetOpen->click();
    // Once the access is open, the option buttons set the browser's transfer type.
    w->optAscii->click();
    QCOMPARE(w->browser().transferType(), FtpTransferType::Ascii);
    w->optBin->click();
    QCOMPARE(w->browser().transferType(), FtpTransferType::Binary);
    // The password shows as stars.
    QCOMPARE(w->txtPassword->echoMode(), QLineEdit::Password);
    QCOMPARE(w->txtPassword->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr,
                                                w->txtPassword),
             int('*'));
}

void TestFrmFtp::driveThatIsNotReadyFallsBackToHome()
{
    frmFTP *w = window();
    // A drive that exists moves both the folder list and the file list to it; one whose path does
    // not exist sends both to the home folder.
    emit w->Drive1->driveChanged(QDir::rootPath());
    QCOMPARE(w->Dir1->path(), QDir::rootPath());
    QCOMPARE(w->File1->path(), QDir::rootPath());
    emit w->Drive1->driveChanged(m_local->path() + "/gone");
    QCOMPARE(w->Dir1->path(), QDir::homePath());
    QCOMPARE(w->File1->path(), QDir::homePath());
}

void TestFrmFtp::wrongPasswordThenRight_data()
{
    QTest::addColumn<bool>("endConnection");
    QTest::newRow("keep access") << false;
    QTest::newRow("end access") << true;
}

void TestFrmFtp::wrongPasswordThenRight()
{
    QFETCH(bool, endConnection);
    frmFTP *w = window();
    // The answer to the question that follows the failed login: true ends the connection.
    m_services->dialogs.questionAnswers.enqueue(endConnection);
    connectTo(root(), "spatne");
    // A failed login shows the server's reply as a message and then asks the question with the
    // number the window reports.
    QCOMPARE(shown(m_services->dialogs),
             (QStringList{"message: InternetConnect Extd Chyba: 530 Authentication failed.",
                          "question: InternetConnect Chyba: 12003\nUkončit spojení?"}));
    QVERIFY(!w->browser().isConnected());
    QCOMPARE(w->TreeView1->topLevelItemCount(), 0);
    // Ending the connection closes the access too and empties the fields.
    QCOMPARE(w->cmdInternetOpen->isEnabled(), endConnection);
    QCOMPARE(w->txtServer->text(), endConnection ? QString() : root());
    QCOMPARE(w->txtPassword->text(), endConnection ? QString() : QStringLiteral("spatne"));

    m_services->dialogs.shown.clear();
    // With the access ended, it has to be opened again before the fields take the right login.
    if (endConnection)
        w->cmdInternetOpen->click();
    w->txtServer->setText(root());
    w->txtUser->setText(QString::fromLatin1(FtpTestServer::kUser));
    w->txtPassword->setText(QString::fromLatin1(FtpTestServer::kPassword));
    w->cmdConnect->click();
    // The right login shows no dialog and lists the top folder under one root node: a file and two
    // folders that are not yet expanded.
    QCOMPARE(shown(m_services->dialogs), QStringList());
    QVERIFY(w->browser().isConnected());
    QCOMPARE(w->TreeView1->topLevelItemCount(), 1);
    QTreeWidgetItem *top = w->TreeView1->topLevelItem(0);
    QCOMPARE(top->text(0), root());
    QCOMPARE(frmFTP::nodePicture(top), "root");
    QCOMPARE(childNodes(top), (QStringList{root() + "/a.txt leaf", root() + "/empty closed",
                                           root() + "/sub closed"}));

    // Disconnecting empties the tree and enables Connect again.
    w->cmdDisconnect->click();
    QVERIFY(!w->browser().isConnected());
    QCOMPARE(w->TreeView1->topLevelItemCount(), 0);
    QVERIFY(w->cmdConnect->isEnabled());
}

void TestFrmFtp::emptyServerFieldAsksForName()
{
    frmFTP *w = window();
    w->cmdInternetOpen->click();
    // Connect with an empty server field only shows a message.
    w->cmdConnect->click();
    QCOMPARE(shown(m_services->dialogs), (QStringList{"message: Prosím zadéjte serverové jméno!"}));
    QVERIFY(!w->browser().isConnected());
}

void TestFrmFtp::tlsChoice()
{
    QTemporaryDir certs;
    QString why;
    // A TLS server over the same folder, with its certificates in a temporary folder; the test is
    // skipped if it cannot start.
    const auto tls = FtpTestServer::tls(m_remote->path(), certs.path(), &why);
    if (!tls)
        QSKIP(qPrintable(why));
    frmFTP *w = window();
    // The window trusts the server's CA file, but chkTls is still off, so the plain login fails
    // and one question is shown.
    w->setTlsCaFile(tls->caFile());
    // Without the choice the server refuses the plain login.
    connectTo(tls->address(), FtpTestServer::kPassword);
    QVERIFY(!w->browser().isConnected());
    QCOMPARE(m_services->dialogs.count("question"), 1);

    // A certificate the window does not trust: the number as ever, and why.
    m_services->dialogs.shown.clear();
    // With no CA file, the self-signed certificate is refused, and the question names the reason
    // next to the number.
    w->setTlsCaFile(QString());
    w->chkTls->setChecked(true);
    w->cmdConnect->click();
    QVERIFY(!w->browser().isConnected());
    QCOMPARE(shown(m_services->dialogs),
             (QStringList{"question: InternetConnect Chyba: 12157\ncertifikát serveru není "
                          "důvěryhodný (podepsaný sám sebou)\nUkončit spojení?"}));

    // With the CA file back, the TLS connection lists the same tree and downloads a.txt.
    w->setTlsCaFile(tls->caFile());
    w->cmdConnect->click();
    QVERIFY(w->browser().isConnected());
    QCOMPARE(childNodes(w->TreeView1->topLevelItem(0)),
             (QStringList{tls->address() + "/a.txt leaf", tls->address() + "/empty closed",
                          tls->address() + "/sub closed"}));
    choose(w, node(w, tls->address() + "/a.txt"));
    w->cmdGet->click();
    QCOMPARE(TestEnv::readAll(local("a.txt")), QByteArray("alfa"));
}

void TestFrmFtp::expandCollapseExpandListsAnew()
{
    frmFTP *w = window();
    connectTo(root(), FtpTestServer::kPassword);
    QTreeWidgetItem *sub = node(w, root() + "/sub");
    QVERIFY(sub);
    // A double-click on a closed folder lists it and marks it open.
    doubleClick(w, sub);
    QCOMPARE(frmFTP::nodePicture(sub), "open");
    QCOMPARE(childNodes(sub), (QStringList{root() + "/sub/b.txt leaf"}));

    // A file added on the server meanwhile shows up, because closing drops the children and
    // opening lists the folder again.
    QVERIFY(TestEnv::writeAll(remote("sub/c.txt"), "gama"));
    doubleClick(w, sub);
    QCOMPARE(frmFTP::nodePicture(sub), "closed");
    QCOMPARE(childNodes(sub), QStringList());
    doubleClick(w, sub);
    QCOMPARE(frmFTP::nodePicture(sub), "open");
    QCOMPARE(childNodes(sub),
             (QStringList{root() + "/sub/b.txt leaf", root() + "/sub/c.txt leaf"}));
    // A file and the root do nothing on a double-click.
    doubleClick(w, node(w, root() + "/a.txt"));
    doubleClick(w, node(w, root()));
    QCOMPARE(shown(m_services->dialogs), QStringList());
}

void TestFrmFtp::expandingVanishedFolderStops()
{
    frmFTP *w = window();
    connectTo(root(), FtpTestServer::kPassword);
    // The folder disappears from the server after the tree has listed it.
    QVERIFY(QDir(remote("sub")).removeRecursively());
    doubleClick(w, node(w, root() + "/sub"));
    const QStringList got = shown(m_services->dialogs);
    QCOMPARE(got.size(), 2);
    // The server's 550 reply comes first as a message and then the question; the reply text after
    // the code is not compared.
    QVERIFY2(got[0].startsWith("message: rcd Extd Chyba: 550 "), qPrintable(got[0]));
    QCOMPARE(got[1], "question: rcd Chyba: 12003\nUkončit spojení?");
    // Nothing from another folder lands under the node.
    QCOMPARE(childNodes(node(w, root() + "/sub")), QStringList());
    // The connection is kept after the question.
    QVERIFY(w->browser().isConnected());
}

void TestFrmFtp::emptyFolderShowsMessage()
{
    frmFTP *w = window();
    connectTo(root(), FtpTestServer::kPassword);
    QTreeWidgetItem *empty = node(w, root() + "/empty");
    // Expanding an empty folder shows a message and still marks the folder open, with no children.
    doubleClick(w, empty);
    QCOMPARE(shown(m_services->dialogs), (QStringList{"message: Tento adresář je prázdný!"}));
    QCOMPARE(frmFTP::nodePicture(empty), "open");
    QCOMPARE(childNodes(empty), QStringList());
}

void TestFrmFtp::emptyStartFolderLeavesOnlyRoot()
{
    QTemporaryDir nothing;
    QString why;
    // A second server over an empty folder: connecting shows the empty-folder message but keeps
    // the connection and the lone root node.
    const auto server = FtpTestServer::plain(nothing.path(), &why);
    QVERIFY2(server, qPrintable(why));
    frmFTP *w = window();
    connectTo(server->address(), FtpTestServer::kPassword);
    QCOMPARE(shown(m_services->dialogs), (QStringList{"message: Tento adresář je prázdný!"}));
    QVERIFY(w->browser().isConnected());
    QCOMPARE(w->TreeView1->topLevelItemCount(), 1);
    QCOMPARE(w->TreeView1->topLevelItem(0)->childCount(), 0);
}

void TestFrmFtp::downloadOverwritesLocalFile()
{
    frmFTP *w = window();
    // A longer local file must be replaced entirely, not only overwritten at its start, so only
    // "alfa" may remain.
    QVERIFY(TestEnv::writeAll(local("a.txt"), "an older and longer text"));
    connectTo(root(), FtpTestServer::kPassword);
    choose(w, node(w, root() + "/a.txt"));
    w->cmdGet->click();
    QCOMPARE(TestEnv::readAll(local("a.txt")), QByteArray("alfa"));

    // Files in a subfolder can be chosen only after the subfolder has been expanded.
    doubleClick(w, node(w, root() + "/sub"));
    choose(w, node(w, root() + "/sub/b.txt"));
    w->cmdGet->click();
    QCOMPARE(TestEnv::readAll(local("b.txt")), QByteArray("beta"));
    QCOMPARE(shown(m_services->dialogs), QStringList());
    // The file list shows the new file.
    QVERIFY(w->File1->setFileName("b.txt"));
}

void TestFrmFtp::uploadRefreshesFolder_data()
{
    QTest::addColumn<QString>("folder"); // "" for the root
    QTest::addColumn<QString>("picture");
    // For the root, the node keeps its root picture; a collapsed subfolder ends up open, with the
    // new file listed.
    QTest::newRow("root") << ""
                          << "root";
    QTest::newRow("subfolder, collapsed") << "/sub"
                                          << "open";
}

void TestFrmFtp::uploadRefreshesFolder()
{
    QFETCH(QString, folder);
    QFETCH(QString, picture);
    frmFTP *w = window();
    // A non-ASCII name checks that the name reaches the server unchanged; refresh makes the file
    // list see the new file.
    QVERIFY(TestEnv::writeAll(local("nový.htm"), "<P>nový</P>"));
    w->File1->refresh();
    connectTo(root(), FtpTestServer::kPassword);
    QTreeWidgetItem *target = node(w, root() + folder);
    choose(w, target);
    QVERIFY(w->File1->setFileName("nový.htm"));
    w->cmdPut->click();
    QCOMPARE(shown(m_services->dialogs), QStringList());
    // folder.mid(1) drops the leading slash of "/sub"; for the root, the file lies at the top of
    // the served folder.
    QCOMPARE(TestEnv::readAll(remote(folder.mid(1) + (folder.isEmpty() ? "" : "/") + "nový.htm")),
             QByteArray("<P>nový</P>"));
    QCOMPARE(frmFTP::nodePicture(target), picture);
    QVERIFY(childNodes(target).contains(root() + folder + "/nový.htm leaf"));
}

void TestFrmFtp::uploadTypes_data()
{
    QTest::addColumn<bool>("ascii");
    QTest::addColumn<QByteArray>("stored");
    // Binary stores the 7 bytes unchanged; ASCII turns the "\r\n" into "\n" and keeps the bare
    // "\n" and the NUL byte, giving 6 bytes.
    QTest::newRow("binary") << false << QByteArray("x\r\ny\nz\0", 7);
    QTest::newRow("ascii") << true << QByteArray("x\ny\nz\0", 6);
}

void TestFrmFtp::uploadTypes()
{
    QFETCH(bool, ascii);
    QFETCH(QByteArray, stored);
    frmFTP *w = window();
    QVERIFY(TestEnv::writeAll(local("lines.txt"), QByteArray("x\r\ny\nz\0", 7)));
    w->File1->refresh();
    connectTo(root(), FtpTestServer::kPassword);
    (ascii ? w->optAscii : w->optBin)->click();
    choose(w, node(w, root()));
    QVERIFY(w->File1->setFileName("lines.txt"));
    w->cmdPut->click();
    QCOMPARE(TestEnv::readAll(remote("lines.txt")), stored);
}

void TestFrmFtp::missingChoicesAreReported()
{
    frmFTP *w = window();
    connectTo(root(), FtpTestServer::kPassword);
    // Four clicks with a choice missing each give a message: Get with nothing chosen, Put with
    // nothing chosen, Put with a file rather than a folder chosen, and Put with a folder but no
    // local file.
    w->TreeView1->clearSelection();
    w->cmdGet->click();
    w->cmdPut->click();
    choose(w, node(w, root() + "/a.txt"));
    w->cmdPut->click();
    choose(w, node(w, root() + "/sub"));
    w->File1->clearSelection();
    w->cmdPut->click();
    QCOMPARE(shown(m_services->dialogs),
             (QStringList{"message: Prosím vyberte položku GET (získat)!",
                          "message: Prosím vyberte si adresář, který bude přenesen (PUT)!",
                          "message: Prosím vyberte si adresář, který bude přenesen (PUT)!",
                          "message: Prosím vyberte si místní soubor, který bude přenesen"}));
}

void TestFrmFtp::hostileNamesWriteNothingOutside()
{
    // base/outside holds what must not change; base/x/y/local is where downloads go, so
    // that "../../" from it would land in base.
    QTemporaryDir base;
    const QString outside = base.path() + "/outside";
    const QString folder = base.path() + "/x/y/local";
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(TestEnv::writeAll(outside + "/target.txt", "keep me"));
    // A link in the download folder points at the file outside; downloading over it must leave
    // that file as it was.
    QVERIFY(QFile::link(outside + "/target.txt", folder + "/link"));
    // Names that climb with slashes or backslashes, an absolute path, a bare "..\\..", names with
    // a tab or an escape character, the link's name and one ordinary name.
    const QStringList names{"../../escape.txt",
                            outside + "/abs.txt",
                            "..\\..\\back.txt",
                            "..\\..",
                            "tab\there.txt",
                            "esc\x1b[0m.txt",
                            "link",
                            "good.txt"};
    QByteArray listing;
    for (const QString &name : names)
        listing += "-rw-r--r-- 1 u g 5 Jan 01 12:00 " + name.toUtf8() + "\r\n";
    QVERIFY(TestEnv::writeAll(base.path() + "/listing.txt", listing));
    QString why;
    const auto hostile = FtpTestServer::scripted("hostile", base.path() + "/listing.txt", &why);
    if (!hostile)
        QSKIP(qPrintable(why));

    frmFTP *w = window();
    QVERIFY(w->Dir1->setPath(folder));
    connectTo(hostile->address(), "any");
    const QString top = hostile->address();
    // Every listed name becomes a child node, the hostile ones included.
    QCOMPARE(w->TreeView1->topLevelItem(0)->childCount(), names.size());
    for (const QString &name : names) {
        QTreeWidgetItem *item = node(w, top + u'/' + name);
        QVERIFY2(item, qPrintable(name));
        choose(w, item);
        w->cmdGet->click();
    }
    // Three names are refused with a message, their control characters shown as "?"; the others
    // are saved under their last part inside the download folder.
    QCOMPARE(
        shown(m_services->dialogs),
        (QStringList{
            "message: Jméno „..\\..“ ze serveru nelze použít jako jméno místního souboru.",
            "message: Jméno „tab?here.txt“ ze serveru nelze použít jako jméno místního souboru.",
            "message: Jméno „esc?[0m.txt“ ze serveru nelze použít jako jméno místního souboru."}));
    // Nothing lands outside the download folder, and "link" is now a plain file, without "@".
    QCOMPARE(
        filesBelow(base.path()),
        (QStringList{"listing.txt", "outside/target.txt", "x/y/local/abs.txt", "x/y/local/back.txt",
                     "x/y/local/escape.txt", "x/y/local/good.txt", "x/y/local/link"}));
    QCOMPARE(TestEnv::readAll(outside + "/target.txt"), QByteArray("keep me"));
    QCOMPARE(TestEnv::readAll(folder + "/link"), QByteArray("data:link"));
    QCOMPARE(TestEnv::readAll(folder + "/escape.txt"), QByteArray("data:escape.txt"));
}

void TestFrmFtp::droppedConnectionKeepsOldFile()
{
    QString why;
    // A scripted server that drops the connection during the download; the argument is handed to
    // it as given.
    const auto drop = FtpTestServer::scripted("drop", "1000000", &why);
    if (!drop)
        QSKIP(qPrintable(why));
    QVERIFY(TestEnv::writeAll(local("big.bin"), "the old file"));
    frmFTP *w = window();
    connectTo(drop->address(), "any");
    choose(w, node(w, drop->address() + "/big.bin"));
    w->cmdGet->click();
    QCOMPARE(shown(m_services->dialogs),
             (QStringList{"question: FtpGetFile Chyba: 12030\nUkončit spojení?"}));
    // The failed download leaves the old local file as it was, with no other file next to it.
    QCOMPARE(TestEnv::readAll(local("big.bin")), QByteArray("the old file"));
    QCOMPARE(filesBelow(m_local->path()), (QStringList{"big.bin"}));
}

void TestFrmFtp::cancelWhilePainting()
{
    QString why;
    const auto slow = FtpTestServer::scripted("slow", {}, &why);
    if (!slow)
        QSKIP(qPrintable(why));
    QVERIFY(TestEnv::writeAll(local("big.bin"), "the old file"));
    frmFTP *w = window();
    connectTo(slow->address(), "any");
    choose(w, node(w, slow->address() + "/big.bin"));

    // The user-interface thread keeps ticking while the transfer runs; once the progress
    // dialog shows bytes, its cancel button ends the transfer.
    int ticks = 0;
    QString bytes;
    QElapsedTimer clock;
    QTimer poll;
    // Every 10 ms the timer counts a tick. Once the progress dialog is visible and shows bytes, or
    // 20 s have passed, it stops, restarts the clock and clicks cancel.
    connect(&poll, &QTimer::timeout, this, [&] {
        ++ticks;
        QDialog *progress = w->findChild<QDialog *>("frmProgress");
        if (!progress || !progress->isVisible())
            return;
        bytes = progress->findChild<QLabel *>("lblBytes")->text();
        if (bytes.isEmpty() && clock.elapsed() < 20000)
            return;
        poll.stop();
        clock.restart();
        progress->findChild<QPushButton *>("cmdCancel")->click();
    });
    clock.start();
    poll.start(10);
    // The ticks are counted while this click runs, so they show that the event loop kept running
    // during the transfer.
    w->cmdGet->click();
    // The clock was restarted at the cancel, so the transfer must end within 3 s of it.
    QVERIFY2(clock.elapsed() < 3000, "the transfer went on after the cancel");
    // At least 20 ticks of 10 ms went by during the transfer, and the byte label must show a rate
    // with "/s".
    QVERIFY2(ticks >= 20, qPrintable(QString::number(ticks)));
    QVERIFY2(bytes.contains("/s"), qPrintable(bytes));
    // A cancel is not an error: no message, the old file stays, the connection too.
    QCOMPARE(shown(m_services->dialogs), QStringList());
    QCOMPARE(TestEnv::readAll(local("big.bin")), QByteArray("the old file"));
    QCOMPARE(filesBelow(m_local->path()), (QStringList{"big.bin"}));
    QVERIFY(w->browser().isConnected());
}

void TestFrmFtp::unloadDuringTransferClosesWindow()
{
    QString why;
    const auto slow = FtpTestServer::scripted("slow", {}, &why);
    if (!slow)
        QSKIP(qPrintable(why));
    frmFTP *w = window();
    connectTo(slow->address(), "any");
    choose(w, node(w, slow->address() + "/big.bin"));
    // The window is unloaded 500 ms into the download, while cmdGet's click is still running.
    QTimer::singleShot(500, this, [] { UnloadFtpClient(); });
    QPointer<frmFTP> guard = w;
    w->cmdGet->click();
    // Delivers pending deferred deletions, so a window removed with deleteLater is gone before the
    // guard is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guard);
    QVERIFY(!window());
    // No file, full or partial, is left in the download folder.
    QCOMPARE(filesBelow(m_local->path()), QStringList());
}

void TestFrmFtp::idleConnectionEndedByServerIsRenewed_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("expand a folder") << "expand";
    QTest::newRow("download from a folder") << "get";
    QTest::newRow("upload into a folder") << "put";
}

void TestFrmFtp::idleConnectionEndedByServerIsRenewed()
{
    QFETCH(QString, command);
    QString why;
    // A server that ends a control connection after kIdleSeconds without a command.
    const auto idle = FtpTestServer::plain(m_remote->path(), &why, kIdleSeconds);
    if (!idle)
        QSKIP(qPrintable(why));
    QVERIFY(TestEnv::writeAll(local("nový.htm"), "<P>nový</P>"));
    frmFTP *w = window();
    w->File1->refresh();
    const QString top = idle->address();
    connectTo(top, FtpTestServer::kPassword);
    QVERIFY(w->browser().isConnected());
    QTreeWidgetItem *sub = node(w, top + "/sub");
    // For "get", the folder is expanded before the wait, so b.txt has a node to choose afterwards.
    if (command == "get")
        doubleClick(w, sub);
    // The user leaves the window alone until the server ends the connection.
    QTest::qWait(kIdleWaitMs);

    if (command == "expand") {
        doubleClick(w, sub);
        QCOMPARE(childNodes(sub), (QStringList{top + "/sub/b.txt leaf"}));
    } else if (command == "get") {
        choose(w, node(w, top + "/sub/b.txt"));
        w->cmdGet->click();
        QCOMPARE(TestEnv::readAll(local("b.txt")), QByteArray("beta"));
    } else {
        choose(w, sub);
        QVERIFY(w->File1->setFileName("nový.htm"));
        w->cmdPut->click();
        QCOMPARE(TestEnv::readAll(remote("sub/nový.htm")), QByteArray("<P>nový</P>"));
        QCOMPARE(childNodes(sub),
                 (QStringList{top + "/sub/b.txt leaf", top + "/sub/nový.htm leaf"}));
    }
    // In every row, the window renews the connection without any dialog and keeps the server
    // field.
    QCOMPARE(shown(m_services->dialogs), QStringList());
    QVERIFY(w->browser().isConnected());
    QCOMPARE(w->txtServer->text(), top);
}

void TestFrmFtp::renewalThatFailsAsks()
{
    // Its own folder and server, so stopping this server leaves the shared one running.
    QTemporaryDir folder;
    QVERIFY(FtpTestServer::writeSampleTree(folder.path()));
    QString why;
    auto idle = FtpTestServer::plain(folder.path(), &why, kIdleSeconds);
    if (!idle)
        QSKIP(qPrintable(why));
    frmFTP *w = window();
    const QString top = idle->address();
    connectTo(top, FtpTestServer::kPassword);
    QVERIFY(w->browser().isConnected());
    QTest::qWait(kIdleWaitMs);
    // The server ended the connection and is gone since: the new connection fails too, and
    // only then is the user asked.
    idle.reset();
    // The first question is answered no.
    m_services->dialogs.questionAnswers.enqueue(false);
    doubleClick(w, node(w, top + "/sub"));
    QCOMPARE(shown(m_services->dialogs),
             (QStringList{"question: rcd Chyba: 12029\nUkončit spojení?"}));
    // "No" keeps the window as it was; its next command tries to connect again.
    QVERIFY(w->browser().isConnected());
    QCOMPARE(w->txtServer->text(), top);
    QCOMPARE(w->txtPassword->text(), QString::fromLatin1(FtpTestServer::kPassword));
    // The next command tries again, fails again and asks again; this time the answer is yes.
    m_services->dialogs.questionAnswers.enqueue(true);
    choose(w, node(w, top + "/a.txt"));
    w->cmdGet->click();
    // The second question has the same text as the first.
    QCOMPARE(m_services->dialogs.shown.last().text, "rcd Chyba: 12029\nUkončit spojení?");
    QCOMPARE(m_services->dialogs.count("question"), 2);
    // Nothing is downloaded.
    QVERIFY(!QFileInfo::exists(local("a.txt")));
    // "Yes" ends the connection and the access.
    QVERIFY(!w->browser().isConnected());
    QCOMPARE(w->TreeView1->topLevelItemCount(), 0);
    QVERIFY(w->cmdInternetOpen->isEnabled());
}

QTEST_MAIN(TestFrmFtp)
#include "tst_frmftp.moc"
