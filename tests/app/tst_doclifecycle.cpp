/*
 * Exercises the life of a document window in the main window: untitled numbering, the mode an open
 * picks, the open dialog's filter, save format, close and exit questions, failed saves and the
 * status bar figures. Each slot makes a fresh Fixture. Its scripted dialogs answer from queues
 * filled beforehand through questionAnswers and answerFile, and record every dialog in shown. So a
 * test checks both what was asked and what the document and the disk hold afterwards. A file
 * dialog with no queued answer behaves as cancelled, and optWork index 0 is the Text mode and 1
 * the web mode.
 */
#include "app/frmmdi.h"
#include "app/doclifecycle.h"
#include "document/doctypes.h"
#include "document/journaldisk.h"
#include "document/recoveryjournal.h"
#include "app/frmdoc.h"
#include "document/richtextbox.h"
#include "platform/inifile.h"
#include "support/mainwindow.h"
#include "support/scripteddialogs.h"
#include "support/testenv.h"
#include "support/tinyfilesystem.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>

using Fixture = MainWindowFixture;

class TestDocLifecycle : public QObject
{
    Q_OBJECT

private slots:
    void numbering();
    void openPicksTheMode_data();
    void openPicksTheMode();
    void openReusesAnEmptyWindow();
    void openDialogFilter_data();
    void openDialogFilter();
    void failedOpenLeavesTheNewWindowEmpty();
    void saveFormatFollowsTheName_data();
    void saveFormatFollowsTheName();
    void plainFileNamedRtfIsSavedAsRtf();
    void savingAConvertedRtfAsksForAPageName_data();
    void savingAConvertedRtfAsksForAPageName();
    void noAnswerClosesAndLosesChanges();
    void cancelledSaveKeepsTheDocumentOpen();
    void escapeOnTheCloseQuestionKeepsTheWork_data();
    void escapeOnTheCloseQuestionKeepsTheWork();
    void failedSaveKeepsTheMarker();
    void fullDiskKeepsFileTextAndMarker();
    void unencodableSaveAsksForUtf8_data();
    void unencodableSaveAsksForUtf8();
    void exitFromDocumentAsks();
    void statusBarFigures();
    void fileSizeCaptions_data();
    void fileSizeCaptions();
    void modeChangesOnlyTheActiveMenus();
    void lastClosedWindowStateIsKept();
};

void TestDocLifecycle::numbering()
{
    Fixture f;
    frmDoc *first = DocNew(f.w);
    QCOMPARE(first->caption(), QString("Dokument 1"));
    QVERIFY(!first->isModified());
    QVERIFY(!child<QPushButton>(f.w, "cmdChange")->isEnabled());
    QCOMPARE(child<QPushButton>(f.w, "cmdFileSize")->text(), QString(" 0 kB"));
    first->subWindow()->close();
    QVERIFY(f.w.documents().isEmpty());
    // The counter is not reset when the last window closes, so the next untitled documents are
    // numbered 2 and 3.
    QCOMPARE(DocNew(f.w)->caption(), QString("Dokument 2"));
    QCOMPARE(DocNew(f.w)->caption(), QString("Dokument 3"));
    // The HTML menu has the tag commands; they write into the active document.
    frmDoc *third = f.active();
    QAction *bold = f.item("mHb");
    optWork(f.w, 1)->click();
    bold->trigger();
    QVERIFY(third->rtbText->Text().startsWith("<B>", Qt::CaseInsensitive));
    QVERIFY(third->isModified());
    // The document's menus replace the main window's own while it is active.
    QCOMPARE(f.w.menuBar()->actions().size(), 8);
    for (frmDoc *d : f.w.documents())
        d->subWindow()->close();
    // With every document closed, only the main window's own two menus remain.
    QCOMPARE(f.w.menuBar()->actions().size(), 2);
}

