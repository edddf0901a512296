// What a new user meets first: where document windows go, the preview buttons at start, the
// font box with fonts the system lacks, converting RTF that other programs wrote, files that
// are not text.

#include "app/commandtable.h"
#include "app/doclifecycle.h"
#include "app/frmdoc.h"
#include "app/windowplacement.h"
#include "document/richtextbox.h"
#include "platform/inifile.h"
#include "support/mainwindow.h"

#include <QAction>
#include <QComboBox>
#include <QFontInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QRadioButton>
#include <QTest>

namespace {

// Runs the build's command-line converter in rtf2html mode on the given file and returns its
// standard output decoded as UTF-8. If it does not finish within 30 seconds or exits with a
// nonzero code, it returns a text starting "(converter failed:" followed by its error output. The
// caller's check for "<p" then fails and prints that text.
QString runConverter(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral(ORN_BUILD_DIR "/orntext-convert"), {"rtf2html", path});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("(converter failed: %1)").arg(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class TestNewUser : public QObject
{
    Q_OBJECT

private slots:
    void placementSlots_data();
    void placementSlots();
    void secondDocumentOpensInsideTheArea();
    void cascadeKeepsAUsefulSize();
    void minimizedStateIsNotGivenToNewWindows();
    void previewButtonsStartOffInWebMode();
    void fontBoxShowsTheFamilyInUse();
    void converterAndEditorAgreeOnForeignRtf_data();
    void converterAndEditorAgreeOnForeignRtf();
    void binaryFileAsksFirst_data();
    void binaryFileAsksFirst();
};

// Each row gives the MDI viewport size, a window's index and the rectangle expected with a
// 30-pixel step. The expected size is three quarters of the area, so 1000×600 gives 750×450. Each
// index moves the top left by 30, so index 2 lands at 60,60.
void TestNewUser::placementSlots_data()
{
    QTest::addColumn<QSize>("area");
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("place");
    QTest::newRow("first") << QSize(1000, 600) << 0 << QRect(0, 0, 750, 450);
    QTest::newRow("third") << QSize(1000, 600) << 2 << QRect(60, 60, 750, 450);
    // (600 - 450) / 30 + 1 = 6 slots fit; the seventh starts again at the top left.
    QTest::newRow("wraps") << QSize(1000, 600) << 6 << QRect(0, 0, 750, 450);
    // Three quarters of 480×360 is 360×270, below the 400×300 floor, so the floor is used. Then
    // (360 - 300) / 30 + 1 = 3 slots fit, and index 1 sits at 30,30.
    QTest::newRow("small area: at least 400 × 300")
        << QSize(480, 360) << 1 << QRect(30, 30, 400, 300);
    // The 400×300 floor is larger than 300×200, so the size is cut down to the area. With no room
    // left over, (200 - 200) / 30 + 1 = 1 slot fits and index 3 wraps to 0,0.
    QTest::newRow("tiny area: never bigger than it")
        << QSize(300, 200) << 3 << QRect(0, 0, 300, 200);
}

void TestNewUser::placementSlots()
{
    QFETCH(QSize, area);
    QFETCH(int, index);
    QFETCH(QRect, place);
    QCOMPARE(WindowPlacement::slot(area, index, 30), place);
}

void TestNewUser::secondDocumentOpensInsideTheArea()
{
    MainWindowFixture f;
    f.w.resize(1024, 768);
    // Processing events lets the resize take effect, so the MDI viewport has its final size before
    // any document is placed.
    QApplication::processEvents();
    DocNew(f.w);
    frmDoc *second = DocNew(f.w);
    const QRect area = f.child<QMdiArea>("mdiArea")->viewport()->rect();
    // On failure the message shows the second subwindow's position and size, to see where it
    // reached past the viewport.
    QVERIFY2(area.contains(second->subWindow()->geometry()),
             qPrintable(QString("%1,%2 %3x%4")
                            .arg(second->subWindow()->x())
                            .arg(second->subWindow()->y())
                            .arg(second->subWindow()->width())
                            .arg(second->subWindow()->height())));
}

void TestNewUser::cascadeKeepsAUsefulSize()
{
    MainWindowFixture f;
    f.w.resize(1024, 768);
    QApplication::processEvents();
    // Three documents give two steps of the cascade, so that each later window can be compared
    // with the one before.
    const QList<frmDoc *> docs{DocNew(f.w), DocNew(f.w), DocNew(f.w)};
    Commands::run(*Commands::find("cascade"), f.w, f.active());
    const QRect area = f.child<QMdiArea>("mdiArea")->viewport()->rect();
    // Starting below zero lets the first window pass the check even when it sits at 0,0.
    QPoint last(-1, -1);
    for (frmDoc *d : docs) {
        const QRect g = d->subWindow()->geometry();
        // The 400×300 floor is capped by the viewport, as in the tiny-area placement row.
        QVERIFY(g.width() >= std::min(400, area.width()));
        QVERIFY(g.height() >= std::min(300, area.height()));
        QVERIFY(area.contains(g));
        QVERIFY(g.x() > last.x() && g.y() > last.y()); // each one lower and further right
        last = g.topLeft();
    }
    // Tiling still fills the area.
    Commands::run(*Commands::find("tileh"), f.w, f.active());
    // After horizontal tiling the first document spans the viewport's full width.
    QCOMPARE(docs.first()->subWindow()->width(), area.width());
}

void TestNewUser::minimizedStateIsNotGivenToNewWindows()
{
    // The fixture takes the user's INI text. A stored WindowState=1 in the Editor section must not
    // make the new subwindow open minimized or hidden.
    MainWindowFixture f("[Editor]\r\nWindowState=1\r\n");
    frmDoc *doc = DocNew(f.w);
    QVERIFY(!doc->subWindow()->isMinimized());
    QVERIFY(doc->subWindow()->isVisible());
}

void TestNewUser::previewButtonsStartOffInWebMode()
{
    // With TypeWorks=False the second work-mode button starts checked. While no page has been
    // shown, View is available but Refresh and Back stay off.
    MainWindowFixture f("[Application]\r\nTypeWorks=False\r\n");
    QVERIFY(optWork(f.w, 1)->isChecked());
    QVERIFY(f.button("tlbStatus", "view")->isEnabled());
    QVERIFY(!f.button("tlbStatus", "refresh")->isEnabled());
    QVERIFY(!f.button("tlbStatus", "back")->isEnabled());
}

void TestNewUser::fontBoxShowsTheFamilyInUse()
{
    // QFontInfo reports the family that actually stands in for the missing font. The check after
    // it fails, rather than passes silently, on a system that has the named font.
    MainWindowFixture f("[Editor]\r\nFontName=Arial CE\r\nFontSize=10\r\n");
    const QString inUse = QFontInfo(QFont("Arial CE")).family();
    QVERIFY2(inUse != "Arial CE", "this system has the font; the case does not arise");
    frmDoc *doc = DocNew(f.w);
    doc->rtbText->setSelText("abc");
    // Once text is in the editor, the family box must show the substitute family rather than the
    // stored name.
    QCOMPARE(f.child<QComboBox>("cboFontFamily")->currentText(), inUse);
    // Clearing the modified flag lets the close go through without a save question.
    doc->setModified(false);
    f.w.close();
    // The user's own choice stays in the settings until the user picks another.
    QCOMPARE(IniFile::read(f.env.userIni(), u"Editor", u"FontName"), QString("Arial CE"));
}

void TestNewUser::converterAndEditorAgreeOnForeignRtf_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("words");
    // Each row names a file under the test data's rtf folder and words the converter's output must
    // contain. An empty string skips the word check.
    QTest::newRow("pandoc") << "pandoc.rtf" << QString::fromUtf8("Příliš žluťoučký");
    QTest::newRow("AbiWord") << "abiword.rtf" << QString::fromUtf8("odkazem na Orn");
    QTest::newRow("word processor") << "wordprocessor.rtf" << QString();
}

void TestNewUser::converterAndEditorAgreeOnForeignRtf()
{
    QFETCH(QString, file);
    QFETCH(QString, words);
    const QString path = QStringLiteral(TEST_DATA_DIR "/rtf/") + file;
    const QString fromTool = runConverter(path);
    QVERIFY2(fromTool.contains("<p"), qPrintable(fromTool.left(300)));
    if (!words.isEmpty())
        QVERIFY(QString(fromTool).replace("&nbsp;", " ").contains(words));

    MainWindowFixture f;
    QVERIFY(DocOpenPath(f.w, path));
    frmDoc *doc = f.active();
    // The editor's plain font size is taken before conversion, to compare the converted text's
    // size against it.
    const double plainSize = doc->rtbText->Font().pointSizeF();
    // The mTconvert item converts the open RTF in place. The editor's text must then equal the
    // converter's output once CRLF line ends are made LF on both sides.
    f.item("mTconvert")->trigger();
    QCOMPARE(doc->rtbText->Text().replace("\r\n", "\n"), QString(fromTool).replace("\r\n", "\n"));
    // The source shows in the editor's plain look, not in the first character's format.
    doc->rtbText->select(0, doc->rtbText->TextLength());
    QCOMPARE(doc->rtbText->SelBold(), std::optional<bool>(false));
    QCOMPARE(doc->rtbText->SelFontSize(), std::optional<double>(plainSize));
    QCOMPARE(doc->rtbText->SelColor(), std::optional<QColor>(Qt::black));
    doc->setModified(false);
}

void TestNewUser::binaryFileAsksFirst_data()
{
    // Each row gives a file's bytes and whether opening it asks a question first.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("asks");
    // The explicit length of 11 keeps the embedded NUL bytes, which a plain C string would end at.
    QTest::newRow("NUL bytes") << QByteArray("ELF\0\0\x01\x02text", 11) << true;
    QTest::newRow("control characters") << QByteArray("\x01\x02\x03\x04\x05 ab") << true;
    // The first two bytes are the UTF-16 little-endian byte order mark. The length of 6 keeps the
    // NUL halves of the two characters.
    QTest::newRow("UTF-16 text has NUL bytes but is text") << QByteArray("\xFF\xFE"
                                                                         "a\0b\0",
                                                                         6)
                                                           << false;
    QTest::newRow("text with tabs and form feeds") << QByteArray("a\tb\r\n\fc\n") << false;
}

void TestNewUser::binaryFileAsksFirst()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, asks);
    MainWindowFixture f;
    const QString path = f.file("data.bin", bytes);
    // The scripted dialog answers No to the first question. A file that asks is therefore not
    // opened, and DocOpenPath returns false.
    f.services.dialogs.questionAnswers.enqueue(false);
    const bool opened = DocOpenPath(f.w, path);
    QCOMPARE(f.services.dialogs.count("question"), asks ? 1 : 0);
    QCOMPARE(opened, !asks);
    if (asks) {
        // Yes opens it all the same.
        f.services.dialogs.questionAnswers.enqueue(true);
        QVERIFY(DocOpenPath(f.w, path));
        // The opened document's caption is its full path.
        QCOMPARE(f.active()->caption(), path);
    }
}

QTEST_MAIN(TestNewUser)
#include "tst_newuser.moc"
