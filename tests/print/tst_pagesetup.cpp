/*
 * Checks page-setup margins in inches and centimetres. `MarginText` builds the entry lists,
 * converts between twips (1440 per inch) and both units, and parses typed text. `PageSketch`
 * places the sketch lines, 200 units per inch from each edge. The dialog tests open
 * `frmPrintSetup` through `ShowPrintSetup`, act on it from a zero-delay timer, and then check the
 * shared `pageSetup()` values and the print dialogs recorded by `ScriptedServices`. `init`
 * destroys the dialog and resets `pageSetup()` before each test, so every test starts from
 * one-inch margins.
 */
#include "document/richtextbox.h"
#include "print/frmprintsetup.h"
#include "print/pagesetup.h"
#include "print/printcommands.h"
#include "support/comboentry.h"
#include "support/scripteddialogs.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Comma decimal separator; `initTestCase` makes it the default so the dialog's lists use it.
const QLocale kCzech(QLocale::Czech, QLocale::Czechia);

// Picks entry `text` of a combo as a click in its list does.
void pick(QComboBox *combo, const QString &text)
{
    // `setCurrentIndex` does not emit `activated`, so it is emitted by hand. The dialog reacts to
    // `activated` only, as `typingMovesNothing` shows.
    const int index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Opens page setup for `editor` and runs `act` on the dialog once it is shown; a dialog left
// open is closed with "&Zrušit". True when the dialog was shown.
bool inDialog(RichTextBox *editor, QWidget *parent, const std::function<void(frmPrintSetup *)> &act)
{
    bool shown = false;
    // `ShowPrintSetup` runs the dialog modally, so the action is queued into its loop. `shown`
    // stays false if no visible dialog is found.
    QTimer::singleShot(0, [&] {
        frmPrintSetup *dialog = frmPrintSetup::loaded();
        if (!dialog || !dialog->isVisible())
            return;
        shown = true;
        act(dialog);
        // Closing a dialog the action left open lets `ShowPrintSetup` return.
        if (dialog->isVisible())
            dialog->cmdCancel->click();
    });
    ShowPrintSetup(parent, editor, false);
    return shown;
}

QStringList texts(const QList<QComboBox *> &combos)
{
    QStringList out;
    for (const QComboBox *c : combos)
        out.append(c->currentText());
    return out;
}

} // namespace

class TestPageSetup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void lists_data();
    void lists();
    void firstTexts_data();
    void firstTexts();
    void partners_data();
    void partners();
    void sketchLines_data();
    void sketchLines();
    void marginTwips_data();
    void marginTwips();

    void firstLoadShowsTheMargins();
    void pickingMovesPartnerAndLine();
    void typingMovesNothing();
    void marginBoxesActOnPicksOnly_data();
    void marginBoxesActOnPicksOnly();
    void applyTakesTheInchTexts();
    void cancelChangesNothingAndKeepsTheTexts();
    void printButtonPrintsOnceWithTheOldMargins();

private:
    // Records the dialogs shown during a test; `count("print")` tells how many print dialogs were
    // opened.
    ScriptedServices m_services;
    QWidget m_window;
    // Owned by `m_window` and kept across all tests.
    RichTextBox *m_editor = nullptr;
};

void TestPageSetup::initTestCase()
{
    QLocale::setDefault(kCzech);
    m_editor = new RichTextBox(&m_window);
    m_editor->setText(QStringLiteral("Text"));
}

void TestPageSetup::init()
{
    // After unloading, the deferred delete is flushed so that the next `loaded()` dialog is built
    // afresh. Then the margins go back to defaults and the recorded dialogs are cleared.
    frmPrintSetup::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    pageSetup() = PageSetup{};
    m_services.dialogs.shown.clear();
}

void TestPageSetup::cleanup()
{
    frmPrintSetup::unload();
}

void TestPageSetup::lists_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("inches");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("some"); // entries 0, 1, 20 and the last
    // Inches run 0,00 to 4,00 in steps of 0,05: 4 / 0,05 + 1 = 81 entries, and entry 20 is 1,00.
    // Centimetres run to 10,15: 10,15 / 0,05 + 1 = 204.
    QTest::newRow("inches, Czech")
        << kCzech << true << 81 << QStringList{"0,00", "0,05", "1,00", "4,00"};
    QTest::newRow("centimetres, Czech")
        << kCzech << false << 204 << QStringList{"0,00", "0,05", "1,00", "10,15"};
    QTest::newRow("inches, English")
        << QLocale(QLocale::English) << true << 81 << QStringList{"0.00", "0.05", "1.00", "4.00"};
}

