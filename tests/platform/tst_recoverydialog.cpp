/*
 * Checks which `RecoveryChoice` each listed document gets from the recovery dialog. A dialog is
 * built with two documents, and one row may be unchecked. A named button is clicked once the
 * dialog's event loop runs, and `choices()` is then compared, one entry per row in list order.
 */
#include "platform/recoverydialog.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

class TestRecoveryDialog : public QObject
{
    Q_OBJECT

private slots:
    void choicesFollowTheChecksAndTheButton_data();
    void choicesFollowTheChecksAndTheButton();
};

using Choices = QList<RecoveryChoice>;

void TestRecoveryDialog::choicesFollowTheChecksAndTheButton_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("unchecked"); // the row unchecked before the button; -1: none
    QTest::addColumn<Choices>("expected");
    using C = RecoveryChoice;
    // `cmdRecover` turns checked rows into `Recover` and unchecked rows into `Discard`.
    QTest::newRow("recover all") << "cmdRecover" << -1 << Choices{C::Recover, C::Recover};
    QTest::newRow("unchecked is discarded") << "cmdRecover" << 0 << Choices{C::Discard, C::Recover};
    // `cmdLater` ignores the check boxes: every row becomes `Keep`.
    QTest::newRow("later keeps all, checked or not")
        << "cmdLater" << 1 << Choices{C::Keep, C::Keep};
}

void TestRecoveryDialog::choicesFollowTheChecksAndTheButton()
{
    QFETCH(QString, button);
    QFETCH(int, unchecked);
    QFETCH(Choices, expected);
    const QDateTime when(QDate(2026, 3, 1), QTime(14, 5));
    // The first entry has a path with non-ASCII letters, and row 0 must show it as given.
    RecoveryDialog dialog({{QStringLiteral("/home/u/příliš.txt"), when, 1234},
                           {QStringLiteral("Bez názvu 1"), when, 0}});
    auto *list = dialog.findChild<QTreeWidget *>(QStringLiteral("lstDocuments"));
    QVERIFY(list);
    QCOMPARE(list->topLevelItemCount(), 2);
    QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("/home/u/příliš.txt"));
    if (unchecked >= 0)
        list->topLevelItem(unchecked)->setCheckState(0, Qt::Unchecked);
    // `exec()` blocks, so the click is queued to run inside its event loop. Clicking the button
    // closes the dialog and lets `exec()` return.
    QTimer::singleShot(0, &dialog, [&] { dialog.findChild<QPushButton *>(button)->click(); });
    dialog.exec();
    QCOMPARE(dialog.choices(), expected);
}

QTEST_MAIN(TestRecoveryDialog)
#include "tst_recoverydialog.moc"