void TestDocLifecycle::openPicksTheMode_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("textMode");
    // Only these exact lowercase extensions switch to web mode, so INDEX.HTM and a.xhtml stay in
    // Text mode.
    QTest::newRow("page.html is a web page") << "page.html" << false;
    QTest::newRow("style.css is a web page") << "style.css" << false;
    QTest::newRow("INDEX.HTM stays Text: the test is case-exact") << "INDEX.HTM" << true;
    QTest::newRow("a.xhtml keeps Text") << "a.xhtml" << true;
    QTest::newRow("notes.txt") << "notes.txt" << true;
}

void TestDocLifecycle::openPicksTheMode()
{
    QFETCH(QString, name);
    QFETCH(bool, textMode);
    Fixture f;
    optWork(f.w, textMode ? 1 : 0)->click(); // start in the other mode
    const QString path = f.file(name, "<p>x</p>");
    f.answerFile(path);
    DocOpen(f.w);
    QCOMPARE(f.active()->caption(), path);
    QCOMPARE(f.w.isTextMode(), textMode);
    // The menus and the ruler follow the mode the file picked: the HTML menu only in web mode, the
    // Format menu and the ruler only in Text mode.
    QCOMPARE(f.menu("mHTML")->menuAction()->isEnabled(), !textMode);
    QCOMPARE(f.menu("mFormat")->menuAction()->isEnabled(), textMode);
    QCOMPARE(f.active()->picRuler->isVisible(), textMode);
    QVERIFY(!f.active()->isModified());
    // The eight-byte file shows as 0.01 kB: 8 / 1024 is about 0.0078, rounded to two decimals.
    QCOMPARE(child<QPushButton>(f.w, "cmdFileSize")->text(), QString("0.01 kB"));
}

void TestDocLifecycle::openReusesAnEmptyWindow()
{
    Fixture f;
    // The first open reuses this untitled, empty document instead of adding a window.
    DocNew(f.w);
    f.answerFile(f.file("a.txt"));
    DocOpen(f.w);
    QCOMPARE(f.w.documents().size(), 1);
    QCOMPARE(f.active()->caption(), f.env.path("a.txt"));
    f.answerFile(f.file("b.txt"));
    DocOpen(f.w); // the active document has text now: a new window
    QCOMPARE(f.w.documents().size(), 2);
    // The window opened for b.txt used number 2, so the next untitled document is Dokument 3.
    QCOMPARE(DocNew(f.w)->caption(), QString("Dokument 3"));
}

void TestDocLifecycle::openDialogFilter_data()
{
    QTest::addColumn<bool>("web");
    QTest::addColumn<QString>("standard");
    QTest::addColumn<int>("lastIndex");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("firstFilter");
    // In web mode the chosen web standard picks the filter entry (PHP 11, HTML 7). An unknown
    // standard, or the Text mode, keeps the last used index. Web mode offers 22 filters starting
    // with ASA, the Text mode 3 starting with RTF.
    QTest::newRow("PHP selects entry 11") << true << "PHP" << 1 << 11 << "ASA Soubor (*.asa)";
    QTest::newRow("HTML selects entry 7") << true << "HTML" << 1 << 7 << "ASA Soubor (*.asa)";
    QTest::newRow("unknown standard keeps the last entry")
        << true << "Java" << 3 << 3 << "ASA Soubor (*.asa)";
    QTest::newRow("Text mode keeps the last entry")
        << false << "PHP" << 2 << 2 << "Rich Text Format (*.rtf)";
}

void TestDocLifecycle::openDialogFilter()
{
    QFETCH(bool, web);
    QFETCH(QString, standard);
    QFETCH(int, lastIndex);
    QFETCH(int, expected);
    QFETCH(QString, firstFilter);
    Fixture f;
    optWork(f.w, web ? 1 : 0)->click();
    child<QComboBox>(f.w, "cboWebStandards")->setCurrentText(standard);
    f.w.setDialogFilterIndex(lastIndex);
    DocOpen(f.w); // cancelled: nothing opens, the new window stays
    QCOMPARE(f.services.dialogs.count("open"), 1);
    const FileDialogRequest &r = f.services.dialogs.shown.last().file;
    QCOMPARE(r.filterIndex, expected);
    QCOMPARE(r.filters.first(), firstFilter);
    QCOMPARE(r.filters.size(), web ? 22 : 3);
    QCOMPARE(f.active()->caption(), QString("Dokument 1"));
}

