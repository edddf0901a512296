// The HTML and CSS manuals built from the help texts, opened in the embedded browser engine.

#include "authoring/cssvocabulary.h"
#include "authoring/htmlvocabulary.h"
#include "platform/product.h"
#include "wizards/linkelements.h"
#include "wizards/metabuilder.h"
#include "wizards/pageelements.h"
#include "support/browserengine.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

// Collects each console message from the page's scripts that is not at info level, that is
// warnings and errors, as "source:line: message", so a test can fail and print them all.
class RecordingPage : public QWebEnginePage
{
public:
    using QWebEnginePage::QWebEnginePage;
    // Grows in the order the messages arrive; tests check it last, so messages raised by their own
    // evaluate calls count too.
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
    // The view member is declared first, so it already exists when this initializer takes its
    // address. Parenting the page to the view ties the page's lifetime to it; setPage alone does
    // not take ownership.
    RecordingPage *page = new RecordingPage(&view);
    bool ok = false; ///< loaded without an error

    // Loads synchronously. The spy is attached before load(), so a quick loadFinished cannot be
    // missed. ok is true only when the signal came within 60 seconds and its success argument is
    // true.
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
    void programManualShowsWhatTheWizardsWrite_data();
    void programManualShowsWhatTheWizardsWrite();
};

// The minimum link count is the vocabulary size: the contents must link to each HTML tag or CSS
// property at least once, and the page must hold at least as many entries.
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
    // ORN_BUILD_DIR is a string macro joined to the literal at compile time; the manuals are
    // looked for in the build tree.
    const QString file = QStringLiteral(ORN_BUILD_DIR "/") + path;
    QVERIFY2(QFileInfo::exists(file), qPrintable(file));

    ShownPage shown(file);
    QVERIFY(shown.ok);
    RecordingPage *page = shown.page;

    // The title carries non-ASCII text, so it also shows that the page decodes as UTF-8.
    QCOMPARE(evaluate(*page, "document.title").toString(), title);
    // The page's heading must carry the same text as its title.
    QCOMPARE(evaluate(*page, "document.querySelector('h1').textContent").toString(), title);
    // The contents are the links inside the element with id "obsah".
    const int tocLinks = evaluate(*page, "document.querySelectorAll('#obsah a').length").toInt();
    QVERIFY2(tocLinks >= minLinks, qPrintable(QString::number(tocLinks)));
    // Every link inside the page lands on an anchor, and no anchor is given twice.
    QCOMPARE(evaluate(*page, "Array.from(document.querySelectorAll('a[href^=\"#\"]'))"
                             ".filter(a => !document.getElementById(a.getAttribute('href')"
                             ".slice(1))).map(a => a.getAttribute('href')).join(' ')")
                 .toString(),
             QString());
    // Counts the IDs given more than once: ids "a b a" give 3 - 2 = 1.
    QCOMPARE(evaluate(*page, "(() => { const ids = Array.from(document.querySelectorAll("
                             "'[id]')).map(e => e.id); return ids.length - new Set(ids).size; })()")
                 .toInt(),
             0);
    // Each help text shows as a div.entry, so there must be at least one entry per vocabulary
    // item.
    QCOMPARE(evaluate(*page, "document.querySelectorAll('div.entry').length").toInt() >= minLinks,
             true);
    // A help text the generator could not find shows as a dash.
    QCOMPARE(evaluate(*page, "Array.from(document.querySelectorAll('dd, p, td'))"
                             ".filter(e => e.textContent.trim() === '–').length")
                 .toInt(),
             0);
    // Checked last, so script errors raised by the evaluations above are included.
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
    // Lists every in-page link with no element of that id; an empty string means each one lands.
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
    // These three links must be present; the loop below then checks that every non-anchor link
    // names an existing file.
    QVERIFY(files.contains("../HTML/index.htm") && files.contains("../CSS/index.htm") &&
            files.contains("../online.htm"));
    // Each href is resolved from the manual's folder, so "../HTML/index.htm" from help/default
    // means help/HTML/index.htm.
    for (const QString &href : files)
        QVERIFY2(QFileInfo::exists(QFileInfo(file).dir().filePath(href)), qPrintable(href));
    // The pictures are there and show.
    QCOMPARE(evaluate(*page, "Array.from(document.images).filter(i => i.naturalWidth === 0)"
                             ".map(i => i.getAttribute('src')).join(' ')")
                 .toString(),
             QString());
    // At least one image must exist, so the naturalWidth check above cannot pass on a page with no
    // images.
    QVERIFY(evaluate(*page, "document.images.length").toInt() >= 1);
    QVERIFY2(page->problems.isEmpty(), qPrintable(page->problems.join('\n')));
}

