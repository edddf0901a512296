/*
 * Tests the options dialog, the link-list editor behind its list box, and the profile's font-size
 * parsing. Most tests use an OptionsFixture: a program folder with a one-entry http list, an
 * optional settings file and recorded message boxes. They then read the results back from the
 * settings file and the list files. The font and preview-network tests instead open the dialog
 * through the main window's menu inside withModal, so they can check that the settings reach the
 * main window, new documents and the HTML view.
 */
#include "app/doclifecycle.h"
#include "app/frmdoc.h"
#include "document/richtextbox.h"
#include "options/frmoptions.h"
#include "options/linklisteditor.h"
#include "options/userprofile.h"
#include "platform/htmlview.h"
#include "platform/inifile.h"
#include "support/mainwindow.h"
#include "support/modaldialog.h"
#include "support/scripteddialogs.h"
#include "support/testenv.h"
#include "wizards/linklist.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace {

// Reads one key from a settings file; a key that was never written comes back as "(none)", so
// tests can tell an unwritten key from an empty one.
QString read(const QString &ini, const char16_t *section, const char16_t *key)
{
    return IniFile::read(ini, QString::fromUtf16(section), QString::fromUtf16(key), "(none)");
}

/// A program folder with its own link lists, private settings and scripted dialogs.
struct OptionsFixture
{
    // Every fixture starts with an http list of one entry, so an opened dialog always has a list
    // to show; the settings file is written only when bytes are given, so the default leaves a
    // fresh profile.
    explicit OptionsFixture(const QByteArray &ini = {})
    {
        TestEnv::writeAll(links() + "http.txt", "www.a.cz\r\n");
        if (!ini.isEmpty())
            TestEnv::writeAll(env.userIni(), ini);
    }
    // Ends with a slash so a file name appends directly, as in links() + "http.txt".
    QString links() const { return env.programDir() + "/data/links/"; }
    /// A dialog over the fixture's settings; the list messages of its opening are recorded.
    std::unique_ptr<frmOptions> open()
    {
        // The dialog works on the fixture's settings file; it is shown so that tests can check it
        // stays visible after OK.
        auto dialog = std::make_unique<frmOptions>(env.userIni());
        dialog->show();
        // The caller owns the dialog; letting the pointer go out of scope destroys it, which
        // applyWritesOnlyFilledFieldsAndStaysOpen relies on before opening a second one.
        return dialog;
    }
    QLineEdit *field(frmOptions &d, const char *name) { return child<QLineEdit>(d, name); }

    TestEnv env{false};
    ScriptedServices services;
};

} // namespace

// Each slot with a _data partner runs once for every row its partner adds.
class TestOptions : public QObject
{
    Q_OBJECT

private slots:
    void fontSizeTakesWholePointsUpTo1638_data();
    void fontSizeTakesWholePointsUpTo1638();
    void linkListShowsItsFileAsItIs_data();
    void linkListShowsItsFileAsItIs();
    void linkListTooLargeIsNotShownNorOverwritten();
    void linkListSaveRefusesWhatWindows1250CannotHold();
    void linkListSaveTellsTheSystemsReason();
    void editedListsGoToTheUserWhenTheProgramHasNoDataFolder();
    void freshProfileShowsTheDefaults();
    void applyWritesOnlyFilledFieldsAndStaysOpen();
    void badFontSizeIsRefused_data();
    void badFontSizeIsRefused();
    void missingListShowsEmptyAndSaveCreatesIt();
    void saveIsOfferedFromTheFirstEdit();
    void editorFontReachesDocumentsMadeAfterwards();
    void previewNetworkIsOffUnlessTurnedOn_data();
    void previewNetworkIsOffUnlessTurnedOn();
    void previewNetworkReachesThePreviewAtOnce();
};

// Accepted sizes are whole numbers from 1 to 1638 written in plain digits, with blanks allowed
// around them; a sign, a decimal mark, words or nothing are refused.
void TestOptions::fontSizeTakesWholePointsUpTo1638_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("size"); // 0: refused
    QTest::newRow("list entry") << "12" << 12;
    QTest::newRow("blanks around") << " 9 " << 9;
    QTest::newRow("smallest") << "1" << 1;
    QTest::newRow("largest") << "1638" << 1638;
    QTest::newRow("zero") << "0" << 0;
    // 1639 is the first refused value above the range, and 70000 checks values past 16 bits as
    // well.
    QTest::newRow("one too large") << "1639" << 0;
    QTest::newRow("beyond 16 bits") << "70000" << 0;
    QTest::newRow("decimal comma") << "10,5" << 0;
    QTest::newRow("decimal point") << "10.5" << 0;
    QTest::newRow("negative") << "-5" << 0;
    QTest::newRow("sign") << "+5" << 0;
    QTest::newRow("words") << "velké" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestOptions::fontSizeTakesWholePointsUpTo1638()
{
    QFETCH(QString, text);
    QFETCH(int, size);
    // value_or turns a refused text into 0, matching the table's marker for refusal.
    QCOMPARE(UserProfile::fontSize(text).value_or(0), size);
}

