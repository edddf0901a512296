/*
 * Drives PrintDocument and the other print commands on a RichTextBox inside a window, with
 * scripted services answering the print dialog and recording message boxes. A test queues an
 * answer of file and page range, runs the command, then reads the PDF's page texts back and checks
 * the recorded messages. Before every test init calls PageFixtures::freshPrinting and clears the
 * shown dialogs, while page setup changes made by one print stay in effect for the next print
 * within a test. PrintProgress is checked on its own, by finding its dialog among the top-level
 * windows.
 */
#include "document/richtextbox.h"
#include "print/pagesetup.h"
#include "print/printcommands.h"
#include "print/printprogress.h"
#include "support/pagefixtures.h"
#include "support/pdftext.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

namespace {

// The five page texts shared by the data rows and the tests.
const QStringList kPages = PageFixtures::fivePages();

} // namespace

class TestPrintCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void printsTheAskedPages_data();
    void printsTheAskedPages();
    void pagesOfOneLongParagraph();
    void cancelledDialogPrintsNothing();
    void minimizedWindowPrintsNothing();
    void fileThatCannotBeWritten();
    void indentedParagraphsDropMargins_data();
    void indentedParagraphsDropMargins();
    void withoutDocumentNothingHappens();
    void progressShowsLateAndCancels();

private:
    // Prints the editor's document into `file` as if the print dialog was answered with it.
    void print(const QString &file, int from = 0, int to = 0, bool minimized = false);

    ScriptedServices m_services;
    QWidget m_window;
    // The editor is a child of m_window, which owns and deletes it.
    RichTextBox *m_editor = new RichTextBox(&m_window);
    QTemporaryDir m_dir;
};

void TestPrintCommands::init()
{
    PageFixtures::freshPrinting();
    m_services.dialogs.shown.clear();
}

void TestPrintCommands::print(const QString &file, int from, int to, bool minimized)
{
    // The answer is queued before the command runs, so the print dialog it shows takes this file
    // and range.
    m_services.dialogs.printAnswers.enqueue(ScriptedDialogs::PrintAnswer{file, {from, to}});
    PrintDocument(&m_window, m_editor, minimized);
}

void TestPrintCommands::printsTheAskedPages_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("all pages") << 0 << 0 << kPages;
    QTest::newRow("pages 2 to 3") << 2 << 3 << kPages.mid(1, 2);
    // A first page past the fifth prints nothing, and no file is made.
    QTest::newRow("first page beyond the end") << 6 << 0 << QStringList();
}

void TestPrintCommands::printsTheAskedPages()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, expected);
    PageFixtures::setPages(*m_editor, kPages);
    const QString file = m_dir.filePath(QStringLiteral("%1-%2.pdf").arg(from).arg(to));
    print(file, from, to);
    QCOMPARE(PdfText::pages(file), expected);
    QCOMPARE(QFileInfo::exists(file), !expected.isEmpty());
    // A successful print raises no message box.
    QVERIFY(m_services.dialogs.messages().isEmpty());
}

void TestPrintCommands::pagesOfOneLongParagraph()
{
    // One paragraph of 50 lines an inch apart: the 9.69 inches between the margins of an A4
    // page hold ten of them.
    QStringList lines;
    for (int i = 1; i <= 50; ++i)
        lines.append(QStringLiteral("Řádek %1").arg(i, 2, 10, QLatin1Char('0')));
    // Joined by \v the 50 lines stay one paragraph, so pages must break inside it.
    m_editor->setText(lines.join(u'\v'));
    QTextBlockFormat f;
    f.setLineHeight(96, QTextBlockFormat::FixedHeight);
    // A fresh cursor at the start merges the fixed height into that single paragraph.
    QTextCursor(m_editor->document()).mergeBlockFormat(f);

    const QString all = m_dir.filePath(QStringLiteral("all.pdf"));
    print(all);
    const QStringList pages = PdfText::pages(all);
    QCOMPARE(pages.size(), 5);
    QCOMPARE(pages.join(u' '), lines.join(u' '));
    QCOMPARE(pages.at(1), lines.mid(10, 10).join(u' '));

    // Pages 2 and 3 alone are the same two pages.
    const QString some = m_dir.filePath(QStringLiteral("2-3.pdf"));
    print(some, 2, 3);
    QCOMPARE(PdfText::pages(some), pages.mid(1, 2));
}

