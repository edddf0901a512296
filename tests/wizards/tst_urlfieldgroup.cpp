#include "support/comboentry.h"
#include "support/scripteddialogs.h"
#include "support/testenv.h"
#include "wizards/targetpair.h"
#include "wizards/urlfieldgroup.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

QString shown(QComboBox *box)
{
    // Joins the edit's text and its selected part with "|", so a completion shows as the whole
    // entry with the added tail selected.
    const QLineEdit *edit = box->lineEdit();
    return edit->text() + u'|' + edit->selectedText();
}

UrlFieldGroup::Setup webSpec()
{
    UrlFieldGroup::Setup setup;
    // The file dialog gets fileTitle as its title and the Page filter list, as fileButton checks.
    setup.schemes = UrlFields::webFtpMailSchemes();
    setup.fileTitle = QStringLiteral("A href=url");
    setup.filter = UrlFields::Filter::Page;
    return setup;
}

} // namespace

class TestUrlFieldGroup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void schemePickLoadsItsList_data();
    void schemePickLoadsItsList();
    void typingCompletesFromTheList();
    void ctrlBackspaceEmptiesTheUrl();
    void fileButton();
    void completionOnPickOnly();
    void tooLargeListIsRefusedWithAMessage();
    void targetPairHoldsOneText();

private:
    std::unique_ptr<TestEnv> m_env;
};

void TestUrlFieldGroup::init()
{
    // A fresh environment for each test, so list files changed by one test do not reach the next;
    // cleanup drops it.
    m_env = std::make_unique<TestEnv>(false);
    const QString links = m_env->programDir() + "/data/links/";
    QVERIFY(TestEnv::writeAll(links + "http.txt",
                              "www.b.cz\r\nab\r\nwww.a.cz\r\nabc\r\nWWW.C.cz\r\n x.cz/  \r\n"));
    QVERIFY(TestEnv::writeAll(links + "ftp.txt", ""));
}

void TestUrlFieldGroup::cleanup()
{
    m_env.reset();
}

void TestUrlFieldGroup::schemePickLoadsItsList_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QStringList>("list");
    QTest::newRow("http: sorted without regard to case")
        << "http://" << QStringList{" x.cz/  ", "ab", "abc", "www.a.cz", "www.b.cz", "WWW.C.cz"};
    QTest::newRow("empty list file") << "ftp://" << QStringList();
    // A missing list gives one empty entry, while an empty file gives none; an empty scheme
    // behaves like a missing list.
    QTest::newRow("missing list file") << "mailto:" << QStringList{""};
    QTest::newRow("empty scheme") << "" << QStringList{""};
}

void TestUrlFieldGroup::schemePickLoadsItsList()
{
    QFETCH(QString, scheme);
    QFETCH(QStringList, list);
    UrlFieldGroup group(webSpec());
    QCOMPARE(group.scheme()->objectName(), QString("cboHref"));
    QCOMPARE(group.url()->objectName(), QString("cboUrl"));
    QCOMPARE(group.fileButton()->objectName(), QString("cmdFile"));
    QCOMPARE(group.urlEntries(), QStringList());
    group.url()->setEditText("typed before");

    // The pick replaces the list and empties the URL typed before it.
    QVERIFY(pickComboEntry(group.scheme(), scheme));
    QCOMPARE(group.urlEntries(), list);
    QCOMPARE(group.urlText(), QString());
    QCOMPARE(group.address(), QString());
    // Typing a scheme is no pick: the list stays.
    group.scheme()->setEditText("ftp://");
    QCOMPARE(group.urlEntries(), list);
}

