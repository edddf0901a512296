/*
 * Tests that drive the formatting commands through a real main window and check their effect on
 * the document. Each test builds a MainWindowFixture, opens documents with DocNew, and fills them
 * through RichTextBox. It then triggers toolbar buttons or menu items by object name, with dialogs
 * answered from queues in f.services.dialogs. Results are read back through TextDump dumps,
 * Text(), the selection and the count of undo steps a command added. Because the WWW-mode toggle
 * memory is shared by every document, init resets it before each row. Each test clears the
 * modified flag of every document it changed before it returns.
 */
#include "app/doclifecycle.h"
#include "app/frmdoc.h"
#include "app/ruler.h"
#include "authoring/webformat.h"
#include "document/richtextbox.h"
#include "document/undohistory.h"
#include "support/mainwindow.h"
#include "support/modaldialog.h"
#include "support/textdump.h"
#include "wizards/frmbullets.h"
#include "wizards/frmsymbols.h"
#include "wizards/frmsymbolshtml.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>
#include <QToolBar>

#include <memory>

namespace {

// "abcdef" with "cd" bold and red: a selection of "bcd" is mixed.
void writeSample(RichTextBox &b)
{
    b.setText(QStringLiteral("abcdef"));
    // select takes a start and a length, so (2, 2) covers "cd", the run that becomes bold and red.
    b.select(2, 2);
    b.setSelBold(true);
    b.setSelColor(Qt::red);
}

void selectSample(RichTextBox &b, const QString &selection)
{
    // "plain" selects "ab", which has no formats. "mixed" selects "bcd", which spans plain b and
    // bold red cd. Any other name leaves only a caret at 1, between a and b, where textCommands
    // types its "X".
    if (selection == u"plain")
        b.select(0, 2);
    else if (selection == u"mixed")
        b.select(1, 3);
    else
        b.setSelStart(1);
}

QString dumpOf(const frmDoc *doc)
{
    // Every expected string in these tests is compared with this dump of the box's QTextDocument,
    // so the format of each run counts as well as its text.
    return TextDump::dump(doc->rtbText->document());
}

int undoSteps(const frmDoc *doc)
{
    // Tests take the difference of two counts around a command, so steps made while setting up the
    // sample never count.
    return int(doc->undoHistory()->UndoList().size());
}

// The formatting toolbar's buttons that show pressed, in toolbar order.
QStringList pressedButtons(const frmMDI &w)
{
    QStringList keys;
    // Only checkable actions that are checked count, and they are listed by object name in the
    // toolbar's own action order.
    for (QAction *a : child<QToolBar>(w, "tlbFormat")->actions()) {
        if (a->isCheckable() && a->isChecked())
            keys << a->objectName();
    }
    return keys;
}

} // namespace

/// The formatting commands through the real windows: the Text-mode commands of the Format menu
/// and the formatting toolbar, the WWW-mode toggles, the clipboard commands and the ruler.
class TestFormatCommands : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs each private slot as a test; a slot ending in _data supplies the rows of the
    // slot of the same name, and init runs before every row.
    void init();
    void textCommands_data();
    void textCommands();
    void boldPressesItsButton();
    void fontDialogShowsItsChoice();
    void webColorLeavesTheText();
    void upperCaseOfCzechKeepsSelectionAndFormats();
    void webToggles_data();
    void webToggles();
    void toggleMemoryIsSharedByDocuments();
    void webButtonsOpenTheirDialogs();
    void characterMapWritesInTheFontBoxFont();
    void oleObjectSaysItIsMissing();
    void pasteBetweenDocuments_data();
    void pasteBetweenDocuments();
    void copyOffersRtfHtmlAndText();
    void browserHtmlPastes_data();
    void browserHtmlPastes();
    void droppedTextKeepsFormatsInTextMode_data();
    void droppedTextKeepsFormatsInTextMode();
    void editMenuFollowsTheClipboard();
    void cutIsOneUndoStep();
    void bulletsFollowTheFirstLineMarker();
    void rulerDrags_data();
    void rulerDrags();
};

void TestFormatCommands::init()
{
    // The memory of open tags outlives documents and mode changes, so without this reset a tag
    // left open by one row would make the next row's press close it instead of opening it.
    WebFormat::toggleMemory().reset();
    // Sets one default locale for every row, whatever the machine's own is.
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
}

