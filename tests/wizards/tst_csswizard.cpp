// The CSS style wizard: the declarations of its tabs, the rule header, the three outputs, the
// dialog used from end to end, and the browser engine reading what it writes.

#include "document/richtextbox.h"
#include "platform/cp1250.h"
#include "support/browserengine.h"
#include "support/comboentry.h"
#include "support/editorwindow.h"
#include "support/modaldialog.h"
#include "support/scripteddialogs.h"
#include "support/testenv.h"
#include "wizards/cssstyle.h"
#include "wizards/frmwcss.h"
#include "wizards/urlfieldgroup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <QWebEnginePage>

using namespace CssStyle;

namespace {

// Opens the wizard on `doc` and acts on it; false when it did not open.
bool inWizard(RichTextBox *doc, QWidget *window, const std::function<void(frmWcss *)> &act)
{
    // ShowCssWizard shows the dialog modally and does not return while it is open, so withModal
    // hands the live frmWcss to act first. The document may be nullptr when a test only works
    // inside the dialog and writes nothing back.
    return withModal<frmWcss>([&] { ShowCssWizard(window, doc); }, act);
}

using BrowserEngine::evaluate;

} // namespace

// Qt Test runs each private slot as one test. Each _data slot fills a table, and the slot of the
// same name without _data runs once per row, reading the columns through QFETCH and QTEST.
class TestCssWizard : public QObject
{
    Q_OBJECT

private slots:
    void declarations_data();
    void declarations();
    void selector_data();
    void selector();
    void outputs_data();
    void outputs();
    void rulesJoinTheStyleBlockAndTheBrowserReadsThem();
    void fieldsExcludeEachOther();
    void clearResetsItsTabAndSamplesFollowPicks();
    void rulesCollectForTheStyleSheet();
    void styleSheetFiles();
    void cancelWritesNothing();
};

