/*
 * Tests the colour palette panel: the palette picture's size and shading, and what a click on it
 * does in Text mode, in WWW mode and with no document. It also tests the panel's scroll buttons,
 * the status-bar button that shows and hides the panel, and the two colour swatches. Each test
 * builds its own main window through MainWindowFixture, except the scroll test, which uses a bare
 * ColorPanel.
 */
#include "authoring/colorcode.h"
#include "app/colorpanel.h"
#include "app/frmmdi.h"
#include "app/doclifecycle.h"
#include "app/frmdoc.h"
#include "document/richtextbox.h"
#include "support/mainwindow.h"
#include "support/scripteddialogs.h"
#include "support/testenv.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

class TestColorPanel : public QObject
{
    Q_OBJECT

private slots:
    void paletteShape();
    void releaseByMode_data();
    void releaseByMode();
    void releaseWithoutDocument();
    void scrollButtons();
    void toggleButtonShowsAndHides();
    void swatches();
};

void TestColorPanel::paletteShape()
{
    const QImage img = ColorCode::paletteImage();
    // The scroll test relies on this height of 556 pixels.
    QCOMPARE(img.size(), QSize(70, 556));
    // Light at the top of a band, near black at its bottom.
    QVERIFY(QColor(img.pixel(35, 2)).value() > 200);
    // value() is the HSV brightness from 0 to 255. Both points lie on the middle column, x = 35,
    // at the top and at the bottom of the first band.
    QVERIFY(QColor(img.pixel(35, 184)).value() < 40);
    // Columns differ in hue in the middle of the first band.
    QVERIFY(img.pixel(15, 90) != img.pixel(45, 90));
}

void TestColorPanel::releaseByMode_data()
{
    QTest::addColumn<bool>("web");
    QTest::newRow("Text colours the selection") << false;
    QTest::newRow("WWW types the code") << true;
}

void TestColorPanel::releaseByMode()
{
    QFETCH(bool, web);
    MainWindowFixture f;
    frmMDI &w = f.w;
    // Index 1 of optWork picks WWW mode and index 0 picks Text mode, matching the data rows.
    optWork(w, web ? 1 : 0)->click();
    frmDoc *doc = DocNew(w);
    doc->rtbText->setText("abc");
    doc->rtbText->select(0, 3);
    button(w, "tlbStatus", "color")->trigger();
    ColorPanel *panel = child<ColorPanel>(w, "picColor");
    QVERIFY(panel->isVisible());
    const QPoint at(5, 3); // near the top-left: a light tint
    // The expected colour is read from the panel itself, so the test does not depend on the
    // palette's exact pixel values.
    const QColor expected = panel->colorAt(at);
    QTest::mouseMove(panel->picPalette, at);
    QTest::mouseClick(panel->picPalette, Qt::LeftButton, {}, at);
    // In WWW mode the click replaces the selected "abc" with the colour's HTML code and leaves the
    // active colour black. In Text mode the text stays, the selection takes the colour, and the
    // colour becomes both the active and the previous colour.
    if (web) {
        QCOMPARE(doc->rtbText->Text(), ColorToHtml(expected));
        QCOMPARE(w.activeColor(), QColor(Qt::black));
        QCOMPARE(panel->picPalette->toolTip(), ColorToHtml(expected));
    } else {
        QCOMPARE(doc->rtbText->Text(), QString("abc"));
        doc->rtbText->select(0, 3);
        QCOMPARE(doc->rtbText->SelColor(), std::optional<QColor>(expected));
        QCOMPARE(w.activeColor(), expected);
        QCOMPARE(w.previousColor(), expected);
        QCOMPARE(panel->picPalette->toolTip(), ColorCode::rgbText(expected));
    }
}

void TestColorPanel::releaseWithoutDocument()
{
    MainWindowFixture f;
    frmMDI &w = f.w;
    button(w, "tlbStatus", "color")->trigger();
    // A point lower in the picture; with no document open, the click still sets the active colour.
    const QPoint at(15, 300);
    QTest::mouseClick(child<ColorPanel>(w, "picColor")->picPalette, Qt::LeftButton, {}, at);
    QCOMPARE(w.activeColor(), child<ColorPanel>(w, "picColor")->colorAt(at));
}

void TestColorPanel::scrollButtons()
{
    ColorPanel panel;
    panel.resize(panel.width(), 300);
    panel.show();
    const int start = panel.paletteTop();
    // cmdColUp lowers paletteTop by kScrollStep and cmdColDown raises it, but never above its
    // starting value.
    panel.cmdColDown->click(); // already at the top: nothing
    QCOMPARE(panel.paletteTop(), start);
    panel.cmdColUp->click();
    QCOMPARE(panel.paletteTop(), start - ColorPanel::kScrollStep);
    panel.cmdColDown->click();
    QCOMPARE(panel.paletteTop(), start);
    // Fifty clicks are more than a 300-pixel panel needs, so this checks that the upward limit
    // holds.
    for (int i = 0; i < 50; ++i)
        panel.cmdColUp->click();
    // It stops once the bottom of the picture is inside the panel.
    QVERIFY(panel.paletteTop() + 556 >= panel.height() - ColorPanel::kScrollStep);
}

void TestColorPanel::toggleButtonShowsAndHides()
{
    MainWindowFixture f;
    frmMDI &w = f.w;
    QAction *color = button(w, "tlbStatus", "color");
    color->trigger();
    QVERIFY(child<ColorPanel>(w, "picColor")->isVisible());
    QVERIFY(color->isChecked());
    color->trigger();
    QVERIFY(!child<ColorPanel>(w, "picColor")->isVisible());
    QVERIFY(!color->isChecked());
}

void TestColorPanel::swatches()
{
    MainWindowFixture f;
    frmMDI &w = f.w;
    frmDoc *doc = DocNew(w);
    doc->rtbText->setText("abc");
    w.setPreviousColor(QColor(0, 0, 255));
    doc->rtbText->select(0, 3);
    // picTcolor2 applies the previous colour, set to blue above, and picTcolor1 applies black.
    // Both colour the selection and set the active colour.
    child<QToolButton>(w, "picTcolor2")->click();
    QCOMPARE(w.activeColor(), QColor(0, 0, 255));
    QCOMPARE(doc->rtbText->SelColor(), std::optional<QColor>(QColor(0, 0, 255)));
    child<QToolButton>(w, "picTcolor1")->click();
    QCOMPARE(w.activeColor(), QColor(Qt::black));
    QCOMPARE(doc->rtbText->SelColor(), std::optional<QColor>(QColor(Qt::black)));
}

QTEST_MAIN(TestColorPanel)
#include "tst_colorpanel.moc"
