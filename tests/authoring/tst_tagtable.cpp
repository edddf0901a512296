/*
 * Tests the static authoring tables (menu items, toolbars with their buttons, heading entries,
 * attribute buttons) and the FONT tag builder. Most cases look an entry up by name and pass its
 * command to build() with a selected text, then compare the exact output, including CR LF breaks
 * and indentation. The structural tests walk the tables in their stored order and check
 * uniqueness, parent-before-child order, the shared commands and fixed counts. The font cases fill
 * a FontTagChoice either field by field or from a QFont.
 */
#include "authoring/fonttag.h"
#include "authoring/tagtable.h"

#include <QFont>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace TagTable;

namespace {

// Area line shared by the map rows: three leading blanks and no line break of its own, so each row
// adds the surrounding "\r\n" itself.
const QString kArea = QStringLiteral(R"(   <AREA HREF="" COORDS="0,0,10,10" SHAPE="rect">)");

// Returns a placeholder text instead of dereferencing null, so an unknown item name fails the
// QCOMPARE with a readable value rather than crashing the test run.
QString viaMenu(const char *name, const QString &selected)
{
    const MenuItem *item = menuItem(QLatin1String(name));
    return item ? build(item->command, selected) : QStringLiteral("<no such item>");
}

// A missing toolbar skips the button lookup; commandOf() is used so buttons that share a menu
// item's command build the same text as that item.
QString viaButton(const char *bar, const char *key, const QString &selected)
{
    const Toolbar *tb = toolbar(QLatin1String(bar));
    const Button *b = tb ? button(*tb, QLatin1String(key)) : nullptr;
    return b ? build(commandOf(*b), selected) : QStringLiteral("<no such button>");
}

} // namespace

class TestTagTable : public QObject
{
    Q_OBJECT

private slots:
    void menuIsATree();
    void toolbarsInTabOrder();
    void buttonsReferToCommandsThatExist();
    void templatesThatDiffer_data();
    void templatesThatDiffer();
    void templatesKeepTheSelectionByKind();
    void attributeTexts_data();
    void attributeTexts();
    void fontTag_data();
    void fontTag();
    void fontTagFromDialogFont();
};

// Walks menuItems() in table order, so the parent check only passes if every submenu is listed
// before its children; every non-Submenu action counts as a command, giving 18 + 86 = 104 entries
// in all.
void TestTagTable::menuIsATree()
{
    QSet<QString> names;
    QSet<QString> submenus;
    int commands = 0;
    for (const MenuItem &item : menuItems()) {
        const QString name = QString::fromLatin1(item.name);
        QVERIFY2(!names.contains(name), item.name);
        names.insert(name);
        // A submenu comes before what it holds, so the menu can be built in one pass.
        if (item.parent)
            QVERIFY2(submenus.contains(QString::fromLatin1(item.parent)), item.name);
        if (item.command.action == Action::Submenu)
            submenus.insert(name);
        else
            ++commands;
        // Checks both that the dialog pointer is non-null and that its first character is not
        // zero.
        if (item.command.action == Action::Dialog)
            QVERIFY2(item.command.dialog && *item.command.dialog, item.name);
        QVERIFY(!caption(item).isEmpty());
    }
    QCOMPARE(submenus.size(), 18);
    QCOMPARE(commands, 86);
    // caption() supplies the shown text, separate from the internal name; these two spot-check
    // captions in the table's language.
    QCOMPARE(caption(*menuItem(u"mHforms")), QString::fromUtf8("Formuláře"));
    QCOMPARE(caption(*menuItem(u"mHh6")), QString::fromUtf8("Nejmenší"));
    // menuItem() returns null for unknown names, which the next line relies on.
    QCOMPARE(QString::fromLatin1(menuItem(u"mHli2")->parent), QString("mHulli"));
    QVERIFY(!menuItem(u"mHnothing"));
}

