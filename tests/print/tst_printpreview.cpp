#include "document/richtextbox.h"
#include "print/frmprintpreview.h"
#include "print/pagesetup.h"
#include "print/printcommands.h"
#include "support/pagefixtures.h"
#include "support/pdftext.h"
#include "support/scripteddialogs.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <functional>

namespace {

QAction *button(frmPrintPreview *p, const char *key)
{
    return p->tlbMain->findChild<QAction *>(QString::fromLatin1(key));
}

// "previous next zoomin zoomout" as enabled (1) or not (0).
QString buttons(frmPrintPreview *p)
{
    QString out;
    for (const char *key : {"previous", "next", "zoomin", "zoomout"})
        out += button(p, key)->isEnabled() ? u'1' : u'0';
    return out;
}

QStringList items(const QComboBox *combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out.append(combo->itemText(i));
    return out;
}

// Index of the one zoom surface shown (1 to 5); 0 when none or several are.
int shownSurface(frmPrintPreview *p)
{
    int shown = 0;
    for (int i = 0; i < 5; ++i) {
        if (p->Pic[i]->isVisible())
            shown = shown ? -1 : i + 1;
    }
    return std::max(shown, 0);
}

// Runs the preview of `editor` and `act` on it once it is shown; then closes it with "exit".
// True when the preview was shown.
bool inPreview(RichTextBox *editor, QWidget *parent,
               const std::function<void(frmPrintPreview *)> &act)
{
    bool shown = false;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        frmPrintPreview *preview = frmPrintPreview::loaded();
        if (!preview || !preview->isVisible() || shown)
            return;
        shown = true;
        timer.stop();
        act(preview);
        button(preview, "exit")->trigger();
    });
    timer.start();
    PreviewDocument(parent, editor, false);
    return shown;
}

} // namespace

class TestPrintPreview : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void onePageDocument();
    void pageButtonsFollowThePage();
    void zoomingInFromSmallestToLargest();
    void surfaceSizes();
    void printDialogOpensOverThePreview();
    void cancelledPrintDialogKeepsThePreview();
    void indentedParagraphDropsTheMargin();
    void pageTooLargeForThePicture();
    void shutdownClosesThePreviewWithoutPrinting();

private:
    ScriptedServices m_services;
    QWidget m_window;
    QTemporaryDir m_dir;
    RichTextBox *m_editor = new RichTextBox(&m_window);
};

void TestPrintPreview::init()
{
    PageFixtures::freshPrinting();
    m_services.dialogs.shown.clear();
    m_editor->setText(QStringLiteral("Jediná stránka náhledu"));
}

void TestPrintPreview::onePageDocument()
{
    QVERIFY(inPreview(m_editor, &m_window, [](frmPrintPreview *p) {
        QVERIFY(p->windowState() & Qt::WindowMaximized);
        QCOMPARE(items(p->cboPageNo), QStringList{"1"});
        QCOMPARE(p->lblTotalPages->text(), QStringLiteral("1"));
        QCOMPARE(items(p->cboScale), (QStringList{"150", "100", "75", "50", "25"}));
        QCOMPARE(p->cboScale->currentText(), QStringLiteral("25"));
        QCOMPARE(buttons(p), QStringLiteral("0010"));
        QCOMPARE(shownSurface(p), 5);
        QCOMPARE(p->Pic[4]->pos(), QPoint(8, 8));
        QVERIFY(!p->VScroll1->isVisible() && !p->HScroll1->isVisible());
        // At 100 % the text stands an inch (96 pixels) inside the page's edges; the page is
        // stretched into the surface inside its border, which may smear a pixel further.
        QWidget *page = p->Pic[1];
        const QRect ink = PageFixtures::inkBounds(page->grab(page->contentsRect()).toImage());
        QVERIFY2(QRect(95, 95, 603, 933).contains(ink), "text outside the margins");
        QVERIFY(ink.height() > 5 && ink.width() > 50);
    }));
}