// Reads the page's raw text instead of opening it in the engine, and checks it against the
// program's web address.
void TestManuals::onlinePageLeadsToTheMakersSite()
{
    QFile page(QStringLiteral(ORN_BUILD_DIR "/help/online.htm"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(page.readAll());
    const QString address = Product::webAddress();
    // The address must end right before a quote after "url=", so nothing may be appended to it
    // inside the attribute.
    QVERIFY(text.contains("url=" + address + "\""));
    QVERIFY(text.contains("<a href=\"" + address + "\">"));
    QVERIFY(text.contains("<meta charset=\"utf-8\">"));
}

void TestManuals::programManualShowsWhatTheWizardsWrite_data()
{
    // What a wizard writes for the fields its example in the manual describes.
    QTest::addColumn<QString>("written");
    // These fields match the example in the manual; the test fails unless the manual shows the
    // wizard's output exactly.
    LinkElements::AnchorFields anchor;
    anchor.scheme = "https://";
    anchor.url = "www.example.cz/";
    anchor.comboTarget = "_blank";
    QTest::newRow("A: address, target and a selected word")
        << LinkElements::anchor(anchor, QString::fromUtf8("výběr")).value_or("(nothing)");
    LinkElements::LinkFields styleSheet;
    styleSheet.url = "styl.css";
    const std::optional<WizardText::EndTagPlacement> link = LinkElements::link(styleSheet, {});
    QTest::newRow("LINK: a style sheet with the start values")
        << (link ? link->whenMissing.trimmed() : "(nothing)");
    PageElements::ImgFields picture;
    picture.url = "foto.jpg";
    picture.height = "240";
    picture.width = "320";
    QTest::newRow("IMG: a picture with the size the wizard filled in")
        << PageElements::img(picture, {}).value_or("(nothing)");
    QTest::newRow("META: the author from the profile")
        << MetaBuilder::lines({}, "Author", QString::fromUtf8("…")).trimmed();
}

// Each <code> block is matched lazily, and DotMatchesEverythingOption lets a block span lines.
// Whitespace is collapsed, and the text is unescaped before being searched for the written string.
void TestManuals::programManualShowsWhatTheWizardsWrite()
{
    // The manual's examples are what the program writes, character for character.
    QFETCH(QString, written);
    QFile file(QStringLiteral(ORN_BUILD_DIR "/help/default/index.htm"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString manual = QString::fromUtf8(file.readAll());
    QStringList examples;
    static const QRegularExpression code(QStringLiteral("<code>(.*?)</code>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    for (const QRegularExpressionMatch &m : code.globalMatch(manual)) {
        QString text = m.captured(1).simplified();
        text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"");
        // "&amp;" is replaced last, so an escaped "&amp;lt;" ends as the literal "&lt;" instead of
        // being decoded twice.
        examples << text.replace("&amp;", "&");
    }
    QVERIFY2(examples.contains(written), qPrintable(written));
}

int main(int argc, char **argv)
{
    // Called before the QApplication is created. The application is a QApplication because the
    // tests show widget views.
    BrowserEngine::prepare();
    QApplication app(argc, argv);
    TestManuals test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_manuals.moc"
