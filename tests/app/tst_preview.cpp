#include "app/doclifecycle.h"
#include "app/frmdoc.h"
#include "app/frmmdi.h"
#include "document/richtextbox.h"
#include "platform/htmlview.h"
#include "support/mainwindow.h"
#include "support/browserengine.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QWebEngineView>

#include <memory>

// The engine's process settings go in before the test's application object is made.
static void prepareEngine()
{
    BrowserEngine::prepare();
}
Q_CONSTRUCTOR_FUNCTION(prepareEngine)

namespace {

constexpr int kLoadTimeout = 30000;

// A main window in WWW mode.
struct WebFixture : MainWindowFixture
{
    explicit WebFixture(const QByteArray &userIni = {}) : MainWindowFixture(userIni)
    {
        optWork(w, 1)->click();
    }

    QString scratch() const { return env.programDir() + "/temp.htm"; }
    // Writes a file of the test's folder and opens it; the document, or null.
    frmDoc *open(const QString &name, const QByteArray &bytes)
    {
        return DocOpenPath(w, file(name, bytes)) ? active() : nullptr;
    }
    // Runs a status toolbar button and waits for the page it loads.
    bool pressAndLoad(frmDoc *doc, const char *key)
    {
        QSignalSpy loaded(doc->webBrowser, &HtmlView::loadFinished);
        button("tlbStatus", key)->trigger();
        return loaded.wait(kLoadTimeout);
    }
    // Which of the display buttons are pressed.
    QString pressed() const
    {
        QStringList down;
        for (const char *key : {"edit", "view", "screenhalf"}) {
            if (button("tlbStatus", key)->isChecked())
                down << key;
        }
        return down.join(u' ');
    }
    bool pageButtonsEnabled() const
    {
        return button("tlbStatus", "refresh")->isEnabled() &&
               button("tlbStatus", "back")->isEnabled();
    }
};

QString fileName(const QUrl &url)
{
    return QFileInfo(url.toLocalFile()).fileName();
}

QByteArray png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The ways a page's script reaches for a file or a connection; each gives a text for the
// page's DOM: what it read, or "refused".
constexpr auto kProbes = R"(
function xhr(url) {
    var x = new XMLHttpRequest();
    x.open('GET', url, false);
    try { x.send(); return x.responseText; } catch (e) { return 'refused'; }
}
function get(url) { return fetch(url).then(r => r.text(), () => 'refused'); }
function frame(url) {
    return new Promise(done => {
        var f = document.createElement('iframe');
        f.onload = () => {
            try { done(f.contentDocument.body.innerText); } catch (e) { done('refused'); }
        };
        f.src = url;
        document.body.appendChild(f);
    });
}
function picture(url) {
    return new Promise(done => {
        var i = new Image();
        i.onload = () => done(i.naturalWidth + 'x' + i.naturalHeight);
        i.onerror = () => done('refused');
        i.src = url;
    });
}
function socket(url) {
    return new Promise(done => {
        var w = new WebSocket(url);
        w.onopen = () => done('open');
        w.onclose = () => done('closed');
    });
}
)";

} // namespace

/// The web preview through the real windows and the browser engine (offscreen): the scratch
/// page of untitled documents, saving before showing, refresh and back in the view, the split
/// window and its switch across documents, the system browser, and the page's encoding.
class TestPreview : public QObject
{
    Q_OBJECT

private slots:
    void newDocumentsDoNotStartTheEngine();
    void untitledPreviewWritesTheScratchPage_data();
    void untitledPreviewWritesTheScratchPage();
    void previewOfASavedDocumentSavesIt();
    void refreshAfterALinkReloadsTheLinkedPage();
    void backAfterTheFirstPreviewShowsTheStartPage_data();
    void backAfterTheFirstPreviewShowsTheStartPage();
    void splitThenEdit();
    void activationUnderTheSplitSwitchSavesAndSplits();
    void closingUnderTheSplitSwitchAsksFirst_data();
    void closingUnderTheSplitSwitchAsksFirst();
    void browserStartHandsThePathToTheShell();
    void failedScratchWriteIsToldAndNothingIsShown();
    void pageThatCannotLoadShowsTheEnginesError();
    void pageWithoutCharsetShowsCzechLetters_data();
    void pageWithoutCharsetShowsCzechLetters();
    void textModeOffersNoPreview();
    void localPageReachesOnlyItsOwnFolder_data();
    void localPageReachesOnlyItsOwnFolder();
    void webPageKeepsTheEnginesRules();
};

