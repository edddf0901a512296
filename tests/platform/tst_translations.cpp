/*
 * Checks that `Translations::install` loads Qt's Czech translations into the application. Standard
 * message-box buttons and the titles of Qt's own file dialog then appear in Czech.
 */
#include "platform/translations.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

/// Qt's own dialogs speak Czech in a Czech program.
class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void messageBoxButtons();
    void fileDialogTitles_data();
    void fileDialogTitles();
};

void TestTranslations::initTestCase()
{
    // Run once before all tests; if installing fails, the whole test stops with this message.
    QVERIFY2(Translations::install(*QCoreApplication::instance()),
             "Qt's Czech translations are missing (package qt6-translations-l10n)");
}

void TestTranslations::messageBoxButtons()
{
    QMessageBox box(QMessageBox::NoIcon, "t", "x", QMessageBox::Yes | QMessageBox::No);
    // The `&` marking the keyboard shortcut is removed before comparing.
    QCOMPARE(box.button(QMessageBox::Yes)->text().remove(u'&'), QString("Ano"));
    QCOMPARE(box.button(QMessageBox::No)->text().remove(u'&'), QString("Ne"));
}

void TestTranslations::fileDialogTitles_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("title");
    QTest::newRow("open") << false << QString::fromUtf8("Otevřít");
    QTest::newRow("save") << true << QString::fromUtf8("Uložit jako");
}

void TestTranslations::fileDialogTitles()
{
    QFETCH(bool, save);
    QFETCH(QString, title);
    QFileDialog dialog;
    // Qt's own file dialog takes its title from the installed translations; a native dialog might
    // not.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    QCOMPARE(dialog.windowTitle(), title);
}

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