// Each row calls CssStyle::declarations directly with one tab's field struct and the important
// flag. The expected text shows the format: each declaration is indented by three blanks and ends
// with ";\r\n", and "!important" follows the value with no blank. An empty expected string means
// the fields did not meet the tab's conditions, so nothing is written for the whole tab.
void TestCssWizard::declarations_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("expected");

    const QString red = QStringLiteral("#FF0000");
    // The generic family is written even though no font is ticked. The colour line comes first.
    QTest::newRow("font: a colour alone brings the generic family")
        << CssStyle::declarations(Font{.color = red, .generic = "sans-serif"}, false)
        << "   color: #FF0000;\r\n   font-family: sans-serif;\r\n";
    QTest::newRow("font: !important after every value")
        << CssStyle::declarations(Font{.color = red, .generic = "sans-serif"}, true)
        << "   color: #FF0000!important;\r\n   font-family: sans-serif!important;\r\n";
    QTest::newRow("font: ticked fonts unquoted before the generic family")
        << CssStyle::declarations(
               Font{.families = {"DejaVu Sans", "Liberation Serif"}, .generic = "serif"}, false)
        << "   font-family: DejaVu Sans, Liberation Serif, serif;\r\n";
    // Ticked fonts with no generic family give an empty result, not a family list without a
    // generic name.
    QTest::newRow("font: ticked fonts need a generic family")
        << CssStyle::declarations(Font{.families = {"DejaVu Sans"}}, false) << "";
    // When both a point size and a size keyword are set, both lines are written. The number gets
    // "pt" appended: "12" becomes "12pt".
    QTest::newRow("font: sizes and styles in their order")
        << CssStyle::declarations(Font{.sizePoints = "12",
                                       .sizeKeyword = "larger",
                                       .style = "italic",
                                       .variant = "small-caps",
                                       .weight = "bold",
                                       .decoration = "underline",
                                       .transform = "uppercase"},
                                  false)
        << "   font-size: 12pt;\r\n   font-size: larger;\r\n   font-style: italic;\r\n"
           "   font-variant: small-caps;\r\n   font-weight: bold;\r\n"
           "   text-decoration: underline;\r\n   text-transform: uppercase;\r\n";
    QTest::newRow("lists: a type alone") << CssStyle::declarations(Lists{.type = "square"}, false)
                                         << "   list-style-type: square;\r\n";
    // Once a position is set, the three values merge into one list-style line in the order type,
    // position, picture. The scheme is glued in front of the address inside url('…').
    QTest::newRow("lists: picture, position and type as one shorthand")
        << CssStyle::declarations(Lists{.scheme = "http://",
                                        .url = "a.cz/b.gif",
                                        .position = "inside",
                                        .type = "circle"},
                                  false)
        << "   list-style: circle inside url('http://a.cz/b.gif');\r\n";
    // With no position, the picture and the type get separate lines, picture first. An empty
    // scheme leaves the bare address.
    QTest::newRow("lists: without a position each on its own")
        << CssStyle::declarations(Lists{.url = "b.gif", .type = "disc"}, false)
        << "   list-style-image: url('b.gif');\r\n   list-style-type: disc;\r\n";
    // The side value already carries its colon, so "top:" plus "10" and "px" gives "top: 10px".
    QTest::newRow("other: a placement side with its number")
        << CssStyle::declarations(Other{.side = "top:", .size = "10", .sizeUnit = "px"}, false)
        << "   top: 10px;\r\n";
    // A side with no number is dropped while every other field still writes its line. The lines
    // follow the order clear, display, float, position, visibility, z-index.
    QTest::newRow("other: a side without a number is left out")
        << CssStyle::declarations(Other{.clear = "both",
                                        .display = "block",
                                        .floating = "left",
                                        .position = "absolute",
                                        .visibility = "hidden",
                                        .zIndex = "2",
                                        .side = "top:",
                                        .sizeUnit = "px"},
                                  false)
        << "   clear: both;\r\n   display: block;\r\n   float: left;\r\n"
           "   position: absolute;\r\n   visibility: hidden;\r\n   z-index: 2;\r\n";
    QTest::newRow("background: a colour")
        << CssStyle::declarations(Background{.color = "#00FF00"}, false)
        << "   background-color: #00FF00;\r\n";
    QTest::newRow("background: a picture with its position, repetition and attachment")
        << CssStyle::declarations(Background{.scheme = "http://",
                                             .url = "x.cz/a.gif",
                                             .position = "top",
                                             .repeat = "no-repeat",
                                             .fixed = true},
                                  false)
        << "   background-image: url('http://x.cz/a.gif');\r\n   background-position: top;\r\n"
           "   background-repeat: no-repeat;\r\n   background-attachment: fixed;\r\n";
    // A scheme with no address is no picture, so the position and the attachment are dropped too
    // and the result is empty.
    QTest::newRow("background: position and attachment need a picture")
        << CssStyle::declarations(Background{.scheme = "http://", .position = "top", .fixed = true},
                                  false)
        << "";
    // Each chosen side is put into the property name, as in border-top-color. The style has no
    // side and always writes plain border-style.
    QTest::newRow("border: sides only where chosen")
        << CssStyle::declarations(Border{.colorSide = "top",
                                         .color = "#000000",
                                         .style = "dashed",
                                         .widthSide = "left",
                                         .widthNumber = "2",
                                         .widthUnit = "px"},
                                  false)
        << "   border-top-color: #000000;\r\n   border-style: dashed;\r\n"
           "   border-left-width: 2px;\r\n";
    // A width keyword ignores the unit that is set alongside it. Only the keyword is written,
    // followed by !important.
    QTest::newRow("border: a width keyword, important")
        << CssStyle::declarations(Border{.widthKeyword = "thin", .widthUnit = "px"}, true)
        << "   border-width: thin!important;\r\n";
    QTest::newRow("spacing: margin with a side, padding around")
        << CssStyle::declarations(Spacing{.marginSide = "left",
                                          .margin = "5",
                                          .marginUnit = "mm",
                                          .padding = "1",
                                          .paddingUnit = "em"},
                                  false)
        << "   margin-left: 5mm;\r\n   padding: 1em;\r\n";
    QTest::newRow("text: in its order with units")
        << CssStyle::declarations(Text{.letterSpacing = "1",
                                       .letterSpacingUnit = "pt",
                                       .lineHeight = "14",
                                       .lineHeightUnit = "pt",
                                       .align = "center",
                                       .indent = "5",
                                       .indentUnit = "mm",
                                       .verticalAlign = "sub",
                                       .wordSpacing = "2",
                                       .wordSpacingUnit = "pt"},
                                  false)
        << "   letter-spacing: 1pt;\r\n   line-height: 14pt;\r\n   text-align: center;\r\n"
           "   text-indent: 5mm;\r\n   vertical-align: sub;\r\n   word-spacing: 2pt;\r\n";
    QTest::newRow("size") << CssStyle::declarations(Size{.height = "100",
                                                         .heightUnit = "px",
                                                         .width = "50",
                                                         .widthUnit = "%",
                                                         .overflow = "auto"},
                                                    false)
                          << "   height: 100px;\r\n   width: 50%;\r\n   overflow: auto;\r\n";
    // Units are preset in the dialog, so a unit without its number must write nothing.
    QTest::newRow("units alone write nothing")
        << CssStyle::declarations(Size{.heightUnit = "px", .widthUnit = "px"}, false) << "";
}