// Each row pairs a file's bytes with the exact text the editor must show, CR LF endings and blank
// entries included.
void TestOptions::linkListShowsItsFileAsItIs_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    // Blank entries, blanks inside entries, windows-1250 letters and the undefined bytes.
    QTest::newRow("last line without its end")
        << QByteArray("a.cz\r\n\r\n b.cz/x \r\n\xe8t.cz\r\n\r\nc.cz")
        << QString::fromUtf8("a.cz\r\n\r\n b.cz/x \r\nčt.cz\r\n\r\nc.cz");
    // Blank entries at the end must survive, so nothing may trim the text.
    QTest::newRow("blank entries at the end")
        << QByteArray("a.cz\r\n\r\n\r\n") << QStringLiteral("a.cz\r\n\r\n\r\n");
    QTest::newRow("one entry without a line end") << QByteArray("a.cz") << QStringLiteral("a.cz");
    // Each undefined byte is expected as the character of the same code, which lets a save turn it
    // back into the same byte.
    QTest::newRow("bytes the code page leaves undefined")
        << QByteArray("\x81\x83.cz\r\n\x88\x90\x98")
        << QStringLiteral("\u0081\u0083.cz\r\n\u0088\u0090\u0098");
}

void TestOptions::linkListShowsItsFileAsItIs()
{
    // The list is shown as the file has it, and saving it unchanged writes the same bytes,
    // both through the editor's logic and through the dialog's box.
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    OptionsFixture f;
    const QString file = f.links() + "http.txt";
    QVERIFY(TestEnv::writeAll(file, bytes));
    // The entries the wizards read are taken first, to show that a round trip leaves them
    // unchanged.
    const QStringList before = LinkList::entriesFor(u"http://");
    LinkListEditor editor;
    const LinkListEditor::Shown chosen = editor.choose(u"http://");
    QVERIFY(!chosen.missing);
    QCOMPARE(chosen.text, shown);
    QCOMPARE(editor.path(), file);
    // Overwriting the file before saving proves that save really writes, instead of the original
    // bytes simply staying in place.
    QVERIFY(TestEnv::writeAll(file, "changed"));
    QVERIFY(editor.save(chosen.text));
    QCOMPARE(TestEnv::readAll(file), bytes);
    QCOMPARE(LinkList::entriesFor(u"http://"), before);

    auto d = f.open();
    auto *links = child<RichTextBox>(*d, "rtbLinks");
    // The dialog's box must show the same text as the editor.
    QCOMPARE(links->Text(), shown);
    // An edit taken back again leaves the list as it was; saving writes it unchanged.
    links->setSelStart(0);
    // Typing a character and erasing it counts as an edit, which enables Save, while the text ends
    // as loaded.
    QTest::keyClicks(links->view(), "x");
    QTest::keyClick(links->view(), Qt::Key_Backspace);
    QCOMPARE(links->Text(), shown);
    // The file is overwritten again so the button's save has to restore the bytes.
    QVERIFY(TestEnv::writeAll(file, "changed"));
    child<QPushButton>(*d, "cmdSave")->click();
    // No message means the save went through without complaint.
    QCOMPARE(f.services.dialogs.messages(), QStringList());
    QCOMPARE(TestEnv::readAll(file), bytes);
}