void TestPrintCommands::cancelledDialogPrintsNothing()
{
    PageFixtures::setPages(*m_editor, kPages);
    // No answer is queued, so the print dialog is cancelled: it is shown once and nothing else
    // appears.
    PrintDocument(&m_window, m_editor, false);
    QCOMPARE(m_services.dialogs.count(QStringLiteral("print")), 1);
    QVERIFY(m_services.dialogs.messages().isEmpty());
    QCOMPARE(m_services.dialogs.shown.size(), 1);
}

void TestPrintCommands::minimizedWindowPrintsNothing()
{
    PageFixtures::setPages(*m_editor, kPages);
    const QString file = m_dir.filePath(QStringLiteral("minimized.pdf"));
    // Printing while minimized stops with a message before any file is written.
    print(file, 0, 0, true);
    QCOMPARE(m_services.dialogs.messages(),
             QStringList{"Nemůžete pokračovat při minimalizované obrazovce"});
    QVERIFY(!QFileInfo::exists(file));
}

void TestPrintCommands::fileThatCannotBeWritten()
{
    PageFixtures::setPages(*m_editor, kPages);
    // A file where the folder should be stops root as well.
    const QString notAFolder = m_dir.filePath(QStringLiteral("file"));
    QFile f(notAFolder);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    // The path runs through a regular file, so the PDF cannot be created.
    print(notAFolder + QStringLiteral("/out.pdf"));
    QCOMPARE(m_services.dialogs.messages(), QStringList{"Tisk nelze zahájit."});
}

void TestPrintCommands::indentedParagraphsDropMargins_data()
{
    QTest::addColumn<int>("indent");
    QTest::addColumn<int>("rightIndent");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::newRow("no indent") << 0 << 0 << 1440 << 1440;
    // A left indent drops the left margin to 0; the right margin keeps its 1440 twips.
    QTest::newRow("indented from the left") << 720 << 0 << 0 << 1440;
    QTest::newRow("indented from the right") << 0 << 360 << 1440 << 0;
    QTest::newRow("both") << 720 << 360 << 0 << 0;
}

void TestPrintCommands::indentedParagraphsDropMargins()
{
    QFETCH(int, indent);
    QFETCH(int, rightIndent);
    QFETCH(int, left);
    QFETCH(int, right);
    m_editor->setText(QStringLiteral("Odstavec"));
    m_editor->setSelIndent(indent);
    m_editor->setSelRightIndent(rightIndent);
    PrintDocument(&m_window, m_editor, false);
    QCOMPARE(int(pageSetup().LeftMargin), left);
    QCOMPARE(int(pageSetup().RightMargin), right);
    // They stay dropped for the prints that follow.
    m_editor->setSelIndent(0);
    m_editor->setSelRightIndent(0);
    // Printing again without indents keeps the dropped margins.
    PrintDocument(&m_window, m_editor, false);
    QCOMPARE(int(pageSetup().LeftMargin), left);
    QCOMPARE(int(pageSetup().RightMargin), right);
}

void TestPrintCommands::withoutDocumentNothingHappens()
{
    // Without an editor, none of the four commands shows a dialog.
    PrintDocument(&m_window, nullptr, false);
    PreviewDocument(&m_window, nullptr, false);
    ShowPrintSetup(&m_window, nullptr, false);
    DocPrintProc(&m_window, nullptr, false);
    QVERIFY(m_services.dialogs.shown.isEmpty());
}

void TestPrintCommands::progressShowsLateAndCancels()
{
    const auto dialog = [] {
        // The progress dialog is found by its object name among the visible top-level windows.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == u"printProgress" && w->isVisible())
                return qobject_cast<QProgressDialog *>(w);
        }
        return static_cast<QProgressDialog *>(nullptr);
    };
    {
        // With the default delay, a call right away shows nothing yet and returns true.
        PrintProgress quick(&m_window, QStringLiteral("Tisknu ..."), 100);
        QVERIFY(quick(10));
        QVERIFY(!dialog());
    }
    // A last argument of 0 shows the dialog on the first call.
    PrintProgress slow(&m_window, QStringLiteral("Tisknu ..."), 100, 0);
    QVERIFY(slow(10));
    QProgressDialog *shown = dialog();
    QVERIFY(shown);
    QCOMPARE(shown->labelText(), QStringLiteral("Tisknu ..."));
    QCOMPARE(shown->value(), 10);
    QVERIFY(shown->findChild<QPushButton *>());
    QCOMPARE(shown->findChild<QPushButton *>()->text(), QStringLiteral("&Zrušit"));
    QVERIFY(slow(20));
    // Pressing the dialog's cancel button makes the next call return false.
    shown->findChild<QPushButton *>()->click();
    QVERIFY(!slow(30));
}

QTEST_MAIN(TestPrintCommands)
#include "tst_printcommands.moc"
