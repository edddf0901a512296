// The HTML and CSS manuals built from the help texts, opened in the embedded browser engine.

#include "authoring/cssvocabulary.h"
#include "authoring/htmlvocabulary.h"
#include "platform/product.h"
#include "support/browserengine.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

class RecordingPage : public QWebEnginePage
{
public:
    using QWebEnginePage::QWebEnginePage;
    QStringList problems;

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                  int line, const QString &source) override
    {
        if (level != InfoMessageLevel)
            problems << QStringLiteral("%1:%2: %3").arg(source).arg(line).arg(message);
    }
};

// A page of the build's help folder shown in the engine, with what its scripts complained of.
struct ShownPage
{
    QWebEngineView view;
    RecordingPage *page = new RecordingPage(&view);
    bool ok = false; ///< loaded without an error

    explicit ShownPage(const QString &file)
    {
        view.setPage(page);
        view.resize(800, 600);
        view.show();
        QSignalSpy loaded(page, &QWebEnginePage::loadFinished);
        view.load(QUrl::fromLocalFile(file));
        ok = loaded.wait(60000) && loaded.first().first().toBool();
    }
};

using BrowserEngine::evaluate;

} // namespace

class TestManuals : public QObject
{
    Q_OBJECT

private slots:
    void opensCleanly_data();
    void opensCleanly();
    void programManualOpensCleanly();
    void onlinePageLeadsToTheMakersSite();
};

void TestManuals::opensCleanly_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("minLinks");

    QTest::newRow("HTML") << "help/HTML/index.htm"
                          << "HTML 4.01 – elementy, atributy a hodnoty"
                          << int(HtmlVocabulary::tags().size());
    QTest::newRow("CSS") << "help/CSS/index.htm"
                         << "CSS 2 – vlastnosti a hodnoty"
                         << int(CssVocabulary::properties().size());
}

void TestManuals::opensCleanly()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QFETCH(int, minLinks);
    const QString file = QStringLiteral(ORN_BUILD_DIR "/") + path;
    QVERIFY2(QFileInfo::exists(file), qPrintable(file));

    ShownPage shown(file);
    QVERIFY(shown.ok);
    RecordingPage *page = shown.page;

    // The title carries non-ASCII text, so it also shows that the page decodes as UTF-8.
    QCOMPARE(evaluate(*page, "document.title").toString(), title);
    QCOMPARE(evaluate(*page, "document.querySelector('h1').textContent").toString(), title);
    const int tocLinks = evaluate(*page, "document.querySelectorAll('#obsah a').length").toInt();
    QVERIFY2(tocLinks >= minLinks, qPrintable(QString::number(tocLinks)));
    // Every link inside the page lands on an anchor, and no anchor is given twice.
    QCOMPARE(evaluate(*page, "Array.from(document.querySelectorAll('a[href^=\"#\"]'))"
                             ".filter(a => !document.getElementById(a.getAttribute('href')"
                             ".slice(1))).map(a => a.getAttribute('href')).join(' ')")
                 .toString(),
             QString());
    QCOMPARE(evaluate(*page, "(() => { const ids = Array.from(document.querySelectorAll("
                             "'[id]')).map(e => e.id); return ids.length - new Set(ids).size; })()")
                 .toInt(),
             0);
    QCOMPARE(evaluate(*page, "document.querySelectorAll('div.entry').length").toInt() >= minLinks,
             true);
    // A help text the generator could not find shows as a dash.
    QCOMPARE(evaluate(*page, "Array.from(document.querySelectorAll('dd, p, td'))"
                             ".filter(e => e.textContent.trim() === '–').length")
                 .toInt(),
             0);
    QVERIFY2(page->problems.isEmpty(), qPrintable(page->problems.join('\n')));
}

void TestManuals::programManualOpensCleanly()
{
    // The program's own manual, as the build puts it beside the program.
    const QString file = QStringLiteral(ORN_BUILD_DIR "/help/default/index.htm");
    QVERIFY2(QFileInfo::exists(file), qPrintable(file));
    ShownPage shown(file);
    QVERIFY(shown.ok);
    RecordingPage *page = shown.page;

    QCOMPARE(evaluate(*page, "document.title").toString(),
             QString("Orn Text Editor – nápověda k programu"));
    // Every chapter of the contents exists, and every link inside the page lands.
    QVERIFY(evaluate(*page, "document.querySelectorAll('#obsah a').length").toInt() >= 25);
    QCOMPARE(evaluate(*page, "Array.from(document.querySelectorAll('a[href^=\"#\"]'))"
                             ".filter(a => !document.getElementById(a.getAttribute('href')"
                             ".slice(1))).map(a => a.getAttribute('href')).join(' ')")
                 .toString(),
             QString());
    // Links to the manuals and the on-line page point at files the build made.
    const QStringList files =
        evaluate(*page, "Array.from(document.querySelectorAll('a[href]'))"
                        ".map(a => a.getAttribute('href')).filter(h => !h.startsWith('#'))"
                        ".join('\\n')")
            .toString()
            .split('\n', Qt::SkipEmptyParts);
    QVERIFY(files.contains("../HTML/index.htm") && files.contains("../CSS/index.htm") &&
            files.contains("../online.htm"));
    for (const QString &href : files)
        QVERIFY2(QFileInfo::exists(QFileInfo(file).dir().filePath(href)), qPrintable(href));
    // The pictures are there and show.
    QCOMPARE(evaluate(*page, "Array.from(document.images).filter(i => i.naturalWidth === 0)"
                             ".map(i => i.getAttribute('src')).join(' ')")
                 .toString(),
             QString());
    QVERIFY(evaluate(*page, "document.images.length").toInt() >= 1);
    QVERIFY2(page->problems.isEmpty(), qPrintable(page->problems.join('\n')));
}

void TestManuals::onlinePageLeadsToTheMakersSite()
{
    QFile page(QStringLiteral(ORN_BUILD_DIR "/help/online.htm"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(page.readAll());
    const QString address = Product::webAddress();
    QVERIFY(text.contains("url=" + address + "\""));
    QVERIFY(text.contains("<a href=\"" + address + "\">"));
    QVERIFY(text.contains("<meta charset=\"utf-8\">"));
}

int main(int argc, char **argv)
{
    BrowserEngine::prepare();
    QApplication app(argc, argv);
    TestManuals test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_manuals.moc"