void TestPreview::newDocumentsDoNotStartTheEngine()
{
    WebFixture f;
    frmDoc *doc = DocNew(f.w);
    QVERIFY(!doc->webBrowser->hasEngine());
    QVERIFY(f.w.findChildren<QWebEngineView *>().isEmpty());
    QCOMPARE(f.pressed(), QString("edit"));
    QVERIFY(!f.pageButtonsEnabled());
    QVERIFY(!f.item("mDrefresh")->isEnabled());
    // The template page is in place for the view.
    QVERIFY(QFileInfo::exists(f.env.programDir() + "/start.htm"));
}

void TestPreview::untitledPreviewWritesTheScratchPage_data()
{
    QTest::addColumn<QByteArray>("rtf"); // empty: the text below as plain text
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("scratch");
    QTest::newRow("web source") << QByteArray() << "<P>Dobrý den, ěščř</P>\r\n<P>dál</P>"
                                << QByteArray("<P>Dobr\xC3\xBD den, \xC4\x9B\xC5\xA1\xC4\x8D"
                                              "\xC5\x99</P>\r\n<P>d\xC3\xA1l</P>");
    // Formatted text goes as its plain text, never as RTF.
    QTest::newRow("rich text") << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 "
                                             "<B>\\b tu\\b0 \\par dal</B>}")
                               << QString() << QByteArray("<B>tu\r\ndal</B>");
}

void TestPreview::untitledPreviewWritesTheScratchPage()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QFETCH(QByteArray, scratch);
    WebFixture f;
    frmDoc *doc = DocNew(f.w);
    if (rtf.isEmpty())
        doc->rtbText->setText(text);
    else
        doc->rtbText->setTextRTF(rtf);
    QVERIFY(doc->isModified());

    QVERIFY(f.pressAndLoad(doc, "view"));
    QCOMPARE(TestEnv::readAll(f.scratch()), scratch);
    QCOMPARE(doc->webBrowser->url(), QUrl::fromLocalFile(f.scratch()));
    // The document itself was not saved anywhere: it keeps its marker.
    QVERIFY(doc->isModified());
    QVERIFY(doc->isUntitled());
    QCOMPARE(f.services.dialogs.count("save"), 0);
    QVERIFY(doc->webBrowser->isVisible() && !doc->rtbText->isVisible());
    QCOMPARE(f.pressed(), QString("view"));
    QVERIFY(f.pageButtonsEnabled());
    QVERIFY(f.item("mDrefresh")->isEnabled() && f.item("mDback")->isEnabled());

    f.item("mDedit")->trigger();
    QVERIFY(!doc->webBrowser->isVisible() && doc->rtbText->isVisible());
    QCOMPARE(f.pressed(), QString("edit"));
    QVERIFY(!f.pageButtonsEnabled());
    QVERIFY(!f.item("mDback")->isEnabled());
    doc->setModified(false);
}

void TestPreview::previewOfASavedDocumentSavesIt()
{
    WebFixture f;
    frmDoc *doc = f.open("page.htm", "<P>old</P>");
    QVERIFY(doc);
    const QString path = doc->caption();
    doc->rtbText->setText("<P>new</P>");
    QVERIFY(doc->isModified());
    QVERIFY(f.pressAndLoad(doc, "view"));
    QCOMPARE(TestEnv::readAll(path), QByteArray("<P>new</P>"));
    QVERIFY(!doc->isModified());
    QCOMPARE(doc->webBrowser->url(), QUrl::fromLocalFile(path));
    QCOMPARE(BrowserEngine::pageText(*doc->webBrowser), QString("new"));
    QVERIFY(!QFileInfo::exists(f.scratch()));
}

