/*
 * Drives the HTML wizard dialogs of the editor through its HTML menu and tag strip. Each test
 * marks up a document, opens a wizard from an action, fills or clicks its fields from a zero-delay
 * timer, and compares the document text afterwards. The file and colour dialogs answer from queues
 * in ScriptedServices, and a dialog's requests are recorded there for checking. The wizards are
 * kept between openings until Wizards::unloadAll, so later tests see values that earlier openings
 * left in them.
 */
#include "app/tagtoolbars.h"
#include "document/richtextbox.h"
#include "document/undohistory.h"
#include "support/comboentry.h"
#include "support/scripteddialogs.h"
#include "support/testenv.h"
#include "wizards/bodyelement.h"
#include "wizards/frmwa.h"
#include "wizards/frmwbase.h"
#include "wizards/frmwbody.h"
#include "wizards/frmwforms.h"
#include "wizards/frmwhr.h"
#include "wizards/frmwhtml.h"
#include "wizards/frmwimg.h"
#include "wizards/frmwlink.h"
#include "wizards/targetpair.h"
#include "wizards/urlfieldgroup.h"
#include "wizards/wizards.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <functional>

namespace {

// bodyWizard and imgWizard expect exactly this size, as a 5 × 3 preview tile and as HEIGHT="3" and
// WIDTH="5".
const QString kPicture = QStringLiteral(TEST_DATA_DIR "/pictures/dot.gif"); // 5 × 3 pixels

// Document texts with "¶" for CR LF, "|" for the caret and "[…]" around the selection.
QString lines(const QString &text)
{
    // Only the marker is translated, so "a¶b" becomes "a\r\nb", which is four characters long.
    return QString(text).replace(QStringLiteral("¶"), QStringLiteral("\r\n"));
}

// The marked text needs either a "|" or both "[" and "]"; a caret marker wins, and any brackets
// then stay in the text.
void setDocument(RichTextBox *editor, const QString &marked)
{
    // Markers are located after "¶" is expanded, so the offsets already count both characters of
    // each CR LF.
    QString text = lines(marked);
    const qsizetype caret = text.indexOf(u'|');
    const qsizetype open = text.indexOf(u'[');
    if (caret >= 0) {
        text.remove(caret, 1);
        editor->setText(text);
        editor->select(int(caret), 0);
        return;
    }
    // "]" is removed before "[" so that open keeps pointing to the same spot. For "Lead [word]
    // tail", open is 5 and close is 10, so select(5, 10 - 5 - 1 = 4) selects "word".
    const qsizetype close = text.indexOf(u']');
    text.remove(close, 1);
    text.remove(open, 1);
    editor->setText(text);
    editor->select(int(open), int(close - open - 1));
}

// The document as text with "|" at the caret (nothing is selected after a wizard wrote).
QString document(const RichTextBox *editor)
{
    // When a selection is left, the raw text is returned with a suffix and the CR LF pairs stay
    // unconverted, so any comparison with an expected "|" text fails plainly.
    QString text = editor->Text();
    if (editor->SelLength() != 0)
        return text + QStringLiteral(" (selection left)");
    // The caret goes in before CR LF is folded, because SelStart counts both characters.
    // "ab\r\ncd" with SelStart 4 gives "ab\r\n|cd" and then "ab¶|cd".
    text.insert(editor->SelStart(), u'|');
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("¶"));
}

// Triggers `action` and runs `act` on the wizard it shows modally; a wizard `act` leaves
// open is closed with "&Zrušit". True when a wizard of type W was shown.
template<class W> bool inWizard(QAction *action, const std::function<void(W *)> &act)
{
    // Captured by reference in the queued lambda. The timer only fires once an event loop spins,
    // which here is the loop of the wizard shown modally by trigger().
    bool shown = false;
    QTimer::singleShot(0, [&] {
        // A modal widget of another type gives null, so shown stays false and that widget is not
        // closed here.
        auto *w = qobject_cast<W *>(QApplication::activeModalWidget());
        if (!w)
            return;
        shown = true;
        act(w);
        // The lambda in act may already have applied or cancelled the dialog. Only a wizard still
        // shown is cancelled, so trigger() can return.
        if (w->isVisible())
            w->cmdCancel->click();
    });
    // A null action triggers nothing, and the test then fails on the shown check.
    if (action)
        action->trigger();
    return shown;
}