void TestUrlFieldGroup::typingCompletesFromTheList()
{
    UrlFieldGroup group(webSpec());
    QVERIFY(pickComboEntry(group.scheme(), "http://"));
    QLineEdit *edit = group.url()->lineEdit();

    QTest::keyClicks(edit, "a");
    // "a" matches ab and abc; the completion takes abc, the later one at index 2, and selects the
    // added "bc".
    QCOMPARE(shown(group.url()), QString("abc|bc"));
    QCOMPARE(group.url()->currentIndex(), 2);
    // The next character replaces the selected tail.
    QTest::keyClicks(edit, "x");
    QCOMPARE(shown(group.url()), QString("ax|"));

    group.url()->setEditText(QString());
    QTest::keyClicks(edit, "W");
    QCOMPARE(shown(group.url()), QString("WWW.C.cz|WW.C.cz"));
    group.url()->setEditText(QString());
    QTest::keyClicks(edit, "www.");
    QCOMPARE(shown(group.url()), QString("www.b.cz|b.cz"));

    // An entry with trailing blanks is written with them.
    group.url()->setEditText(QString());
    QTest::keyClicks(edit, " ");
    // Typing a blank completes to " x.cz/  ", and the address is the scheme followed by that text,
    // blanks included.
    QCOMPARE(group.address(), QString("http:// x.cz/  "));
}

void TestUrlFieldGroup::ctrlBackspaceEmptiesTheUrl()
{
    UrlFieldGroup group(webSpec());
    QVERIFY(pickComboEntry(group.scheme(), "http://"));
    QLineEdit *edit = group.url()->lineEdit();
    QTest::keyClicks(edit, "ab");
    QCOMPARE(shown(group.url()), QString("abc|c"));
    // Backspace takes the tail away, and the completion puts it back.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(group.urlText(), QString("abc"));
    QTest::keyClick(edit, Qt::Key_Backspace, Qt::ControlModifier);
    // Ctrl+Backspace clears the whole edit, and nothing is completed from empty text.
    QCOMPARE(shown(group.url()), QString("|"));
    // Every key is reported before it acts, for dialogs that empty other fields on typing.
    QSignalSpy keys(&group, &UrlFieldGroup::urlKeyPressed);
    connect(&group, &UrlFieldGroup::urlKeyPressed, this,
            [&] { QCOMPARE(group.urlText(), QString()); });
    QTest::keyClick(edit, Qt::Key_Q);
    QCOMPARE(keys.count(), 1);
    QCOMPARE(group.urlText(), QString("q"));
}

void TestUrlFieldGroup::fileButton()
{
    ScriptedServices services;
    // The first open dialog returns this path; the second is cancelled.
    services.dialogs.fileAnswers.enqueue(FileDialogResult{"/home/eva/web/a.htm", 1});
    services.dialogs.fileAnswers.enqueue(std::nullopt);
    UrlFieldGroup group(webSpec());
    QVERIFY(pickComboEntry(group.scheme(), "http://"));
    QSignalSpy chosen(&group, &UrlFieldGroup::fileChosen);

    group.fileButton()->click();
    QCOMPARE(services.dialogs.count("open"), 1);
    const FileDialogRequest &request = services.dialogs.shown.at(0).file;
    QCOMPARE(request.title, QString("A href=url"));
    QCOMPARE(request.filters, UrlFields::dialogFilters(UrlFields::Filter::Page));
    QCOMPARE(request.filterIndex, 1);
    QCOMPARE(request.initialPath, QString());
    QVERIFY(request.hidePatterns);
    // The chosen path becomes the URL text, so the address is the scheme followed by the path,
    // giving three slashes here.
    QCOMPARE(group.address(), QString("http:///home/eva/web/a.htm"));
    QCOMPARE(chosen.count(), 1);
    // fileChosen carries the path as its first argument.
    QCOMPARE(chosen.at(0).at(0).toString(), QString("/home/eva/web/a.htm"));

    // Cancelled: nothing changes.
    group.fileButton()->click();
    QCOMPARE(group.urlText(), QString("/home/eva/web/a.htm"));
    QCOMPARE(chosen.count(), 1);
}