// QTEST compares the built text with the row's "expected" column and reports both strings on a
// mismatch.
void TestCssWizard::declarations()
{
    QFETCH(QString, written);
    QTEST(written, "expected");
}

// The expected column shows how the header is assembled: the element or the free selector, then
// "." and the class, then the pseudo-class, all with no blanks.
void TestCssWizard::selector_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("freeSelector");
    QTest::addColumn<QString>("cssClass");
    QTest::addColumn<QString>("pseudo");
    QTest::addColumn<QString>("expected");
    QTest::newRow("element alone has no dot") << "p"
                                              << ""
                                              << ""
                                              << ""
                                              << "p";
    QTest::newRow("element and class") << "p"
                                       << ""
                                       << "note"
                                       << ""
                                       << "p.note";
    // The class and pseudo-class are appended to the end of the whole free text, so with a group
    // they attach only to its last member: "b, strong" gives "b, strong.x:hover".
    QTest::newRow("a free group, a class and a pseudo-class") << ""
                                                              << "b, strong"
                                                              << "x"
                                                              << ":hover"
                                                              << "b, strong.x:hover";
    QTest::newRow("a class alone") << ""
                                   << ""
                                   << "x"
                                   << ""
                                   << ".x";
}

void TestCssWizard::selector()
{
    QFETCH(QString, element);
    QFETCH(QString, freeSelector);
    QFETCH(QString, cssClass);
    QFETCH(QString, pseudo);
    QTEST(CssStyle::selector(element, freeSelector, cssClass, pseudo), "expected");
}

// These rows check the string helpers that turn the declaration text into document output and
// style-sheet output.
void TestCssWizard::outputs_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("expected");
    const QString two = QStringLiteral("   color: #FF0000;\r\n   font-family: sans-serif;\r\n");
    const QString rule = QStringLiteral("p { \r\n   color: red;\r\n } \r\n");

    // In the expected text each line's three-blank indent is gone and each CR LF leaves a single
    // blank, including one before the closing quote.
    QTest::newRow("STYLE attribute on one line")
        << styleAttribute(two) << " STYLE=\"color: #FF0000; font-family: sans-serif; \"";
    // A worked case: the four blanks after "a" lose one run of three and keep one. The seven
    // blanks after "b" lose two runs and keep one. The result is "a b c".
    QTest::newRow("STYLE attribute: runs of three blanks go, left to right")
        << styleAttribute(QStringLiteral("a    b       c")) << " STYLE=\"a b c\"";
    QTest::newRow("CLASS attribute, also empty") << classAttribute({}) << " CLASS=\"\"";
    // A rule for the document ends with " } " plus CR LF, with a blank after the brace. The
    // style-sheet rule in the next row has no blank there.
    QTest::newRow("rule for the document")
        << documentRule(QStringLiteral("p"), QStringLiteral("   color: red;\r\n")) << rule;
    QTest::newRow("rule for a style sheet")
        << sheetRule(QStringLiteral("p"), QStringLiteral("   color: red;\r\n"))
        << "p { \r\n   color: red;\r\n }\r\n";
    // The new block includes the closing "</HEAD>" it stands in front of, with an empty line
    // between the rule and the comment end.
    QTest::newRow("a new style block in front of the head's end")
        << newStyleBlock(rule)
        << "<STYLE TYPE=\"text/css\"><!--\r\np { \r\n   color: red;\r\n } \r\n\r\n"
           "--></STYLE>\r\n</HEAD>";
    // The joined rule is followed by the existing block end "--></STYLE>", with an empty line
    // before it.
    QTest::newRow("a rule joins the end of the style block")
        << joinStyleBlock(rule) << "p { \r\n   color: red;\r\n } \r\n\r\n--></STYLE>";
    // Link states map to "a", first-letter to "p", and any other pseudo-class to an empty element.
    // fieldsExcludeEachOther sees the same mapping in the dialog.
    QTest::newRow("link states go with a") << elementForPseudo(":visited") << "a";
    QTest::newRow("first letters go with p") << elementForPseudo(":first-letter") << "p";
    QTest::newRow("others go with nothing") << elementForPseudo(":lang") << "";
}

