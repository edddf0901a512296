/*
 * Tests the about dialog. frmAbout::versionText formats a QVersionNumber into the version line,
 * the built dialog shows fixed title and label texts with a default close button, and the web and
 * e-mail labels open their links through the shell. ScriptedServices records each URL handed to
 * the shell, and the link test reads those back in order.
 */
#include "options/frmabout.h"
#include "support/scripteddialogs.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

/// The about dialog: the version line, the two links through the shell, closing.
class TestFrmAbout : public QObject
{
    Q_OBJECT

private slots:
    void versionText_data();
    void versionText();
    void showsThisRelease();
    void linksOpenThroughTheShell();
};

void TestFrmAbout::versionText_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("text");
    QTest::newRow("three parts") << "1.0.7"
                                 << "verze 1.0.7";
    QTest::newRow("two-digit parts") << "2.10.13"
                                     << "verze 2.10.13";
    // Missing parts are filled with zeros: "3" is shown as 3.0.0, so the line always has three
    // parts.
    QTest::newRow("major only") << "3"
                                << "verze 3.0.0";
}

void TestFrmAbout::versionText()
{
    QFETCH(QString, version);
    QFETCH(QString, text);
    QCOMPARE(frmAbout::versionText(QVersionNumber::fromString(version)), text);
}

void TestFrmAbout::showsThisRelease()
{
    frmAbout about;
    QCOMPARE(about.windowTitle(), QString(" O programu ..."));
    QCOMPARE(about.lblVersion->text(), QString("verze 1.0.7"));
    QCOMPARE(about.findChild<QLabel *>("lblTitle")->text(), QString("Orn Text Editor"));
    QVERIFY(about.findChild<QLabel *>("lblDescription")
                ->text()
                .startsWith("Program pro tvorbu a úpravu prostého textu *.TXT"));
    QVERIFY(about.cmdCancel->isDefault());
    QCOMPARE(about.cmdCancel->text(), QString("&Konec"));
    // The dialog is shown before the click, so that closing can be seen as it becoming hidden.
    about.show();
    QTest::mouseClick(about.cmdCancel, Qt::LeftButton);
    QVERIFY(!about.isVisible());
}

void TestFrmAbout::linksOpenThroughTheShell()
{
    ScriptedServices services;
    frmAbout about;
    about.show();
    // Both link labels show a pointing hand.
    for (QLabel *link : {about.lblWeb, about.lblEmail})
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(about.lblWeb, Qt::LeftButton);
    QTest::mouseClick(about.lblEmail, Qt::LeftButton);
    // The e-mail link's subject carries the version line, with its spaces percent-encoded as %20.
    QCOMPARE(services.shell.opened,
             QStringList(
                 {"https://quorvan.example/orntext/",
                  "mailto:orntext@quorvan.example?subject=Orn%20Text%20Editor%20verze%201.0.7"}));
    // Opening links leaves the dialog open.
    QVERIFY(about.isVisible());
}

QTEST_MAIN(TestFrmAbout)
#include "tst_frmabout.moc"