void TestOptions::linkListTooLargeIsNotShownNorOverwritten()
{
    // A list of many megabytes is not read: the box shows nothing, the message says why, and
    // saving does not replace the file with what the box holds.
    OptionsFixture f;
    const QString file = f.links() + "http.txt";
    {
        QFile big(file);
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.write("www.a.cz\r\n") > 0);
        // resize pads the file to 120 × 1024 × 1024 bytes, which the refusal shows as "120,0 MB";
        // the limit in the same message is 4,0 MB.
        QVERIFY(big.resize(qint64(120) * 1024 * 1024));
    }
    LinkListEditor editor;
    const LinkListEditor::Shown shown = editor.choose(u"http://");
    QVERIFY(!shown.missing);
    QCOMPARE(shown.text, QString());
    QCOMPARE(shown.refusal, "Seznam odkazů je příliš velký (120,0 MB), proto nebyl načten:\n" +
                                file + "\n\nSeznam odkazů může mít nejvýše 4,0 MB.");
    QString error;
    // Saving over a list that was refused is refused too, so the large file keeps its full size.
    QVERIFY(!editor.save("www.b.cz\r\n", &error));
    QVERIFY(error.contains("příliš velký"));
    QCOMPARE(QFileInfo(file).size(), qint64(120) * 1024 * 1024);
    // Another list is shown and saved as usual.
    QVERIFY(TestEnv::writeAll(f.links() + "ftp.txt", "ftp.a.cz\r\n"));
    // After a refusal the same editor loads and saves another list normally.
    QCOMPARE(editor.choose(u"ftp://").text, "ftp.a.cz\r\n");
    QVERIFY(editor.save("ftp.b.cz\r\n"));
    QCOMPARE(TestEnv::readAll(f.links() + "ftp.txt"), "ftp.b.cz\r\n");
    // The dialog says why the box stays empty.
    auto d = f.open();
    // On opening, the dialog shows the http list, so that list's refusal is the only message
    // recorded.
    QCOMPARE(f.services.dialogs.messages(), QStringList{shown.refusal});
    QCOMPARE(child<RichTextBox>(*d, "rtbLinks")->Text(), "");
}

void TestOptions::linkListSaveRefusesWhatWindows1250CannotHold()
{
    OptionsFixture f;
    QVERIFY(TestEnv::writeAll(f.links() + "mailto.txt", "a@b.cz\r\n"));
    LinkListEditor editor;
    editor.choose(u"mailto:");
    QString error;
    // These letters have no windows-1250 bytes, so save fails, names the code page, and leaves the
    // old file content in place.
    QVERIFY(!editor.save(QString::fromUtf8("日本@b.cz\r\n"), &error));
    QVERIFY(error.contains("windows-1250"));
    QCOMPARE(TestEnv::readAll(f.links() + "mailto.txt"), QByteArray("a@b.cz\r\n"));
}

void TestOptions::linkListSaveTellsTheSystemsReason()
{
    // A folder where the list should be stops root too: the list counts as missing, and
    // saving fails with the reason and leaves the folder.
    OptionsFixture f;
    // mkpath makes a folder named ftp.txt where the list file should be.
    QVERIFY(QDir().mkpath(f.links() + "ftp.txt"));
    LinkListEditor editor;
    QVERIFY(editor.choose(u"ftp://").missing);
    QString error;
    QVERIFY(!editor.save("ftp.cz", &error));
    // The error is the exact text the user sees.
    QCOMPARE(error, "Na místě souboru je složka");
    QVERIFY(QFileInfo(f.links() + "ftp.txt").isDir());
}

void TestOptions::editedListsGoToTheUserWhenTheProgramHasNoDataFolder()
{
    // Installed without a data folder of its own to write to, the edited list goes to the
    // user's data folder, and the wizards read it from there.
    TestEnv env(false);
    ScriptedServices services;
    LinkListEditor editor;
    QVERIFY(editor.choose(u"http://").missing);
    const QString userList = env.userDataDir() + "/data/links/http.txt";
    // With no list of the program's own, the editor aims at the copy in the user's data folder.
    QCOMPARE(editor.path(), userList);
    QVERIFY(editor.save("www.moje.cz\r\n"));
    QCOMPARE(TestEnv::readAll(userList), QByteArray("www.moje.cz\r\n"));
    // After the save, LinkList resolves the same file, so the wizards read the edited list.
    QCOMPARE(LinkList::path("http.txt"), userList);
    // The entry comes back without its CR LF.
    QCOMPARE(LinkList::entriesFor(u"http://"), QStringList{"www.moje.cz"});
}