void TestCssWizard::outputs()
{
    QFETCH(QString, written);
    QTEST(written, "expected");
}

void TestCssWizard::rulesJoinTheStyleBlockAndTheBrowserReadsThem()
{
    // The colour dialog takes its answers from this queue, so the first cmdColor click receives
    // red without any user.
    TestEnv env;
    ScriptedServices services;
    services.dialogs.colorAnswers.enqueue(QColor(255, 0, 0));
    const QString page = QStringLiteral("<HTML><HEAD>\r\n</HEAD><BODY>\r\n<P ID=\"a\">a</P>\r\n"
                                        "<P ID=\"b\">b</P>\r\n<P ID=\"c\">c</P>\r\n</BODY></HTML>");
    EditorWindow f(page);
    // The caret is placed at the index of the tag's last character, just before its ">". An
    // attribute inserted there lands inside the tag, as in <P ID="a" CLASS="note">.
    auto caretBehind = [&f](const QString &tag) {
        f.doc->setSelStart(int(f.doc->Text().indexOf(tag)) + tag.size() - 1);
    };

    // A colour alone on "Písmo" brings sans-serif; the class rule creates the style block.
    caretBehind(QStringLiteral("<P ID=\"a\">"));
    QVERIFY(inWizard(f.doc, &f.window, [](frmWcss *w) {
        // The expected window title starts with a blank.
        QCOMPARE(w->windowTitle(), " Kaskádové styly - CSS");
        // The class, style and to-file buttons follow whether the style box has text. They are
        // disabled at start and disabled again when the box is emptied.
        QVERIFY(!w->cmdAsClass->isEnabled());
        w->cmdColor->click();
        QCOMPARE(w->txtColor->text(), "#FF0000");
        w->cmdUse[frmWcss::Font]->click();
        QCOMPARE(w->rtbStyle->Text(), "   color: #FF0000;\r\n   font-family: sans-serif;\r\n");
        QVERIFY(w->cmdAsClass->isEnabled());
        // Emptied by hand, the box has nothing to give.
        w->rtbStyle->setText({});
        QVERIFY(!w->cmdAsClass->isEnabled());
        QVERIFY(!w->cmdAsStyle->isEnabled());
        QVERIFY(!w->cmdToFile->isEnabled());
        // The Font fields kept their values, so using the tab again refills the emptied box with
        // the same two declarations.
        w->cmdUse[frmWcss::Font]->click();
        // pickComboEntry returns false when the entry is not in the list. Wrapping it in QVERIFY
        // makes the test stop at a missing item instead of going on with a wrong value.
        QVERIFY(pickComboEntry(w->cboSelector, QStringLiteral("p")));
        w->txtClass->setText(QStringLiteral("note"));
        w->cmdAsClass->click();
        QVERIFY(!w->isVisible());
    }));
    const QString ruleA = QStringLiteral("p.note { \r\n   color: #FF0000;\r\n"
                                         "   font-family: sans-serif;\r\n } \r\n");
    // The document has no style block yet, so the rule goes into a new block in front of
    // "</HEAD>". The class attribute goes at the caret.
    QCOMPARE(f.doc->Text(),
             QString(page)
                 .replace(QStringLiteral("</HEAD>"), "<STYLE TYPE=\"text/css\"><!--\r\n" + ruleA +
                                                         "\r\n--></STYLE>\r\n</HEAD>")
                 .replace(QStringLiteral("<P ID=\"a\">"),
                          QStringLiteral("<P ID=\"a\" CLASS=\"note\">")));
    // The list grows to 4 after three wizard writes, and three undos later restore the page, so
    // each write adds one entry.
    QCOMPARE(f.history.UndoList().size(), 2); // the attribute and the block: one step

    // The next rule joins the end of that block, important on every declaration.
    caretBehind(QStringLiteral("<P ID=\"b\">"));
    // The important box applies to every declaration of this rule, so the margin line gets
    // "!important".
    QVERIFY(inWizard(f.doc, &f.window, [](frmWcss *w) {
        w->chkImportant->setChecked(true);
        // The margin has no side and keeps its preset unit, so "7" becomes "margin: 7px".
        w->txtMargin->setText(QStringLiteral("7"));
        w->cmdUse[frmWcss::Spacing]->click();
        w->txtClass->setText(QStringLiteral("wide"));
        w->cmdAsClass->click();
    }));
    // The second rule is joined into the same block with an empty line between the rules. A class
    // with no element gives the header ".wide".
    QVERIFY(f.doc->Text().contains(ruleA + "\r\n.wide { \r\n   margin: 7px!important;\r\n } \r\n"
                                           "\r\n--></STYLE>\r\n</HEAD>"));
    QVERIFY(f.doc->Text().contains(QStringLiteral("<P ID=\"b\" CLASS=\"wide\">")));

    // A STYLE attribute on one line.
    caretBehind(QStringLiteral("<P ID=\"c\">"));
    QVERIFY(inWizard(f.doc, &f.window, [](frmWcss *w) {
        QVERIFY(pickComboEntry(w->cboTextAlign, QStringLiteral("center")));
        w->cmdUse[frmWcss::Text]->click();
        // Declarations from two tabs pile up in the style box in the order their Use buttons were
        // clicked. The STYLE attribute keeps that order.
        QVERIFY(pickComboEntry(w->cboSize, QStringLiteral("top:")));
        w->txtSize->setText(QStringLiteral("10"));
        w->cmdUse[frmWcss::Other]->click();
        w->cmdAsStyle->click();
    }));
    QVERIFY(f.doc->Text().contains(
        QStringLiteral("<P ID=\"c\" STYLE=\"text-align: center; top: 10px; \">")));
    QCOMPARE(f.history.UndoList().size(), 4);
    // Three undos return the page unchanged. The redos that follow restore all three writes before
    // the browser loads the text.
    f.history.fDocUndo();
    f.history.fDocUndo();
    f.history.fDocUndo();
    QCOMPARE(f.doc->Text(), page);
    f.history.fDocRedo();
    f.history.fDocRedo();
    f.history.fDocRedo();

    // The final document is loaded into a web engine page. The test waits up to 20 seconds for
    // loadFinished and then checks the success flag that the signal carried.
    QWebEnginePage browser;
    QSignalSpy loaded(&browser, &QWebEnginePage::loadFinished);
    browser.setHtml(f.doc->Text());
    QVERIFY(loaded.wait(20000));
    QVERIFY(loaded.first().first().toBool());
    // Runs getComputedStyle in the loaded page, so each value is what the browser resolved from
    // the written rules and attributes, not what the editor holds.
    auto computed = [&](const char *id, const char *property) {
        return evaluate(browser, QStringLiteral("getComputedStyle(document.getElementById('%1'))"
                                                ".getPropertyValue('%2')")
                                     .arg(QLatin1StringView(id), QLatin1StringView(property)))
            .toString();
    };
    QCOMPARE(computed("a", "color"), "rgb(255, 0, 0)");
    QCOMPARE(computed("a", "font-family"), "sans-serif");
    QCOMPARE(computed("b", "margin-left"), "7px");
    QCOMPARE(computed("c", "text-align"), "center");
    QCOMPARE(computed("c", "color"), "rgb(0, 0, 0)"); // the class rule is not everywhere
}

