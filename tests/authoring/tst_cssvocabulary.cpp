/*
 * Pins down the CSS vocabulary the assistant offers. It covers the fixed list of property names,
 * each ending in a colon, and the value list FillCssValueList builds for a property from runs of
 * colours, font families, units and border styles, with blank entries between the runs. It also
 * covers the help-file section valueHelpSection picks for a value. A value that appears under
 * several properties is filed under a numbered section for some of them and under its plain name
 * for the others, and a typed value follows the same rule.
 */
#include "authoring/cssvocabulary.h"

#include <QRegularExpression>
#include <QTest>

using namespace CssVocabulary;

class TestCssVocabulary : public QObject
{
    Q_OBJECT

private slots:
    void propertyList();
    void runs();
    void valueLists_data();
    void valueLists();
    void valueHelpSections_data();
    void valueHelpSections();
    void typedValuesFollowTheSameRule();
};

void TestCssVocabulary::propertyList()
{
    const QStringList &all = properties();
    // The count, both ends and the absence of duplicates fix the list as a whole, so adding or
    // removing a property means updating these numbers.
    QCOMPARE(all.size(), 119);
    QCOMPARE(all.first(), QString("azimuth:"));
    QCOMPARE(all.last(), QString("z-index:"));
    QCOMPARE(QStringList(all).removeDuplicates(), 0);
    // These two are written so by the assistant and filed so in the help texts.
    QVERIFY(all.contains("speak-puctuation:"));
    QVERIFY(all.contains("white-spacing:"));
    // The usual spelling is not in the list at all.
    QVERIFY(!all.contains("white-space:"));

    QStringList withoutValues;
    for (const QString &p : all) {
        QVERIFY2(p.endsWith(u':'), qPrintable(p));
        const AssistList list = FillCssValueList(p);
        // A list is ready exactly when it has entries, and the properties without one are
        // collected in list order.
        QCOMPARE(list.entries.isEmpty(), !list.ready);
        if (!list.ready)
            withoutValues.append(p);
    }
    // Exactly these eight properties have no value list.
    QCOMPARE(withoutValues, (QStringList{"orphans:", "page:", "pitch-range:", "quotes:",
                                         "richness:", "stress:", "widows:", "z-index:"}));
}

void TestCssVocabulary::runs()
{
    // Each Add helper appends one run to the given list; these run lengths match the
    // blank-separated groups checked in valueLists.
    QStringList colours, families, units, borders;
    AddCssColors(colours);
    AddFontFamilies(families);
    AddCssUnits(units);
    AddBorderStyles(borders);
    QCOMPARE(colours.size(), 16);
    QCOMPARE(families.size(), 47);
    QCOMPARE(units, (QStringList{"cm", "mm", "in", "pt", "px", "pc", "em", "ex"}));
    QCOMPARE(borders.size(), 9);
    // Family entries carry their own single quotes and a trailing comma, and the blank inside
    // 'Zapf -Chancery' is kept as written.
    QCOMPARE(families.first(), QString("'Arial',"));
    QCOMPARE(families.last(), QString("'Zapf -Chancery',"));
    // Every colour is # followed by six upper-case hex digits, the same form ColorToHtml produces.
    for (const QString &c : colours)
        QVERIFY2(QRegularExpression("^#[0-9A-F]{6}$").match(c).hasMatch(), qPrintable(c));
}

// count is the list length, or -1 for a property with no list, and gaps are the indices of the
// blank entries. For border-top:, 8 units fill 0-7, then a blank at 8, 9 border styles at 9-17, a
// blank at 18 and 16 colours at 19-34, giving 35.
void TestCssVocabulary::valueLists_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("gaps");
    QTest::addColumn<QStringList>("contains");

    QTest::newRow("colours") << "color:" << 16 << QList<int>{} << QStringList{"#FF0000"};
    QTest::newRow("border: units, styles, colours")
        << "border-top:" << 35 << QList<int>{8, 18} << QStringList{"dotted", "#FFFFFF"};
    QTest::newRow("background groups") << "background:" << 41 << QList<int>{16, 18, 23, 26}
                                       << QStringList{"url('')", "no-repeat", "%", "top"};
    // font: has a size run whose entry is 'xx -large' with a blank, while font-size: has
    // 'xx-large'. After the blank at 50, font: holds 52 more entries, as many as font-family:
    // offers.
    QTest::newRow("font: keeps its blank in xx -large")
        << "font:" << 103 << QList<int>{3, 6, 20, 50} << QStringList{"xx -large", "/", "serif"};
    QTest::newRow("font-size: without the blank")
        << "font-size:" << 18 << QList<int>{} << QStringList{"xx-large"};
    QTest::newRow("font families")
        << "font-family:" << 52 << QList<int>{} << QStringList{"'Courier New CE',", "monospace"};
    QTest::newRow("list-style") << "list-style:" << 27 << QList<int>{21, 24}
                                << QStringList{"katakana-iroha", "url('')"};
    QTest::newRow("border-color: transparent last")
        << "border-color:" << 17 << QList<int>{} << QStringList{"transparent"};
    QTest::newRow("outline") << "outline:" << 39 << QList<int>{9, 21} << QStringList{"invert"};
    QTest::newRow("clip shapes") << "clip:" << 3 << QList<int>{}
                                 << QStringList{"rect(0pt, 0pt, 0pt, 0pt)"};
    QTest::newRow("misspelt property kept")
        << "white-spacing:" << 3 << QList<int>{} << QStringList{"nowrap"};
    QTest::newRow("no values: z-index") << "z-index:" << -1 << QList<int>{} << QStringList{};
    // Without its trailing colon a property matches nothing, so the list is not ready.
    QTest::newRow("property needs its colon") << "color" << -1 << QList<int>{} << QStringList{};
}

