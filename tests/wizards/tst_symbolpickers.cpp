/*
 * Exercises two symbol pickers over one grid of codes 33 to 255 laid out 24 to a row by
 * SymbolGrid: frmSymbolsHTML, whose cells show the windows-1250 characters and whose clicks
 * collect decimal references by Unicode code point, and frmSymbols, which collects the characters
 * themselves in a chosen font. The helpers pick a cell with a real mouse click or point at it with
 * a synthetic enter event. The tests then read the labels, the collected text and, through a main
 * window fixture, what applying writes into a document and its undo history. The last test renders
 * the collected references in a Qt WebEngine page.
 */
#include "app/doclifecycle.h"
#include "app/frmdoc.h"
#include "document/richtextbox.h"
#include "document/undohistory.h"
#include "support/mainwindow.h"
#include "support/modaldialog.h"
#include "support/textdump.h"
#include "support/browserengine.h"
#include "wizards/frmsymbols.h"
#include "wizards/frmsymbolshtml.h"
#include "wizards/symbolgrid.h"

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QWebEnginePage>

namespace {

void click(SymbolPicker &picker, int code)
{
    // Left-clicks the label of the cell holding the given code, which is how the tests below
    // collect a character.
    QTest::mouseClick(picker.cell(code), Qt::LeftButton);
}

void hover(SymbolPicker &picker, int code)
{
    QLabel *cell = picker.cell(code);
    // The point is the cell's centre in its own coordinates; QEnterEvent also takes scene and
    // screen positions, and both get the same point mapped to global.
    const QPointF inside(cell->width() / 2.0, cell->height() / 2.0);
    QEnterEvent enter(inside, cell->mapToGlobal(inside), cell->mapToGlobal(inside));
    // Sending the event straight to the label runs its enter handling without moving the real
    // pointer, so the result does not depend on where the pointer is.
    QApplication::sendEvent(cell, &enter);
}

using BrowserEngine::evaluate;

} // namespace

/// The character map and the HTML character picker: the grid, the information line, what
/// clicks collect and what applying writes; and that a browser engine shows the references
/// the HTML picker writes as the characters that were picked.
class TestSymbolPickers : public QObject
{
    Q_OBJECT

private slots:
    void grid_data();
    void grid();
    void pointerShowsTheCharacter_data();
    void pointerShowsTheCharacter();
    void characterMapCollects();
    void htmlPickerCollectsReferences_data();
    void htmlPickerCollectsReferences();
    void applyWritesOverTheSelection_data();
    void applyWritesOverTheSelection();
    void browserShowsThePickedCharacters();
};

void TestSymbolPickers::grid_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    // Cells are 25 pixels square and run 24 to a row from code 33: column = (code - 33) % 24 and
    // row = (code - 33) / 24, so 57 gives 24, column 0 of row 1.
    QTest::newRow("first cell") << 33 << 0 << 0 << "!";
    QTest::newRow("ampersand as itself") << 38 << 5 << 0 << "&";
    QTest::newRow("end of the first row") << 56 << 23 << 0 << "8";
    QTest::newRow("start of the second row") << 57 << 0 << 1 << "9";
    // The cell shows the code's windows-1250 character, not the Latin-1 one: 138 is 105 = 4 × 24 +
    // 9 past 33 and shows Š.
    QTest::newRow("Š") << 138 << 9 << 4 << "Š";
    QTest::newRow("end of row 8") << 248 << 23 << 8 << "ř";
    // 255 - 33 = 222 = 9 × 24 + 6, so the grid ends at column 6 of row 9 after 223 cells.
    QTest::newRow("last cell") << 255 << 6 << 9 << "˙";
}

void TestSymbolPickers::grid()
{
    QFETCH(int, code);
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(QString, text);
    frmSymbolsHTML picker;
    QLabel *cell = picker.cell(code);
    QCOMPARE(cell->text(), text);
    QCOMPARE(cell->geometry(), QRect(column * 25, row * 25, 25, 25));
    QCOMPARE(SymbolGrid::codeAt(column, row), code);
    // Only labels named cell followed by digits are counted, which leaves out the preview and
    // information labels; 223 is one per code from 33 to 255.
    QCOMPARE(picker.findChildren<QLabel *>(QRegularExpression("^cell\\d+$")).size(), 223);
    // Column 7 of row 9 would be code 256, past the last one, and codeAt answers -1 for it.
    QCOMPARE(SymbolGrid::codeAt(7, 9), -1);
    QCOMPARE(cell->font().family(), "Arial");
    QVERIFY(cell->font().bold());
}