// Collects tab title, name and button count per toolbar in iteration order. Button keys only need
// to be unique within one toolbar, since the key set is rebuilt per bar. Because names is appended
// before the focus check, names.size() is 1 on the first bar, so focusEditor must be false there
// and true on every later bar.
void TestTagTable::toolbarsInTabOrder()
{
    QStringList tabs;
    QStringList names;
    QList<int> counts;
    for (const Toolbar &bar : toolbars()) {
        tabs << tabTitle(bar);
        names << QString::fromLatin1(bar.name);
        counts << int(bar.buttons.size());
        QSet<QString> keys;
        for (const Button &b : bar.buttons) {
            QVERIFY2(!keys.contains(QString::fromLatin1(b.key)), b.key);
            keys.insert(QString::fromLatin1(b.key));
        }
        // Only the first tab leaves the focus where it is.
        QCOMPARE(bar.focusEditor, names.size() > 1);
    }
    QCOMPARE(tabs, QString::fromUtf8("HTML,Text,Seznam,Formulář,Tabulka,Rám,Ostatní").split(','));
    QCOMPARE(names,
             QString("tlbHhtml,tbHtext,tbHlist,tbHform,tbHtable,tbHframe,tbHother").split(','));
    // Seven toolbars holding 12+18+6+16+10+3+7 = 72 buttons in total.
    QCOMPARE(counts, QList<int>({12, 18, 6, 16, 10, 3, 7}));
    // Heading entries are a separate table of six, looked up by exact key: "h7" is out of range
    // and a bare "h" matches nothing here, even though tbHtext has a button keyed "h".
    QCOMPARE(headingEntries().size(), size_t(6));
    QVERIFY(headingEntry(u"h6"));
    QVERIFY(!headingEntry(u"h7"));
    QVERIFY(!headingEntry(u"h"));
}

// A button either names a menu item through sameAs or carries its own command; neither may be a
// Submenu, and each needs a non-empty tooltip. Heading entries obey the same rules.
void TestTagTable::buttonsReferToCommandsThatExist()
{
    auto check = [](const Button &b) {
        if (b.sameAs) {
            const MenuItem *item = menuItem(QLatin1String(b.sameAs));
            QVERIFY2(item, b.sameAs);
            QVERIFY2(item->command.action != Action::Submenu, b.sameAs);
            // Compares addresses: commandOf() must return the menu item's own Command object, not
            // an equal copy.
            QCOMPARE(&commandOf(b), &item->command);
        } else {
            QVERIFY2(b.command.action != Action::Submenu, b.key);
        }
        QVERIFY(!tooltip(b).isEmpty());
    };
    for (const Toolbar &bar : toolbars()) {
        for (const Button &b : bar.buttons)
            check(b);
    }
    for (const Button &b : headingEntries())
        check(b);
}

// The rows where a toolbar button and its menu item deliberately differ, and templates whose
// blanks and line breaks are easy to get wrong.
void TestTagTable::templatesThatDiffer_data()
{
    // Each row builds its text here with the selection "abc"; templatesThatDiffer only compares
    // the two strings.
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");
    const QString s = QStringLiteral("abc");
    // The menu item puts the selection after the closing </MAP>, while the button puts it at the
    // end of the area line inside the map.
    QTest::newRow("map item puts the selection after the map") << viaMenu("mHmap", s)
                                                               << R"(<MAP NAME="">)"
                                                                  "\r\n" +
                                                                      kArea + "\r\n</MAP>abc";
    QTest::newRow("map button puts the selection after the area line")
        << viaButton("tbHother", "map", s)
        << R"(<MAP NAME="">)"
           "\r\n" +
               kArea + "abc\r\n</MAP>";
    QTest::newRow("area item") << viaMenu("mHarea", s) << kArea + s;
    QTest::newRow("reset item has a NAME")
        << viaMenu("mHireset", s) << R"(<INPUT TYPE="reset" NAME="" VALUE="">)";
    QTest::newRow("reset button has none")
        << viaButton("tbHform", "reset", s) << R"(<INPUT TYPE="reset" VALUE="">)";
    QTest::newRow("image button") << viaButton("tbHform", "image", s)
                                  << R"(<INPUT TYPE="image" NAME="" SRC="">)";
    // The menu version carries a three-blank indent and the toolbar version none, although both
    // place the selection after the tag.
    QTest::newRow("col item is indented")
        << viaMenu("mHcol", s) << R"(   <COL ALIGN="" VALIGN="" WIDTH="">abc)";
    QTest::newRow("col button is not")
        << viaButton("tbHtable", "col", s) << R"(<COL ALIGN="" VALIGN="" WIDTH="">abc)";
    QTest::newRow("acronym item has a TITLE")
        << viaMenu("mHacronym", s) << R"(<ACRONYM TITLE="">abc</ACRONYM>)";
    QTest::newRow("acronym button has none")
        << viaButton("tbHtext", "acronym", s) << "<ACRONYM>abc</ACRONYM>";
    // The toolbar "h" button always builds H1; other levels come from the heading entries, as the
    // next row shows for h4.
    QTest::newRow("heading button is H1") << viaButton("tbHtext", "h", s) << "<H1>abc</H1>";
    QTest::newRow("heading entry h4")
        << build(commandOf(*headingEntry(u"h4")), s) << "<H4>abc</H4>";
    QTest::newRow("comment") << viaButton("tlbHhtml", "comment", s) << "<!-- abc -->";
    // A multi-line selection is placed on its own lines between the opening and closing tags, each
    // break written as CR LF.
    QTest::newRow("row puts the selection on its own line")
        << viaMenu("mHtr", "a\r\nb") << "<TR>\r\na\r\nb\r\n</TR>";
    QTest::newRow("definition list")
        << viaMenu("mHdl", s) << "<DL>\r\n<DT></DT>\r\n   <DD>abc</DD>\r\n</DL>";
    QTest::newRow("field set") << viaButton("tbHform", "fieldset", s)
                               << "<FIELDSET>\r\n   <LEGEND></LEGEND>\r\nabc</FIELDSET>";
    // NOFRAMES is indented by two blanks, unlike the three-blank indent used by the other
    // templates.
    QTest::newRow("NOFRAMES is indented by two blanks")
        << viaMenu("mHframeset", s)
        << R"(<FRAMESET COLS="" ROWS="">abc)"
           "\r\n  <NOFRAMES>Your web browser support not FRAMES.<BR>You click "
           R"(<A HREF="">here</A>.</NOFRAMES>)"
           "\r\n</FRAMESET>";
    // No blanks inside <!-- and -->, unlike the comment button, which writes "<!-- abc -->".
    QTest::newRow("script keeps the comment marks tight")
        << viaButton("tbHother", "script", s)
        << R"(<SCRIPT SRC="" TYPE="text/javascript" LANGUAGE="javascript"><!--abc--></SCRIPT>)";
    QTest::newRow("applet") << viaMenu("mHapplet", s)
                            << R"(<APPLET CODE="" CODEBASE="" NAME="" HEIGHT="" WIDTH="">)"
                               "\r\n"
                               R"(   <PARAM NAME="" VALUE="">)"
                               "\r\nabc</APPLET>";
}