void TestDocLifecycle::failedOpenLeavesTheNewWindowEmpty()
{
    Fixture f;
    // The file does not exist, so one message is shown, and the window DocOpen made stays untitled
    // and empty.
    f.answerFile(f.env.path("missing.txt"));
    DocOpen(f.w);
    QCOMPARE(f.services.dialogs.messages().size(), 1);
    QCOMPARE(f.active()->caption(), QString("Dokument 1"));
    QCOMPARE(f.active()->rtbText->TextLength(), 0);
}

void TestDocLifecycle::saveFormatFollowsTheName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("rtf");
    QTest::newRow("Notes.Rtf writes RTF") << "Notes.Rtf" << true;
    QTest::newRow("x.RTF writes RTF") << "x.RTF" << true;
    // Only the .rtf extension, in any letter case, writes RTF; every other name, index.html
    // included, writes the plain text.
    QTest::newRow("page without extension writes text") << "page" << false;
    QTest::newRow("index.html writes text") << "index.html" << false;
}

void TestDocLifecycle::saveFormatFollowsTheName()
{
    QFETCH(QString, name);
    QFETCH(bool, rtf);
    Fixture f;
    frmDoc *doc = DocNew(f.w);
    doc->rtbText->setText("hello");
    QVERIFY(doc->isModified());
    QVERIFY(child<QPushButton>(f.w, "cmdChange")->isEnabled());
    const QString path = f.env.path(name);
    f.answerFile(path);
    QVERIFY(DocSave(f.w, doc)); // untitled: Save As
    QCOMPARE(doc->caption(), path);
    QVERIFY(!doc->isModified());
    QVERIFY(!child<QPushButton>(f.w, "cmdChange")->isEnabled());
    const QByteArray written = TestEnv::readAll(path);
    // RTF output is recognised by its {\rtf header; text output must be the text's bytes exactly.
    QCOMPARE(written.startsWith("{\\rtf"), rtf);
    if (!rtf)
        QCOMPARE(written, QByteArray("hello"));
    // Once saved, the size button shows a figure without the leading space of a new document's " 0
    // kB".
    QVERIFY(child<QPushButton>(f.w, "cmdFileSize")->text().endsWith(" kB"));
    QVERIFY(!child<QPushButton>(f.w, "cmdFileSize")->text().startsWith(' '));
}

void TestDocLifecycle::plainFileNamedRtfIsSavedAsRtf()
{
    Fixture f;
    const QString path = f.file("plain.rtf", "just text");
    f.answerFile(path);
    DocOpen(f.w);
    QCOMPARE(f.active()->rtbText->Text(), QString("just text"));
    // The name decides the format, not the content read: plain text in a file called .rtf is
    // written back as RTF.
    QVERIFY(DocSave(f.w, f.active()));
    QVERIFY(TestEnv::readAll(path).startsWith("{\\rtf"));
}

void TestDocLifecycle::savingAConvertedRtfAsksForAPageName_data()
{
    QTest::addColumn<bool>("named");
    QTest::newRow("the offered name") << true;
    QTest::newRow("Save As cancelled") << false;
}