void TestPageSetup::lists()
{
    QFETCH(QLocale, locale);
    QFETCH(bool, inches);
    QFETCH(int, count);
    QFETCH(QStringList, some);
    const QStringList list =
        inches ? MarginText::inchEntries(locale) : MarginText::centimetreEntries(locale);
    QCOMPARE(list.size(), count);
    QCOMPARE((QStringList{list.at(0), list.at(1), list.at(20), list.last()}), some);
}

void TestPageSetup::firstTexts_data()
{
    QTest::addColumn<int>("twips");
    QTest::addColumn<QString>("inches");
    QTest::addColumn<QString>("centimetres");
    // 1440 twips is one inch; 2,54 is its centimetre text.
    QTest::newRow("an inch") << 1440 << "1,00" << "2,54";
    QTest::newRow("half an inch") << 720 << "0,50" << "1,27";
    QTest::newRow("none") << 0 << "0,00" << "0,00";
    QTest::newRow("four inches, the last entry") << 5760 << "4,00" << "10,16";
    // 3,47 inches lies between the entries 3,45 and 3,50; the centimetres keep 3,47.
    QTest::newRow("between two entries") << 5000 << "3,45" << "8,81";
    // 7200 twips is 5 inches, past the last entry 4,00, so the inch text is empty while the
    // centimetres read 12,70.
    QTest::newRow("beyond the list") << 7200 << "" << "12,70";
}

void TestPageSetup::firstTexts()
{
    QFETCH(int, twips);
    QFETCH(QString, inches);
    QFETCH(QString, centimetres);
    QCOMPARE(MarginText::firstInchText(twips, MarginText::inchEntries(kCzech), kCzech), inches);
    QCOMPARE(MarginText::firstCentimetreText(twips, kCzech), centimetres);
}

void TestPageSetup::partners_data()
{
    QTest::addColumn<bool>("fromInches");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("partner");
    // Results are rounded to two decimals: 10,15 / 2,54 = 3,996 gives 4,00, and 0,05 / 2,54 =
    // 0,0197 gives 0,02. Text that is no number gives an empty partner.
    QTest::newRow("10,15 cm") << false << "10,15" << "4,00";
    QTest::newRow("2,54 cm") << false << "2,54" << "1,00";
    QTest::newRow("0,05 cm") << false << "0,05" << "0,02";
    QTest::newRow("0,50 in") << true << "0,50" << "1,27";
    QTest::newRow("4,00 in") << true << "4,00" << "10,16";
    QTest::newRow("not a number") << true << "abc" << "";
}

void TestPageSetup::partners()
{
    QFETCH(bool, fromInches);
    QFETCH(QString, text);
    QFETCH(QString, partner);
    QCOMPARE(fromInches ? MarginText::centimetresForInches(text, kCzech)
                        : MarginText::inchesForCentimetres(text, kCzech),
             partner);
}

void TestPageSetup::sketchLines_data()
{
    QTest::addColumn<double>("inches");
    QTest::addColumn<QList<int>>("lines"); // left, right, top, bottom
    // Left and top are 200 × inches. Right is 1865 and bottom is 2465, less the same amount: one
    // inch gives 200 and 1665.
    QTest::newRow("none") << 0.0 << QList<int>{0, 1865, 0, 2465};
    QTest::newRow("an inch") << 1.0 << QList<int>{200, 1665, 200, 2265};
    QTest::newRow("four inches") << 4.0 << QList<int>{800, 1065, 800, 1665};
    QTest::newRow("a twentieth") << 0.05 << QList<int>{10, 1855, 10, 2455};
}

void TestPageSetup::sketchLines()
{
    QFETCH(double, inches);
    QFETCH(QList<int>, lines);
    QCOMPARE((QList<int>{PageSketch::leftLine(inches), PageSketch::rightLine(inches),
                         PageSketch::topLine(inches), PageSketch::bottomLine(inches)}),
             lines);
}

void TestPageSetup::marginTwips_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("twips"); // -1: no margin
    QTest::newRow("half an inch") << "0,50" << 720;
    QTest::newRow("four inches") << "4,00" << 5760;
    // 0,0003125 × 1440 = 0,45 twips, which rounds to 0.
    QTest::newRow("typed with more decimals") << "0,0003125" << 0;
    // 22,75 × 1440 = 32760 still fits in `qint16`. 22,76 gives 32774,4, which does not, so there
    // is no margin.
    QTest::newRow("the largest margin") << "22,75" << 32760;
    QTest::newRow("too large for a margin") << "22,76" << -1;
    QTest::newRow("negative") << "-0,50" << -1;
    // With the Czech locale only a comma is a decimal separator.
    QTest::newRow("the other decimal separator") << "1.5" << -1;
    QTest::newRow("not a number") << "x" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestPageSetup::marginTwips()
{
    QFETCH(QString, text);
    QFETCH(int, twips);
    // An empty optional means the text gives no margin; the table writes it as -1.
    const std::optional<qint16> got = MarginText::twips(text, kCzech);
    QCOMPARE(got ? int(*got) : -1, twips);
}