void TestOptions::freshProfileShowsTheDefaults()
{
    OptionsFixture f;
    QVERIFY(TestEnv::writeAll(f.links() + "http.txt", "www.a.cz\r\nwww.b.cz\r\n"));
    auto d = f.open();
    // The title keeps its leading blank and trailing dots.
    QCOMPARE(d->windowTitle(), " Možnosti ...");
    for (const char *name : {"txtAuthor1", "txtAuthor2", "txtAuthor3", "txtAuthor4", "txtAuthor5"})
        QCOMPARE(f.field(*d, name)->text(), "no name");
    QCOMPARE(f.field(*d, "txtCopyright")->text(), "©");
    for (const char *name : {"txtFirm", "txtName", "txtStreet", "txtCity", "txtZipCode", "txtState",
                             "txtTelephone", "txtEmail"})
        QCOMPARE(f.field(*d, name)->text(), "");
    QCOMPARE(child<QComboBox>(*d, "cboFontFamily")->currentText(), "Arial CE");
    QCOMPARE(child<QComboBox>(*d, "cboFontSize")->currentText(), "10");
    // The sample label takes the font size from the size box.
    QCOMPARE(child<QLabel>(*d, "lblText")->font().pointSize(), 10);
    QVERIFY(child<QRadioButton>(*d, "optLinks0")->isChecked());
    QCOMPARE(child<RichTextBox>(*d, "rtbLinks")->Text(), "www.a.cz\r\nwww.b.cz\r\n");
    // Loading the list is no edit, so Save starts disabled.
    QVERIFY(!child<QPushButton>(*d, "cmdSave")->isEnabled());
    QVERIFY(!child<QCheckBox>(*d, "chkPreviewNetwork")->isChecked());
    QCOMPARE(child<QCheckBox>(*d, "chkPreviewNetwork")->text(), "Povolit náhledu síť");
    QCOMPARE(f.services.dialogs.shown.size(), 0);
    // Nothing is written until OK is pressed.
    QVERIFY(!QFileInfo::exists(f.env.userIni())); // opening writes nothing
}

void TestOptions::applyWritesOnlyFilledFieldsAndStaysOpen()
{
    OptionsFixture f("[MyAddress]\r\nCity=Brno\r\nName=Jan\r\n[Copy]\r\nCopyright=(c) Jan\r\n");
    {
        auto d = f.open();
        QCOMPARE(f.field(*d, "txtCity")->text(), "Brno");
        f.field(*d, "txtCity")->clear();
        f.field(*d, "txtCopyright")->clear();
        f.field(*d, "txtName")->setText("Petr Nový");
        f.field(*d, "txtAuthor2")->setText("Eva");
        child<QComboBox>(*d, "cboFontSize")->setEditText("14");
        // cmdOk applies the settings and leaves the dialog open.
        child<QPushButton>(*d, "cmdOk")->click();
        QVERIFY(d->isVisible());
        const QString ini = f.env.userIni();
        QCOMPARE(read(ini, u"MyAddress", u"City"), "Brno");
        QCOMPARE(read(ini, u"MyAddress", u"Name"), "Petr Nový");
        QCOMPARE(read(ini, u"MyAddress", u"Street"), "(none)");
        QCOMPARE(read(ini, u"Copy", u"Copyright"), "(c) Jan");
        // Name1 was never edited, but the field holds the default, so that default is written.
        QCOMPARE(read(ini, u"User", u"Name1"), "no name");
        QCOMPARE(read(ini, u"User", u"Name2"), "Eva");
        // The unchanged font family is written along with the new size.
        QCOMPARE(read(ini, u"Editor", u"FontName"), "Arial CE");
        QCOMPARE(read(ini, u"Editor", u"FontSize"), "14");
        // Pressing again writes the same again.
        const QByteArray once = TestEnv::readAll(ini);
        child<QPushButton>(*d, "cmdOk")->click();
        // A second click gives a byte-identical file.
        QCOMPARE(TestEnv::readAll(ini), once);
        QVERIFY(d->isVisible());
        QCOMPARE(f.services.dialogs.shown.size(), 0);
    }
    // The first dialog is gone; a new one must read back what was written.
    auto again = f.open();
    QCOMPARE(f.field(*again, "txtCity")->text(), "Brno");
    QCOMPARE(f.field(*again, "txtName")->text(), "Petr Nový");
    QCOMPARE(child<QComboBox>(*again, "cboFontSize")->currentText(), "14");
}

void TestOptions::badFontSizeIsRefused_data()
{
    QTest::addColumn<QString>("size");
    QTest::newRow("zero") << "0";
    QTest::newRow("too large") << "1639";
    QTest::newRow("decimal") << "10,5";
    QTest::newRow("words") << "abc";
}