void TestDocLifecycle::savingAConvertedRtfAsksForAPageName()
{
    QFETCH(bool, named);
    Fixture f;
    const QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
                           "\\pard\\b Hello\\b0\\par}";
    const QString path = f.file("letter.rtf", rtf);
    const QString page = f.env.path("letter.htm");
    f.answerFile(path);
    DocOpen(f.w);
    frmDoc *doc = f.active();
    // Converting turns the RTF into HTML in the editor, and the bold Hello opens the first
    // paragraph with <strong>.
    f.item("mTconvert")->trigger();
    const QString html = doc->rtbText->Text();
    QVERIFY2(html.startsWith("<p align=\"left\"><strong>"), qPrintable(html));
    if (named)
        f.answerFile(page, 3);
    // Save does not overwrite the RTF. It opens Save As offering letter.htm with the all-files
    // filter selected; filterIndex counts from 1, hence the minus one. The RTF file stays byte for
    // byte.
    f.item("mFsave")->trigger();
    QCOMPARE(f.services.dialogs.count("save"), 1);
    const FileDialogRequest asked = f.services.dialogs.shown.last().file;
    QCOMPARE(asked.initialPath, page);
    QCOMPARE(asked.filters.value(asked.filterIndex - 1), QString::fromUtf8("Všechny soubory (*)"));
    QCOMPARE(TestEnv::readAll(path), rtf);
    // With the dialog cancelled the document stays modified, keeps the RTF path as its caption,
    // and no page is written.
    QCOMPARE(doc->isModified(), !named);
    if (!named) {
        QVERIFY(!QFileInfo::exists(page));
        QCOMPARE(doc->caption(), path);
        return;
    }
    // The source is written as the text it is, and later saves go to the page.
    QCOMPARE(doc->caption(), page);
    QCOMPARE(TestEnv::readAll(page), html.toUtf8());
    doc->rtbText->setSelStart(doc->rtbText->TextLength());
    doc->rtbText->setSelText("\r\n<p>more</p>");
    f.item("mFsave")->trigger();
    // The second save goes straight to the page, with no further dialog, and still leaves the RTF
    // untouched.
    QCOMPARE(f.services.dialogs.count("save"), 1);
    QCOMPARE(TestEnv::readAll(page), (html + "\r\n<p>more</p>").toUtf8());
    QCOMPARE(TestEnv::readAll(path), rtf);
}

void TestDocLifecycle::noAnswerClosesAndLosesChanges()
{
    Fixture f;
    const QString path = f.file("a.txt", "old");
    f.answerFile(path);
    DocOpen(f.w);
    f.active()->rtbText->setText("new");
    // No to the save question closes the window without writing, so the file keeps "old".
    f.services.dialogs.questionAnswers.enqueue(false);
    f.active()->subWindow()->close();
    QVERIFY(f.w.documents().isEmpty());
    QCOMPARE(f.services.dialogs.shown.last().text,
             QString::fromUtf8("Vy chcete uložit změny provedené v dokumentu?\n [ ") + path +
                 " ] ");
    QCOMPARE(f.services.dialogs.shown.last().title, QString("Orn Text Editor"));
    QCOMPARE(TestEnv::readAll(path), QByteArray("old"));
}

void TestDocLifecycle::cancelledSaveKeepsTheDocumentOpen()
{
    Fixture f;
    frmDoc *doc = DocNew(f.w);
    doc->rtbText->setText("precious");
    f.services.dialogs.questionAnswers.enqueue(true); // Yes, save ...
    // ... but the Save As dialog is cancelled (no file answer queued).
    doc->subWindow()->close();
    QCOMPARE(f.w.documents().size(), 1);
    QVERIFY(doc->isModified());
    // At shutdown the same answers stop the shutdown.
    f.services.dialogs.questionAnswers.enqueue(true);
    // The cancelled Save As also makes close() return false, stopping the shutdown.
    QVERIFY(!f.w.close());
    QCOMPARE(f.w.documents().size(), 1);
    QCOMPARE(doc->rtbText->Text(), QString("precious"));
}

void TestDocLifecycle::escapeOnTheCloseQuestionKeepsTheWork_data()
{
    QTest::addColumn<QString>("closing");
    QTest::newRow("the document's window") << "window";
    QTest::newRow("close all") << "all";
    QTest::newRow("the program") << "program";
}