void TestCssVocabulary::valueLists()
{
    QFETCH(QString, property);
    QFETCH(int, count);
    QFETCH(QList<int>, gaps);
    QFETCH(QStringList, contains);
    const AssistList list = FillCssValueList(property);
    QCOMPARE(list.ready, count >= 0);
    // qMax turns the -1 of a property without values into an expected size of 0.
    QCOMPARE(list.entries.size(), qMax(count, 0));
    QList<int> blanks;
    // Blank entries are recorded by index, so a run that grows or shrinks by one shows up as a
    // wrong gap.
    for (int i = 0; i < list.entries.size(); ++i) {
        if (list.entries[i].isEmpty())
            blanks.append(i);
    }
    QCOMPARE(blanks, gaps);
    for (const QString &c : contains)
        QVERIFY2(list.entries.contains(c), qPrintable(c));
}

// section is the help section for the value under that property. It is either the plain value or
// the value with a digit appended: left under float: is left4, but under azimuth: it is just left.
void TestCssVocabulary::valueHelpSections_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("section");

    QTest::newRow("left under float") << "float:"
                                      << "left"
                                      << "left4";
    QTest::newRow("left under azimuth") << "azimuth:"
                                        << "left"
                                        << "left";
    QTest::newRow("left under page-break-before") << "page-break-before:"
                                                  << "left"
                                                  << "left5";
    QTest::newRow("right under background-position") << "background-position:"
                                                     << "right"
                                                     << "right1";
    QTest::newRow("auto under overflow") << "overflow:"
                                         << "auto"
                                         << "auto2";
    QTest::newRow("auto under height") << "height:"
                                       << "auto"
                                       << "auto";
    QTest::newRow("auto under cursor") << "cursor:"
                                       << "auto"
                                       << "auto1";
    QTest::newRow("none under list-style-image") << "list-style-image:"
                                                 << "none"
                                                 << "none4";
    QTest::newRow("none under min-width") << "min-width:"
                                          << "none"
                                          << "none5";
    // The misspelt property name still leads to its own numbered section.
    QTest::newRow("none under the misspelt property") << "speak-puctuation:"
                                                      << "none"
                                                      << "none7";
    QTest::newRow("none as a border style") << "border-style:"
                                            << "none"
                                            << "none";
    QTest::newRow("normal under word-spacing") << "word-spacing:"
                                               << "normal"
                                               << "normal2";
    QTest::newRow("normal under font-style") << "font-style:"
                                             << "normal"
                                             << "normal";
    QTest::newRow("medium under font") << "font:"
                                       << "medium"
                                       << "medium1";
    QTest::newRow("medium under border-width") << "border-width:"
                                               << "medium"
                                               << "medium";
    QTest::newRow("fixed under table-layout") << "table-layout:"
                                              << "fixed"
                                              << "fixed2";
    QTest::newRow("fixed under background") << "background:"
                                            << "fixed"
                                            << "fixed";
    QTest::newRow("top under caption-side") << "caption-side:"
                                            << "top"
                                            << "top1";
    QTest::newRow("inherit under direction") << "direction:"
                                             << "inherit"
                                             << "inherit";
    // A colour value is its own section name.
    QTest::newRow("colour unchanged") << "color:"
                                      << "#000000"
                                      << "#000000";
}

void TestCssVocabulary::valueHelpSections()
{
    QFETCH(QString, property);
    QFETCH(QString, value);
    QFETCH(QString, section);
    // The value must be one the property's list offers, so each row checks a pair the list can
    // really show.
    QVERIFY(FillCssValueList(property).entries.contains(value));
    // valueHelpSection takes the value first and the property second.
    QCOMPARE(valueHelpSection(value, property), section);
}

void TestCssVocabulary::typedValuesFollowTheSameRule()
{
    // The user may type a value the list does not offer; its help follows the same rule.
    QCOMPARE(valueHelpSection(u"left", u"margin:"), QString("left"));
    // float: turns a typed left into left4, just as it does for the offered one, while margin:
    // keeps the plain name.
    QCOMPARE(valueHelpSection(u"left", u"float:"), QString("left4"));
    // An empty value gives a null string rather than a section.
    QCOMPARE(valueHelpSection(u"", u"float:"), QString());
}

QTEST_GUILESS_MAIN(TestCssVocabulary)
#include "tst_cssvocabulary.moc"