void TestFormatCommands::textCommands_data()
{
    // Commands starting with "mFo" are looked up as menu items; any other value is a key on the
    // formatting toolbar.
    QTest::addColumn<QString>("command"); // a toolbar key, or a Format menu item
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("dump"); // after the command, and "X" typed where the caret was
    QTest::addColumn<int>("steps");    // undo steps the command made

    // The unchanged tail after "ab": "cd" bold and red, then plain "ef". Rows that touch only "ab"
    // end with it as written.
    const QString rest = "{?/0 b #ff0000}cd{?/0}ef";
    QTest::newRow("bold, plain") << "b" << "plain" << "{?/0 b}ab" + rest << 1;
    // The mixed selection makes b, c and d bold; b stays a separate run from "cd" because only
    // "cd" is red.
    QTest::newRow("bold, mixed: all bold") << "b" << "mixed" << "{?/0}a{?/0 b}b" + rest << 1;
    // With only a caret, a character command makes no undo step and changes no text; its format
    // shows only on the "X" typed afterwards, which becomes a bold run between a and b.
    QTest::newRow("bold, empty: typing") << "b" << "empty" << "{?/0}a{?/0 b}X{?/0}b" + rest << 0;
    QTest::newRow("italic, plain") << "i" << "plain" << "{?/0 i}ab" + rest << 1;
    QTest::newRow("italic, mixed") << "i" << "mixed"
                                   << "{?/0}a{?/0 i}b{?/0 b i #ff0000}cd{?/0}ef" << 1;
    QTest::newRow("italic, empty") << "i" << "empty" << "{?/0}a{?/0 i}X{?/0}b" + rest << 0;
    QTest::newRow("underline, plain") << "u" << "plain" << "{?/0 u}ab" + rest << 1;
    QTest::newRow("underline, mixed") << "u" << "mixed"
                                      << "{?/0}a{?/0 u}b{?/0 b u #ff0000}cd{?/0}ef" << 1;
    QTest::newRow("underline, empty") << "u" << "empty" << "{?/0}a{?/0 u}X{?/0}b" + rest << 0;
    QTest::newRow("strike, plain") << "mFoStrike" << "plain" << "{?/0 s}ab" + rest << 1;
    QTest::newRow("strike, mixed") << "mFoStrike" << "mixed"
                                   << "{?/0}a{?/0 s}b{?/0 b s #ff0000}cd{?/0}ef" << 1;
    QTest::newRow("strike, empty") << "mFoStrike" << "empty" << "{?/0}a{?/0 s}X{?/0}b" + rest << 0;
    // Left is the default alignment, so the dump carries no paragraph marker, yet the command
    // still makes one undo step.
    QTest::newRow("left, plain") << "left" << "plain" << "{?/0}ab" + rest << 1;
    // Paragraph commands make a step even with only a caret, and the typed "X" joins the plain run
    // because alignment touches no character format.
    QTest::newRow("left, empty") << "left" << "empty" << "{?/0}aXb" + rest << 1;
    QTest::newRow("centre, plain") << "center" << "plain" << "[center] {?/0}ab" + rest << 1;
    QTest::newRow("centre, mixed") << "center" << "mixed" << "[center] {?/0}ab" + rest << 1;
    QTest::newRow("centre, empty") << "center" << "empty" << "[center] {?/0}aXb" + rest << 1;
    QTest::newRow("right, mixed") << "right" << "mixed" << "[right] {?/0}ab" + rest << 1;
    QTest::newRow("right, empty") << "right" << "empty" << "[right] {?/0}aXb" + rest << 1;
    QTest::newRow("bullets, plain") << "bullets" << "plain"
                                    << "[li=250 fi=-250 disc#1] {?/0}ab" + rest << 1;
    QTest::newRow("bullets, empty") << "bullets" << "empty"
                                    << "[li=250 fi=-250 disc#1] {?/0}aXb" + rest << 1;
    QTest::newRow("upper, plain") << "mFoUpper" << "plain" << "{?/0}AB" + rest << 1;
    // Only b, c and d are upper-cased; each keeps its run, so "aB" stays plain and "CD" stays bold
    // and red.
    QTest::newRow("upper, mixed: each keeps its format")
        << "mFoUpper" << "mixed" << "{?/0}aB{?/0 b #ff0000}CD{?/0}ef" << 1;
    QTest::newRow("upper, empty: nothing") << "mFoUpper" << "empty" << "{?/0}aXb" + rest << 0;
    // "ab" is already lower case, so nothing changes and no undo step is recorded.
    QTest::newRow("lower, plain: already lower") << "mFoLower" << "plain" << "{?/0}ab" + rest << 0;
    QTest::newRow("lower, empty") << "mFoLower" << "empty" << "{?/0}aXb" + rest << 0;
    // The colour rows take the blue answer queued in textCommands.
    QTest::newRow("colour, plain") << "color" << "plain" << "{?/0 #0000ff}ab" + rest << 1;
    QTest::newRow("colour, mixed") << "color" << "mixed"
                                   << "{?/0}a{?/0 #0000ff}b{?/0 b #0000ff}cd{?/0}ef" << 1;
    QTest::newRow("colour, empty")
        << "color" << "empty" << "{?/0}a{?/0 #0000ff}X{?/0}b" + rest << 0;
    // The dialog's choice replaces every style, in one step: "cd" loses its bold.
    QTest::newRow("font, plain") << "mFoFont" << "plain" << "{Courier/14 i #00ff00}ab" + rest << 1;
    QTest::newRow("font, mixed") << "mFoFont" << "mixed"
                                 << "{?/0}a{Courier/14 i #00ff00}bcd{?/0}ef" << 1;
    QTest::newRow("font, empty") << "mFoFont" << "empty"
                                 << "{?/0}a{Courier/14 i #00ff00}X{?/0}b" + rest << 0;
}

