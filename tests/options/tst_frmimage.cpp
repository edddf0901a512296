/*
 * Tests the picture insert dialog frmImage and the PictureInsert helpers. Data rows check the pure
 * helpers: sizeText turns a byte count into a kilobyte figure in a given locale, and imgTag builds
 * the HTML tag from folder, file name, height and width. The dialog tests either build frmImage
 * directly on a TestEnv folder or open it modally from MainWindowFixture's toolbar button or menu
 * item. In those, withModal runs a script against the open dialog. Afterwards they check the
 * document text, the undo steps added, the dialog mode and the messages the services recorded.
 */
#include "app/doclifecycle.h"
#include "app/frmdoc.h"
#include "document/richtextbox.h"
#include "document/undohistory.h"
#include "options/frmimage.h"
#include "options/pictureinsert.h"
#include "platform/dirlistbox.h"
#include "support/mainwindow.h"
#include "support/modaldialog.h"
#include "support/textdump.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>

namespace {

QString fixture(const char *name)
{
    // TEST_DATA_DIR has to be a string literal macro, because it is pasted next to the literal
    // inside QStringLiteral.
    return QStringLiteral(TEST_DATA_DIR "/images/") + QLatin1String(name);
}

// A picture of `size` in `format`, padded with zero bytes to `bytes` when given (readers stop
// at the picture's end).
void writePicture(const QString &path, QSize size, const char *format, qint64 bytes = 0)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    QVERIFY(image.save(path, format));
    if (bytes > 0) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Padding only grows the file; a picture already larger than bytes fails here rather than
        // being cut.
        QVERIFY(f.size() <= bytes);
        // resize fills with zero bytes, so the size shown by the dialog can be set exactly (1536
        // bytes shows as 1,5 kB) while the picture still reads.
        QVERIFY(f.resize(bytes));
    }
}

QStringList listed(const frmImage *dialog)
{
    QStringList names;
    for (int i = 0; i < dialog->File->count(); ++i)
        names << dialog->File->item(i)->text();
    return names;
}

// Clicks a file of the dialog's list, as the user does.
void clickFile(frmImage *dialog, const QString &name)
{
    // Clicking the centre of the item's rectangle on the viewport selects it through the list's
    // mouse handling, as the dialog sees a user click.
    const QList<QListWidgetItem *> found = dialog->File->findItems(name, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(name));
    const QRect r = dialog->File->visualItemRect(found.first());
    QTest::mouseClick(dialog->File->viewport(), Qt::LeftButton, {}, r.center());
}

} // namespace

/// The picture insert dialog: its figures, the file type list, and what each mode writes,
/// through the formatting toolbar's "img" button.
class TestFrmImage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void sizeText_data();
    void sizeText();
    void imgTag_data();
    void imgTag();
    void htmlModeWritesTheTagBeforeTheSelection();
    void largePictureScrolls();
    void typeListFiltersTheFiles();
    void richTextModeKeepsTheClipboard();
    void unreadableFileInsertsNothing();
};

void TestFrmImage::init()
{
    // Runs before each test. The dialogs' lblSize uses the default locale, so the expected figures
    // such as "0,31 kB" use a decimal comma. The sizeText rows pass their own locale.
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
}

void TestFrmImage::sizeText_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    // 1536 / 1024 = 1.5, written with the locale's decimal separator.
    QTest::newRow("1536 bytes, decimal comma") << qint64(1536) << "cs_CZ" << "1,5 kB";
    QTest::newRow("1536 bytes, decimal point") << qint64(1536) << "en_US" << "1.5 kB";
    QTest::newRow("nothing") << qint64(0) << "cs_CZ" << "0 kB";
    QTest::newRow("whole kilobyte") << qint64(1024) << "cs_CZ" << "1 kB";
    // 1034 / 1024 = 1.0097…, rounded to two decimals as 1,01, and trailing zeros are dropped
    // elsewhere ("1 kB", "0 kB").
    QTest::newRow("two decimals") << qint64(1034) << "cs_CZ" << "1,01 kB";
    // 128 / 1024 = 0.125 lies exactly halfway and goes to the even 0,12, while 384 / 1024 = 0.375
    // goes to the even 0,38.
    QTest::newRow("half to the even neighbour, down") << qint64(128) << "cs_CZ" << "0,12 kB";
    QTest::newRow("half to the even neighbour, up") << qint64(384) << "cs_CZ" << "0,38 kB";
    // 10485760 / 1024 = 10240, written without a thousands separator.
    QTest::newRow("no digit grouping") << qint64(10485760) << "cs_CZ" << "10240 kB";
}

void TestFrmImage::sizeText()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QCOMPARE(PictureInsert::sizeText(bytes, QLocale(locale)), text);
}

