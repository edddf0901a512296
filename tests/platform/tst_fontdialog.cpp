/*
 * Checks that a font and colour set on the font dialog come back unchanged from choice(). It also
 * checks how the colour list grows. A colour outside the 16 basic entries adds a 17th, while an
 * invalid colour reads back as black without adding one.
 */
#include "platform/fontdialog.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QTest>

class TestFontDialog : public QObject
{
    Q_OBJECT

private slots:
    void givesBackFontAndColour_data();
    void givesBackFontAndColour();
};

void TestFontDialog::givesBackFontAndColour_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("entries");
    QTest::newRow("basic colour") << QColor(Qt::red) << 16;
    QTest::newRow("other colour is added") << QColor(0x12, 0x34, 0x56) << 17;
    QTest::newRow("invalid colour is black") << QColor() << 16;
}

void TestFontDialog::givesBackFontAndColour()
{
    QFETCH(QColor, color);
    QFETCH(int, entries);
    // A family whose regular style is not called "Normal" or "Regular" (DejaVu's is "Book").
    const QStringList families = QFontDatabase::families();
    QVERIFY(!families.isEmpty());
    // DejaVu Sans is used when installed; otherwise the first family is used, so the test still
    // runs where it is missing.
    QFont font(families.contains("DejaVu Sans") ? QString("DejaVu Sans") : families.first());
    font.setPointSize(14);
    font.setUnderline(true);

    FontDialog dialog;
    dialog.setChoice({font, color});
    const FontChoice choice = dialog.choice();
    QCOMPARE(dialog.colorBox()->count(), entries);
    QCOMPARE(choice.color, color.isValid() ? color : QColor(Qt::black));
    QCOMPARE(choice.font.family(), font.family());
    QCOMPARE(choice.font.pointSize(), 14);
    QVERIFY(choice.font.underline());
    // Only underline was set, so strike-out, italic and bold must still be off after the round
    // trip.
    QVERIFY(!choice.font.strikeOut());
    QVERIFY(!choice.font.italic());
    QVERIFY(!choice.font.bold());
}

QTEST_MAIN(TestFontDialog)
#include "tst_fontdialog.moc"
