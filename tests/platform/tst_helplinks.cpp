/*
 * Tests the help lookups against files laid out in a temporary folder. formsToOpen gives the
 * existing files of one help set, searching a list of folders in turn. missingMessage builds the
 * text that lists where files were looked for, and onlinePage finds online.htm. mailLink builds a
 * mailto link that decodes back to the exact text.
 */
#include "platform/helplinks.h"
#include "support/testenv.h"

#include <QDir>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

using HelpLinks::HelpSet;

/// Which help files a help command opens, what it says when none is installed, and the mail
/// link of a document's text.
class TestHelpLinks : public QObject
{
    Q_OBJECT

private slots:
    void formsToOpen_data();
    void formsToOpen();
    void missingMessageListsThePaths();
    void onlinePage();
    void mailLinkDecodesToTheText_data();
    void mailLinkDecodesToTheText();
};

void TestHelpLinks::formsToOpen_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<QStringList>("programFiles"); // under the first folder
    QTest::addColumn<QStringList>("shareFiles");   // under the second folder
    QTest::addColumn<QStringList>("opened");       // "p:" or "s:" and the path below it
    QTest::newRow("web page alone") << int(HelpSet::Program) << QStringList{"default/index.htm"}
                                    << QStringList() << QStringList{"p:default/index.htm"};
    // Within a folder the order is chm, then htm, then hlp, whatever order the files were written
    // in.
    QTest::newRow("all three forms, in order")
        << int(HelpSet::HtmlManual)
        << QStringList{"HTML/HTML.hlp", "HTML/index.htm", "HTML/HTML.chm"} << QStringList()
        << QStringList{"p:HTML/HTML.chm", "p:HTML/index.htm", "p:HTML/HTML.hlp"};
    QTest::newRow("another set's files do not count")
        << int(HelpSet::CssManual) << QStringList{"HTML/index.htm", "default/index.htm"}
        << QStringList() << QStringList();
    // When the program folder lacks the set's files, the second folder's are used, in the same
    // order and with missing forms left out.
    QTest::newRow("installed copy when the program folder has none")
        << int(HelpSet::CssManual) << QStringList{"default/index.htm"}
        << QStringList{"CSS/index.htm", "CSS/CSS.hlp"}
        << QStringList{"s:CSS/index.htm", "s:CSS/CSS.hlp"};
    // Once the first folder has any file of the set, the second folder is not used, even for forms
    // the first one lacks.
    QTest::newRow("program folder first")
        << int(HelpSet::Program) << QStringList{"default/OrnText.hlp"}
        << QStringList{"default/index.htm"} << QStringList{"p:default/OrnText.hlp"};
    QTest::newRow("nothing installed")
        << int(HelpSet::Program) << QStringList() << QStringList() << QStringList();
}

void TestHelpLinks::formsToOpen()
{
    QFETCH(int, set);
    QFETCH(QStringList, programFiles);
    QFETCH(QStringList, shareFiles);
    QFETCH(QStringList, opened);
    TestEnv env(false);
    const QString p = env.path("p"), s = env.path("s");
    for (const QString &f : programFiles)
        QVERIFY(TestEnv::writeAll(p + '/' + f, "x"));
    for (const QString &f : shareFiles)
        QVERIFY(TestEnv::writeAll(s + '/' + f, "x"));
    // A folder named like a form is not a help file.
    QDir().mkpath(p + "/CSS/CSS.chm");
    QStringList expected;
    for (const QString &o : opened)
        expected << env.path(o.left(1)) + '/' + o.mid(2);
    QCOMPARE(HelpLinks::formsToOpen(HelpSet(set), {p, s}), expected);
}

void TestHelpLinks::missingMessageListsThePaths()
{
    // The message lists the three forms under the help folder in the same chm, htm, hlp order that
    // formsToOpen uses.
    QCOMPARE(HelpLinks::missingMessage(HelpSet::Program, "/opt/orn/help"),
             QString("Bohužel soubor s nápovědou je na jiném místě nebo nebyl nainstalován!\n\n"
                     "[ /opt/orn/help/default/OrnText.chm ]\n"
                     "[ /opt/orn/help/default/index.htm ]\n"
                     "[ /opt/orn/help/default/OrnText.hlp ]\n\n"
                     "Prosím doinstalujte si tento soubor."));
    QCOMPARE(HelpLinks::missingMessage(HelpSet::CssManual, "/h"),
             QString("Bohužel soubor s nápovědou je najíném místě nebo nebyl nainstalován!\n\n"
                     "[ /h/CSS/CSS.chm ]\n[ /h/CSS/index.htm ]\n[ /h/CSS/CSS.hlp ]\n\n"
                     "Prosím doinstalujte si tento soubor."));
}

void TestHelpLinks::onlinePage()
{
    TestEnv env(false);
    const QString p = env.path("p"), s = env.path("s");
    // With neither folder holding online.htm the result is an empty string; once it exists under
    // s, its full path comes back.
    QCOMPARE(HelpLinks::onlinePage({p, s}), QString());
    QVERIFY(TestEnv::writeAll(s + "/online.htm", "x"));
    QCOMPARE(HelpLinks::onlinePage({p, s}), s + "/online.htm");
}

void TestHelpLinks::mailLinkDecodesToTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("link"); // empty: not checked literally
    // Line breaks and non-ASCII letters are percent-encoded as UTF-8 bytes, and an empty subject
    // comes before the body.
    QTest::newRow("two lines") << "one\r\ntwo"
                               << "mailto:?subject=&body=one%0D%0Atwo";
    QTest::newRow("query characters")
        << "a & b # c\r\nděkuji"
        << "mailto:?subject=&body=a%20%26%20b%20%23%20c%0D%0Ad%C4%9Bkuji";
    // The literal '%', the '+' and the embedded "?body=" are checked only by decoding. They must
    // come back as themselves, not as escapes, spaces or a second parameter.
    QTest::newRow("percent and plus") << "100% + 5 = ?body=x" << QString();
    QTest::newRow("empty") << ""
                           << "mailto:?subject=&body=";
}

void TestHelpLinks::mailLinkDecodesToTheText()
{
    QFETCH(QString, text);
    QFETCH(QString, link);
    const QString made = HelpLinks::mailLink(text);
    if (!link.isEmpty())
        QCOMPARE(made, link);
    // What a mail program reads: the query of the link, decoded.
    const QUrl url(made);
    QCOMPARE(url.scheme(), QString("mailto"));
    const QUrlQuery query(url);
    QCOMPARE(query.queryItemValue("subject", QUrl::FullyDecoded), QString());
    QCOMPARE(query.queryItemValue("body", QUrl::FullyDecoded), text);
    // Exactly two items, subject and body, so nothing in the text split off a further parameter.
    QCOMPARE(query.queryItems().size(), 2);
}

QTEST_MAIN(TestHelpLinks)
#include "tst_helplinks.moc"
