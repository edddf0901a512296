/*
 * Checks that the question-with-cancel dialog turns each way of closing its message box into an
 * answer. Each row opens the real box through withModal and acts on it from the callback that runs
 * while the box is shown. It then checks that the action itself closed the box and compares what
 * questionOrCancel returned.
 */
#include "platform/dialogs.h"
#include "support/modaldialog.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>

// Lets the enum be stored in a QTest data column and read back with QFETCH.
Q_DECLARE_METATYPE(Dialogs::Answer)

class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    void questionOrCancelBacksOutOnEscapeAndCloseBox_data();
    void questionOrCancelBacksOutOnEscapeAndCloseBox();
};

void TestDialogs::questionOrCancelBacksOutOnEscapeAndCloseBox_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<Dialogs::Answer>("expected");
    QTest::newRow("Yes button") << "yes" << Dialogs::Answer::Yes;
    QTest::newRow("No button") << "no" << Dialogs::Answer::No;
    QTest::newRow("Enter takes the default, Yes") << "enter" << Dialogs::Answer::Yes;
    QTest::newRow("Escape backs out") << "escape" << Dialogs::Answer::Cancel;
    QTest::newRow("close box backs out") << "close" << Dialogs::Answer::Cancel;
}

void TestDialogs::questionOrCancelBacksOutOnEscapeAndCloseBox()
{
    QFETCH(QString, action);
    QFETCH(Dialogs::Answer, expected);
    QtDialogs dialogs;
    std::optional<Dialogs::Answer> answer;
    QStringList buttons;
    bool stillShown = true;
    // The first lambda makes the blocking call; the second gets the open box, so its visible
    // buttons are collected before the action closes it.
    const bool shown = withModal<QMessageBox>(
        [&] { answer = dialogs.questionOrCancel(nullptr, QStringLiteral("Uložit?"), {}); },
        [&](QMessageBox *box) {
            for (QAbstractButton *b : box->buttons()) {
                if (b->isVisibleTo(box))
                    buttons.append(b->text());
            }
            if (action == u"yes")
                box->button(QMessageBox::Yes)->click();
            else if (action == u"no")
                box->button(QMessageBox::No)->click();
            else if (action == u"enter")
                QTest::keyClick(box, Qt::Key_Return);
            else if (action == u"escape")
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->close();
            // Closed by what the user did, not by the helper's fallback.
            stillShown = box->isVisible();
        });
    QVERIFY(shown);
    QVERIFY(!stillShown);
    // Only Yes and No are offered: backing out is not a third button.
    QCOMPARE(buttons.size(), 2);
    // answer stays empty unless questionOrCancel actually returned.
    QVERIFY(answer);
    QCOMPARE(*answer, expected);
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