void TestPrintPreview::pageButtonsFollowThePage()
{
    PageFixtures::setPages(
        *m_editor, {QStringLiteral("První"), QStringLiteral("Druhá"), QStringLiteral("Třetí")});
    QVERIFY(inPreview(m_editor, &m_window, [](frmPrintPreview *p) {
        QCOMPARE(p->TotalPages, 3);
        QCOMPARE(items(p->cboPageNo), (QStringList{"1", "2", "3"}));
        QCOMPARE(buttons(p).left(2), QStringLiteral("01"));
        button(p, "next")->trigger();
        QCOMPARE(p->cboPageNo->currentText(), QStringLiteral("2"));
        QCOMPARE(buttons(p).left(2), QStringLiteral("11"));
        button(p, "next")->trigger();
        QCOMPARE(p->cboPageNo->currentText(), QStringLiteral("3"));
        QCOMPARE(buttons(p).left(2), QStringLiteral("10"));
        button(p, "next")->trigger(); // nothing after the last page
        QCOMPARE(p->cboPageNo->currentText(), QStringLiteral("3"));
        p->cboPageNo->setCurrentIndex(0);
        emit p->cboPageNo->activated(0);
        QCOMPARE(buttons(p).left(2), QStringLiteral("01"));
        button(p, "previous")->trigger();
        QCOMPARE(p->cboPageNo->currentText(), QStringLiteral("1"));
    }));
}

void TestPrintPreview::zoomingInFromSmallestToLargest()
{
    QVERIFY(inPreview(m_editor, &m_window, [](frmPrintPreview *p) {
        const QStringList steps = {"50", "75", "100", "150"};
        for (const QString &step : steps) {
            button(p, "zoomin")->trigger();
            QCOMPARE(p->cboScale->currentText(), step);
        }
        QCOMPARE(p->ZoomIndex, 1);
        QCOMPARE(buttons(p).mid(2), QStringLiteral("01"));
        QCOMPARE(shownSurface(p), 1);
        // The 150 % page is larger than the window both ways.
        QVERIFY(p->VScroll1->isVisible() && p->HScroll1->isVisible());
        p->VScroll1->setValue(30);
        QCOMPARE(p->Pic[0]->pos(), QPoint(8, -22));
        button(p, "zoomin")->trigger(); // nothing above 150
        QCOMPARE(p->cboScale->currentText(), QStringLiteral("150"));
        button(p, "zoomout")->trigger();
        QCOMPARE(p->cboScale->currentText(), QStringLiteral("100"));
        QCOMPARE(buttons(p).mid(2), QStringLiteral("11"));
        QCOMPARE(p->VScroll1->value(), 0);
        // Choosing in the list works as the buttons do.
        p->cboScale->setCurrentIndex(4);
        emit p->cboScale->activated(4);
        QCOMPARE(p->ZoomIndex, 5);
        QCOMPARE(buttons(p).mid(2), QStringLiteral("10"));
        QVERIFY(!p->VScroll1->isVisible());
    }));
}

void TestPrintPreview::surfaceSizes()
{
    // A4 as the PDF printer has it, 595 × 842 points or 11900 × 16840 twips, with no border
    // it cannot print on: 793 × 1123 pixels.
    QVERIFY(inPreview(m_editor, &m_window, [](frmPrintPreview *p) {
        const QList<QSize> expected = {
            {971, 1375}, {793, 1123}, {595, 842}, {396, 562}, {198, 281}};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(p->Pic[i]->size(), expected[i]);
    }));
}