// Reads the first grid layout below the wizard as "label=tool tip" for each row whose column 0
// holds a QLabel. Rows without an item or with another widget there are skipped.
QStringList gridLabels(const WizardDialog *w)
{
    QStringList out;
    const auto *grid = w->findChild<QGridLayout *>();
    for (int row = 0; row < grid->rowCount(); ++row) {
        QLayoutItem *item = grid->itemAtPosition(row, 0);
        if (auto *label = item ? qobject_cast<QLabel *>(item->widget()) : nullptr)
            out << label->text() + u'=' + label->toolTip();
    }
    return out;
}

// Lists every entry of the combo box in order, including empty ones.
QStringList items(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

} // namespace

// Shares one window, editor, HTML menu and tag strip across all tests. The wizards it opens
// outlive each test.
class TestWizardDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void framesLabelsAndToolTips_data();
    void framesLabelsAndToolTips();
    void placementInTheDocument_data();
    void placementInTheDocument();
    void placementIsOneUndoStep();
    void anchorWizard();
    void baseWizard();
    void linkWizard();
    void formWizard();
    void bodyWizard();
    void imgWizard();
    void hrWizard();
    void htmlWizardAndUnload();
    void noDocumentWritesNothing();

private:
    QAction *menuItem(const char *name) const;
    QAction *htmlButton(const char *key) const;

    // Parent of the strip, the editor and the menu, so all three are deleted with the test object.
    QWidget m_window;
    RichTextBox *m_editor = nullptr;
    QMenu *m_menu = nullptr;
    QTabWidget *m_strip = nullptr;
    // Read by the editor provider on each call. Clearing it makes every wizard see no document.
    bool m_hasDocument = true;
    // Recreated for each test by init() and dropped by cleanup().
    std::unique_ptr<TestEnv> m_env;
    // Holds the scripted dialogs whose queued answers and recorded requests the tests use. It is
    // fresh for each test.
    std::unique_ptr<ScriptedServices> m_services;
};

// The strip is laid out above the editor, and both the menu and the strip share one provider. The
// wizards are registered after the actions exist.
void TestWizardDialogs::initTestCase()
{
    auto *layout = new QVBoxLayout(&m_window);
    m_strip = new QTabWidget(&m_window);
    m_editor = new RichTextBox(&m_window);
    layout->addWidget(m_strip);
    layout->addWidget(m_editor);
    m_menu = new QMenu(QStringLiteral("&HTML"), &m_window);
    // Captures this rather than the editor, so a change of m_hasDocument made later takes effect
    // at once.
    const EditorProvider provider = [this] { return m_hasDocument ? m_editor : nullptr; };
    TagToolbars::fillHtmlMenu(m_menu, provider);
    TagToolbars::fillTagStrip(m_strip, provider);
    m_window.show();
    Wizards::registerAll();
}

void TestWizardDialogs::cleanupTestCase()
{
    // Drops the wizards that are still loaded at the end of the run, as at shutdown.
    Wizards::unloadAll();
}

void TestWizardDialogs::init()
{
    m_hasDocument = true;
    // The link lists are written under this environment's program directory. http.txt has two
    // lines and mailto.txt has one, and these are the entries that anchorWizard and formWizard
    // pick from.
    m_env = std::make_unique<TestEnv>(false);
    const QString links = m_env->programDir() + "/data/links/";
    QVERIFY(TestEnv::writeAll(links + "http.txt", "www.a.cz/\r\nwww.a.cz/index.htm\r\n"));
    QVERIFY(TestEnv::writeAll(links + "mailto.txt", "eva@a.cz\r\n"));
    m_services = std::make_unique<ScriptedServices>();
}

void TestWizardDialogs::cleanup()
{
    // The services go before the environment that was created ahead of them.
    m_services.reset();
    m_env.reset();
}

// Finds the menu action by object name. A missing name gives null, and inWizard then shows
// nothing.
QAction *TestWizardDialogs::menuItem(const char *name) const
{
    return m_menu->findChild<QAction *>(QString::fromLatin1(name));
}

// Searches only the toolbar named "tlbHhtml" in the strip. The lookup dereferences that toolbar
// without checking it.
QAction *TestWizardDialogs::htmlButton(const char *key) const
{
    auto *bar = m_strip->findChild<QToolBar *>(QStringLiteral("tlbHhtml"));
    for (QAction *a : bar->actions()) {
        if (a->objectName() == QLatin1String(key))
            return a;
    }
    return nullptr;
}