void TestDocLifecycle::escapeOnTheCloseQuestionKeepsTheWork()
{
    QFETCH(QString, closing);
    Fixture f;
    const QString path = f.file("a.txt", "old");
    f.answerFile(path);
    DocOpen(f.w);
    frmDoc *first = f.active();
    first->rtbText->setText("new");
    frmDoc *second = DocNew(f.w);
    second->rtbText->setText("untitled work");
    // Only one answer is queued, Cancel, and the first document's question takes it.
    f.services.dialogs.questionAnswers.enqueue(Dialogs::Answer::Cancel);
    if (closing == u"window")
        QVERIFY(!first->closeWindow());
    else if (closing == u"all")
        DocCloseAll(f.w);
    else
        QVERIFY(!f.w.close());
    // The first document's question was backed out of: nothing more is asked, nothing closes.
    QCOMPARE(f.services.dialogs.count("question"), 1);
    QCOMPARE(f.w.documents(), (QList<frmDoc *>{first, second}));
    QVERIFY(f.w.isVisible());
    QCOMPARE(first->rtbText->Text(), QString("new"));
    QVERIFY(first->isModified());
    QCOMPARE(TestEnv::readAll(path), QByteArray("old"));
    // The changes stay recoverable.
    QVERIFY(first->journal()->isActive());
    // The journal is flushed and JournalDisk waited on before its file is looked for, so the check
    // does not run ahead of the write.
    first->journal()->flush(true);
    JournalDisk::waitIdle();
    QVERIFY(QFileInfo::exists(first->journal()->filePath()));
}

void TestDocLifecycle::failedSaveKeepsTheMarker()
{
    Fixture f;
    frmDoc *doc = DocNew(f.w);
    doc->rtbText->setText("x");
    // The folder is missing, so the save fails. The caption takes the attempted path, but the
    // document stays modified and the change button enabled.
    f.answerFile(f.env.path("no/such/folder/a.txt"));
    QVERIFY(!DocSave(f.w, doc));
    QVERIFY(doc->isModified());
    QVERIFY(child<QPushButton>(f.w, "cmdChange")->isEnabled());
    QCOMPARE(f.services.dialogs.messages(),
             QStringList{QString::fromUtf8("Dokument se nepodařilo uložit do souboru\n%1\n\n"
                                           "Složka neexistuje")
                             .arg(f.env.path("no/such/folder/a.txt"))});
    QCOMPARE(doc->caption(), f.env.path("no/such/folder/a.txt"));
}

void TestDocLifecycle::fullDiskKeepsFileTextAndMarker()
{
    Fixture f;
    TinyFileSystem tiny;
    // Skipped where no small file system can be mounted.
    if (!tiny.isMounted())
        QSKIP(qPrintable(tiny.whyNot()));
    const QString path = tiny.path("a.txt");
    QVERIFY(TestEnv::writeAll(path, "original"));
    f.answerFile(path);
    DocOpen(f.w);
    frmDoc *doc = f.active();
    // 204800 added characters that, by the expected message, do not fit on the small file system.
    // The failed save must keep the file's original bytes, the editor text and the marker.
    const QString added(200 * 1024, u'x');
    doc->rtbText->setSelStart(doc->rtbText->TextLength());
    doc->rtbText->setSelText(added);
    QVERIFY(!DocSave(f.w, doc));
    QCOMPARE(f.services.dialogs.messages(),
             QStringList{QString::fromUtf8("Dokument se nepodařilo uložit do souboru\n%1\n\n"
                                           "Na zařízení není volné místo")
                             .arg(path)});
    QCOMPARE(TestEnv::readAll(path), QByteArray("original"));
    QCOMPARE(doc->rtbText->Text(), "original" + added);
    QVERIFY(doc->isModified());
}

void TestDocLifecycle::unencodableSaveAsksForUtf8_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes writes UTF-8") << true;
    QTest::newRow("no keeps the file and the marker") << false;
}