void TestOptions::badFontSizeIsRefused()
{
    QFETCH(QString, size);
    // The profile starts with size 12, so a refused size must leave that 12 in place.
    OptionsFixture f("[Editor]\r\nFontSize=12\r\n");
    auto d = f.open();
    child<QComboBox>(*d, "cboFontSize")->setEditText(size);
    // City changes too, to show that the other fields are still saved when the size is refused.
    f.field(*d, "txtCity")->setText("Praha");
    QList<UserProfile::Applied> applied;
    // Every applied signal is collected, to count them and to see which values were carried.
    QObject::connect(d.get(), &frmOptions::applied,
                     [&](const UserProfile::Applied &a) { applied << a; });
    child<QPushButton>(*d, "cmdOk")->click();
    QCOMPARE(f.services.dialogs.messages(),
             QStringList{"Velikost písma musí být celé číslo od 1 do 1638.\n"
                         "Velikost písma nebyla uložena."});
    // The stored size keeps its old 12.
    QCOMPARE(read(f.env.userIni(), u"Editor", u"FontSize"), "12");
    QCOMPARE(read(f.env.userIni(), u"MyAddress", u"City"), "Praha");
    // The font name was applied; the size was not.
    QCOMPARE(applied.size(), 1);
    QCOMPARE(applied.first().fontName.value_or(""), "Arial CE");
    QVERIFY(!applied.first().fontSize);
    QVERIFY(d->isVisible());
}

void TestOptions::missingListShowsEmptyAndSaveCreatesIt()
{
    // A missing ftp list is reported and shown empty; the http list and its file stay as
    // they were, and saving creates the ftp list the message asks for.
    OptionsFixture f;
    const QByteArray http("www.a.cz\r\n");
    QVERIFY(TestEnv::writeAll(f.links() + "http.txt", http));
    auto d = f.open();
    auto *links = child<RichTextBox>(*d, "rtbLinks");
    auto *save = child<QPushButton>(*d, "cmdSave");
    // optLinks1 selects the ftp list; its file is missing, so the message names the path to
    // create.
    child<QRadioButton>(*d, "optLinks1")->click();
    QCOMPARE(f.services.dialogs.messages(),
             QStringList{"Soubor byl odstraněn nebo není nainstalován!\nProsím vytvořte jej.\n[ " +
                         f.links() + "ftp.txt]"});
    QCOMPARE(links->Text(), "");
    // An empty, missing list gives no reason to save yet.
    QVERIFY(!save->isEnabled());
    // Inserting text counts as an edit and enables Save.
    links->setSelText("ftp.a.cz\r\nftp.b.cz\r\n");
    QVERIFY(save->isEnabled());
    // Saving creates the ftp file with exactly the inserted bytes.
    save->click();
    QCOMPARE(TestEnv::readAll(f.links() + "ftp.txt"), QByteArray("ftp.a.cz\r\nftp.b.cz\r\n"));
    QCOMPARE(TestEnv::readAll(f.links() + "http.txt"), http);
    // Switching back reloads the http list from its file.
    child<QRadioButton>(*d, "optLinks0")->click();
    QCOMPARE(links->Text(), "www.a.cz\r\n");
    // Still one message: going back to a list that exists shows nothing new.
    QCOMPARE(f.services.dialogs.messages().size(), 1);
}

void TestOptions::saveIsOfferedFromTheFirstEdit()
{
    OptionsFixture f;
    QVERIFY(TestEnv::writeAll(f.links() + "http.txt", "www.a.cz\r\n"));
    QVERIFY(TestEnv::writeAll(f.links() + "mailto.txt", "a@b.cz\r\n"));
    auto d = f.open();
    auto *links = child<RichTextBox>(*d, "rtbLinks");
    auto *save = child<QPushButton>(*d, "cmdSave");
    child<QRadioButton>(*d, "optLinks2")->click(); // loading a list is no edit
    QVERIFY(!save->isEnabled());
    QCOMPARE(links->Text(), "a@b.cz\r\n");
    links->setText("");
    QVERIFY(!save->isEnabled()); // an emptied list is no reason to save yet
    // Typing into the view is the first real edit.
    QTest::keyClicks(links->view(), "x@y.cz");
    QVERIFY(save->isEnabled());
    links->setText("");
    QVERIFY(save->isEnabled()); // and stays offered
    save->click();
    // The saved mailto file holds no bytes, and the list that was not shown is left alone.
    QCOMPARE(TestEnv::readAll(f.links() + "mailto.txt"), QByteArray());
    QCOMPARE(TestEnv::readAll(f.links() + "http.txt"), QByteArray("www.a.cz\r\n"));
}