// Each pair of fields here excludes the other: filling one empties its partner. The one queued
// colour and the one file answer are used up in the background checks.
void TestCssWizard::fieldsExcludeEachOther()
{
    TestEnv env;
    ScriptedServices services;
    services.dialogs.colorAnswers.enqueue(QColor(0, 0, 255));
    services.dialogs.fileAnswers.enqueue(FileDialogResult{QStringLiteral("/pics/a.gif")});
    QWidget window;
    window.show();
    QVERIFY(inWizard(nullptr, &window, [](frmWcss *w) {
        // The background address is the editable combo inside the URL field group. The tests set
        // and read its text directly.
        QComboBox *url = w->backgroundUrl->url();
        // Background colour and picture.
        url->setEditText(QStringLiteral("x.gif"));
        // Accepting a colour empties the address. Choosing a file then empties the colour.
        w->cmdBackgroundColor->click();
        QCOMPARE(w->txtBackgroundColor->text(), "#0000FF");
        QCOMPARE(url->currentText(), "");
        w->backgroundUrl->fileButton()->click();
        QCOMPARE(url->currentText(), "/pics/a.gif");
        QCOMPARE(w->txtBackgroundColor->text(), "");
        w->txtBackgroundColor->setText(QStringLiteral("red"));
        QCOMPARE(url->currentText(), "");
        // Typing a key into the address box clears the background colour and adds the typed
        // character to the text.
        url->setEditText(QStringLiteral("b"));
        QTest::keyClick(url->lineEdit(), Qt::Key_C);
        QCOMPARE(w->txtBackgroundColor->text(), "");
        QCOMPARE(url->currentText(), "bc");
        w->txtBackgroundColor->setText(QStringLiteral("red"));
        url->setEditText(QStringLiteral("y.gif"));
        // The one queued colour was used earlier, so this dialog returns no colour.
        w->cmdBackgroundColor->click(); // cancelled: nothing changes
        QCOMPARE(url->currentText(), "y.gif");
        QCOMPARE(w->txtBackgroundColor->text(), "red");

        // Border width keyword or number.
        w->txtBorderWidthC->setText(QStringLiteral("3"));
        QVERIFY(pickComboEntry(w->cboBorderWidthC, QStringLiteral("thick")));
        QCOMPARE(w->txtBorderWidthC->text(), "");
        w->txtBorderWidthC->setText(QStringLiteral("2"));
        QCOMPARE(w->cboBorderWidthC->currentText(), "");

        // Font size in points or by keyword.
        QVERIFY(pickComboEntry(w->cboFontSize, QStringLiteral("12")));
        QVERIFY(pickComboEntry(w->cboFontSize2, QStringLiteral("large")));
        QCOMPARE(w->cboFontSize->currentText(), "");
        w->cboFontSize->setEditText(QStringLiteral("13"));
        QCOMPARE(w->cboFontSize2->currentText(), "");

        // Element, free selector and pseudo-class.
        w->txtSelector->setText(QStringLiteral("b, strong"));
        QVERIFY(pickComboEntry(w->cboSelector, QStringLiteral("h1")));
        QCOMPARE(w->txtSelector->text(), "");
        w->txtSelector->setText(QStringLiteral("em"));
        QCOMPARE(w->cboSelector->currentText(), "");
        QVERIFY(pickComboEntry(w->cboPseudo, QStringLiteral(":hover")));
        QCOMPARE(w->cboSelector->currentText(), "a");
        QCOMPARE(w->txtSelector->text(), "");
        QVERIFY(pickComboEntry(w->cboPseudo, QStringLiteral(":first-line")));
        QCOMPARE(w->cboSelector->currentText(), "p");
        QVERIFY(pickComboEntry(w->cboPseudo, QStringLiteral(":lang")));
        QCOMPARE(w->cboSelector->currentText(), "");
    }));
}