void TestFormatCommands::textCommands()
{
    QFETCH(QString, command);
    QFETCH(QString, selection);
    QFETCH(QString, dump);
    QFETCH(int, steps);
    MainWindowFixture f;
    frmDoc *doc = DocNew(f.w);
    RichTextBox &b = *doc->rtbText;
    writeSample(b);
    selectSample(b, selection);
    // The selection is recorded before the command so the checks below can show that it did not
    // move.
    const int start = b.SelStart(), length = b.SelLength();
    // Both answers are queued for every row; only a command that opens the colour or font dialog
    // takes one from its queue.
    f.services.dialogs.colorAnswers.enqueue(QColor(Qt::blue));
    FontChoice font;
    font.font = QFont(QStringLiteral("Courier"), 14);
    font.font.setItalic(true);
    font.color = Qt::green;
    f.services.dialogs.fontAnswers.enqueue(font);

    const int before = undoSteps(doc);
    // Toolbar keys are passed as Latin-1 C strings because button takes a const char* name.
    if (command.startsWith(u"mFo"))
        f.item(command)->trigger();
    else
        f.button("tlbFormat", command.toLatin1().constData())->trigger();
    QCOMPARE(undoSteps(doc) - before, steps);
    // The selection stays as it was.
    QCOMPARE(b.SelStart(), start);
    QCOMPARE(b.SelLength(), length);
    // Typing shows which format the command left at the caret, which the dump alone cannot show
    // when nothing is selected.
    if (selection == u"empty")
        QTest::keyClicks(b.view(), "X");
    QCOMPARE(dumpOf(doc), dump);
    doc->setModified(false);
}

void TestFormatCommands::boldPressesItsButton()
{
    MainWindowFixture f;
    frmDoc *doc = DocNew(f.w);
    writeSample(*doc->rtbText);
    doc->rtbText->select(1, 3);
    QAction *bold = f.button("tlbFormat", "b");
    // "bcd" is part plain, part bold, so the button starts released.
    QVERIFY(!bold->isChecked()); // mixed
    bold->trigger();
    // One press makes the whole selection bold, and the Format menu's bold item follows the
    // button.
    QVERIFY(bold->isChecked());
    QVERIFY(f.item("mFoBold")->isChecked());
    f.item("mFoBold")->trigger();
    QVERIFY(!bold->isChecked());
    // The menu item removes bold again; SelBold holds an engaged false, so the whole selection is
    // plain rather than mixed.
    QCOMPARE(doc->rtbText->SelBold(), std::optional<bool>(false));
    doc->setModified(false);
}

void TestFormatCommands::fontDialogShowsItsChoice()
{
    MainWindowFixture f;
    frmDoc *doc = DocNew(f.w);
    doc->rtbText->setText("text");
    doc->rtbText->select(0, 4);
    // A face this machine has, so that the font name box can show it.
    const QString face = QFontDatabase::families().value(0);
    FontChoice font;
    font.font = QFont(face, 20);
    font.font.setBold(true);
    font.font.setUnderline(true);
    font.color = QColor(0, 128, 255);
    f.services.dialogs.fontAnswers.enqueue(font);
    // The window is made active so that the Ctrl+D key press reaches its shortcut.
    QApplication::setActiveWindow(&f.w);
    QTest::keyClick(doc->rtbText->view(), Qt::Key_D, Qt::ControlModifier);
    // Ctrl+D opens the font dialog once, and its queued answer is applied to "text".
    QCOMPARE(f.services.dialogs.count("font"), 1);
    // After the choice, the family and size boxes, the previous colour and the pressed buttons all
    // show the answer: bold and underline from the font, plus left alignment.
    QCOMPARE(f.child<QComboBox>("cboFontFamily")->currentText(), face);
    QCOMPARE(f.child<QComboBox>("cboFontSize")->currentText(), "20");
    QCOMPARE(f.w.previousColor(), QColor(0, 128, 255));
    QCOMPARE(pressedButtons(f.w), QStringList({"b", "u", "left"}));

    // Cancelled: nothing changes.
    doc->rtbText->select(0, 2);
    // The queue's only answer was used above, so this trigger opens the dialog with nothing to
    // return.
    const QString before = dumpOf(doc);
    f.item("mFoFont")->trigger();
    QCOMPARE(dumpOf(doc), before);
    doc->setModified(false);
}

void TestFormatCommands::webColorLeavesTheText()
{
    MainWindowFixture f;
    // Mode 1 is WWW mode; elsewhere textMode ? 0 : 1 picks 0 for Text mode.
    optWork(f.w, 1)->click();
    frmDoc *doc = DocNew(f.w);
    doc->rtbText->setText("text");
    doc->rtbText->select(0, 4);
    const QString before = dumpOf(doc);
    // In WWW mode the colour answer goes only to the window's active and previous colours; the
    // dump shows the text untouched.
    f.services.dialogs.colorAnswers.enqueue(QColor(Qt::red));
    f.button("tlbFormat", "color")->trigger();
    QCOMPARE(dumpOf(doc), before);
    QCOMPARE(f.w.activeColor(), QColor(Qt::red));
    QCOMPARE(f.w.previousColor(), QColor(Qt::red));
    // The font span writes the new colour.
    f.button("tlbFormat", "ok")->trigger();
    QVERIFY2(doc->rtbText->Text().startsWith("<SPAN STYLE=\"color:#FF0000; "),
             qPrintable(doc->rtbText->Text()));
    doc->setModified(false);
}