void TestOptions::editorFontReachesDocumentsMadeAfterwards()
{
    MainWindowFixture f;
    // This document exists before the font changes, to check that it keeps its font.
    frmDoc *before = DocNew(f.w);
    const QFont beforeFont = before->rtbText->Font();
    // The first installed family is used, so the test runs with whatever fonts the machine has.
    const QString family = QFontDatabase::families().value(0);
    QVERIFY(!family.isEmpty());
    // withModal triggers the menu item, then runs the second function on the modal dialog; OK
    // applies and Cancel closes, so the modal call returns.
    QVERIFY(withModal<frmOptions>([&] { f.item("mToptions")->trigger(); },
                                  [&](frmOptions *d) {
                                      child<QComboBox>(*d, "cboFontFamily")->setEditText(family);
                                      child<QComboBox>(*d, "cboFontSize")->setEditText("17");
                                      child<QPushButton>(*d, "cmdOk")->click();
                                      child<QPushButton>(*d, "cmdCancel")->click();
                                  }));
    // The main window's settings take the new font at once, not only the settings file.
    QCOMPARE(f.w.settings().editorFontName, family);
    QCOMPARE(f.w.settings().editorFontSize, 17);
    QCOMPARE(read(f.env.userIni(), u"Editor", u"FontSize"), "17");
    // Documents made after the change start with the new family and size.
    frmDoc *after = DocNew(f.w);
    QCOMPARE(after->rtbText->Font().family(), family);
    QCOMPARE(after->rtbText->Font().pointSize(), 17);
    QCOMPARE(before->rtbText->Font(), beforeFont); // open documents keep theirs
}

void TestOptions::previewNetworkIsOffUnlessTurnedOn_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("shown");
    // Without a settings file the preview's network is off.
    QTest::newRow("no settings file") << QByteArray() << false;
    QTest::newRow("turned on") << QByteArray("[Options]\r\nPreviewNetwork=True\r\n") << true;
    QTest::newRow("turned off") << QByteArray("[Options]\r\nPreviewNetwork=False\r\n") << false;
    // Only the word the dialog writes turns it on.
    QTest::newRow("anything else") << QByteArray("[Options]\r\nPreviewNetwork=ano\r\n") << false;
}

void TestOptions::previewNetworkIsOffUnlessTurnedOn()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, shown);
    OptionsFixture f(ini);
    auto d = f.open();
    auto *box = child<QCheckBox>(*d, "chkPreviewNetwork");
    QCOMPARE(box->isChecked(), shown);
    QList<bool> applied;
    QObject::connect(d.get(), &frmOptions::previewNetworkApplied,
                     [&](bool allowed) { applied << allowed; });
    // The click flips the box, so the stored word must become the opposite of the starting state.
    box->click();
    child<QPushButton>(*d, "cmdOk")->click();
    QCOMPARE(read(f.env.userIni(), u"Options", u"PreviewNetwork"), shown ? "False" : "True");
    // previewNetworkApplied fires once, carrying the new state.
    QCOMPARE(applied, QList<bool>{!shown});
    QVERIFY(d->isVisible());
    // A newly opened dialog reads the stored value back.
    QCOMPARE(child<QCheckBox>(*f.open(), "chkPreviewNetwork")->isChecked(), !shown);
}

void TestOptions::previewNetworkReachesThePreviewAtOnce()
{
    MainWindowFixture f;
    DocNew(f.w);
    // Both states are set in turn, so the second pass shows that turning the network off also
    // takes effect.
    for (const bool on : {true, false}) {
        QVERIFY(withModal<frmOptions>([&] { f.item("mToptions")->trigger(); },
                                      [&](frmOptions *d) {
                                          child<QCheckBox>(*d, "chkPreviewNetwork")->setChecked(on);
                                          child<QPushButton>(*d, "cmdOk")->click();
                                          child<QPushButton>(*d, "cmdCancel")->click();
                                      }));
        QCOMPARE(f.w.settings().previewNetwork, on);
        // HtmlView takes the setting as soon as OK is pressed.
        QCOMPARE(HtmlView::networkAllowed(), on);
        QCOMPARE(read(f.env.userIni(), u"Options", u"PreviewNetwork"), on ? "True" : "False");
    }
}

QTEST_MAIN(TestOptions)
#include "tst_options.moc"
