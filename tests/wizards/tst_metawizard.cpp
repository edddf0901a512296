// The META wizard: its proposals, lines and placement, and the dialog used from end to end.

#include "document/richtextbox.h"
#include "platform/inifile.h"
#include "support/comboentry.h"
#include "support/editorwindow.h"
#include "support/modaldialog.h"
#include "support/scripteddialogs.h"
#include "support/testenv.h"
#include "wizards/frmwmeta.h"
#include "wizards/metabuilder.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// A program folder whose e-mail list holds `mailto` (none when null).
struct MetaEnv
{
    // http.txt is always written. mailto.txt is written only when a text is given, so a null
    // argument means a missing mail list, which gives one empty entry.
    explicit MetaEnv(const char *mailto)
    {
        TestEnv::writeAll(env.programDir() + "/data/links/http.txt", "x.cz\r\n");
        if (mailto)
            TestEnv::writeAll(env.programDir() + "/data/links/mailto.txt", mailto);
    }
    // The profile path that forName and the META dialog are given, inside the test folder.
    QString ini() const { return env.path("OrnText.ini"); }
    TestEnv env{false};
};

} // namespace

// Tests the META proposals and line building directly, then drives the dialog with withModal or,
// in the last test, as a plain object.
class TestMetaWizard : public QObject
{
    Q_OBJECT

private slots:
    void proposals_data();
    void proposals();
    void profileIsReadAtEachPick();
    void lines_data();
    void lines();
    void dialogAddsLinesAndWritesThemIntoTheHead();
    void emptyBoxAndCancelWriteNothing();
    void tooLargeMailListIsRefusedWithAMessage();
};

// A Proposal holds the text placed in the content box and the entries offered in the list. Unknown
// or empty picks give empty content and one empty entry.
void TestMetaWizard::proposals_data()
{
    QTest::addColumn<bool>("httpEquiv");
    QTest::addColumn<QString>("pick");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("empty HTTP-EQUIV") << true << ""
                                      << "" << QStringList{""};
    QTest::newRow("Content-Language")
        << true << "Content-Language"
        << "cs" << QStringList{"ar", "cs", "da", "de", "es", "fi", "fr", "hr", "hu", "it", "ja",
                               "ko", "nl", "no", "pl", "pt", "ru", "sk", "sv", "tr", "zh"};
    QTest::newRow("Expires")
        << true << "Expires"
        << "Tue, 20 Aug 2005 14:25:27 GMT"
        << QStringList{"Tue, 20 Aug 2010 14:25:27 GMT", "Tue, 20 Aug 2015 14:25:27 GMT",
                       "Tue, 20 Aug 2020 14:25:27 GMT", "Tue, 20 Aug 2025 14:25:27 GMT",
                       "Tue, 20 Aug 2030 14:25:27 GMT", "Tue, 20 Aug 2035 14:25:27 GMT",
                       "Tue, 20 Aug 2040 14:25:27 GMT", "Tue, 20 Aug 2045 14:25:27 GMT",
                       "Tue, 20 Aug 2050 14:25:27 GMT"};
    QTest::newRow("Refresh") << true << "Refresh"
                             << "10;URL=http://"
                             << QStringList{"5;URL=http://", "10;URL=http://", "15;URL=http://",
                                            "20;URL=http://",
                                            "10;URL=https://quorvan.example/orntext/index.php"};
    QTest::newRow("Reply-To keeps @ and offers the list in file order")
        << true << "Reply-To"
        << "@" << QStringList{"zz@b.cz", "aa@b.cz", ""};
    QTest::newRow("empty NAME") << false << ""
                                << "" << QStringList{""};
    QTest::newRow("Keywords") << false << "Keywords"
                              << "" << QStringList{""};
    QTest::newRow("Cache-Control")
        << false << "Cache-Control"
        << "no-cache" << QStringList{"Public", "Private", "no-cache", "no-store"};
    QTest::newRow("Pragma") << false << "Pragma"
                            << "no-cache" << QStringList{"no-cache"};
    QTest::newRow("Robots") << false << "Robots"
                            << "NOINDEX,FOLLOW"
                            << QStringList{"INDEX,FOLLOW", "INDEX,NOFOLLOW", "NOINDEX,FOLLOW",
                                           "NOINDEX,NOFOLLOW"};
    // With no profile values, each of the five author slots shows "no name".
    QTest::newRow("Author without a profile")
        << false << "Author"
        << "no name" << QStringList{"no name", "no name", "no name", "no name", "no name"};
    QTest::newRow("Copyright without a profile") << false << "Copyright"
                                                 << "©" << QStringList{"©"};
}

// Every row gets a fresh MetaEnv with the three-line mail list. HTTP-EQUIV picks go to
// forHttpEquiv, and NAME picks go to forName with the profile path.
void TestMetaWizard::proposals()
{
    QFETCH(bool, httpEquiv);
    QFETCH(QString, pick);
    MetaEnv env("zz@b.cz\r\naa@b.cz\r\n\r\n");
    const MetaBuilder::Proposal p =
        httpEquiv ? MetaBuilder::forHttpEquiv(pick) : MetaBuilder::forName(pick, env.ini());
    QTEST(p.content, "content");
    QTEST(p.entries, "entries");
}