// Checks that each wizard's frame, buttons and grid labels match the HTML attributes they edit,
// and checks the URL group where there is one.
void TestWizardDialogs::framesLabelsAndToolTips_data()
{
    QTest::addColumn<QString>("item"); // menu item, or "a" for the HTML tab's button
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("labels"); // "label=tool tip", top to bottom
    // The scheme entries joined by "|" (an empty first entry gives the leading "|"), then the file
    // dialog title, then the filter class worked out in the test. An empty value means the wizard
    // has no URL group.
    QTest::addColumn<QString>("urlGroup");   // schemes, file dialog title and filter
    // The class and style rows follow the attributes of the A, FORM, BODY, IMG and HR wizards.
    const QStringList css{"Třída CSS:=Class=", "Styl CSS:=Style="};
    QTest::newRow("A") << "a"
                       << " A"
                       << QStringList{"URL adresa:=Href=", "Kotva:=Name=", "Cílové okno:=Target=",
                                      "Popisek:=Title="} +
                              css
                       << "|http://|ftp://|mailto: A href=url page";
    QTest::newRow("BASE") << "mHbase"
                          << " BASE" << QStringList{"URL adresa:=Href=", "Cílové okno:=Target="}
                          << "|http://|ftp:// BASE href=url page";
    QTest::newRow("LINK") << "mHlink"
                          << " LINK"
                          << QStringList{"URL adresa:=Href=", "Vztah spojení:=Rel=", "Typ:=Type="}
                          << "|http:// LINK href=url style sheet";
    QTest::newRow("FORM")
        << "mHform"
        << " FORM"
        << QStringList{"URL adresa k aplikaci:=Action=", "Metoda odeslání:=Method=",
                       "Typ odeslaných dat:=Enctype=",   "Jméno:=Name=",
                       "Cílové okno:=Target=",           "Povolené kódování:=Accept-Charset="} +
               css
        << "|http://|ftp://|mailto: FORM action=url page";
    QTest::newRow("BODY")
        << "mHbody"
        << " BODY"
        << QStringList{"Obrázek v pozadí:=Background=", "Barva v pozadí:=Bgcolor=",
                       "Odkaz aktivovaný:=Alink=",      "Barva odkazu:=Link=",
                       "Odkaz již použitý:=Vlink=",     "Barva textu:=Text="} +
               css
        << "|http:// BOBY background=url picture";
    QTest::newRow("IMG") << "mHimg"
                         << " IMG"
                         << QStringList{"URL adresa:=Src=",
                                        "Popisek:=Alt=",
                                        "Zarovnání:=Align=",
                                        "Ohraničení:=Border=",
                                        "Výška:=Height=",
                                        "Šířka:=Width=",
                                        "Odsazení horizontálně:=HSpace=",
                                        "Odsazení vertikálně:=HSpace="} +
                                css + QStringList{"Použít jako mapu:=UseMap="}
                         << "|http:// BOBY background=url picture";
    // The HR and HTML wizards have no URL field, so their urlGroup is empty.
    QTest::newRow("HR") << "mHhr"
                        << " HR"
                        << QStringList{"Zarovnání:=Align=", "Tloušťka čáry:=Size=",
                                       "Šířka čáry:=Width="} +
                               css + QStringList{"Pouze IE, barva čáry:="}
                        << "";
    QTest::newRow("HTML") << "mHhtml"
                          << " HTML"
                          << QStringList{"Dokumentový typ:=<!DOCTYPE>", "Titulek:=<TITLE>"} << "";
}

