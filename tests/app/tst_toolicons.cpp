#include "app/toolbartables.h"
#include "app/toolicons.h"

#include <QImage>
#include <QTest>

#include <array>

namespace {

struct NamedTable
{
    const char *name;
    std::span<const ToolButtonDef> (*buttons)();
};

constexpr std::array kTables{
    NamedTable{"tlbMain", ToolbarTables::mainButtons},
    NamedTable{"tlbStatus", ToolbarTables::statusButtons},
    NamedTable{"tlbFormat", ToolbarTables::formatButtons},
};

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
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("position");
    for (int t = 0; t < int(kTables.size()); ++t) {
        const std::span<const ToolButtonDef> buttons = kTables[t].buttons();
        for (int i = 0; i < int(buttons.size()); ++i) {
            const ToolButtonDef &def = buttons[i];
            if (def.style == ToolButtonDef::Separator || def.style == ToolButtonDef::Placeholder)
                continue;
            QTest::addRow("%s/%s", kTables[t].name, def.key) << t << i;
        }
    }
}

void TestToolIcons::everyButtonHasAPicture()
{
    QFETCH(int, table);
    QFETCH(int, position);
    const ToolButtonDef &def = kTables[table].buttons()[position];

    // A picture of its own, not the labelled page kept for names without one.
    const QString image = QString::fromLatin1(def.image ? def.image : def.key);
    QVERIFY2(!ToolIcons::picture(image).isNull(), qPrintable(image));

    const QIcon icon = ToolIcons::icon(def);
    QVERIFY(!icon.isNull());
    const QPixmap pixmap = icon.pixmap(QSize(22, 22));
    QCOMPARE(pixmap.size(), QSize(22, 22));
    QVERIFY(hasInk(pixmap.toImage()));
}

QTEST_MAIN(TestToolIcons)
#include "tst_toolicons.moc"