void TestMetaWizard::profileIsReadAtEachPick()
{
    MetaEnv env(nullptr);
    // No mailto.txt was written, so Reply-To falls back to the one empty entry of a missing list.
    QCOMPARE(MetaBuilder::forHttpEquiv("Reply-To").entries, QStringList{""});
    QCOMPARE(MetaBuilder::forHttpEquiv("Content-Type").entries.size(), 24);
    QCOMPARE(MetaBuilder::forHttpEquiv("Content-Type").content, "text/html; charset=iso-8859-1");

    // Writes key Name2 in section User of the profile. The next forName call shows it in the
    // second author slot, so the profile is read per call and not cached.
    QVERIFY(IniFile::write(env.ini(), u"User", u"Name2", "Jiří Novák"));
    QVERIFY(IniFile::write(env.ini(), u"Copy", u"Copyright", "© 2024 Quorvan"));
    QCOMPARE(MetaBuilder::forName("Author", env.ini()).entries,
             QStringList({"no name", "Jiří Novák", "no name", "no name", "no name"}));
    QCOMPARE(MetaBuilder::forName("Copyright", env.ini()).content, "© 2024 Quorvan");
    // Name1 sets the content box for Author, as the next line shows.
    QVERIFY(IniFile::write(env.ini(), u"User", u"Name1", "Eva"));
    QCOMPARE(MetaBuilder::forName("Author", env.ini()).content, "Eva");
}

// lines writes each META line indented by three blanks and ended by CR LF. Both lines share one
// content. The HTTP-EQUIV line comes first, and with no name at all nothing is written.
void TestMetaWizard::lines_data()
{
    QTest::addColumn<QString>("httpEquiv");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("expected");
    QTest::newRow("NAME") << ""
                          << "Robots"
                          << "NOINDEX,FOLLOW"
                          << "   <META NAME=\"Robots\" CONTENT=\"NOINDEX,FOLLOW\">\r\n";
    // An empty content still gives CONTENT="".
    QTest::newRow("HTTP-EQUIV with an empty content")
        << "Expires"
        << ""
        << ""
        << "   <META HTTP-EQUIV=\"Expires\" CONTENT=\"\">\r\n";
    QTest::newRow("both typed: HTTP-EQUIV first")
        << "Refresh"
        << "x"
        << "5"
        << "   <META HTTP-EQUIV=\"Refresh\" CONTENT=\"5\">\r\n"
           "   <META NAME=\"x\" CONTENT=\"5\">\r\n";
    QTest::newRow("neither") << ""
                             << ""
                             << "5"
                             << "";
}

void TestMetaWizard::lines()
{
    QFETCH(QString, httpEquiv);
    QFETCH(QString, name);
    QFETCH(QString, content);
    QTEST(MetaBuilder::lines(httpEquiv, name, content), "expected");
}