void TestPreview::refreshAfterALinkReloadsTheLinkedPage()
{
    WebFixture f;
    const QString linked = f.file("b.htm", "<P>first</P>");
    frmDoc *doc = f.open("a.htm", "<A href=\"b.htm\">dal</A>");
    QVERIFY(doc);
    HtmlView *view = doc->webBrowser;
    QVERIFY(f.pressAndLoad(doc, "view"));

    // The user clicks the link (the engine's history keeps only what a user's action made).
    const QStringList at = BrowserEngine::evaluate(
                               *view, "var r = document.querySelector('a').getBoundingClientRect();"
                                      "(r.left + r.width / 2) + ',' + (r.top + r.height / 2)")
                               .toString()
                               .split(',');
    QCOMPARE(at.size(), 2);
    QSignalSpy loaded(view, &HtmlView::loadFinished);
    QTest::mouseClick(view->engineView()->focusProxy(), Qt::LeftButton, {},
                      QPoint(int(at[0].toDouble()), int(at[1].toDouble())));
    QVERIFY(loaded.wait(kLoadTimeout));
    QCOMPARE(fileName(view->url()), QString("b.htm"));

    TestEnv::writeAll(linked, "<P>second</P>");
    QVERIFY(f.pressAndLoad(doc, "refresh"));
    QCOMPARE(fileName(view->url()), QString("b.htm"));
    QCOMPARE(BrowserEngine::pageText(*view), QString("second"));

    // The engine may bring the page back from its history without loading it again.
    button(f.w, "tlbStatus", "back")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(fileName(view->url()), QString("a.htm"), kLoadTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(BrowserEngine::pageText(*view), QString("dal"), kLoadTimeout);
}

void TestPreview::backAfterTheFirstPreviewShowsTheStartPage_data()
{
    QTest::addColumn<bool>("startPage"); // start.htm is in place
    QTest::newRow("start page in place") << true;
    QTest::newRow("start page missing") << false;
}

void TestPreview::backAfterTheFirstPreviewShowsTheStartPage()
{
    QFETCH(bool, startPage);
    WebFixture f;
    frmDoc *doc = f.open("page.htm", "<P>stranka</P>");
    QVERIFY(doc);
    const QString start = f.env.programDir() + "/start.htm";
    QVERIFY(QFileInfo::exists(start));
    if (!startPage)
        QVERIFY(QFile::remove(start));
    HtmlView *view = doc->webBrowser;
    QVERIFY(!view->hasEngine());

    // The start page goes into the history unannounced: the first page reported is the
    // document's.
    QSignalSpy loaded(view, &HtmlView::loadFinished);
    button(f.w, "tlbStatus", "view")->trigger();
    QVERIFY(loaded.wait(kLoadTimeout));
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(view->url(), QUrl::fromLocalFile(doc->caption()));
    QCOMPARE(BrowserEngine::pageText(*view), QString("stranka"));

    button(f.w, "tlbStatus", "back")->trigger();
    if (startPage) {
        QTRY_COMPARE_WITH_TIMEOUT(view->url(), QUrl::fromLocalFile(start), kLoadTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(BrowserEngine::evaluate(*view, "document.title").toString(),
                                  QString("document"), kLoadTimeout);
    } else {
        // Nothing to go back to: the document's page stays.
        QTest::qWait(500);
        QCOMPARE(view->url(), QUrl::fromLocalFile(doc->caption()));
        QCOMPARE(BrowserEngine::pageText(*view), QString("stranka"));
    }
}

void TestPreview::splitThenEdit()
{
    WebFixture f;
    frmDoc *first = DocNew(f.w);
    first->rtbText->setText("<P>jedna</P>");
    QVERIFY(f.pressAndLoad(first, "screenhalf"));
    QVERIFY(f.w.splitWindow());
    QVERIFY(first->splitMark() && f.item("mDscreenhalf")->isChecked());
    QCOMPARE(f.pressed(), QString("screenhalf"));
    QVERIFY(f.pageButtonsEnabled());
    // Source above, page below, each half of the window.
    QVERIFY(first->rtbText->isVisible() && first->webBrowser->isVisible());
    QCOMPARE(first->rtbText->geometry().top(), 0);
    QCOMPARE(first->webBrowser->geometry().top(), first->rtbText->geometry().bottom() + 1);
    QVERIFY(qAbs(first->rtbText->height() - first->webBrowser->height()) <= 1);

    f.item("mDedit")->trigger();
    QCOMPARE(first->rtbText->geometry(), first->rect());
    QVERIFY(!first->webBrowser->isVisible());
    QVERIFY(!first->splitMark());
    QCOMPARE(f.pressed(), QString("edit"));
    // Edit leaves the switch on: the next document that becomes active shows split, without
    // its own mark.
    QVERIFY(f.w.splitWindow());
    frmDoc *second = DocNew(f.w);
    QCOMPARE(second->webDisplay(), frmDoc::WebDisplay::Split);
    QVERIFY(!f.item("mDscreenhalf")->isChecked());
    QCOMPARE(f.pressed(), QString("screenhalf"));
    // So its first split command sets the mark and keeps the split; the second one ends it.
    button(f.w, "tlbStatus", "screenhalf")->trigger();
    QCOMPARE(second->webDisplay(), frmDoc::WebDisplay::Split);
    QVERIFY(f.item("mDscreenhalf")->isChecked() && f.w.splitWindow());
    f.item("mDscreenhalf")->trigger();
    QCOMPARE(second->webDisplay(), frmDoc::WebDisplay::Edit);
    QVERIFY(!f.w.splitWindow());
    QCOMPARE(f.pressed(), QString("edit"));
    // With the switch off, activation shows the source alone.
    f.w.setActiveDocument(first);
    QCOMPARE(first->webDisplay(), frmDoc::WebDisplay::Edit);
    first->setModified(false);
    second->setModified(false);
}

void TestPreview::activationUnderTheSplitSwitchSavesAndSplits()
{
    WebFixture f;
    frmDoc *one = f.open("one.htm", "<P>1</P>");
    frmDoc *two = f.open("two.htm", "<P>2</P>");
    QVERIFY(one && two);
    const QString onePath = one->caption(), twoPath = two->caption();
    two->rtbText->setText("<P>dva</P>");
    QVERIFY(two->isModified());

    f.w.setActiveDocument(one);
    QVERIFY(f.pressAndLoad(one, "screenhalf"));
    QSignalSpy loaded(two->webBrowser, &HtmlView::loadFinished);
    f.w.setActiveDocument(two);
    QCOMPARE(two->webDisplay(), frmDoc::WebDisplay::Split);
    QCOMPARE(TestEnv::readAll(twoPath), QByteArray("<P>dva</P>"));
    QVERIFY(!two->isModified());
    QVERIFY(loaded.wait(kLoadTimeout));
    QCOMPARE(BrowserEngine::pageText(*two->webBrowser), QString("dva"));
    QCOMPARE(f.pressed(), QString("screenhalf"));

    // Coming back to the same document (the program regained the focus) does not save it
    // again; switching to the other one does.
    two->rtbText->setText("<P>tri</P>");
    emit f.child<QMdiArea>("mdiArea")->subWindowActivated(two->subWindow());
    QVERIFY(two->isModified());
    f.w.setActiveDocument(one);
    f.w.setActiveDocument(two);
    QVERIFY(!two->isModified());
    QCOMPARE(TestEnv::readAll(twoPath), QByteArray("<P>tri</P>"));
}

void TestPreview::closingUnderTheSplitSwitchAsksFirst_data()
{
    QTest::addColumn<bool>("closeAll"); // else the main window closes
    QTest::newRow("close all") << true;
    QTest::newRow("exit") << false;
}

void TestPreview::closingUnderTheSplitSwitchAsksFirst()
{
    // Each document is made active to be asked about; the split switch must not save it
    // first, or the user's "No" would come too late.
    QFETCH(bool, closeAll);
    WebFixture f;
    frmDoc *one = f.open("one.htm", "<P>1</P>");
    frmDoc *two = f.open("two.htm", "<P>2</P>");
    QVERIFY(one && two);
    const QString onePath = one->caption(), twoPath = two->caption();
    QVERIFY(f.pressAndLoad(two, "screenhalf"));
    one->rtbText->setText("<P>jedna</P>");
    two->rtbText->setText("<P>dva</P>");
    if (closeAll)
        f.w.findChild<QAction *>("mFcloseall")->trigger();
    else
        f.w.close();
    QCOMPARE(f.services.dialogs.count("question"), 2);
    QTRY_VERIFY(f.w.documents().isEmpty());
    QCOMPARE(TestEnv::readAll(onePath), QByteArray("<P>1</P>"));
    QCOMPARE(TestEnv::readAll(twoPath), QByteArray("<P>2</P>"));
}

void TestPreview::browserStartHandsThePathToTheShell()
{
    WebFixture f;
    frmDoc *untitled = DocNew(f.w);
    untitled->rtbText->setText("body { color: red; }");
    button(f.w, "tlbStatus", "browser")->trigger();
    QCOMPARE(f.services.shell.opened, QStringList{f.scratch()});
    QCOMPARE(TestEnv::readAll(f.scratch()), QByteArray("body { color: red; }"));
    QVERIFY(untitled->isModified());
    untitled->setModified(false);

    // A saved document is saved first and handed over as its own file, for its type's handler.
    frmDoc *saved = f.open("style.css", "p {}");
    QVERIFY(saved);
    const QString css = saved->caption();
    saved->rtbText->setText("p { margin: 0; }");
    f.item("mDbrowser")->trigger();
    QCOMPARE(f.services.shell.opened, QStringList({f.scratch(), css}));
    QCOMPARE(TestEnv::readAll(css), QByteArray("p { margin: 0; }"));
    // The browser start shows nothing in the window itself.
    QVERIFY(!saved->webBrowser->hasEngine());
}

void TestPreview::failedScratchWriteIsToldAndNothingIsShown()
{
    // A folder where the scratch page belongs stops the write, for root too.
    WebFixture f;
    QVERIFY(QDir().mkpath(f.scratch()));
    frmDoc *doc = DocNew(f.w);
    doc->rtbText->setText("<P>x</P>");
    button(f.w, "tlbStatus", "view")->trigger();
    QCOMPARE(f.services.dialogs.count("message"), 1);
    QVERIFY(f.services.dialogs.messages().first().contains(f.scratch()));
    QVERIFY(doc->webBrowser->url().isEmpty());
    button(f.w, "tlbStatus", "browser")->trigger();
    QVERIFY(f.services.shell.opened.isEmpty());
    QCOMPARE(f.services.dialogs.count("message"), 2);
    doc->setModified(false);
}

void TestPreview::pageThatCannotLoadShowsTheEnginesError()
{
    // The document's folder went away: the save fails and says so, and the view shows why
    // the page is missing instead of an empty page.
    WebFixture f;
    frmDoc *doc = f.open("gone/page.htm", "<P>x</P>");
    QVERIFY(doc);
    QVERIFY(QDir(f.env.path("gone")).removeRecursively());
    QSignalSpy loaded(doc->webBrowser, &HtmlView::loadFinished);
    button(f.w, "tlbStatus", "view")->trigger();
    QCOMPARE(f.services.dialogs.count("message"), 1);
    QVERIFY(loaded.wait(kLoadTimeout));
    QCOMPARE(loaded.first().first().toBool(), false);
    QTRY_VERIFY_WITH_TIMEOUT(
        BrowserEngine::pageText(*doc->webBrowser).contains("ERR_FILE_NOT_FOUND"), kLoadTimeout);
    doc->setModified(false);
}

void TestPreview::pageWithoutCharsetShowsCzechLetters_data()
{
    QTest::addColumn<bool>("saved");
    // A short text: the engine's detector alone reads it as windows-1252 ("Øeka").
    QTest::newRow("saved file") << true;
    QTest::newRow("untitled") << false;
}

void TestPreview::pageWithoutCharsetShowsCzechLetters()
{
    QFETCH(bool, saved);
    WebFixture f;
    const QByteArray cp1250 = "<P>\xD8"
                              "eka \x8A"
                              "umava</P>";
    frmDoc *doc = nullptr;
    if (saved) {
        doc = f.open("reka.htm", cp1250);
        QVERIFY(doc);
        QCOMPARE(doc->rtbText->textFormat().encoding, TextEncoding::Windows1250);
    } else {
        doc = DocNew(f.w);
        TextFileFormat format;
        format.encoding = TextEncoding::Windows1250;
        doc->rtbText->setTextFormat(format);
        doc->rtbText->setText("<P>Řeka Šumava</P>");
    }
    QVERIFY(f.pressAndLoad(doc, "view"));
    if (!saved)
        QCOMPARE(TestEnv::readAll(f.scratch()), cp1250);
    QCOMPARE(BrowserEngine::pageText(*doc->webBrowser), QString("Řeka Šumava"));
    doc->setModified(false);
}

void TestPreview::textModeOffersNoPreview()
{
    WebFixture f;
    frmDoc *doc = DocNew(f.w);
    doc->rtbText->setText("<P>x</P>");
    QVERIFY(f.pressAndLoad(doc, "view"));
    optWork(f.w, 0)->click();
    for (const char *key : {"edit", "view", "refresh", "back", "browser", "screenhalf", "step"})
        QVERIFY2(!button(f.w, "tlbStatus", key)->isEnabled(), key);
    QVERIFY(!f.menu("mDocument")->menuAction()->isEnabled());
    // Back in WWW mode, refresh and back follow the page still shown.
    optWork(f.w, 1)->click();
    QVERIFY(f.pageButtonsEnabled());
    QVERIFY(f.item("mDrefresh")->isEnabled());
    doc->setModified(false);
}

void TestPreview::localPageReachesOnlyItsOwnFolder_data()
{
    QTest::addColumn<QString>("page"); // under the test's folder
    QTest::addColumn<QString>("probe");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("network"); // "Povolit náhledu síť"
    QTest::addColumn<int>("connections");
    const QString site = "site/page.htm";
    const QString home = "page.htm"; // the folder above the program's and the user's folders
    QTest::newRow("synchronous XHR of a file outside")
        << site << "xhr('../outside/secret.txt')" << "refused" << false << 0;
    QTest::newRow("fetch of a file outside")
        << site << "get('../outside/secret.txt')" << "refused" << false << 0;
    QTest::newRow("frame of a file outside")
        << site << "frame('../outside/secret.txt')" << "refused" << false << 0;
    QTest::newRow("picture in another folder")
        << site << "picture('../outside/pic.png')" << "refused" << false << 0;
    QTest::newRow("system file") << site << "xhr('file:///etc/passwd')" << "refused" << false << 0;
    QTest::newRow("WebSocket to this machine")
        << site << "socket('ws://127.0.0.1:PORT/')" << "closed" << false << 0;
    QTest::newRow("hidden file beside the page")
        << site << "xhr('.hidden.txt')" << "refused" << false << 0;
    QTest::newRow("link beside the page to a file outside")
        << site << "xhr('link.txt')" << "refused" << false << 0;
    QTest::newRow("listing of the recovery journals")
        << home << "xhr('userdata/recovery/')" << "refused" << false << 0;
    QTest::newRow("file in the recovery folder")
        << home << "get('userdata/recovery/zapis.txt')" << "refused" << false << 0;
    QTest::newRow("settings file")
        << home << "xhr('config/OrnText.ini')" << "refused" << false << 0;
    QTest::newRow("program's link list")
        << home << "xhr('program/data/links/http.txt')" << "refused" << false << 0;
    QTest::newRow("file outside, network allowed")
        << site << "xhr('../outside/secret.txt')" << "refused" << true << 0;
    // What the page's own folder holds still loads, and scripts run.
    QTest::newRow("synchronous XHR beside the page")
        << site << "xhr('sub/inner.txt')" << "UVNITR" << false << 0;
    QTest::newRow("fetch beside the page")
        << site << "get('sub/inner.txt')" << "UVNITR" << false << 0;
    QTest::newRow("frame beside the page")
        << site << "frame('sub/inner.txt')" << "UVNITR" << false << 0;
    QTest::newRow("picture beside the page") << site << "picture('pic.png')" << "4x3" << false << 0;
    QTest::newRow("style sheet beside the page")
        << site << "getComputedStyle(document.body).color" << "rgb(1, 2, 3)" << false << 0;
    QTest::newRow("WebSocket, network allowed")
        << site << "socket('ws://127.0.0.1:PORT/')" << "closed" << true << 1;
}

void TestPreview::localPageReachesOnlyItsOwnFolder()
{
    QFETCH(QString, page);
    QFETCH(QString, probe);
    QFETCH(QString, result);
    QFETCH(bool, network);
    QFETCH(int, connections);

    // A server on this machine that counts who connects and hangs up at once.
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    int connected = 0;
    connect(&server, &QTcpServer::newConnection, &server, [&] {
        while (QTcpSocket *socket = server.nextPendingConnection()) {
            ++connected;
            socket->close();
            socket->deleteLater();
        }
    });

    QByteArray ini = "[MyAddress]\r\nName=Eva\r\n";
    if (network)
        ini += "[Options]\r\nPreviewNetwork=True\r\n";
    WebFixture f(ini);
    QVERIFY(QDir().mkpath(f.env.path("userdata/recovery")));
    f.file("userdata/recovery/zapis.txt", "DENIK");
    f.file("outside/secret.txt", "GEHEIM");
    f.file("outside/pic.png", png(2, 2));
    f.file("site/pic.png", png(4, 3));
    f.file("site/style.css", "body { color: rgb(1, 2, 3) }");
    f.file("site/sub/inner.txt", "UVNITR");
    f.file("site/.hidden.txt", "SKRYTO");
    QVERIFY(QFile::link(f.env.path("outside/secret.txt"), f.env.path("site/link.txt")));
    QVERIFY(QFileInfo(f.env.path("program/data/links/http.txt")).isFile());

    const QString script = QString(probe).replace("PORT", QString::number(server.serverPort()));
    const QString html = "<HTML><HEAD><LINK rel=\"stylesheet\" href=\"style.css\"></HEAD>\r\n"
                         "<BODY><PRE id=\"out\"></PRE><SCRIPT>" +
                         QString(kProbes) + "Promise.resolve().then(() => " + script +
                         ").then(r => { document.getElementById('out').textContent = "
                         "'done ' + r; });</SCRIPT></BODY></HTML>";
    frmDoc *doc = f.open(page, html.toUtf8());
    QVERIFY(doc);
    QVERIFY(f.pressAndLoad(doc, "view"));
    QTRY_VERIFY_WITH_TIMEOUT(BrowserEngine::pageText(*doc->webBrowser).startsWith("done "),
                             kLoadTimeout);
    QCOMPARE(BrowserEngine::pageText(*doc->webBrowser).mid(5).trimmed(), result);
    // A connection that got through was counted before the server closed it, so before the
    // page saw it closed.
    QCOMPARE(connected, connections);
}

void TestPreview::webPageKeepsTheEnginesRules()
{
    // A web server on this machine whose page opens a WebSocket back to it: a web page the
    // user went to connects though local pages may not.
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    const QByteArray port = QByteArray::number(server.serverPort());
    int sockets = 0;
    connect(&server, &QTcpServer::newConnection, &server, [&] {
        while (QTcpSocket *socket = server.nextPendingConnection()) {
            auto request = std::make_shared<QByteArray>();
            connect(socket, &QTcpSocket::readyRead, socket, [&, socket, request] {
                *request += socket->readAll();
                if (!request->contains("\r\n\r\n"))
                    return;
                if (request->toLower().contains("upgrade: websocket"))
                    ++sockets;
                else
                    socket->write("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n"
                                  "<HTML><BODY><SCRIPT>var w = new WebSocket('ws://127.0.0.1:" +
                                  port +
                                  "/'); w.onclose = () => document.body.textContent = "
                                  "'closed';</SCRIPT></BODY></HTML>");
                socket->disconnectFromHost();
            });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });

    WebFixture f;
    frmDoc *doc = f.open("page.htm", "<P>x</P>");
    QVERIFY(doc);
    QVERIFY(f.pressAndLoad(doc, "view"));
    QVERIFY(!HtmlView::networkAllowed());
    QSignalSpy loaded(doc->webBrowser, &HtmlView::loadFinished);
    doc->webBrowser->engineView()->load(QUrl("http://127.0.0.1:" + port + "/"));
    QVERIFY(loaded.wait(kLoadTimeout));
    QTRY_COMPARE_WITH_TIMEOUT(BrowserEngine::pageText(*doc->webBrowser), QString("closed"),
                              kLoadTimeout);
    QCOMPARE(sockets, 1);
}

QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