void TestFormatCommands::upperCaseOfCzechKeepsSelectionAndFormats()
{
    MainWindowFixture f;
    frmDoc *doc = DocNew(f.w);
    RichTextBox &b = *doc->rtbText;
    b.setText(QStringLiteral("Příliš žluťoučký kůň"));
    // "Příliš " is 7 characters, so (7, 9) covers the second word; (9, 3) lies inside it, and (7,
    // 13) covers both last words with the space.
    b.select(7, 9); // "žluťoučký"
    b.setSelItalic(true);
    b.select(9, 3); // "uťo"
    b.setSelBold(true);
    b.select(7, 13);
    // Upper case changes only the letters: the selection keeps its start and length and each run
    // keeps its format, as the dump shows.
    f.item("mFoUpper")->trigger();
    QCOMPARE(b.Text(), QStringLiteral("Příliš ŽLUŤOUČKÝ KŮŇ"));
    QCOMPARE(b.SelStart(), 7);
    QCOMPARE(b.SelLength(), 13);
    QCOMPARE(dumpOf(doc), QStringLiteral("{?/0}Příliš {?/0 i}ŽL{?/0 b i}UŤO{?/0 i}UČKÝ{?/0} KŮŇ"));
    f.item("mFoLower")->trigger();
    QCOMPARE(b.Text(), QStringLiteral("Příliš žluťoučký kůň"));
    QCOMPARE(b.SelLength(), 13);
    // Each case change is one step; undo brings the letters back.
    doc->fDocUndo();
    QCOMPARE(b.Text(), QStringLiteral("Příliš ŽLUŤOUČKÝ KŮŇ"));
    doc->setModified(false);
}

void TestFormatCommands::webToggles_data()
{
    // The keys pressed in order, the text and caret position they leave, the dump, and the toggles
    // whose memory stays open.
    QTest::addColumn<QStringList>("presses");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("dump");
    QTest::addColumn<QStringList>("open");

    // The caret ends after the selection: "<B>word" is 7 characters long, and only "word" shows
    // bold.
    QTest::newRow("b once: the word bold after the tag")
        << QStringList{"b"} << "<B>word" << 7 << "{?/0 #000000}<B>{?/0 b #000000}word"
        << QStringList{"b"};
    // The second press closes the tag after the word, so the caret ends at 11, the length of
    // "<B>word</B>", and the memory is shut.
    QTest::newRow("b twice") << QStringList{"b", "b"} << "<B>word</B>" << 11
                             << "{?/0 #000000}<B>{?/0 b #000000}word{?/0 #000000}</B>"
                             << QStringList{};
    QTest::newRow("i twice") << QStringList{"i", "i"} << "<I>word</I>" << 11
                             << "{?/0 #000000}<I>{?/0 i #000000}word{?/0 #000000}</I>"
                             << QStringList{};
    QTest::newRow("u once") << QStringList{"u"} << "<U>word" << 7
                            << "{?/0 #000000}<U>{?/0 u #000000}word" << QStringList{"u"};
    // The paragraph tag is written between line breaks: 2 + 18 for the opening tag + 4 + 4 + 2
    // gives the caret 30.
    QTest::newRow("center twice")
        << QStringList{"center", "center"} << "\r\n<P ALIGN=\"center\">word</P>\r\n"
        << 30 << "mark{?/0}\n[center] {?/0 #000000}<P ALIGN=\"center\">word</P>\nmark{?/0 #000000}"
        << QStringList{};
    // Left and center keep their own memories, so the second key opens a new tag instead of
    // closing the first, and both stay open.
    QTest::newRow("left then center: separate memories")
        << QStringList{"left", "center"} << "\r\n<P ALIGN=\"left\">word\r\n<P ALIGN=\"center\">"
        << 42 << "mark{?/0}\n{?/0 #000000}<P ALIGN=\"left\">word\n[center] <P ALIGN=\"center\">"
        << QStringList{"left", "center"};
    QTest::newRow("right once") << QStringList{"right"} << "\r\n<P ALIGN=\"right\">word" << 23
                                << "mark{?/0}\n[right] {?/0 #000000}<P ALIGN=\"right\">word"
                                << QStringList{"right"};
    // The link's opening tag is 11 characters, so two presses around "word" end the caret at 11 +
    // 4 + 4 = 19.
    QTest::newRow("link twice") << QStringList{"a", "a"} << "<A HREF=\"\">word</A>" << 19
                                << "{?/0 #000000}<A HREF=\"\">word</A>" << QStringList{};
    // The span writes the colour and the size and family held in the boxes, and "word" shows in
    // Courier 12 inside it.
    QTest::newRow("font span twice")
        << QStringList{"ok", "ok"}
        << "<SPAN STYLE=\"color:#000000; font-size: 12pt; font-family: Courier;\">word</SPAN>" << 79
        << "{?/0 #000000}<SPAN STYLE=\"color:#000000; font-size: 12pt; font-family: Courier;\">"
           "{Courier/12 #000000}word{Arial CE/10 #000000}</SPAN>"
        << QStringList{};
}