void TestFrmImage::imgTag_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tag");
    // The third argument of imgTag is HEIGHT and the fourth WIDTH, so 40 and 120 appear in that
    // order.
    QTest::newRow("folder") << "/home/eva/obr" << "logo.gif"
                            << "<IMG SRC=\"/home/eva/obr/logo.gif\" HEIGHT=\"40\" WIDTH=\"120\" "
                               "ALT=\"logo.gif\">";
    // A root folder yields one slash, not two.
    QTest::newRow("root folder: one slash") << "/" << "logo.gif"
                                            << "<IMG SRC=\"/logo.gif\" HEIGHT=\"40\" "
                                               "WIDTH=\"120\" ALT=\"logo.gif\">";
    // Backslashes in the name become slashes in SRC, while ALT keeps the name as given.
    QTest::newRow("backslashes become slashes") << "/obr" << "a\\b.gif"
                                                << "<IMG SRC=\"/obr/a/b.gif\" HEIGHT=\"40\" "
                                                   "WIDTH=\"120\" ALT=\"a\\b.gif\">";
}

void TestFrmImage::imgTag()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QString, tag);
    QCOMPARE(PictureInsert::imgTag(folder, name, 40, 120), tag);
}

void TestFrmImage::htmlModeWritesTheTagBeforeTheSelection()
{
    MainWindowFixture f;
    const QString folder = f.env.path("obr");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::copy(fixture("logo.gif"), folder + "/logo.gif"));
    // Clicking the work option at index 1 before opening leads to the Html mode checked after the
    // dialog closes.
    optWork(f.w, 1)->click();
    frmDoc *doc = DocNew(f.w);
    doc->rtbText->setText("<P>text</P>");
    // Selecting "text", which starts at offset 3 after "<P>", shows that the tag goes in front of
    // the selection and the selected text stays.
    doc->rtbText->select(3, 4);
    // This undo count is the baseline; the insertion must add exactly one step.
    const int steps = int(doc->undoHistory()->UndoList().size());
    const bool shown = withModal<frmImage>(
        [&] { f.button("tlbFormat", "img")->trigger(); },
        [&](frmImage *dialog) {
            QCOMPARE(dialog->windowTitle(), " Otevřít ...");
            QCOMPARE(dialog->cboType->currentText(), "Obrázky (*.bmp, *.gif, *.jpg)");
            QVERIFY(dialog->setFolder(folder));
            clickFile(dialog, "logo.gif");
            QCOMPARE(dialog->lblHeight->text(), "40");
            QCOMPARE(dialog->lblWidth->text(), "120");
            QCOMPARE(dialog->lblSize->text(), "0,31 kB");
            // A 120×40 picture fits the preview, so neither scroll bar is shown.
            QVERIFY(dialog->HScroll->isHidden() && dialog->VScroll->isHidden());
            dialog->cmdOk->click();
        });
    QVERIFY(shown);
    // PictureDialogMode is a static that records which way the dialog was opened.
    QCOMPARE(frmImage::PictureDialogMode, int(frmImage::Html));
    QCOMPARE(doc->rtbText->Text(), "<P><IMG SRC=\"" + folder +
                                       "/logo.gif\" HEIGHT=\"40\" WIDTH=\"120\" "
                                       "ALT=\"logo.gif\">text</P>");
    QCOMPARE(int(doc->undoHistory()->UndoList().size()) - steps, 1);
    doc->setModified(false);
}

void TestFrmImage::largePictureScrolls()
{
    TestEnv env;
    writePicture(env.path("big.png"), QSize(300, 500), "PNG", 1536);
    frmImage dialog(nullptr);
    QVERIFY(dialog.setFolder(env.path(QString())));
    dialog.show();
    // Index 0 is the "Všechny (*.*)" entry, which lets the .png file into the list.
    dialog.cboType->setCurrentIndex(0);
    clickFile(&dialog, "big.png");
    QCOMPARE(dialog.lblWidth->text(), "300");
    QCOMPARE(dialog.lblHeight->text(), "500");
    QCOMPARE(dialog.lblSize->text(), "1,5 kB");
    // Each bar's maximum is the picture plus an 8-pixel margin on both sides minus the preview:
    // 300+16−265 = 51 and 500+16−409 = 107. At those maxima picImg moves from (8,8) to (8−51,
    // 8−107) = (−43, −99).
    QCOMPARE(dialog.picMain->size(), QSize(265, 409));
    QVERIFY(dialog.HScroll->isVisible() && dialog.VScroll->isVisible());
    QCOMPARE(dialog.HScroll->maximum(), 51);
    QCOMPARE(dialog.VScroll->maximum(), 107);
    QCOMPARE(dialog.HScroll->singleStep(), 200);
    QCOMPARE(dialog.picImg->pos(), QPoint(8, 8));
    dialog.HScroll->setValue(51);
    dialog.VScroll->setValue(107);
    QCOMPARE(dialog.picImg->pos(), QPoint(-43, -99));
    QCOMPARE(dialog.picImg->size(), QSize(300, 500));
}