void TestUrlFieldGroup::completionOnPickOnly()
{
    UrlFieldGroup::Setup setup = webSpec();
    setup.schemeName = "cboLhref";
    setup.urlName = "cboLurl";
    setup.fileName = "cmdLfile";
    // With completion while typing turned off, only a pick from the URL list completes; the object
    // names come from the setup.
    setup.completeWhileTyping = false;
    UrlFieldGroup group(setup);
    QCOMPARE(group.url()->objectName(), QString("cboLurl"));
    QVERIFY(pickComboEntry(group.scheme(), "http://"));
    QTest::keyClicks(group.url()->lineEdit(), "a");
    // Typed text stays as typed, with nothing selected.
    QCOMPARE(shown(group.url()), QString("a|"));
    // A pick completes: "ab" is the start of "abc", the last match.
    QVERIFY(pickComboEntry(group.url(), "ab"));
    QCOMPARE(shown(group.url()), QString("abc|c"));
}

void TestUrlFieldGroup::tooLargeListIsRefusedWithAMessage()
{
    // A list of 120 MB is not read (reading and listing it stalled the wizard for seconds):
    // the box offers what a missing list offers, and a message says why.
    ScriptedServices services;
    const QString path = m_env->programDir() + "/data/links/http.txt";
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(file.write("www.a.cz\r\n") > 0);
        // Resizing after the first line makes the file 120 × 1024 × 1024 bytes without writing the
        // rest.
        QVERIFY(file.resize(qint64(120) * 1024 * 1024));
    }
    UrlFieldGroup group(webSpec());
    QVERIFY(pickComboEntry(group.scheme(), "http://"));
    // The group offers one empty entry, as it does for a missing list.
    QCOMPARE(group.urlEntries(), QStringList{""});
    QCOMPARE(services.dialogs.messages(),
             QStringList{"Seznam odkazů je příliš velký (120,0 MB), proto nebyl načten:\n" + path +
                         "\n\nSeznam odkazů může mít nejvýše 4,0 MB."});
    // The other lists are read as before, without a message.
    QVERIFY(pickComboEntry(group.scheme(), "ftp://"));
    QCOMPARE(group.urlEntries(), QStringList());
    // Still one message: the ftp list is small and loads without another.
    QCOMPARE(services.dialogs.messages().size(), 1);
}

void TestUrlFieldGroup::targetPairHoldsOneText()
{
    TargetPair pair;
    QCOMPARE(pair.comboText(), QString());
    QStringList list;
    for (int i = 0; i < pair.cboTarget->count(); ++i)
        list << pair.cboTarget->itemText(i);
    // The target combo offers an empty entry first and then the four reserved HTML target names.
    QCOMPARE(list, QStringList({"", "_blank", "_parent", "_self", "_top"}));

    QTest::keyClicks(pair.txtTarget, "main");
    QVERIFY(pickComboEntry(pair.cboTarget, "_blank"));
    // Picking a combo entry empties the text box.
    QCOMPARE(pair.comboText() + u'|' + pair.boxText(), QString("_blank|"));
    QTest::keyClicks(pair.txtTarget, "left");
    // Typing in the box empties the combo.
    QCOMPARE(pair.comboText() + u'|' + pair.boxText(), QString("|left"));
    // The same entry picked again comes back.
    QVERIFY(pickComboEntry(pair.cboTarget, "_blank"));
    QCOMPARE(pair.comboText() + u'|' + pair.boxText(), QString("_blank|"));
    QTest::keyClicks(pair.cboTarget->lineEdit(), "x");
    // Typing in the combo's own edit extends its text and keeps the box empty.
    QCOMPARE(pair.comboText() + u'|' + pair.boxText(), QString("_blankx|"));
    // Picking the empty entry leaves the box's text alone.
    QTest::keyClicks(pair.txtTarget, "frame");
    QVERIFY(pickComboEntry(pair.cboTarget, ""));
    QCOMPARE(pair.comboText() + u'|' + pair.boxText(), QString("|frame"));
}

QTEST_MAIN(TestUrlFieldGroup)
#include "tst_urlfieldgroup.moc"