void TestCssWizard::clearResetsItsTabAndSamplesFollowPicks()
{
    ScriptedServices services;
    QWidget window;
    window.show();
    // Clearing resets only its own tab, and the sample pictures follow the picks.
    QVERIFY(inWizard(nullptr, &window, [](frmWcss *w) {
        // At start the generic family is preset to sans-serif and the font list is filled.
        QVERIFY(w->lstFontFamily->count() > 0);
        QCOMPARE(w->cboFontFamily->currentText(), "sans-serif");
        w->lstFontFamily->item(0)->setCheckState(Qt::Checked);
        const QString first = w->lstFontFamily->item(0)->text();
        QVERIFY(pickComboEntry(w->cboFontFamily, QStringLiteral("serif")));
        w->cboFontWeight->setEditText(QStringLiteral("bold"));
        w->cmdUse[frmWcss::Font]->click();
        // The ticked first font appears unquoted before the picked generic family.
        QCOMPARE(w->rtbStyle->Text(),
                 "   font-family: " + first + ", serif;\r\n   font-weight: bold;\r\n");
        // Clearing restores the preset generic family and empties the weight, but the ticks in the
        // font list stay.
        w->cmdClear[frmWcss::Font]->click();
        QCOMPARE(w->cboFontFamily->currentText(), "sans-serif");
        QCOMPARE(w->cboFontWeight->currentText(), "");
        QCOMPARE(w->lstFontFamily->item(0)->checkState(), Qt::Checked);

        // Border samples: a style shows its picture, "none" none; clearing keeps it.
        QVERIFY(pickComboEntry(w->cboBorderStyleC, QStringLiteral("dashed")));
        // The border sample is styled with the picked style name. Clearing empties the combo but
        // leaves the sample, and "none" removes the sample's style sheet.
        QVERIFY(w->picBorderStyle->styleSheet().contains(QStringLiteral("dashed")));
        w->cmdClear[frmWcss::Border]->click();
        QCOMPARE(w->cboBorderStyleC->currentText(), "");
        QVERIFY(w->picBorderStyle->styleSheet().contains(QStringLiteral("dashed")));
        QVERIFY(pickComboEntry(w->cboBorderStyleC, QStringLiteral("none")));
        QCOMPARE(w->picBorderStyle->styleSheet(), "");

        // Bullet samples: pictures for the bullets, text for the numberings.
        QVERIFY(!w->picListType->pixmap().isNull());
        QVERIFY(pickComboEntry(w->cboListType, QStringLiteral("lower-roman")));
        QCOMPARE(w->picListType->text(), "i, ii, iii, iv ...");
        QVERIFY(pickComboEntry(w->cboListType, QStringLiteral("none")));
        QCOMPARE(w->picListType->text(), "");
        QVERIFY(w->picListType->pixmap().isNull());
        w->cboListPosition->setEditText(QStringLiteral("inside"));
        // Clearing the Lists tab restores the type "disc" along with its picture and empties the
        // position.
        w->cmdClear[frmWcss::Lists]->click();
        QCOMPARE(w->cboListType->currentText(), "disc");
        QCOMPARE(w->cboListPosition->currentText(), "");
        QVERIFY(!w->picListType->pixmap().isNull());

        // Units go back to their start values.
        w->cboTextIndent->setEditText(QStringLiteral("em"));
        w->txtTextIndent->setText(QStringLiteral("3"));
        w->cmdClear[frmWcss::Text]->click();
        QCOMPARE(w->cboTextIndent->currentText(), "mm");
        QCOMPARE(w->txtTextIndent->text(), "");
        w->cboSize2->setEditText(QStringLiteral("em"));
        w->cmdClear[frmWcss::Other]->click();
        QCOMPARE(w->cboSize2->currentText(), "px");
    }));
}