void TestSymbolPickers::pointerShowsTheCharacter_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("info");
    // The information line gives the code and then the Unicode code point of the character shown;
    // they differ where the windows-1250 character lies outside Latin-1, as 236 is ě at 283.
    QTest::newRow("copyright: the same in both") << 169 << "©" << "ASCII: 169 Unicode: 169";
    QTest::newRow("ě: outside Latin-1") << 236 << "ě" << "ASCII: 236 Unicode: 283";
    QTest::newRow("euro") << 128 << "€" << "ASCII: 128 Unicode: 8364";
    // A code with no windows-1250 character shows U+0081, the character with the same number, so
    // both numbers read 129.
    QTest::newRow("undefined in windows-1250")
        << 129 << QString(QChar(0x81)) << "ASCII: 129 Unicode: 129";
}

void TestSymbolPickers::pointerShowsTheCharacter()
{
    QFETCH(int, code);
    QFETCH(QString, character);
    QFETCH(QString, info);
    frmSymbolsHTML picker;
    picker.show();
    // Before any hover the preview holds the first cell's character and the information line is
    // empty.
    QCOMPARE(picker.lblChrView->text(), "!");
    QCOMPARE(picker.lblChr->text(), QString());
    hover(picker, code);
    QCOMPARE(picker.lblChrView->text(), character);
    QCOMPARE(picker.lblChr->text(), info);
}

void TestSymbolPickers::characterMapCollects()
{
    // Unlike the HTML picker, this one takes a font name, shows it in its label and draws the
    // cells and a 36-point preview with it.
    frmSymbols picker(QStringLiteral("Courier"));
    picker.show();
    QCOMPARE(picker.windowTitle(), " Symboly ...");
    QCOMPARE(picker.lblFontName->text(), "Courier");
    QCOMPARE(picker.cell(65)->font().family(), "Courier");
    QCOMPARE(picker.lblChrView->font().pointSize(), 36);
    click(picker, 'A');
    // A second click on the same cell collects the character again rather than taking it back.
    click(picker, 'A');
    click(picker, 'b');
    QCOMPARE(picker.collected(), "AAb");
    QCOMPARE(picker.lblInsert->text(), "AAb");
    // The cells clicked keep a frame as a mark.
    QCOMPARE(picker.cell('A')->frameShape(), QFrame::Box);
    QCOMPARE(picker.cell('b')->frameShape(), QFrame::Box);
    QCOMPARE(picker.cell('B')->frameShape(), QFrame::NoFrame);
    // The character map collects an ampersand as itself, with no reference.
    click(picker, '&');
    QCOMPARE(picker.collected(), "AAb&");
}

void TestSymbolPickers::htmlPickerCollectsReferences_data()
{
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<QString>("collected");
    QTest::newRow("ampersand") << QList<int>{38} << "&#38;";
    QTest::newRow("first cell") << QList<int>{33} << "&#33;";
    QTest::newRow("copyright: code and code point agree") << QList<int>{169} << "&#169;";
    // Each click adds a decimal reference to the character's Unicode code point, not to the cell's
    // code: 236 (ě) gives &#283;, 154 (š) &#353;, 232 (č) &#269;.
    QTest::newRow("Czech letters by their code points")
        << QList<int>{236, 154, 232, 248, 158, 253, 225, 237, 233, 249}
        << "&#283;&#353;&#269;&#345;&#382;&#253;&#225;&#237;&#233;&#367;";
    QTest::newRow("capitals") << QList<int>{204, 138, 200, 216, 142}
                              << "&#282;&#352;&#268;&#344;&#381;";
    // Code 128 is the euro sign in windows-1250, so its reference is &#8364;.
    QTest::newRow("euro") << QList<int>{128} << "&#8364;";
}