void TestDocLifecycle::unencodableSaveAsksForUtf8()
{
    QFETCH(bool, yes);
    Fixture f;
    const QString path = f.file("cz.txt", "k\xf9\xf2");
    f.answerFile(path);
    DocOpen(f.w);
    frmDoc *doc = f.active();
    doc->rtbText->setSelStart(doc->rtbText->TextLength());
    // The appended characters cannot be written in the encoding the file was read in, so saving
    // asks once about UTF-8. Yes rewrites the whole file in UTF-8; no fails the save and leaves
    // the file and the marker.
    doc->rtbText->setSelText(QString::fromUtf8(" → 日本"));
    f.services.dialogs.questionAnswers.enqueue(yes);
    QCOMPARE(DocSave(f.w, doc), yes);
    QCOMPARE(f.services.dialogs.count("question"), 1);
    QCOMPARE(doc->isModified(), !yes);
    QCOMPARE(TestEnv::readAll(path),
             yes ? QString::fromUtf8("kůň → 日本").toUtf8() : QByteArray("k\xf9\xf2"));
}

void TestDocLifecycle::exitFromDocumentAsks()
{
    Fixture f;
    frmDoc *doc = DocNew(f.w);
    doc->rtbText->setText("unsaved");
    // No discards the unsaved document, so exit goes on and hides the main window.
    f.services.dialogs.questionAnswers.enqueue(false);
    f.item("mFexit")->trigger();
    QCOMPARE(f.services.dialogs.count("question"), 1);
    QVERIFY(!f.w.isVisible());
    // The settings were written on the way out.
    QCOMPARE(IniFile::read(f.env.userIni(), u"Application", u"TypeWorks"), QString("True"));
}

void TestDocLifecycle::statusBarFigures()
{
    Fixture f;
    frmDoc *doc = DocNew(f.w);
    RichTextBox *box = doc->rtbText;
    // An empty document counts one line.
    QCOMPARE(child<QLabel>(f.w, "lblTotalLine")->text(), QString::fromUtf8(" Řádků: 1"));
    QVERIFY(!f.item("mEselectall")->isEnabled());
    box->setText("first\r\nsecond\r\nthird line");
    box->setSelStart(0);
    QCOMPARE(child<QLabel>(f.w, "lblLine")->text(), QString::fromUtf8(" Řádek: 1"));
    QCOMPARE(child<QLabel>(f.w, "lblChar")->text(), QString::fromUtf8(" Znak: 1"));
    QCOMPARE(child<QLabel>(f.w, "lblSelect")->text(), QString::fromUtf8(" Výběr: 0"));
    QCOMPARE(child<QLabel>(f.w, "lblTotalLine")->text(), QString::fromUtf8(" Řádků: 3"));
    box->setSelStart(13); // just after "second"
    QCOMPARE(child<QLabel>(f.w, "lblLine")->text(), QString::fromUtf8(" Řádek: 2"));
    QCOMPARE(child<QLabel>(f.w, "lblChar")->text(), QString::fromUtf8(" Znak: 7"));
    QVERIFY(!f.item("mEcut")->isEnabled());
    box->select(17, 5); // "ird l" in line 3
    QCOMPARE(child<QLabel>(f.w, "lblLine")->text(), QString::fromUtf8(" Řádek: 3"));
    QCOMPARE(child<QLabel>(f.w, "lblSelect")->text(), QString::fromUtf8(" Výběr: 5"));
    QVERIFY(f.item("mEcut")->isEnabled());
    QVERIFY(button(f.w, "tlbMain", "copy")->isEnabled());
    QVERIFY(f.item("mEselectall")->isEnabled());

    // A selection that is partly bold releases the "b" button.
    box->select(0, 5);
    box->setSelBold(true);
    // Characters 1 to 3 lie inside the bold range 0 to 4, so b is checked. Characters 3 to 7 run
    // past it, so b is released.
    box->select(1, 3);
    QVERIFY(button(f.w, "tlbFormat", "b")->isChecked());
    box->select(3, 5);
    QVERIFY(!button(f.w, "tlbFormat", "b")->isChecked());

    // The size box formats the selection in Text mode.
    box->select(0, 5);
    // The typed size applies when the line edit signals return, here emitted directly instead of a
    // key press.
    child<QComboBox>(f.w, "cboFontSize")->setCurrentText("14");
    emit child<QComboBox>(f.w, "cboFontSize")->lineEdit()->returnPressed();
    QCOMPARE(box->SelFontSize(), std::optional<double>(14));

    f.item("mEdocend")->trigger();
    QCOMPARE(box->SelStart(), box->TextLength());
    f.item("mEselectall")->trigger();
    QCOMPARE(box->SelLength(), box->TextLength());
    // Date and time replace the whole selection, so "second" is gone.
    f.item("mEdatetime")->trigger();
    QVERIFY(box->Text().size() > 2);
    QVERIFY(!box->Text().contains("second"));

    // Status bar buttons type their caption over the selection.
    box->select(0, box->TextLength());
    child<QPushButton>(f.w, "cmdDate")->click();
    QCOMPARE(box->Text(), child<QPushButton>(f.w, "cmdDate")->text());
}