void TestCssWizard::rulesCollectForTheStyleSheet()
{
    ScriptedServices services;
    QWidget window;
    window.show();
    // cmdToFile adds a style-sheet rule to rtbCss and leaves the dialog open. It then empties the
    // selector, the style box and the important tick, so its own button becomes disabled.
    QVERIFY(inWizard(nullptr, &window, [](frmWcss *w) {
        w->chkImportant->setChecked(true);
        w->txtHeight->setText(QStringLiteral("5"));
        w->cmdUse[frmWcss::Size]->click();
        QVERIFY(pickComboEntry(w->cboSelector, QStringLiteral("p")));
        w->cmdToFile->click();
        QVERIFY(w->isVisible());
        QCOMPARE(w->rtbCss->Text(), "p { \r\n   height: 5px!important;\r\n }\r\n");
        QCOMPARE(w->cboSelector->currentText(), "");
        QCOMPARE(w->rtbStyle->Text(), "");
        QVERIFY(!w->chkImportant->isChecked());
        QVERIFY(!w->cmdToFile->isEnabled());
        // The property fields keep their values for the next rule.
        w->txtClass->setText(QStringLiteral("x"));
        QVERIFY(pickComboEntry(w->cboPseudo, QStringLiteral(":link")));
        w->cboOverflow->setEditText(QStringLiteral("auto"));
        w->cmdUse[frmWcss::Size]->click();
        w->cmdToFile->click();
        QCOMPARE(w->rtbCss->Text(),
                 "p { \r\n   height: 5px!important;\r\n }\r\n"
                 "a.x:link { \r\n   height: 5px;\r\n   overflow: auto;\r\n }\r\n");
        // The class and pseudo-class are emptied after each rule, as the selector was after the
        // first.
        QCOMPARE(w->txtClass->text(), "");
        QCOMPARE(w->cboPseudo->currentText(), "");
    }));
}

