/*
 * Tests RunRtfToHtmlCommand, the editor command that turns RTF into optional HTML while showing a
 * frmConvert splash. ScriptedServices collects the user messages that the command would show, so
 * results can count them. A zero-delay timer queued before the call only runs if the command
 * processes events while it works; it records the visible splash's geometry, flags and label texts
 * for checking afterwards.
 */
#include "app/frmconvert.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

class TestConvertCommand : public QObject
{
    Q_OBJECT

private slots:
    void splashIsOnTopWhileConverting();
    void results_data();
    void results();
};

// The snapshot is taken inside the command's run; after it returns the test expects fixed geometry
// 100,150 with size 367x219, always-on-top and frameless flags, and the HTML of a single
// left-aligned paragraph.
void TestConvertCommand::splashIsOnTopWhileConverting()
{
    ScriptedServices services;
    frmConvert *seen = nullptr;
    QRect geometry;
    Qt::WindowFlags flags;
    QString working, wait;
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *splash = qobject_cast<frmConvert *>(w); splash && splash->isVisible()) {
                seen = splash;
                geometry = splash->geometry();
                flags = splash->windowFlags();
                working = splash->lblWorking->text();
                wait = splash->lblWait->text();
            }
        }
    });
    const std::optional<QString> html =
        RunRtfToHtmlCommand(nullptr, R"({\rtf1{\fonttbl{\f0 A;}}\pard x\par})");
    QVERIFY(seen);
    QCOMPARE(geometry, QRect(100, 150, 367, 219));
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
    QCOMPARE(working, "Pracuji ...");
    QCOMPARE(wait, "Prosím vyčkejte.");
    QCOMPARE(html, std::optional<QString>(R"(<p align="left">x</p>)"));
    // topLevelWidgets() also lists hidden windows, so this requires the splash to be gone
    // entirely, not just hidden.
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<frmConvert *>(w));
}

// Three outcomes: HTML with no message, no HTML with no message when the input yields nothing, and
// no HTML with exactly one message when the tokenizer fails on the extra closing brace.
void TestConvertCommand::results_data()
{
    QTest::addColumn<QString>("rtf");
    QTest::addColumn<bool>("hasHtml");
    QTest::addColumn<int>("messages");
    QTest::newRow("converted") << R"({\rtf1{\fonttbl{\f0 A;}}\pard x\par})" << true << 0;
    QTest::newRow("nothing made leaves the document") << R"({\rtf1{\f0 A;}x})" << false << 0;
    QTest::newRow("failure is told once") << R"({\rtf1{\f0 A;}\pard x\par}}y)" << false << 1;
}

void TestConvertCommand::results()
{
    QFETCH(QString, rtf);
    QFETCH(bool, hasHtml);
    QFETCH(int, messages);
    ScriptedServices services;
    QCOMPARE(RunRtfToHtmlCommand(nullptr, rtf).has_value(), hasHtml);
    QCOMPARE(services.dialogs.messages().size(), messages);
}

// QTEST_MAIN is needed here, unlike the other tests, because the command creates a widget.
QTEST_MAIN(TestConvertCommand)
#include "tst_convertcommand.moc"