void TestDocLifecycle::fileSizeCaptions_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("caption");
    QTest::newRow("empty") << qint64(0) << "0 kB";
    QTest::newRow("one kilobyte") << qint64(1024) << "1 kB";
    QTest::newRow("one and a half") << qint64(1536) << "1.5 kB";
    // Two decimals with halves to even: 128 bytes is 0.125 kB, giving 0.12, and 384 bytes is 0.375
    // kB, giving 0.38.
    QTest::newRow("half rounds to even down") << qint64(128) << "0.12 kB";
    QTest::newRow("half rounds to even up") << qint64(384) << "0.38 kB";
    // 10 MiB is 10240 kB, written with no thousands separator.
    QTest::newRow("no group separator") << qint64(10 * 1024 * 1024) << "10240 kB";
}

void TestDocLifecycle::fileSizeCaptions()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, caption);
    QCOMPARE(DocTypes::fileSizeCaption(bytes), caption);
}

void TestDocLifecycle::modeChangesOnlyTheActiveMenus()
{
    Fixture f;
    optWork(f.w, 1)->click(); // WWW
    frmDoc *first = DocNew(f.w);
    frmDoc *second = DocNew(f.w);
    QVERIFY(f.menu("mHTML")->menuAction()->isEnabled());
    // The switch applies only to the active, second document. The first keeps InWeb, and
    // activating it brings its web menus back.
    optWork(f.w, 0)->click(); // Text, while the second is active
    QVERIFY(!f.menu("mHTML")->menuAction()->isEnabled());
    QCOMPARE(first->appliedMode(), Commands::InWeb);
    f.w.setActiveDocument(first);
    QVERIFY(f.menu("mHTML")->menuAction()->isEnabled()); // activation alone changes nothing

    // Panel toggles store their flag and show the bar.
    QVERIFY(!f.item("mTformatTxt")->isEnabled()); // still WWW menus
    f.w.setActiveDocument(second);
    QAction *format = f.item("mTformatTxt");
    const bool before = f.w.settings().showFormatTxt;
    // The toggle flips showFormatTxt in the settings, and the format toolbar's visibility follows
    // it.
    format->trigger();
    QCOMPARE(f.w.settings().showFormatTxt, !before);
    QCOMPARE(child<QToolBar>(f.w, "tlbFormat")->isVisible(), !before);
}

void TestDocLifecycle::lastClosedWindowStateIsKept()
{
    Fixture f;
    frmDoc *a = DocNew(f.w);
    frmDoc *b = DocNew(f.w);
    a->subWindow()->showMaximized();
    b->subWindow()->showNormal();
    f.w.setActiveDocument(a);
    a->subWindow()->showMaximized();
    // b is closed first, in the normal state, and a last, maximized, so the stored WindowState
    // must come from a, the last window closed.
    b->subWindow()->close();
    a->subWindow()->close();
    QCOMPARE(IniFile::read(f.env.userIni(), u"Editor", u"WindowState"), QString("2"));
}

QTEST_MAIN(TestDocLifecycle)
#include "tst_doclifecycle.moc"