void TestPageSetup::firstLoadShowsTheMargins()
{
    // Set before opening; the check inside the dialog shows that opening it clears the request.
    pageSetup().PrintRequested = true;
    QVERIFY(inDialog(m_editor, &m_window, [](frmPrintSetup *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("  Nastavení tisku ..."));
        QCOMPARE(texts({d->cboLeft, d->cboRight, d->cboTop, d->cboBottom}),
                 QStringList(4, QStringLiteral("1,00")));
        QCOMPARE(texts({d->cboLeftCm, d->cboRightCm, d->cboTopCm, d->cboBottomCm}),
                 QStringList(4, QStringLiteral("2,54")));
        QCOMPARE(d->cboLeft->count(), 81);
        QCOMPARE(d->cboBottomCm->count(), 204);
        QVERIFY(!pageSetup().PrintRequested);
        // The default button is the one Enter presses, as the `Enter` rows of
        // `marginBoxesActOnPicksOnly` rely on.
        QVERIFY(d->cmdUsing->isDefault());
        // The lines stand where they were drawn until an entry is picked.
        QCOMPARE(d->sketch.imgText(), QRect(240, 240, 1440, 2040));
    }));
}

void TestPageSetup::pickingMovesPartnerAndLine()
{
    QVERIFY(inDialog(m_editor, &m_window, [](frmPrintSetup *d) {
        // Picking 10,15 cm gives 4,00 in, and the left line moves to 200 × 4 = 800.
        pick(d->cboLeftCm, QStringLiteral("10,15"));
        QCOMPARE(d->cboLeft->currentText(), QStringLiteral("4,00"));
        QCOMPARE(d->sketch.lLeft, 800);
        pick(d->cboRight, QStringLiteral("0,00"));
        QCOMPARE(d->cboRightCm->currentText(), QStringLiteral("0,00"));
        QCOMPARE(d->sketch.lRight, 1865);
        pick(d->cboTop, QStringLiteral("0,50"));
        QCOMPARE(d->cboTopCm->currentText(), QStringLiteral("1,27"));
        QCOMPARE(d->sketch.lTop, 100);
        pick(d->cboBottomCm, QStringLiteral("5,00"));
        // 5,00 cm is 1,97 in, and the bottom line lands at 2465 − 200 × 1,97 = 2071.
        QCOMPARE(d->cboBottom->currentText(), QStringLiteral("1,97"));
        QCOMPARE(d->sketch.lBottom, 2071);
        // The rectangle is (left, top, right − left, bottom − top): (800, 100, 1865 − 800, 2071 −
        // 100).
        QCOMPARE(d->sketch.imgText(), QRect(800, 100, 1065, 1971));
    }));
}

void TestPageSetup::typingMovesNothing()
{
    QVERIFY(inDialog(m_editor, &m_window, [](frmPrintSetup *d) {
        // `setEditText` emits no `activated`, so the partner keeps 2,54 and the line keeps its
        // first place, 240.
        d->cboLeft->setEditText(QStringLiteral("2,00"));
        QCOMPARE(d->cboLeftCm->currentText(), QStringLiteral("2,54"));
        QCOMPARE(d->sketch.lLeft, 240);
    }));
}

void TestPageSetup::marginBoxesActOnPicksOnly_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("partner"); // the other box of the row afterwards
    QTest::addColumn<int>("line");        // lLeft afterwards
    QTest::addColumn<int>("margin");      // LeftMargin once the dialog is closed
    // Typing that ends on an entry's text is no pick: nothing moves. Enter is still the
    // default button's, which takes the typed inch text.
    for (const char *how : {"Tab", "elsewhere", "Enter"}) {
        // Only Enter with the inch box applies the text: 2,00 in gives 2880 twips. Typed
        // centimetres leave the margin at 1440, because applying reads the inch boxes.
        const bool applied = qstrcmp(how, "Enter") == 0;
        QTest::addRow("inches typed, %s", how)
            << "cboLeft" << "2,00" << how << "2,54" << 240 << (applied ? 2880 : 1440);
        QTest::addRow("centimetres typed, %s", how)
            << "cboLeftCm" << "5,10" << how << "1,00" << 240 << 1440;
    }
    for (const char *how : {"keyboard", "mouse"}) {
        // A real pick moves the partner and the line: 2,00 in gives 5,08 cm and a line at 400.
        // 5,10 cm gives 2,01 in and a line at 402. The margin stays at 1440 because `inDialog`
        // then cancels.
        QTest::addRow("inches picked with the %s", how)
            << "cboLeft" << "2,00" << how << "5,08" << 400 << 1440;
        QTest::addRow("centimetres picked with the %s", how)
            << "cboLeftCm" << "5,10" << how << "2,01" << 402 << 1440;
    }
    // The closed box steps from the entry it shows.
    QTest::newRow("inches stepped with the arrow key")
        << "cboLeft" << "1,05" << "Down" << "2,67" << 210 << 1440;
}