void TestFrmImage::typeListFiltersTheFiles()
{
    TestEnv env;
    writePicture(env.path("a.ico"), QSize(16, 16), "ICO");
    writePicture(env.path("b.bmp"), QSize(4, 4), "BMP");
    QVERIFY(QFile::copy(fixture("logo.gif"), env.path("LOGO.GIF")));
    TestEnv::writeAll(env.path("c.jpg"), "not really");
    TestEnv::writeAll(env.path("notes.txt"), "text");
    TestEnv::writeAll(env.path("README"), "text");
    QVERIFY(QDir().mkpath(env.path("sub.gif")));
    frmImage dialog(nullptr);
    QVERIFY(dialog.setFolder(env.path(QString())));
    // The default picture filter goes by extension only and ignores case, so c.jpg (not a real
    // picture) and LOGO.GIF are listed. The directory sub.gif is not. Sorting ignores case too:
    // plain ASCII order would put LOGO.GIF before b.bmp.
    QCOMPARE(listed(&dialog), QStringList({"b.bmp", "c.jpg", "LOGO.GIF"}));
    dialog.cboType->setCurrentText("ICO soubor (*.ico)");
    QCOMPARE(listed(&dialog), QStringList({"a.ico"}));
    dialog.cboType->setCurrentIndex(0);
    // With "*.*", files without an extension such as README are listed as well, but the directory
    // is still left out.
    QCOMPARE(listed(&dialog),
             QStringList({"a.ico", "b.bmp", "c.jpg", "LOGO.GIF", "notes.txt", "README"}));
    QStringList types;
    for (int i = 0; i < dialog.cboType->count(); ++i)
        types << dialog.cboType->itemText(i);
    // The type list has seven entries, with "Všechny (*.*)" at index 0 and the picture filter,
    // which is selected on opening, at index 1.
    QCOMPARE(types, QStringList({"Všechny (*.*)", "Obrázky (*.bmp, *.gif, *.jpg)",
                                 "Bitmapy (*.bmp)", "GIF soubor (*.gif)", "ICO soubor (*.ico)",
                                 "JPG soubor (*.jpg)", "WMF soubor (*.wmf)"}));
}

void TestFrmImage::richTextModeKeepsTheClipboard()
{
    MainWindowFixture f;
    QVERIFY(QFile::copy(fixture("logo.gif"), f.env.path("logo.gif")));
    frmDoc *doc = DocNew(f.w);
    doc->rtbText->setText("ab");
    doc->rtbText->setSelStart(1);
    // The clipboard is filled first, so the test can show that inserting a picture leaves it
    // untouched.
    QApplication::clipboard()->setText("what the user copied");
    const int steps = int(doc->undoHistory()->UndoList().size());
    // The menu item opens the dialog without setting the work option, which leads to RichText
    // mode.
    const bool shown = withModal<frmImage>([&] { f.item("mFoImage")->trigger(); },
                                           [&](frmImage *dialog) {
                                               QVERIFY(dialog->setFolder(f.env.path(QString())));
                                               clickFile(dialog, "logo.gif");
                                               dialog->cmdOk->click();
                                           });
    QVERIFY(shown);
    QCOMPARE(frmImage::PictureDialogMode, int(frmImage::RichText));
    // The picture lands at the cursor, between "a" and "b", kept at 120×40 as png.
    QCOMPARE(TextDump::dump(doc->rtbText->document()), "{?/0}a<img 120x40 png>b");
    QCOMPARE(QApplication::clipboard()->text(), "what the user copied");
    QCOMPARE(int(doc->undoHistory()->UndoList().size()) - steps, 1);
    // The picture travels in the document's RTF.
    QVERIFY(doc->rtbText->TextRTF().contains("\\pict\\pngblip\\picw120\\pich40"));
    doc->setModified(false);
}

void TestFrmImage::unreadableFileInsertsNothing()
{
    MainWindowFixture f;
    // The file begins with a GIF header text but has no picture data, so reading it fails.
    TestEnv::writeAll(f.env.path("broken.gif"), "GIF89a but nothing more");
    frmDoc *doc = DocNew(f.w);
    doc->rtbText->setText("ab");
    bool stayedOpen = false;
    const bool shown = withModal<frmImage>([&] { f.item("mFoImage")->trigger(); },
                                           [&](frmImage *dialog) {
                                               QVERIFY(dialog->setFolder(f.env.path(QString())));
                                               dialog->cboType->setCurrentIndex(0);
                                               clickFile(dialog, "broken.gif");
                                               // A picture that fails to read shows 0 for both
                                               // height and width.
                                               QCOMPARE(dialog->lblHeight->text(), "0");
                                               QCOMPARE(dialog->lblWidth->text(), "0");
                                               dialog->cmdOk->click();
                                               // Read while the script still holds the dialog,
                                               // after OK has been pressed.
                                               stayedOpen = dialog->isVisible();
                                           });
    QVERIFY(shown);
    QVERIFY(stayedOpen); // the user may choose another file
    // Exactly one message, naming the file, is shown.
    QCOMPARE(f.services.dialogs.messages(),
             QStringList{"Soubor broken.gif není obrázek, který lze načíst."});
    // Nothing is inserted, so the text stays "ab".
    QCOMPARE(doc->rtbText->Text(), "ab");
    doc->setModified(false);
}

QTEST_MAIN(TestFrmImage)
#include "tst_frmimage.moc"