void TestPrintPreview::printDialogOpensOverThePreview()
{
    // "Tisk" asks for the printer and the pages in front of the open preview (a dialog of the
    // main window would open behind the full-screen preview). The preview stays open and
    // printing waits until it is closed; the pages are not asked for again.
    PageFixtures::setPages(
        *m_editor, {QStringLiteral("První"), QStringLiteral("Druhá"), QStringLiteral("Třetí")});
    ScriptedDialogs &dialogs = m_services.dialogs;
    const QString file = m_dir.filePath(QStringLiteral("preview.pdf"));
    dialogs.printAnswers.enqueue(ScriptedDialogs::PrintAnswer{file, {2, 2}});
    QStringList seen;
    dialogs.printShown = [&](QWidget *parent) {
        frmPrintPreview *preview = frmPrintPreview::loaded();
        seen << QStringLiteral("parent is the preview: %1, preview shown: %2, printed yet: %3")
                    .arg(parent && parent->window() == preview)
                    .arg(preview && preview->isVisible())
                    .arg(QFileInfo::exists(file));
    };
    QVERIFY(inPreview(m_editor, &m_window, [&](frmPrintPreview *p) {
        button(p, "print")->trigger();
        QVERIFY(p->isVisible());
        QVERIFY(!QFileInfo::exists(file));
    }));
    dialogs.printShown = nullptr;
    QCOMPARE(seen, QStringList{"parent is the preview: 1, preview shown: 1, printed yet: 0"});
    QCOMPARE(dialogs.count(QStringLiteral("print")), 1);
    QCOMPARE(PdfText::pages(file), QStringList{"Druhá"});
}

void TestPrintPreview::cancelledPrintDialogKeepsThePreview()
{
    // A cancelled dialog leaves the preview open, and closing it then prints nothing; so does
    // closing a preview whose print button was not used.
    QVERIFY(inPreview(m_editor, &m_window, [&](frmPrintPreview *p) {
        button(p, "print")->trigger();
        QVERIFY(p->isVisible());
        QCOMPARE(m_services.dialogs.count(QStringLiteral("print")), 1);
    }));
    QVERIFY(!pageSetup().PrintRequested);
    QVERIFY(inPreview(m_editor, &m_window, [](frmPrintPreview *) {}));
    QCOMPARE(m_services.dialogs.count(QStringLiteral("print")), 1);
}

void TestPrintPreview::indentedParagraphDropsTheMargin()
{
    m_editor->setText(QStringLiteral("Odsazený odstavec\r\nDalší"));
    m_editor->setSelStart(3);
    m_editor->setSelIndent(720);
    QVERIFY(inPreview(m_editor, &m_window, [](frmPrintPreview *) {}));
    QCOMPARE(pageSetup().LeftMargin, qint16(0));
    QCOMPARE(pageSetup().RightMargin, qint16(1440));
}

void TestPrintPreview::pageTooLargeForThePicture()
{
    printer().setPageLayout(QPageLayout(QPageSize(QSizeF(400, 400), QPageSize::Inch),
                                        QPageLayout::Portrait, QMarginsF()));
    QVERIFY(inPreview(m_editor, &m_window, [](frmPrintPreview *p) {
        QCOMPARE(p->lblTotalPages->text(), QStringLiteral("1"));
        QCOMPARE(shownSurface(p), 0);
    }));
    QCOMPARE(m_services.dialogs.messages(),
             QStringList{"Chyba nastala ve velikosti obrázku. Nemůžete pokračovat"});
}

void TestPrintPreview::shutdownClosesThePreviewWithoutPrinting()
{
    // The program closes while the print dialog stands over the preview: when the dialog
    // then answers, nothing is printed.
    ScriptedDialogs &dialogs = m_services.dialogs;
    const QString file = m_dir.filePath(QStringLiteral("shutdown.pdf"));
    dialogs.printAnswers.enqueue(ScriptedDialogs::PrintAnswer{file, {0, 0}});
    dialogs.printShown = [](QWidget *) { UnloadPrintDialogs(); };
    QVERIFY(inPreview(m_editor, &m_window, [](frmPrintPreview *p) {
        button(p, "print")->trigger();
        QVERIFY(!p->isVisible());
    }));
    dialogs.printShown = nullptr;
    QCOMPARE(dialogs.count(QStringLiteral("print")), 1);
    QVERIFY(!pageSetup().PrintRequested);
    QVERIFY(!QFileInfo::exists(file));
}

QTEST_MAIN(TestPrintPreview)
#include "tst_printpreview.moc"