void TestTagTable::templatesThatDiffer()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

// The marker is wrapped in control characters that appear in no template, so counting it in the
// output shows exactly what build() did with the selection. Every menu item and toolbar button is
// checked; heading entries are not included. Wrap must keep the selection exactly once, Prefix
// must end with it after some added text, Replace must drop it and still write something, and
// every other action must yield a null QString.
void TestTagTable::templatesKeepTheSelectionByKind()
{
    const QString marker = QStringLiteral("\x01sel\x01");
    QList<std::pair<const char *, const Command *>> all;
    for (const MenuItem &item : menuItems())
        all.append({item.name, &item.command});
    for (const Toolbar &bar : toolbars()) {
        for (const Button &b : bar.buttons)
            all.append({b.key, &commandOf(b)});
    }
    for (const auto &[name, command] : all) {
        const QString out = build(*command, marker);
        switch (command->action) {
        case Action::Wrap:
            QVERIFY2(out.count(marker) == 1, name);
            break;
        case Action::Prefix:
            QVERIFY2(out.endsWith(marker) && out != marker, name);
            break;
        case Action::Replace:
            QVERIFY2(!out.contains(marker) && !out.isEmpty(), name);
            break;
        default:
            QVERIFY2(out.isNull(), name);
            break;
        }
        // Line breaks are CR LF; tag and attribute names are upper case.
        QVERIFY2(out.count(u'\n') == out.count(QStringLiteral("\r\n")), name);
        // Group 1 captures a tag name after < or </, group 2 an attribute name before =; only one
        // group matches per hit, so concatenating them gives the name. For <INPUT TYPE="reset" the
        // hits give "INPUT", then "TYPE". The static regex is compiled once for all rows.
        static const QRegularExpression names(QStringLiteral(R"(</?([A-Za-z]+)|\s([A-Za-z]+)=)"));
        for (const QRegularExpressionMatch &m : names.globalMatch(out)) {
            const QString tag = m.captured(1) + m.captured(2);
            QVERIFY2(tag == tag.toUpper(), qPrintable(QLatin1String(name) + u' ' + tag));
        }
    }
}