void TestFormatCommands::webToggles()
{
    QFETCH(QStringList, presses);
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, dump);
    QFETCH(QStringList, open);
    MainWindowFixture f;
    optWork(f.w, 1)->click();
    frmDoc *doc = DocNew(f.w);
    RichTextBox &b = *doc->rtbText;
    // Writing "word" into an empty box and selecting all of it gives every row the same
    // four-character selection.
    b.setSelText("word");
    b.select(0, 4);
    // The selection update shows the selection's font in the boxes; the span takes what they
    // hold when it is pressed.
    f.child<QComboBox>("cboFontSize")->setCurrentText("12");
    // The family box is made editable so that setCurrentText can put any face name in it.
    f.child<QComboBox>("cboFontFamily")->setEditable(true);
    f.child<QComboBox>("cboFontFamily")->setCurrentText("Courier");
    for (const QString &key : presses) {
        const int before = undoSteps(doc);
        f.button("tlbFormat", key.toLatin1().constData())->trigger();
        // Each press, opening or closing, adds exactly one undo step.
        QCOMPARE(undoSteps(doc) - before, 1);
    }
    QCOMPARE(b.Text(), text);
    QCOMPARE(b.SelStart(), caret);
    QCOMPARE(b.SelLength(), 0);
    QCOMPARE(dumpOf(doc), dump);
    using T = WebFormat::Toggle;
    // The toolbar key of each toggle, used to check every memory, not only the pressed ones.
    const std::pair<const char *, T> toggles[] = {
        {"ok", T::FontSpan}, {"b", T::Bold},        {"i", T::Italic},    {"u", T::Underline},
        {"left", T::Left},   {"center", T::Center}, {"right", T::Right}, {"a", T::Link}};
    for (const auto &[key, toggle] : toggles)
        QCOMPARE(WebFormat::toggleMemory().isOpen(toggle), open.contains(QString::fromLatin1(key)));
    // The last press shows its memory on its button.
    QCOMPARE(f.button("tlbFormat", presses.last().toLatin1().constData())->isChecked(),
             open.contains(presses.last()));
    // One undo takes the last press back.
    doc->fDocUndo();
    // Undoing the last press removes the tag it wrote, so the text gets shorter.
    QVERIFY(b.Text().size() < text.size());
    doc->setModified(false);
}

void TestFormatCommands::toggleMemoryIsSharedByDocuments()
{
    MainWindowFixture f;
    optWork(f.w, 1)->click();
    frmDoc *first = DocNew(f.w);
    // With nothing selected, the first press writes only the opening tag at the caret.
    f.button("tlbFormat", "b")->trigger();
    QCOMPARE(first->rtbText->Text(), "<B>");
    frmDoc *second = DocNew(f.w);
    optWork(f.w, 0)->click();
    optWork(f.w, 1)->click();
    // Neither another document nor a change of mode resets it: this press closes.
    f.button("tlbFormat", "b")->trigger();
    // The memory opened in the first document is still open in the second, even after a switch to
    // Text mode and back.
    QCOMPARE(second->rtbText->Text(), "</B>");
    // A selection is kept when a tag closes: the tag goes in front of it.
    f.button("tlbFormat", "i")->trigger();
    second->rtbText->setSelText("kept");
    // "</B><I>" is 7 characters, so (7, 4) selects "kept"; the closing tag is then inserted in
    // front of it, leaving "kept" after "</I>".
    second->rtbText->select(7, 4);
    f.button("tlbFormat", "i")->trigger();
    QCOMPARE(second->rtbText->Text(), "</B><I></I>kept");
    first->setModified(false);
    second->setModified(false);
}

void TestFormatCommands::webButtonsOpenTheirDialogs()
{
    MainWindowFixture f;
    optWork(f.w, 1)->click();
    frmDoc *doc = DocNew(f.w);
    QAction *bullets = f.button("tlbFormat", "bullets");
    // withModal runs the first function, lets the second act on the dialog that opens, and reports
    // whether that dialog was shown.
    QVERIFY(withModal<frmBullets>([&] { bullets->trigger(); },
                                  [](frmBullets *wizard) { wizard->cmdClose->click(); }));
    QVERIFY(!bullets->isChecked()); // released after the wizard
    // In WWW mode the character button opens the HTML picker, and its choice is written into the
    // text as an entity.
    QVERIFY(withModal<frmSymbolsHTML>([&] { f.button("tlbFormat", "char")->trigger(); },
                                      [](frmSymbolsHTML *picker) {
                                          picker->choose(0xEC);
                                          picker->cmdOk->click();
                                      }));
    QCOMPARE(doc->rtbText->Text(), "&#283;");
    doc->setModified(false);
}

