// The main window's commands that open the dialogs of the options layer, and what the window
// does with their answers. The dialogs themselves are tested in tests/options.

#include "app/doclifecycle.h"
#include "app/frmdoc.h"
#include "document/richtextbox.h"
#include "options/frmimage.h"
#include "options/frmoptions.h"
#include "platform/htmlview.h"
#include "platform/inifile.h"
#include "support/mainwindow.h"
#include "support/modaldialog.h"
#include "support/textdump.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Reads a key from an INI file with "(none)" as the default. A failed comparison then shows
// plainly that the key was never written.
QString read(const QString &ini, const char16_t *section, const char16_t *key)
{
    return IniFile::read(ini, QString::fromUtf16(section), QString::fromUtf16(key), "(none)");
}

} // namespace

class TestOptionsDialogs : public QObject
{
    Q_OBJECT

private slots:
    void editorFontReachesDocumentsMadeAfterwards();
    void previewNetworkReachesThePreviewAtOnce();
    void pictureCommandsInsertInTheirMode_data();
    void pictureCommandsInsertInTheirMode();
};

void TestOptionsDialogs::editorFontReachesDocumentsMadeAfterwards()
{
    MainWindowFixture f;
    frmDoc *before = DocNew(f.w);
    const QFont beforeFont = before->rtbText->Font();
    // The first family the font database lists is used, so the test runs on any system that has at
    // least one font.
    const QString family = QFontDatabase::families().value(0);
    QVERIFY(!family.isEmpty());
    // withModal is given the step that opens the options dialog from the mToptions item and the
    // steps to run inside the dialog. The test expects it to return true.
    QVERIFY(withModal<frmOptions>([&] { f.item("mToptions")->trigger(); },
                                  [&](frmOptions *d) {
                                      child<QComboBox>(*d, "cboFontFamily")->setEditText(family);
                                      child<QComboBox>(*d, "cboFontSize")->setEditText("17");
                                      child<QPushButton>(*d, "cmdOk")->click();
                                      // The values checked below come from OK; the Cancel click
                                      // that follows must not undo them.
                                      child<QPushButton>(*d, "cmdCancel")->click();
                                  }));
    QCOMPARE(f.w.settings().editorFontName, family);
    QCOMPARE(f.w.settings().editorFontSize, 17);
    // The size is stored in the user's INI, in the Editor section, as well as in the window's
    // settings.
    QCOMPARE(read(f.env.userIni(), u"Editor", u"FontSize"), "17");
    frmDoc *after = DocNew(f.w);
    QCOMPARE(after->rtbText->Font().family(), family);
    QCOMPARE(after->rtbText->Font().pointSize(), 17);
    // Documents open before the change keep their font; only documents made afterwards get the new
    // one.
    QCOMPARE(before->rtbText->Font(), beforeFont); // open documents keep theirs
}

void TestOptionsDialogs::previewNetworkReachesThePreviewAtOnce()
{
    MainWindowFixture f;
    frmDoc *doc = DocNew(f.w);
    // Both values are set in turn, so the test covers switching the option on and then back off in
    // one window.
    for (const bool on : {true, false}) {
        QVERIFY(withModal<frmOptions>([&] { f.item("mToptions")->trigger(); },
                                      [&](frmOptions *d) {
                                          child<QCheckBox>(*d, "chkPreviewNetwork")->setChecked(on);
                                          child<QPushButton>(*d, "cmdOk")->click();
                                          child<QPushButton>(*d, "cmdCancel")->click();
                                      }));
        QCOMPARE(f.w.settings().previewNetwork, on);
        // The global HtmlView switch follows the setting at once, without a restart.
        QCOMPARE(HtmlView::networkAllowed(), on);
        // The value is stored as the text True or False.
        QCOMPARE(read(f.env.userIni(), u"Options", u"PreviewNetwork"), on ? "True" : "False");
    }
}

void TestOptionsDialogs::pictureCommandsInsertInTheirMode_data()
{
    QTest::addColumn<bool>("web");     // the work mode "WWW"
    QTest::addColumn<bool>("toolbar"); // the formatting toolbar's button, else the menu item
    QTest::addColumn<QString>("dump"); // the document afterwards; "ab" with the caret after "a"
    const QString tag = QStringLiteral("<IMG SRC=\"%1/logo.gif\" HEIGHT=\"40\" WIDTH=\"120\" "
                                       "ALT=\"logo.gif\">");
    // In rich-text mode the dump shows the 120×40 picture as a png between "a" and "b". In WWW
    // mode the text gets an IMG element with the folder filled in for %1.
    QTest::newRow("menu item: the picture") << false << false << "{?/0}a<img 120x40 png>b";
    QTest::newRow("toolbar button: the picture") << false << true << "{?/0}a<img 120x40 png>b";
    QTest::newRow("WWW toolbar button: an IMG element") << true << true << "a" + tag + "b";
}

void TestOptionsDialogs::pictureCommandsInsertInTheirMode()
{
    QFETCH(bool, web);
    QFETCH(bool, toolbar);
    QFETCH(QString, dump);
    MainWindowFixture f;
    const QString folder = f.env.path("obr");
    QVERIFY(QDir().mkpath(folder));
    // The picture is copied into a folder of its own, so the dialog can be pointed at it.
    QVERIFY(QFile::copy(QStringLiteral(TEST_DATA_DIR "/images/logo.gif"), folder + "/logo.gif"));
    if (web)
        optWork(f.w, 1)->click();
    frmDoc *doc = DocNew(f.w);
    doc->rtbText->setText("ab");
    // The caret goes after "a", where the picture is inserted.
    doc->rtbText->setSelStart(1);
    QAction *command = toolbar ? f.button("tlbFormat", "img") : f.item("mFoImage");
    QVERIFY(withModal<frmImage>([&] { command->trigger(); },
                                [&](frmImage *dialog) {
                                    QVERIFY(dialog->setFolder(folder));
                                    dialog->showFile(QStringLiteral("logo.gif"));
                                    dialog->cmdOk->click();
                                }));
    // PictureDialogMode is a static member of frmImage. After the command it holds the mode the
    // dialog was opened in.
    QCOMPARE(frmImage::PictureDialogMode, int(web ? frmImage::Html : frmImage::RichText));
    if (web)
        QCOMPARE(doc->rtbText->Text(), dump.arg(folder));
    else
        QCOMPARE(TextDump::dump(doc->rtbText->document()), dump);
    // The modified flag is cleared so the document can close without a question.
    doc->setModified(false);
}

QTEST_MAIN(TestOptionsDialogs)
#include "tst_optionsdialogs.moc"