// "written" is build() output for the given selection and "tip" is the tooltip. Attribute buttons
// write a leading blank and NAME="value" with the selection after it; entities go before the
// selection, and ltgt wraps it.
void TestTagTable::attributeTexts_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("tip");
    QTest::newRow("attribute") << "center"
                               << ""
                               << R"( ALIGN="center")"
                               << R"(ALIGN="center")";
    QTest::newRow("attribute keeps the selection after it") << "bgcolor"
                                                            << "x"
                                                            << R"( BGCOLOR=""x)"
                                                            << R"(BGCOLOR="")";
    QTest::newRow("entity before the selection") << "nbsp"
                                                 << "abc"
                                                 << "&nbsp;abc"
                                                 << "&nbsp;";
    QTest::newRow("ltgt wraps") << "ltgt"
                                << "abc"
                                << "&lt;abc&gt;"
                                << "&lt; .. &gt;";
    QTest::newRow("quot") << "quot"
                          << ""
                          << "&quot;"
                          << "&quot;";
}

void TestTagTable::attributeTexts()
{
    QFETCH(QString, key);
    QFETCH(QString, selected);
    QFETCH(QString, written);
    QFETCH(QString, tip);
    // Fixed at 25 attribute buttons, and "valign" is not among them.
    QCOMPARE(TagTable::attributeButtons().size(), size_t(25));
    const AttributeButton *b = attributeButton(key);
    QVERIFY(b);
    QCOMPARE(build(*b, selected), written);
    QCOMPARE(tooltip(*b), tip);
    QVERIFY(!attributeButton(u"valign"));
}

// Expected order is COLOR, FACE, SIZE, then style tags opened as B, I, STRIKE, U and closed in
// reverse. Colour is upper-case #RRGGBB, so QColor(0,128,255) gives #0080FF. Only exact black
// drops COLOR (#010000 is still written), and an empty face or a zero size drops its attribute. A
// fractional size such as 10.5 is written with a dot.
void TestTagTable::fontTag_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<double>("size");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("styles"); // letters b, i, s, u
    QTest::addColumn<QString>("expected");
    QTest::newRow("colour, face, size, then B and U")
        << "Arial" << 12.0 << QColor(Qt::red) << "bu"
        << R"(<FONT COLOR="#FF0000" FACE="Arial" SIZE="12"><B><U>abc</U></B></FONT>)";
    QTest::newRow("black writes no COLOR") << "Arial" << 12.0 << QColor(Qt::black) << ""
                                           << R"(<FONT FACE="Arial" SIZE="12">abc</FONT>)";
    QTest::newRow("all styles close in reverse order")
        << "Times New Roman" << 10.0 << QColor(0, 128, 255) << "bisu"
        << R"(<FONT COLOR="#0080FF" FACE="Times New Roman" SIZE="10">)"
           "<B><I><STRIKE><U>abc</U></STRIKE></I></B></FONT>";
    QTest::newRow("fractional size with a dot")
        << "Arial" << 10.5 << QColor(Qt::black) << "i"
        << R"(<FONT FACE="Arial" SIZE="10.5"><I>abc</I></FONT>)";
    QTest::newRow("no face, no size") << "" << 0.0 << QColor(1, 0, 0) << "s"
                                      << R"(<FONT COLOR="#010000"><STRIKE>abc</STRIKE></FONT>)";
}

// Each letter in styles turns on one flag; letters not present leave that flag false.
void TestTagTable::fontTag()
{
    QFETCH(QString, face);
    QFETCH(double, size);
    QFETCH(QColor, color);
    QFETCH(QString, styles);
    QFETCH(QString, expected);
    FontTagChoice c;
    c.face = face;
    c.pointSize = size;
    c.color = color;
    c.bold = styles.contains(u'b');
    c.italic = styles.contains(u'i');
    c.strikeOut = styles.contains(u's');
    c.underline = styles.contains(u'u');
    QCOMPARE(FontTag::build(c, QStringLiteral("abc")), expected);
}

// FontTagChoice::from takes face, point size, bold and underline from the QFont and the colour
// separately; with an empty selection the style tags are still written as an empty U pair inside
// B.
void TestTagTable::fontTagFromDialogFont()
{
    QFont f(QStringLiteral("Courier New"));
    f.setPointSizeF(9.5);
    f.setBold(true);
    f.setUnderline(true);
    const FontTagChoice c = FontTagChoice::from(f, QColor(Qt::blue));
    QCOMPARE(
        FontTag::build(c, {}),
        QString(R"(<FONT COLOR="#0000FF" FACE="Courier New" SIZE="9.5"><B><U></U></B></FONT>)"));
}

QTEST_GUILESS_MAIN(TestTagTable)
#include "tst_tagtable.moc"