void TestCssWizard::styleSheetFiles()
{
    TestEnv env;
    ScriptedServices services;
    const QString cp1250 = env.path("old.css");
    // The first file holds windows-1250 bytes and ends its last line with a lone LF. The opened
    // text shows that line ending as CR LF.
    QVERIFY(TestEnv::writeAll(cp1250, "p { font-family: \xD8\xEDm; }\r\nq { }\n"));
    const QString utf8 = env.path("new.css");
    QVERIFY(TestEnv::writeAll(utf8, "\xEF\xBB\xBFp { content: \"\xE4\xB8\xAD\"; }"));
    const QString saved = env.path("sheet");
    const QString blocked = env.path("file/sheet.css");
    // A plain file named "file" stands where the folder of the last save path would be, so that
    // save must fail.
    QVERIFY(TestEnv::writeAll(env.path("file"), "a file where a folder should be"));
    // The file dialog answers are used in this order: open, save, a cancelled open, open, save,
    // and the failing save.
    services.dialogs.fileAnswers << FileDialogResult{cp1250} << FileDialogResult{saved}
                                 << std::nullopt << FileDialogResult{utf8}
                                 << FileDialogResult{saved} << FileDialogResult{blocked};
    QWidget window;
    window.show();
    QVERIFY(inWizard(nullptr, &window, [&](frmWcss *w) {
        w->cmdOpen->click();
        QCOMPARE(w->rtbCss->Text(), "p { font-family: Řím; }\r\nq { }\r\n");
        // One character is appended at the end so that the save can be checked for the added
        // character too.
        w->rtbCss->setSelStart(w->rtbCss->TextLength());
        w->rtbCss->setSelText(QStringLiteral("č"));
        w->cmdSave->click();
        // Exactly the name given, windows-1250 with CR LF.
        QCOMPARE(TestEnv::readAll(saved), "p { font-family: \xD8\xEDm; }\r\nq { }\r\n\xE8");
        QVERIFY(!QFile::exists(saved + ".css"));
        w->cmdOpen->click(); // cancelled: the box stays
        // 33 characters: the 32 of the opened text plus the one appended.
        QCOMPARE(w->rtbCss->TextLength(), 33);
        w->cmdOpen->click();
        QCOMPARE(w->rtbCss->Text(), "p { content: \"\u4E2D\"; }");
        w->cmdSave->click();
        // The second opened file is saved back byte for byte, including its leading bytes, so this
        // save does not use windows-1250.
        QCOMPARE(TestEnv::readAll(saved), "\xEF\xBB\xBFp { content: \"\xE4\xB8\xAD\"; }");
        QVERIFY(services.dialogs.messages().isEmpty());
        w->cmdSave->click();
        // The save into the blocked path reports exactly one message. The two earlier saves
        // reported none.
        QCOMPARE(services.dialogs.messages().size(), 1);
        const auto &dialogs = services.dialogs.shown;
        // The first recorded dialog is the open, with the single CSS filter. The second is the
        // save, which asks before overwriting.
        QCOMPARE(dialogs.first().file.filters, QStringList{"CSS Soubor (*.css)"});
        QVERIFY(dialogs.at(1).file.confirmOverwrite);
    }));
}

void TestCssWizard::cancelWritesNothing()
{
    ScriptedServices services;
    EditorWindow f(QStringLiteral("<P>"));
    // Three ways of leaving the dialog: the first cancel button, the second cancel button, and the
    // Escape key. Each closes the dialog after a declaration was used.
    for (int way = 0; way < 3; ++way) {
        QVERIFY(inWizard(f.doc, &f.window, [way](frmWcss *w) {
            w->txtZindex->setText(QStringLiteral("3"));
            w->cmdUse[frmWcss::Other]->click();
            if (way == 0)
                w->cmdCancel->click();
            else if (way == 1)
                w->cmdCancel2->click();
            else
                QTest::keyClick(w, Qt::Key_Escape);
            QVERIFY(!w->isVisible());
        }));
    }
    // After all three runs the document text is still exactly "<P>".
    QCOMPARE(f.doc->Text(), "<P>");
}

int main(int argc, char **argv)
{
    // The QApplication is built by hand, so BrowserEngine::prepare runs before it exists. qExec
    // then runs every private slot.
    BrowserEngine::prepare();
    QApplication app(argc, argv);
    TestCssWizard test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_csswizard.moc"