void TestSymbolPickers::htmlPickerCollectsReferences()
{
    QFETCH(QList<int>, codes);
    QFETCH(QString, collected);
    frmSymbolsHTML picker;
    picker.show();
    QCOMPARE(picker.windowTitle(), " HTML symboly ...");
    for (int code : codes)
        click(picker, code);
    QCOMPARE(picker.collected(), collected);
    QCOMPARE(picker.lblInsert->text(), collected);
}

void TestSymbolPickers::applyWritesOverTheSelection_data()
{
    QTest::addColumn<bool>("apply");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<QString>("text");
    QTest::newRow("references over the selection")
        << true << QList<int>{236, 38} << "<P>&#283;&#38;</P>";
    // With nothing collected, applying still writes over the selection, leaving the paragraph
    // empty.
    QTest::newRow("nothing collected deletes the selection") << true << QList<int>{} << "<P></P>";
    QTest::newRow("cancel leaves the document") << false << QList<int>{236} << "<P>old</P>";
}

void TestSymbolPickers::applyWritesOverTheSelection()
{
    QFETCH(bool, apply);
    QFETCH(QList<int>, codes);
    QFETCH(QString, text);
    MainWindowFixture f;
    optWork(f.w, 1)->click();
    frmDoc *doc = DocNew(f.w);
    doc->rtbText->setText("<P>old</P>");
    // Characters 3 to 5 are "old", between the paragraph tags.
    doc->rtbText->select(3, 3);
    // The undo list length before the picker opens, so the check afterwards can count how many
    // steps applying added.
    const int steps = int(doc->undoHistory()->UndoList().size());
    const bool shown =
        withModal<frmSymbolsHTML>([&] { f.button("tlbFormat", "char")->trigger(); },
                                  [&](frmSymbolsHTML *picker) {
                                      for (int code : codes)
                                          click(*picker, code);
                                      (apply ? picker->cmdOk : picker->cmdCancel)->click();
                                  });
    QVERIFY(shown);
    QCOMPARE(doc->rtbText->Text(), text);
    // Applying adds exactly one undo step, whether it writes references or only deletes;
    // cancelling adds none.
    QCOMPARE(int(doc->undoHistory()->UndoList().size()) - steps, apply ? 1 : 0);
    doc->setModified(false);
}

void TestSymbolPickers::browserShowsThePickedCharacters()
{
    frmSymbolsHTML picker;
    // Letters from the 128 to 255 range together with ©, & and €, all of which the picker writes
    // as references.
    const QList<int> codes{236, 154, 200, 216, 169, 38, 128};
    for (int code : codes)
        click(picker, code);
    QString expected;
    // SymbolGrid::character gives the character a cell shows, which is what the browser must
    // render for the collected references.
    for (int code : codes)
        expected += SymbolGrid::character(code);
    QCOMPARE(expected, "ěšČŘ©&€");

    QWebEnginePage page;
    // The spy is attached before setHtml so that loadFinished cannot be missed.
    QSignalSpy loaded(&page, &QWebEnginePage::loadFinished);
    // The reference of the code page's own code, which the picker no longer writes, for
    // contrast: browsers read it as a code point and show another letter.
    page.setHtml("<html><body><p id=\"picked\">" + picker.collected() +
                 "</p><p id=\"bycode\">&#0236;</p></body></html>");
    // Allows up to 60 seconds for the engine to start and finish loading the page.
    QVERIFY(loaded.wait(60000));
    QCOMPARE(evaluate(page, "document.getElementById('picked').textContent").toString(), expected);
    // A browser reads &#0236; as the code point U+00EC, ì, not as the windows-1250 ě at code 236.
    QCOMPARE(evaluate(page, "document.getElementById('bycode').textContent").toString(), "ì");
}

int main(int argc, char **argv)
{
    BrowserEngine::prepare();
    QApplication app(argc, argv);
    TestSymbolPickers test;
    // argc and argv are passed on so that QTest command-line options, such as choosing single test
    // functions, take effect.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_symbolpickers.moc"