void TestFormatCommands::characterMapWritesInTheFontBoxFont()
{
    MainWindowFixture f;
    frmDoc *doc = DocNew(f.w);
    doc->rtbText->setText("ab");
    doc->rtbText->setSelStart(1);
    // After the caret move, whose selection update shows the selection's font in the box.
    const QString face = QFontDatabase::families().value(0);
    f.child<QComboBox>("cboFontFamily")->setCurrentText(face);
    // In Text mode the same button opens the plain character map, which shows the face from the
    // family box.
    const bool shown = withModal<frmSymbols>([&] { f.button("tlbFormat", "char")->trigger(); },
                                             [&](frmSymbols *picker) {
                                                 QCOMPARE(picker->lblFontName->text(), face);
                                                 QCOMPARE(picker->cell(65)->font().family(), face);
                                                 picker->choose(0xA9);
                                                 picker->cmdOk->click();
                                             });
    QVERIFY(shown);
    // The chosen character lands at the caret in that face, while "a" and "b" keep their own runs.
    QCOMPARE(dumpOf(doc), QString("{?/0}a{%1/0}©{?/0}b").arg(face));
    doc->setModified(false);
}

void TestFormatCommands::oleObjectSaysItIsMissing()
{
    MainWindowFixture f;
    frmDoc *doc = DocNew(f.w);
    doc->rtbText->setText("text");
    QAction *ole = f.button("tlbFormat", "ole");
    // The tool tip is checked for a fixed word, so the check depends on the tool tip text.
    QVERIFY2(ole->toolTip().contains("nepodporuje"), qPrintable(ole->toolTip()));
    // Both the button and the menu item are triggered; neither changes the text or shows a dialog.
    ole->trigger();
    f.item("mFoOle")->trigger();
    QCOMPARE(doc->rtbText->Text(), "text");
    QCOMPARE(f.services.dialogs.shown.size(), 0);
    doc->setModified(false);
}

void TestFormatCommands::pasteBetweenDocuments_data()
{
    QTest::addColumn<bool>("textMode");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("dump");
    // "Vložit" by its button, its menu item and its key brings only the plain text, in
    // either mode; the formats come only with "Vložit jako RTF".
    QTest::newRow("Text mode: paste button keeps only the plain text")
        << true << "paste" << "{?/0}bcd";
    QTest::newRow("Text mode: paste menu item keeps only the plain text")
        << true << "mEpaste" << "{?/0}bcd";
    QTest::newRow("Text mode: Ctrl+V keeps only the plain text") << true << "Ctrl+V" << "{?/0}bcd";
    QTest::newRow("WWW mode: paste keeps the plain text") << false << "paste" << "{?/0}bcd";
    QTest::newRow("WWW mode: Ctrl+V keeps the plain text") << false << "Ctrl+V" << "{?/0}bcd";
    // Paste as RTF keeps the bold red "cd"; the plain "b" comes with an explicit family and size.
    QTest::newRow("WWW mode: paste as RTF keeps the formats")
        << false << "mEpasteRTF" << "{Arial CE/10}b{Arial CE/10 b #ff0000}cd";
    QTest::newRow("Text mode: paste as RTF") << true << "mEpasteRTF"
                                             << "{Arial CE/10}b{Arial CE/10 b #ff0000}cd";
}

void TestFormatCommands::pasteBetweenDocuments()
{
    QFETCH(bool, textMode);
    QFETCH(QString, command);
    QFETCH(QString, dump);
    MainWindowFixture f;
    frmDoc *from = DocNew(f.w);
    writeSample(*from->rtbText);
    from->rtbText->select(1, 3);
    // Copy is done in a Text mode document; the clipboard's plain text is "bcd" in every row.
    f.button("tlbMain", "copy")->trigger();
    QCOMPARE(QApplication::clipboard()->text(), "bcd");
    // The mode is switched before the target document opens.
    optWork(f.w, textMode ? 0 : 1)->click();
    frmDoc *to = DocNew(f.w);
    if (command == u"paste") {
        f.button("tlbMain", "paste")->trigger();
    } else if (command == u"Ctrl+V") {
        QApplication::setActiveWindow(&f.w);
        QTest::keyClick(to->rtbText->view(), Qt::Key_V, Qt::ControlModifier);
    } else {
        f.item(command)->trigger();
    }
    // What the dump shows of the typing colour is not what this is about.
    QCOMPARE(dumpOf(to).remove(" #000000"), dump);
    // Whatever the command, the characters pasted are the same three.
    QCOMPARE(to->rtbText->Text(), "bcd");
    from->setModified(false);
    to->setModified(false);
}

void TestFormatCommands::copyOffersRtfHtmlAndText()
{
    MainWindowFixture f;
    frmDoc *doc = DocNew(f.w);
    writeSample(*doc->rtbText);
    doc->rtbText->select(1, 3);
    QApplication::setActiveWindow(&f.w);
    // The window is made active so that Ctrl+C reaches its shortcut.
    QTest::keyClick(doc->rtbText->view(), Qt::Key_C, Qt::ControlModifier);
    const QMimeData *data = QApplication::clipboard()->mimeData();
    QCOMPARE(data->text(), "bcd");
    // The RTF is offered under two MIME types, and both must start with the RTF header.
    QVERIFY(data->data("text/rtf").startsWith("{\\rtf1"));
    QVERIFY(data->data("application/rtf").startsWith("{\\rtf1"));
    // Programs that read HTML see the bold red part.
    QTextDocument html;
    html.setHtml(data->html());
    // The regular expression drops each run's family and size, so "{Arial CE/10 b #ff0000}"
    // becomes "{ b #ff0000}" and the check does not depend on fonts.
    QCOMPARE(TextDump::dump(&html).replace(QRegularExpression("\\{[^/}]*/[0-9.]+"), "{"),
             QString("{}b{ b #ff0000}cd"));
    doc->setModified(false);
}