// Runs every check inside the wizard, which inWizard then cancels, so no document is written.
void TestWizardDialogs::framesLabelsAndToolTips()
{
    QFETCH(QString, item);
    QFETCH(QString, caption);
    QFETCH(QStringList, labels);
    QFETCH(QString, urlGroup);
    QAction *action = item == u"a" ? htmlButton("a") : menuItem(qPrintable(item));
    const bool shown = inWizard<WizardDialog>(action, [&](WizardDialog *w) {
        QCOMPARE(w->windowTitle(), caption);
        QVERIFY(w->isModal());
        QVERIFY(!w->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!w->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!w->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        // An equal minimum and maximum mean the wizard cannot be resized.
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QCOMPARE(w->cmdOk->text(), QString::fromUtf8("&Použit"));
        QVERIFY(w->cmdOk->isDefault());
        QCOMPARE(w->cmdCancel->text(), QString::fromUtf8("&Zrušit"));
        QCOMPARE(gridLabels(w), labels);
        auto *group = w->findChild<UrlFieldGroup *>();
        QCOMPARE(bool(group), !urlGroup.isEmpty());
        if (!group)
            return;
        // The click records a file request in the scripted dialogs, and last() is that request.
        group->fileButton()->click();
        const FileDialogRequest &request = m_services->dialogs.shown.last().file;
        // The filter set is classed by its size, 11 meaning "page", or by the start of its first
        // filter. Anything else gives "?" and fails the comparison.
        const QString filter = request.filters.size() == 11                       ? "page"
                               : request.filters.first().startsWith("CSS Soubor") ? "style sheet"
                               : request.filters.first().startsWith("Web obr")    ? "picture"
                                                                                  : "?";
        QCOMPARE(items(group->scheme()).join(u'|') + u' ' + request.title + u' ' + filter,
                 urlGroup);
    });
    QVERIFY(shown);
}

// Rows for writeAtEndTag. BASE goes in before </HEAD> and BODY before </HTML>, each found anywhere
// in the document and in any case. Without that end tag, the element goes at the caret or around
// the selection.
void TestWizardDialogs::placementInTheDocument_data()
{
    QTest::addColumn<QString>("wizard");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // The three leading spaces are part of the written BASE element.
    const QString base = R"(   <BASE TARGET="main">)";
    QTest::newRow("BASE, no end of head: at the caret") << "BASE"
                                                        << "ab|cd"
                                                        << "ab" + base + "|cd";
    QTest::newRow("BASE, end of head anywhere in the document")
        << "BASE"
        << "|<HEAD>¶</HEAD>¶<BODY>"
        << "<HEAD>¶" + base + "¶</HEAD>|¶<BODY>";
    // The lower-case end tag is found, and the output shows it rewritten as </HEAD>.
    QTest::newRow("BASE, end of head in lower case") << "BASE"
                                                     << "<head>¶</head>|"
                                                     << "<head>¶" + base + "¶</HEAD>|";
    QTest::newRow("BASE, selection without the end of head") << "BASE"
                                                             << "<HEAD>¶[abc]¶</HEAD>"
                                                             << "<HEAD>¶abc" + base + "|¶</HEAD>";
    // When the selection contains the end tag, the selected text is kept once and is not repeated
    // inside the element.
    QTest::newRow("BASE, selection holding the end of head: its text once")
        << "BASE"
        << "[<TITLE>t</TITLE>¶</HEAD>]¶<BODY>"
        << "<TITLE>t</TITLE>¶" + base + "¶</HEAD>|¶<BODY>";
    QTest::newRow("BODY, end of page in the document")
        << "BODY"
        << "<HTML>¶<HEAD></HEAD>¶|</HTML>"
        << "<HTML>¶<HEAD></HEAD>¶<BODY>¶¶</BODY></HTML>|";
    // With no </HTML>, the selected text ends up between the BODY tags.
    QTest::newRow("BODY, no end of page: around the selection") << "BODY"
                                                                << "[<P>x</P>]"
                                                                << "<BODY>¶<P>x</P>¶</BODY>|";
    QTest::newRow("BODY, end of page outside the selection") << "BODY"
                                                             << "[<P>x</P>]¶</HTML>"
                                                             << "<BODY>¶<P>x</P>¶</BODY>|¶</HTML>";
    QTest::newRow("BODY, selection holding the end of page: its text once")
        << "BODY"
        << "[<P>x</P>¶</HTML>]"
        << "<P>x</P>¶<BODY>¶¶</BODY></HTML>|";
}

// Calls writeAtEndTag directly instead of going through a dialog. The selected text is passed to
// the element builder first, as a wizard would pass it.
void TestWizardDialogs::placementInTheDocument()
{
    QFETCH(QString, wizard);
    QFETCH(QString, before);
    QFETCH(QString, after);
    setDocument(m_editor, before);
    QSignalSpy edits(m_editor, &RichTextBox::contentEdited);
    const QString saved = m_editor->SelText();
    if (wizard == u"BASE")
        WizardDialog::writeAtEndTag(m_editor, LinkElements::base({"", "", "", "main"}, saved));
    else
        WizardDialog::writeAtEndTag(m_editor, BodyElement::build({}, saved));
    QCOMPARE(document(m_editor), after);
    // A single contentEdited signal shows the write was done as one edit.
    QCOMPARE(edits.count(), 1);
}

void TestWizardDialogs::placementIsOneUndoStep()
{
    // The history starts recording only after reset(), so the preset page is not an undo step.
    UndoHistory history(m_editor);
    m_editor->recordInto(&history);
    m_editor->setText(lines("<HTML>¶<HEAD>¶</HEAD>¶</HTML>"));
    history.reset();
    history.setUndoEnabled(true);
    // The HTML wizard output starts with <!DOCTYPE, so the caret is put at the start.
    m_editor->setSelStart(0);
    const bool shown = inWizard<frmWhtml>(menuItem("mHhtml"), [](frmWhtml *w) {
        w->txtTitle->setText("T");
        w->cmdOk->click();
    });
    QVERIFY(shown);
    QVERIFY(m_editor->Text().startsWith("<!DOCTYPE"));
    history.fDocUndo();
    QCOMPARE(m_editor->Text(), lines("<HTML>¶<HEAD>¶</HEAD>¶</HTML>"));
    // One undo restores the whole page and leaves nothing else to undo, so the wizard's write
    // counted as a single step.
    QVERIFY(!history.canUndo());
}

// Wraps the selected word in an A element, then checks that the same hidden dialog comes back with
// its values kept.
void TestWizardDialogs::anchorWizard()
{
    setDocument(m_editor, "Lead [word] tail");
    QSignalSpy edits(m_editor, &RichTextBox::contentEdited);
    bool shown = inWizard<frmWa>(htmlButton("a"), [](frmWa *w) {
        QCOMPARE(w->url->urlEntries(), QStringList());
        QVERIFY(pickComboEntry(w->url->scheme(), "http://"));
        QTest::keyClicks(w->url->url()->lineEdit(), "www.a");
        QCOMPARE(w->url->urlText(), QString("www.a.cz/index.htm"));
        w->txtTitle->setText(QString::fromUtf8("Úvod"));
        w->cmdOk->click();
    });
    QVERIFY(shown);
    QCOMPARE(document(m_editor),
             QString::fromUtf8(R"(Lead <A HREF="http://www.a.cz/index.htm" TITLE="Úvod">word</A>|)"
                               " tail"));
    QCOMPARE(edits.count(), 1);

    // Kept after apply and after cancel; "&Zrušit" writes nothing.
    WizardDialog *first = WizardDialog::loaded("frmWa");
    QVERIFY(first && !first->isVisible());
    for (int round = 0; round < 2; ++round) {
        shown = inWizard<frmWa>(htmlButton("a"), [&](frmWa *w) {
            QCOMPARE(w, first);
            QCOMPARE(w->url->schemeText(), QString("http://"));
            QCOMPARE(w->url->urlText(), QString("www.a.cz/index.htm"));
            QCOMPARE(w->url->urlEntries().size(), 2);
            QCOMPARE(w->txtTitle->text(), QString::fromUtf8("Úvod"));
            w->cmdCancel->click();
        });
        QVERIFY(shown);
    }
    // Still 1, so neither cancelled round wrote to the document.
    QCOMPARE(edits.count(), 1);
}

void TestWizardDialogs::baseWizard()
{
    // The caret is at the start, but the BASE element still lands before </HEAD>.
    setDocument(m_editor, "|<HTML>¶<HEAD>¶<TITLE>t</TITLE>¶</HEAD>¶</HTML>");
    bool shown = inWizard<frmWbase>(menuItem("mHbase"), [](frmWbase *w) {
        QCOMPARE(items(w->url->scheme()), QStringList({"", "http://", "ftp://"}));
        QTest::keyClicks(w->target->txtTarget, "main");
        // Enter applies.
        QTest::keyClick(w->target->txtTarget, Qt::Key_Return);
        QVERIFY(!w->isVisible());
    });
    QVERIFY(shown);
    QCOMPARE(document(m_editor),
             QString(R"(<HTML>¶<HEAD>¶<TITLE>t</TITLE>¶   <BASE TARGET="main">¶</HEAD>|¶</HTML>)"));
    // The reopened wizard keeps the target and still has no URL.
    shown = inWizard<frmWbase>(menuItem("mHbase"), [](frmWbase *w) {
        QCOMPARE(w->target->boxText(), QString("main"));
        QCOMPARE(w->url->urlText(), QString());
    });
    QVERIFY(shown);
}

void TestWizardDialogs::linkWizard()
{
    // There is no </HEAD>, so the LINK element is written at the caret.
    setDocument(m_editor, "ab|cd");
    bool shown = inWizard<frmWlink>(menuItem("mHlink"), [](frmWlink *w) {
        QCOMPARE(w->cboRel->currentText(), QString("stylesheet"));
        QCOMPARE(w->cboType->currentText(), QString("text/css"));
        // Fixed sizes of the Rel and Type lists. A change to either list changes these counts.
        QCOMPARE(w->cboRel->count(), 17);
        QCOMPARE(w->cboType->count(), 131);
        QTest::keyClicks(w->url->url()->lineEdit(), "styl.css");
        w->cmdOk->click();
    });
    QVERIFY(shown);
    QCOMPARE(document(m_editor),
             QString(R"(ab   <LINK HREF="styl.css" REL="stylesheet" TYPE="text/css">|cd)"));
    shown = inWizard<frmWlink>(menuItem("mHlink"), [](frmWlink *w) {
        QCOMPARE(w->url->urlText(), QString("styl.css"));
        QCOMPARE(w->cboRel->currentText(), QString("stylesheet"));
    });
    QVERIFY(shown);
}

// With nothing selected, an empty FORM is written. With a selection, the FORM is written around
// it.
void TestWizardDialogs::formWizard()
{
    setDocument(m_editor, "|");
    bool shown = inWizard<frmWforms>(menuItem("mHform"), [](frmWforms *w) {
        QCOMPARE(w->cboMethods->currentText(), QString("get"));
        QCOMPARE(items(w->cboMethods), QStringList({"get", "post"}));
        // Enctype starts empty and is left out of the output, while METHOD="get" is always
        // written.
        QCOMPARE(w->cboType->currentText(), QString());
        QCOMPARE(w->cboAccept->count(), 25);
        w->cmdOk->click();
    });
    QVERIFY(shown);
    QCOMPARE(document(m_editor), QString(R"(<FORM METHOD="get"></FORM>|)"));

    setDocument(m_editor, "[<INPUT>]");
    shown = inWizard<frmWforms>(menuItem("mHform"), [](frmWforms *w) {
        QVERIFY(pickComboEntry(w->url->scheme(), "mailto:"));
        QVERIFY(pickComboEntry(w->url->url(), "eva@a.cz"));
        w->cmdOk->click();
    });
    QVERIFY(shown);
    QCOMPARE(document(m_editor),
             QString(R"(<FORM ACTION="mailto:eva@a.cz" METHOD="get"><INPUT></FORM>|)"));
}

// The queues are used in order: the file answer by the picture button, the red colour by the
// background button and the blue colour by the text button.
void TestWizardDialogs::bodyWizard()
{
    ScriptedDialogs &dialogs = m_services->dialogs;
    dialogs.fileAnswers.enqueue(FileDialogResult{kPicture, 1});
    dialogs.colorAnswers.enqueue(QColor(255, 0, 0));
    dialogs.colorAnswers.enqueue(QColor(0, 0, 255));
    setDocument(m_editor, "<HTML>¶<HEAD></HEAD>¶|</HTML>");
    bool shown = inWizard<frmWbody>(menuItem("mHbody"), [&](frmWbody *w) {
        BodyPreview *preview = w->picBody;
        QCOMPARE(preview->background(), QColor(Qt::white));
        QVERIFY(preview->tile().isNull());

        w->url->fileButton()->click();
        // The BODY wizard asks for a file with the picture filters of UrlFields.
        QCOMPARE(dialogs.shown.last().file.title, QString("BOBY background=url"));
        QCOMPARE(dialogs.shown.last().file.filters,
                 UrlFields::dialogFilters(UrlFields::Filter::Picture));
        QCOMPARE(w->url->urlText(), kPicture);
        // The GIF is shown as a 5 × 3 tile in the preview.
        QCOMPARE(preview->tile().size(), QSize(5, 3));
        QVERIFY(preview->tilesShown());

        // A colour replaces the picture.
        w->cmdBgColor->click();
        // Each colour dialog starts from white here and records that start colour in colorStarts.
        QCOMPARE(dialogs.colorStarts.last(), QColor(Qt::white));
        QCOMPARE(w->txtBgcolor->text(), QString("#FF0000"));
        // Choosing a background colour clears the picture URL and hides the tiles.
        QCOMPARE(w->url->urlText(), QString());
        QVERIFY(!preview->tilesShown());
        QCOMPARE(preview->background(), QColor(255, 0, 0));

        w->cmdText->click();
        QCOMPARE(dialogs.colorStarts.last(), QColor(Qt::white));
        QCOMPARE(w->txtText->text(), QString("#0000FF"));
        QCOMPARE(preview->textColor(BodyPreview::Text), QColor(0, 0, 255));
        w->txtClass->setText("c");
        w->cmdOk->click();
    });
    QVERIFY(shown);
    // BODY goes in before </HTML>. Attributes that are not set are left out, and the empty line
    // between the tags is written every time.
    QCOMPARE(document(m_editor),
             QString(R"(<HTML>¶<HEAD></HEAD>¶<BODY BGCOLOR="#FF0000" TEXT="#0000FF" CLASS="c">¶¶)"
                     R"(</BODY></HTML>|)"));

    // Kept with its preview; a picture other than GIF or JPEG leaves the tiles alone.
    dialogs.fileAnswers.enqueue(FileDialogResult{"/tmp/pozadi.png", 1});
    dialogs.colorAnswers.enqueue(QColor(0, 128, 0));
    shown = inWizard<frmWbody>(menuItem("mHbody"), [](frmWbody *w) {
        QCOMPARE(w->txtBgcolor->text(), QString("#FF0000"));
        QCOMPARE(w->txtText->text(), QString("#0000FF"));
        QCOMPARE(w->picBody->background(), QColor(255, 0, 0));
        w->url->fileButton()->click();
        QCOMPARE(w->url->urlText(), QString("/tmp/pozadi.png"));
        QCOMPARE(w->txtBgcolor->text(), QString());
        QVERIFY(!w->picBody->tilesShown());
        // The colour dialog starts from the colour the preview shows.
        w->cmdText->click();
    });
    QVERIFY(shown);
    // The last start colour is blue, the text colour kept from the first opening.
    QCOMPARE(m_services->dialogs.colorStarts.last(), QColor(0, 0, 255));
}

// The first file answer is used by the first opening and the PNG by the second.
void TestWizardDialogs::imgWizard()
{
    ScriptedDialogs &dialogs = m_services->dialogs;
    dialogs.fileAnswers.enqueue(FileDialogResult{kPicture, 1});
    dialogs.fileAnswers.enqueue(FileDialogResult{"/tmp/obr.png", 1});
    setDocument(m_editor, "[abc]");
    bool shown = inWizard<frmWimg>(menuItem("mHimg"), [&](frmWimg *w) {
        QCOMPARE(w->chkIsmap->text() + u'=' + w->chkIsmap->toolTip(),
                 QString::fromUtf8("Obrázek je mapa=ISMAP"));
        QCOMPARE(items(w->cboAlign), QStringList({"", "bottom", "left", "middle", "right", "top"}));
        QCOMPARE(items(w->cboBorder).size(), 11);
        QCOMPARE(w->cboBorder->currentText(), QString());
        // The size of the chosen picture overwrites what was typed, so 99 becomes 3.
        w->txtHeight->setText("99");
        w->url->fileButton()->click();
        QCOMPARE(dialogs.shown.last().file.title, QString("BOBY background=url"));
        QCOMPARE(w->txtHeight->text(), QString("3"));
        QCOMPARE(w->txtWidth->text(), QString("5"));
        QVERIFY(!w->imgIMG->pixmap().isNull());
        // The preview label has a fixed size of 225 × 225 whatever the picture size.
        QCOMPARE(w->imgIMG->size(), QSize(225, 225));
        QTest::keyClicks(w->txtAlt, "Tecka");
        w->cmdOk->click();
    });
    QVERIFY(shown);
    // The IMG element goes after the selected text, with the caret following it. Attributes are
    // written ALT, HEIGHT, WIDTH, SRC.
    QCOMPARE(
        document(m_editor),
        QStringLiteral(R"(abc<IMG ALT="Tecka" HEIGHT="3" WIDTH="5" SRC="%1">|)").arg(kPicture));

    shown = inWizard<frmWimg>(menuItem("mHimg"), [](frmWimg *w) {
        QCOMPARE(w->txtAlt->text(), QString("Tecka"));
        w->url->fileButton()->click();
        QCOMPARE(w->url->urlText(), QString("/tmp/obr.png"));
        // Choosing the PNG keeps the earlier height.
        QCOMPARE(w->txtHeight->text(), QString("3"));
        w->cmdCancel->click();
    });
    QVERIFY(shown);
    // The URL changed before cancelling is still in the kept dialog when it opens again.
    shown = inWizard<frmWimg>(menuItem("mHimg"), [](frmWimg *w) {
        QCOMPARE(w->url->urlText(), QString("/tmp/obr.png"));
    });
    QVERIFY(shown);
}

void TestWizardDialogs::hrWizard()
{
    // The green answer is used by the colour button in the wizard.
    m_services->dialogs.colorAnswers.enqueue(QColor(0, 255, 0));
    setDocument(m_editor, "[abc]");
    bool shown = inWizard<frmWhr>(menuItem("mHhr"), [](frmWhr *w) {
        QCOMPARE(w->chkNoshade->text() + u'=' + w->chkNoshade->toolTip(),
                 QString::fromUtf8("Vypnutí stínu=Noshade"));
        QCOMPARE(items(w->cboAlign), QStringList({"", "center", "left", "right"}));
        // The preview's second line is at 260 and moves to 270 when size 3 is picked from the
        // list.
        QCOMPARE(w->picRule->drawing().line2Y, 260);
        QVERIFY(pickComboEntry(w->cboSize, "3"));
        QCOMPARE(w->picRule->drawing().line2Y, 270);
        QCOMPARE(w->picRule->drawing().thickness, 3);
        // Typing a thickness does not redraw.
        QTest::keyClicks(w->cboSize->lineEdit(), "1");
        QCOMPARE(w->picRule->drawing().thickness, 3);
        w->cboSize->setEditText("3");
        w->chkNoshade->click();
        QVERIFY(!w->picRule->line2Visible());
        w->cmdColor->click();
        QCOMPARE(w->txtColor->text(), QString("#00FF00"));
        QCOMPARE(w->picRule->line1Color(), QColor(0, 255, 0));
        // Esc applies.
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(!w->isVisible());
    });
    QVERIFY(shown);
    // The HR element goes before the selected text, and the caret ends up after that text.
    QCOMPARE(document(m_editor), QString(R"(<HR COLOR="#00FF00" NOSHADE SIZE="3">abc|)"));
    shown = inWizard<frmWhr>(menuItem("mHhr"), [](frmWhr *w) {
        QCOMPARE(w->cboSize->currentText(), QString("3"));
        QCOMPARE(w->picRule->drawing().line2Y, 270);
        QVERIFY(w->chkNoshade->isChecked());
    });
    QVERIFY(shown);
}

void TestWizardDialogs::htmlWizardAndUnload()
{
    setDocument(m_editor, "|");
    bool shown = inWizard<frmWhtml>(menuItem("mHhtml"), [](frmWhtml *w) {
        // The document type list has ten fixed entries and cannot be edited. Index 4 gives the
        // strict DTD written below.
        QCOMPARE(w->cboType->count(), 10);
        QVERIFY(!w->cboType->isEditable());
        w->cboType->setCurrentIndex(4);
        w->txtTitle->setText("Pokus");
        w->cmdOk->click();
    });
    QVERIFY(shown);
    QCOMPARE(
        document(m_editor),
        QString(R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.0//EN" )"
                R"("http://www.w3.org/TR/REC-html40/strict.dtd">¶<HTML>¶<HEAD>¶)"
                R"(   <TITLE>Pokus</TITLE>¶)"
                R"(   <META NAME="Generator" CONTENT="Orn Text Editor v1.0.7">¶)"
                R"(   <META NAME="Generator-WebSite" CONTENT="https://quorvan.example/orntext/">¶)"
                R"(</HEAD>¶¶</HTML>|)"));
    shown = inWizard<frmWhtml>(menuItem("mHhtml"), [](frmWhtml *w) {
        QCOMPARE(w->cboType->currentIndex(), 4);
        QCOMPARE(w->txtTitle->text(), QString("Pokus"));
    });
    QVERIFY(shown);

    // Unloading at shutdown: the next opening loads afresh with the start values.
    Wizards::unloadAll();
    QVERIFY(!WizardDialog::loaded("frmWhtml"));
    QVERIFY(!WizardDialog::loaded("frmWa"));
    shown = inWizard<frmWhtml>(menuItem("mHhtml"), [](frmWhtml *w) {
        QCOMPARE(w->cboType->currentIndex(), 8);
        QCOMPARE(w->txtTitle->text(), QString());
    });
    QVERIFY(shown);
}

// The provider returns null, so the wizard has no editor and OK only closes it.
void TestWizardDialogs::noDocumentWritesNothing()
{
    setDocument(m_editor, "[keep]");
    m_hasDocument = false;
    QSignalSpy edits(m_editor, &RichTextBox::contentEdited);
    const bool shown = inWizard<frmWhr>(menuItem("mHhr"), [](frmWhr *w) {
        QVERIFY(!w->editor());
        w->cmdOk->click();
        QVERIFY(!w->isVisible());
    });
    QVERIFY(shown);
    // No edit signal was sent and the selection is left as it was.
    QCOMPARE(edits.count(), 0);
    QCOMPARE(m_editor->SelText(), QString("keep"));
}

// Creates the application the wizards need and runs each private slot, with init and cleanup
// around every test.
QTEST_MAIN(TestWizardDialogs)
#include "tst_wizarddialogs.moc"