// The caret is in the body, yet the lines go before "</HEAD>". Picking a NAME clears the
// HTTP-EQUIV box and the reverse, and picking a list row copies it into the content box.
void TestMetaWizard::dialogAddsLinesAndWritesThemIntoTheHead()
{
    MetaEnv env("a@b.cz\r\n");
    ScriptedServices services;
    const QString page = QStringLiteral("<HTML><HEAD>\r\n</HEAD><BODY>text</BODY></HTML>");
    EditorWindow f(page);
    // HTML, HEAD and BODY are upper case, so the first lowercase 't' is the start of "text" in the
    // body.
    f.doc->setSelStart(int(page.indexOf(u't')));

    QVERIFY(withModal<frmWmeta>([&] { ShowMetaWizard(&f.window, f.doc, env.ini()); },
                                [&](frmWmeta *w) {
                                    QCOMPARE(w->windowTitle(), " META");
                                    // The preview box uses the document's font.
                                    QCOMPARE(w->rtbMeta->Font(), f.doc->Font());
                                    QVERIFY(pickComboEntry(w->cboName, QStringLiteral("Robots")));
                                    QCOMPARE(w->cboContent->text(), "NOINDEX,FOLLOW");
                                    w->cmdAdd->click();
                                    QVERIFY(pickComboEntry(w->cboHttp, QStringLiteral("Reply-To")));
                                    QCOMPARE(w->cboName->currentText(), "");
                                    QCOMPARE(w->cboContent->text(), "@");
                                    QCOMPARE(listEntries(w->lstContent), QStringList{"a@b.cz"});
                                    w->lstContent->setCurrentRow(0);
                                    QCOMPARE(w->cboContent->text(), "a@b.cz");
                                    w->cmdAdd->click();
                                    w->cmdAdd->click(); // the fields stay: the same line again
                                    // The profile is read at the pick, after a change made
                                    // meanwhile.
                                    QVERIFY(IniFile::write(env.ini(), u"User", u"Name1", "Eva"));
                                    QVERIFY(pickComboEntry(w->cboName, QStringLiteral("Author")));
                                    QCOMPARE(w->cboHttp->currentText(), "");
                                    QCOMPARE(w->cboContent->text(), "Eva");
                                    QCOMPARE(
                                        w->rtbMeta->Text(),
                                        "   <META NAME=\"Robots\" CONTENT=\"NOINDEX,FOLLOW\">\r\n"
                                        "   <META HTTP-EQUIV=\"Reply-To\" CONTENT=\"a@b.cz\">\r\n"
                                        "   <META HTTP-EQUIV=\"Reply-To\" CONTENT=\"a@b.cz\">\r\n");
                                    QTest::keyClick(w, Qt::Key_Escape); // Esc applies
                                    QVERIFY(!w->isVisible());
                                }));
    QCOMPARE(f.doc->Text(), "<HTML><HEAD>\r\n"
                            "   <META NAME=\"Robots\" CONTENT=\"NOINDEX,FOLLOW\">\r\n"
                            "   <META HTTP-EQUIV=\"Reply-To\" CONTENT=\"a@b.cz\">\r\n"
                            "   <META HTTP-EQUIV=\"Reply-To\" CONTENT=\"a@b.cz\">\r\n"
                            "</HEAD><BODY>text</BODY></HTML>");
    QCOMPARE(f.history.UndoList().size(), 2);

    // Without "</HEAD>" the lines replace the selection; the selected text is not kept.
    f.doc->setText(QStringLiteral("abc"));
    // Selection 1+1 covers "b", which the line replaces between "a" and "c".
    f.doc->select(1, 1);
    QVERIFY(withModal<frmWmeta>([&] { ShowMetaWizard(&f.window, f.doc, env.ini()); },
                                [](frmWmeta *w) {
                                    QCOMPARE(w->rtbMeta->Text(), ""); // every opening starts empty
                                    w->cboHttp->setEditText(QStringLiteral("X"));
                                    w->cboContent->setText(QStringLiteral("1"));
                                    w->cmdAdd->click();
                                    w->cmdOk->click();
                                }));
    QCOMPARE(f.doc->Text(), "a   <META HTTP-EQUIV=\"X\" CONTENT=\"1\">\r\nc");
}

// OK with an empty box writes nothing, and Cancel throws away a line that was added. The selection
// of the first three characters must also survive both openings.
void TestMetaWizard::emptyBoxAndCancelWriteNothing()
{
    MetaEnv env(nullptr);
    ScriptedServices services;
    EditorWindow f(QStringLiteral("<HEAD></HEAD>"));
    f.doc->select(0, 3);
    QVERIFY(withModal<frmWmeta>([&] { ShowMetaWizard(&f.window, f.doc, env.ini()); },
                                [](frmWmeta *w) { w->cmdOk->click(); }));
    QVERIFY(withModal<frmWmeta>([&] { ShowMetaWizard(&f.window, f.doc, env.ini()); },
                                [](frmWmeta *w) {
                                    QVERIFY(pickComboEntry(w->cboName, QStringLiteral("Pragma")));
                                    w->cmdAdd->click();
                                    w->cmdCancel->click();
                                }));
    QCOMPARE(f.doc->Text(), "<HEAD></HEAD>");
    QCOMPARE(f.doc->SelText(), "<HE");
}

// A mail list over the size limit is refused. The proposal falls back to "@" and one empty entry,
// and the refusal names the path.
void TestMetaWizard::tooLargeMailListIsRefusedWithAMessage()
{
    MetaEnv env("a@b.cz\r\n");
    ScriptedServices services;
    const QString path = env.env.programDir() + "/data/links/mailto.txt";
    {
        QFile file(path);
        // Opening in Append mode keeps the existing line, and the resize grows the file well past
        // the limit.
        QVERIFY(file.open(QIODevice::Append));
        QVERIFY(file.resize(qint64(120) * 1024 * 1024));
    }
    QString refusal;
    const MetaBuilder::Proposal p = MetaBuilder::forHttpEquiv("Reply-To", &refusal);
    QCOMPARE(p.content, "@");
    QCOMPARE(p.entries, QStringList{""});
    QVERIFY(refusal.contains(path));

    // The dialog is built directly, not shown modally. Messages go through ScriptedServices, whose
    // messages() list is checked below.
    frmWmeta w(env.ini());
    QVERIFY(pickComboEntry(w.cboHttp, QStringLiteral("Reply-To")));
    QCOMPARE(w.cboContent->text(), "@");
    QCOMPARE(listEntries(w.lstContent), QStringList{""});
    QCOMPARE(services.dialogs.messages(), QStringList{refusal});
    QVERIFY(pickComboEntry(w.cboHttp, QStringLiteral("Refresh")));
    // Picking Refresh reads no mail list, so no second message appears.
    QCOMPARE(services.dialogs.messages().size(), 1);
}

QTEST_MAIN(TestMetaWizard)
#include "tst_metawizard.moc"
