/*
 * Checks that each command with a toolbar button has a picture of its own. The data function makes
 * one row per such command, named toolbar/key, holding the image name (the command's image, or its
 * key when it has none) and its theme icon name. The test then needs a non-null picture, a
 * non-null icon and a 22 x 22 pixmap with at least one pixel that is not fully transparent.
 */
#include "app/commandtable.h"
#include "app/toolicons.h"

#include <QImage>
#include <QTest>

namespace {

// Scans row by row and stops at the first pixel with non-zero alpha; an empty or fully transparent
// image gives false.
bool hasInk(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
        }
    }
    return false;
}

} // namespace

class TestToolIcons : public QObject
{
    Q_OBJECT

private slots:
    void everyButtonHasAPicture_data();
    void everyButtonHasAPicture();
};

void TestToolIcons::everyButtonHasAPicture_data()
{
    QTest::addColumn<QString>("image");
    QTest::addColumn<QByteArray>("theme");
    for (const Commands::Command &c : Commands::all()) {
        if (!c.hasButton())
            continue;
        QTest::addRow("%s/%s", c.toolbar, c.key)
            << QString::fromLatin1(c.image ? c.image : c.key) << QByteArray(c.themeIcon);
    }
}

void TestToolIcons::everyButtonHasAPicture()
{
    QFETCH(QString, image);
    QFETCH(QByteArray, theme);

    // A picture of its own, not the labelled page kept for names without one.
    QVERIFY2(!ToolIcons::picture(image).isNull(), qPrintable(image));

    // An empty theme column is passed as nullptr rather than as a pointer to an empty string.
    const QIcon icon = ToolIcons::icon(image, theme.isEmpty() ? nullptr : theme.constData());
    QVERIFY(!icon.isNull());
    const QPixmap pixmap = icon.pixmap(QSize(22, 22));
    QCOMPARE(pixmap.size(), QSize(22, 22));
    QVERIFY(hasInk(pixmap.toImage()));
}

QTEST_MAIN(TestToolIcons)
#include "tst_toolicons.moc"