void TestPageSetup::marginBoxesActOnPicksOnly()
{
    QFETCH(QString, box);
    QFETCH(QString, entry);
    QFETCH(QString, how);
    QFETCH(QString, partner);
    QFETCH(int, line);
    QFETCH(int, margin);
    QVERIFY(inDialog(m_editor, &m_window, [&](frmPrintSetup *d) {
        QVERIFY(activate(d));
        QComboBox *typed = box == u"cboLeft" ? d->cboLeft : d->cboLeftCm;
        QComboBox *other = typed == d->cboLeft ? d->cboLeftCm : d->cboLeft;
        if (how == u"keyboard" || how == u"mouse") {
            QVERIFY(pickInOpenList(typed, entry, how));
        } else if (how == u"Down") {
            typed->setFocus();
            QTest::keyClick(typed, Qt::Key_Down);
        } else {
            typeAndLeave(typed, entry, how);
        }
        QCOMPARE(typed->currentText(), entry);
        QCOMPARE(other->currentText(), partner);
        QCOMPARE(d->sketch.lLeft, line);
    }));
    // Read after the dialog has closed, either by Enter on the default button or by the cancel in
    // `inDialog`.
    QCOMPARE(int(pageSetup().LeftMargin), margin);
}

void TestPageSetup::applyTakesTheInchTexts()
{
    QVERIFY(inDialog(m_editor, &m_window, [](frmPrintSetup *d) {
        pick(d->cboTop, QStringLiteral("0,50"));
        // A centimetre value only typed is not used; the inch text is.
        d->cboLeftCm->setEditText(QStringLiteral("5,00"));
        d->cboRight->setEditText(QStringLiteral("nic"));
        d->cboBottom->setEditText(QStringLiteral("0,25"));
        d->cmdUsing->click();
        QVERIFY(!d->isVisible());
    }));
    QCOMPARE(pageSetup().TopMargin, qint16(720));
    QCOMPARE(pageSetup().LeftMargin, qint16(1440));
    QCOMPARE(pageSetup().RightMargin, qint16(1440)); // not a number: kept
    QCOMPARE(pageSetup().BottomMargin, qint16(360));
    // Applying does not print.
    QCOMPARE(m_services.dialogs.count(QStringLiteral("print")), 0);
}

void TestPageSetup::cancelChangesNothingAndKeepsTheTexts()
{
    QVERIFY(inDialog(m_editor, &m_window, [](frmPrintSetup *d) {
        pick(d->cboLeft, QStringLiteral("3,00"));
        d->cboTop->setEditText(QStringLiteral("2,00"));
        d->cmdCancel->click();
    }));
    // Cancel leaves both margins at their one-inch defaults.
    QCOMPARE(pageSetup().LeftMargin, qint16(1440));
    QCOMPARE(pageSetup().TopMargin, qint16(1440));
    // Hidden, not closed: the next opening shows what the last one left.
    QVERIFY(inDialog(m_editor, &m_window, [](frmPrintSetup *d) {
        QCOMPARE(d->cboLeft->currentText(), QStringLiteral("3,00"));
        // 3,00 in shows as 7,62 cm, and the left line stands at 200 × 3 = 600.
        QCOMPARE(d->cboLeftCm->currentText(), QStringLiteral("7,62"));
        QCOMPARE(d->cboTop->currentText(), QStringLiteral("2,00"));
        QCOMPARE(d->sketch.lLeft, 600);
    }));
}

void TestPageSetup::printButtonPrintsOnceWithTheOldMargins()
{
    QVERIFY(inDialog(m_editor, &m_window, [](frmPrintSetup *d) {
        pick(d->cboLeft, QStringLiteral("0,00"));
        // Printing shows one print dialog but stores no margins; the shared value stays 1440.
        d->cmdPrint->click();
    }));
    QCOMPARE(m_services.dialogs.count(QStringLiteral("print")), 1);
    QCOMPARE(pageSetup().LeftMargin, qint16(1440));
    // The next opening still shows 0,00, so applying it now sets the left margin to 0, while
    // cancelling prints nothing more.
    QVERIFY(inDialog(m_editor, &m_window, [](frmPrintSetup *d) { d->cmdUsing->click(); }));
    QVERIFY(inDialog(m_editor, &m_window, [](frmPrintSetup *d) { d->cmdCancel->click(); }));
    QCOMPARE(m_services.dialogs.count(QStringLiteral("print")), 1);
    QCOMPARE(pageSetup().LeftMargin, qint16(0));
}

QTEST_MAIN(TestPageSetup)
#include "tst_pagesetup.moc"