void TestFormatCommands::browserHtmlPastes_data()
{
    QTest::addColumn<bool>("textMode");
    QTest::addColumn<QString>("dump");
    QTest::newRow("Text mode: plain") << true << "{?/0}hello world";
    QTest::newRow("WWW mode: plain") << false << "{?/0}hello world";
}

void TestFormatCommands::browserHtmlPastes()
{
    QFETCH(bool, textMode);
    QFETCH(QString, dump);
    MainWindowFixture f;
    optWork(f.w, textMode ? 0 : 1)->click();
    frmDoc *doc = DocNew(f.w);
    // What a browser puts on the clipboard: HTML and the plain text, no RTF.
    auto *data = new QMimeData;
    data->setHtml("<html><body><p>hello <b>world</b></p></body></html>");
    data->setText("hello world");
    QApplication::clipboard()->setMimeData(data);
    QApplication::setActiveWindow(&f.w);
    QTest::keyClick(doc->rtbText->view(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(doc->rtbText->Text(), "hello world");
    QString shown = dumpOf(doc);
    shown.remove(" #000000");
    // Family and size are turned into "?/0" so the expected strings read like those of the other
    // paste tests.
    shown.replace(QRegularExpression("\\{[^/}]*/[0-9.]+"), "{?/0");
    // The bold "world" arrives plain in both modes: only the plain text is pasted.
    QCOMPARE(shown, dump);
    doc->setModified(false);
}

void TestFormatCommands::droppedTextKeepsFormatsInTextMode_data()
{
    QTest::addColumn<bool>("textMode");
    QTest::addColumn<QString>("dump");
    QTest::newRow("Text mode: formatted") << true << "{Arial CE/10}b{Arial CE/10 b #ff0000}cd";
    QTest::newRow("WWW mode: plain") << false << "{?/0}bcd";
}

// A paste brings plain text in both modes; a drag within formatted text keeps the formats.
void TestFormatCommands::droppedTextKeepsFormatsInTextMode()
{
    QFETCH(bool, textMode);
    QFETCH(QString, dump);
    MainWindowFixture f;
    frmDoc *from = DocNew(f.w);
    writeSample(*from->rtbText);
    from->rtbText->select(1, 3);
    // What a drag of the selection carries: RTF, HTML and the plain text.
    const std::unique_ptr<QMimeData> data(from->rtbText->selectionMimeData());
    QVERIFY(data->hasHtml());
    optWork(f.w, textMode ? 0 : 1)->click();
    frmDoc *to = DocNew(f.w);
    QWidget *on = to->rtbText->view()->viewport();
    const QPoint at = on->rect().center();
    // A drag enter at the same point comes before the drop, as it would in a real drag.
    QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(on, &enter);
    QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(on, &drop);
    // The drop must be accepted; Text mode keeps the bold red run, while WWW mode keeps only the
    // text.
    QVERIFY(drop.isAccepted());
    QCOMPARE(to->rtbText->Text(), "bcd");
    QCOMPARE(dumpOf(to).remove(" #000000"), dump);
    from->setModified(false);
    to->setModified(false);
}

void TestFormatCommands::editMenuFollowsTheClipboard()
{
    MainWindowFixture f;
    // Clearing the clipboard first makes the state of the paste items depend only on what this
    // test puts there.
    QApplication::clipboard()->clear();
    frmDoc *doc = DocNew(f.w);
    QVERIFY(!f.item("mEpaste")->isEnabled());
    QVERIFY(!f.item("mEpasteRTF")->isEnabled());
    QVERIFY(!f.button("tlbMain", "paste")->isEnabled());
    // Plain text enables plain paste only; paste as RTF stays disabled.
    QApplication::clipboard()->setText("plain");
    QVERIFY(f.item("mEpaste")->isEnabled());
    QVERIFY(f.button("tlbMain", "paste")->isEnabled());
    QVERIFY(!f.item("mEpasteRTF")->isEnabled());
    doc->rtbText->setText("rich");
    doc->rtbText->select(0, 4);
    QVERIFY(f.button("tlbMain", "copy")->isEnabled());
    f.button("tlbMain", "copy")->trigger();
    // A copy from the document puts RTF on the clipboard, which enables paste as RTF.
    QVERIFY(f.item("mEpasteRTF")->isEnabled());
    doc->setModified(false);
}

void TestFormatCommands::cutIsOneUndoStep()
{
    MainWindowFixture f;
    frmDoc *doc = DocNew(f.w);
    doc->rtbText->setText("one two");
    // (3, 4) selects " two", leading space included.
    doc->rtbText->select(3, 4);
    const int before = undoSteps(doc);
    f.item("mEcut")->trigger();
    QCOMPARE(doc->rtbText->Text(), "one");
    QCOMPARE(QApplication::clipboard()->text(), " two");
    // Cut removes the text and fills the clipboard in a single undo step, so one undo restores it.
    QCOMPARE(undoSteps(doc) - before, 1);
    doc->fDocUndo();
    QCOMPARE(doc->rtbText->Text(), "one two");
    doc->setModified(false);
}

void TestFormatCommands::bulletsFollowTheFirstLineMarker()
{
    MainWindowFixture f;
    frmDoc *doc = DocNew(f.w);
    RichTextBox &b = *doc->rtbText;
    b.setText("item");
    b.setSelIndent(500);
    // The ruler reads the paragraph's indents only after this caret move, so the first-line marker
    // then stands at 500.
    b.setSelStart(2); // the caret move puts the markers to the paragraph
    QCOMPARE(doc->ruler()->markers().left(IndentRuler::Marker::FirstLine), 500);
    const int before = undoSteps(doc);
    f.item("mFoBullets")->trigger();
    // Bullets keep the indent at the first-line marker's 500 and set the hanging indent, all in
    // one undo step.
    QCOMPARE(b.SelBullet(), std::optional<bool>(true));
    QCOMPARE(b.SelIndent(), std::optional<int>(500));
    QCOMPARE(b.SelHangingIndent(), std::optional<int>(750));
    QCOMPARE(undoSteps(doc) - before, 1);
    // The toolbar button shows the menu's bullets as pressed, and pressing it takes them off
    // again.
    QVERIFY(f.button("tlbFormat", "bullets")->isChecked());
    f.button("tlbFormat", "bullets")->trigger();
    QCOMPARE(b.SelBullet(), std::optional<bool>(false));
    QVERIFY(!f.button("tlbFormat", "bullets")->isChecked());
    doc->setModified(false);
}

void TestFormatCommands::rulerDrags_data()
{
    QTest::addColumn<int>("marker");
    // At 15 twips per pixel, a drag of 20 pixels moves a marker by 300 twips.
    QTest::addColumn<int>("dx"); // pixels; 15 twips each
    QTest::addColumn<int>("indent");
    QTest::addColumn<int>("hanging");
    QTest::addColumn<int>("right");
    // The paragraph starts at indent 300, hanging 150, right indent 600.
    QTest::newRow("first line right: the other lines stay")
        << int(IndentRuler::Marker::FirstLine) << 20 << 600 << -150 << 600;
    QTest::newRow("first line left, beyond the ruler")
        << int(IndentRuler::Marker::FirstLine) << -40 << -300 << 750 << 600;
    QTest::newRow("following lines")
        << int(IndentRuler::Marker::Following) << 10 << 300 << 300 << 600;
    QTest::newRow("right marker left")
        << int(IndentRuler::Marker::Right) << -20 << 300 << 150 << 900;
    QTest::newRow("right marker right")
        << int(IndentRuler::Marker::Right) << 30 << 300 << 150 << 150;
}

void TestFormatCommands::rulerDrags()
{
    QFETCH(int, marker);
    QFETCH(int, dx);
    QFETCH(int, indent);
    QFETCH(int, hanging);
    QFETCH(int, right);
    MainWindowFixture f;
    frmDoc *doc = DocNew(f.w);
    RichTextBox &b = *doc->rtbText;
    b.setText("one\r\ntwo");
    b.setSelStart(1);
    // The caret at 1 lies in the first paragraph, so the three indents apply only there.
    b.setSelIndent(300);
    b.setSelHangingIndent(150);
    b.setSelRightIndent(600);
    Ruler *ruler = doc->ruler();
    QVERIFY(ruler->isVisible());
    const auto m = IndentRuler::Marker(marker);
    const QPoint from = ruler->markerCenter(m);
    const int before = undoSteps(doc);
    // The drag takes two moves, half way and then the full distance, before the release, and the
    // whole drag counts as one undo step.
    QTest::mousePress(ruler, Qt::LeftButton, {}, from);
    QTest::mouseMove(ruler, from + QPoint(dx / 2, 0));
    QTest::mouseMove(ruler, from + QPoint(dx, 0));
    QTest::mouseRelease(ruler, Qt::LeftButton, {}, from + QPoint(dx, 0));
    QCOMPARE(b.SelIndent(), std::optional<int>(indent));
    QCOMPARE(b.SelHangingIndent(), std::optional<int>(hanging));
    QCOMPARE(b.SelRightIndent(), std::optional<int>(right));
    QCOMPARE(undoSteps(doc) - before, 1);
    // The paragraph below keeps its indents, and the marker stands where it was dropped.
    QCOMPARE(ruler->markerCenter(m), from + QPoint(dx, 0));
    b.setSelStart(6);
    QCOMPARE(b.SelIndent(), std::optional<int>(0));
    doc->setModified(false);
}

// QTEST_MAIN creates the application and runs the slots; the moc include is needed because the
// Q_OBJECT class is declared in this file.
QTEST_MAIN(TestFormatCommands)
#include "tst_formatcommands.moc"
