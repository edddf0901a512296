/*
 * Pins down the HTML vocabulary: the fixed tag list, the attributes FillAttributeList offers per
 * tag, the value lists FillValueList builds for a value key, and the chain from an attribute to
 * its help section and value key. One attribute name such as type= can stand for several keys.
 * valueKey may append a digit that selects the tag's variant, and attributeHelpSection may pick a
 * differently numbered help section. valueHelpSection suffixes a value that would otherwise share
 * a section with a namesake. Tag names match only in upper case.
 */
#include "authoring/htmlvocabulary.h"

#include <QTest>

using namespace HtmlVocabulary;

class TestHtmlVocabulary : public QObject
{
    Q_OBJECT

private slots:
    void tagList();
    void attributeLists_data();
    void attributeLists();
    void valueLists_data();
    void valueLists();
    void faceOffersTheFontSource();
    void attributeThenValue_data();
    void attributeThenValue();
};

void TestHtmlVocabulary::tagList()
{
    // 82 tags run from !DOCTYPE to VAR, with H at index 32, so adding or removing a tag changes
    // these numbers.
    const QStringList &all = tags();
    QCOMPARE(all.size(), 82);
    QCOMPARE(all.first(), QString("!DOCTYPE"));
    QCOMPARE(all.last(), QString("VAR"));
    QCOMPARE(all.indexOf("H"), 32);
    QCOMPARE(QStringList(all).removeDuplicates(), 0);

    // empty counts the tags isEmptyElement reports, and common counts the tags whose attribute
    // list is exactly the common run, in the same order.
    int empty = 0;
    int common = 0;
    QStringList commonList;
    AddCommonAttributes(commonList);
    for (const QString &tag : all) {
        // The bool adds as 0 or 1.
        empty += isEmptyElement(tag);
        const AssistList attrs = FillAttributeList(tag);
        // Every tag of the list but NOSCRIPT has attributes to offer.
        QCOMPARE(attrs.ready, tag != u"NOSCRIPT");
        // For attribute lists too, being ready and having entries go together.
        QCOMPARE(attrs.entries.isEmpty(), !attrs.ready);
        common += attrs.entries == commonList;
    }
    // The list has 12 empty elements, !DOCTYPE among them and TD not, and 27 tags offer nothing
    // but the common attributes.
    QCOMPARE(empty, 12);
    QCOMPARE(common, 27);
    QVERIFY(isEmptyElement(u"!DOCTYPE"));
    QVERIFY(!isEmptyElement(u"TD"));
}

void TestHtmlVocabulary::attributeLists_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QStringList>("entries");
    // For !DOCTYPE the entries are document-type strings rather than name= attributes.
    QTest::newRow("document types")
        << "!DOCTYPE" << QStringList{"3.2//EN",  "3.2 FINAL//EN",         "3.2 DRAFT//EN",
                                     "4.01//EN", "4.01 TRANSITIONAL//EN", "4.01 FRAMESET//EN"};
    // An entry without = is an attribute that takes no value. disabled and checked sit between
    // dir= and id=, out of alphabetical order, and the list must keep that place.
    QTest::newRow("bare attributes keep their place")
        << "INPUT"
        << QStringList{
               "accept=", "accesskey=", "align=",    "alt=",   "class=",     "dir=",    "disabled",
               "checked", "id=",        "ismap",     "lang=",  "maxlength=", "name=",   "size=",
               "src=",    "style=",     "tabindex=", "title=", "type=",      "usemap=", "value="};
    // COLGROUP's own attributes are interleaved alphabetically with the common ones.
    QTest::newRow("shared row") << "COLGROUP"
                                << QStringList{"align=", "char=",  "charoff=", "class=",
                                               "dir=",   "id=",    "lang=",    "span=",
                                               "style=", "title=", "valign=",  "width="};
    // STRIKE offers nothing beyond the six common attributes.
    QTest::newRow("common run") << "STRIKE" << QStringList{"class=", "dir=",   "id=",
                                                           "lang=",  "style=", "title="};
    QTest::newRow("no attributes") << "NOSCRIPT" << QStringList{};
    // An unknown tag and a known one in lower case both give an empty, unready list.
    QTest::newRow("unknown tag") << "BLINK" << QStringList{};
    QTest::newRow("names are upper case") << "a" << QStringList{};
}

void TestHtmlVocabulary::attributeLists()
{
    QFETCH(QString, tag);
    QFETCH(QStringList, entries);
    const AssistList list = FillAttributeList(tag);
    QCOMPARE(list.entries, entries);
    QCOMPARE(list.ready, !entries.isEmpty());
    // None of these attribute lists preselects an entry.
    QCOMPARE(list.highlighted, -1);
}

// key is an attribute name with = and an optional digit. count -1 means no list, and highlighted
// names the preselected entry, empty for none. A bare type= lists 32 MIME types, type=1 the 3
// BUTTON types, type=4 the 10 INPUT types and type=5 the 8 LI types, while type=6 names no list.
void TestHtmlVocabulary::valueLists_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("highlighted");

    QTest::newRow("MIME types") << "type=" << 32 << "application/msword"
                                << "video/x-sgi-movie"
                                << "";
    // enctype= offers the same 32 MIME types but preselects text/plain.
    QTest::newRow("enctype starts on text/plain") << "enctype=" << 32 << "application/msword"
                                                  << "video/x-sgi-movie"
                                                  << "text/plain";
    QTest::newRow("character sets") << "accept-charset=" << 30 << "iso-8859-1"
                                    << "x-mac-chinesesimp"
                                    << "";
    QTest::newRow("languages") << "hreflang=" << 39 << "af"
                               << "zh"
                               << "";
    QTest::newRow("link types") << "rev=" << 17 << "alternate"
                                << "subsection"
                                << "";
    QTest::newRow("META names") << "name=2" << 7 << "author"
                                << "keywords"
                                << "";
    QTest::newRow("BUTTON types") << "type=1" << 3 << "button"
                                  << "submit"
                                  << "";
    QTest::newRow("INPUT types") << "type=4" << 10 << "button"
                                 << "text"
                                 << "";
    QTest::newRow("LI types") << "type=5" << 8 << "1"
                              << "square"
                              << "";
    // Free-text attributes such as href=, and a name= without a digit, get no list.
    QTest::newRow("free text: href") << "href=" << -1 << ""
                                     << ""
                                     << "";
    QTest::newRow("plain name= has no list") << "name=" << -1 << ""
                                             << ""
                                             << "";
    QTest::newRow("INPUT type= must be numbered") << "type=6" << -1 << ""
                                                  << ""
                                                  << "";
}

void TestHtmlVocabulary::valueLists()
{
    QFETCH(QString, key);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, highlighted);
    // The one-argument call leaves out the font source, which only face= uses.
    const AssistList list = FillValueList(key);
    QCOMPARE(list.ready, count >= 0);
    if (count < 0) {
        QVERIFY(list.entries.isEmpty());
        return;
    }
    QCOMPARE(list.entries.size(), count);
    QCOMPARE(list.entries.first(), first);
    QCOMPARE(list.entries.last(), last);
    // Each entry may appear only once.
    QCOMPARE(QStringList(list.entries).removeDuplicates(), 0);
    // highlighted is -1 when nothing is preselected. Otherwise the entry at that index must match,
    // and QList::value yields an empty string for an index out of range, so a bad index fails.
    if (highlighted.isEmpty())
        QCOMPARE(list.highlighted, -1);
    else
        QCOMPARE(list.entries.value(list.highlighted), highlighted);
}

void TestHtmlVocabulary::faceOffersTheFontSource()
{
    // face= takes its entries from the callable's font names in the order given, Zeta before
    // Alpha, without sorting them.
    const AssistList list =
        FillValueList(u"face=", [] { return QStringList{"Zeta Sans", "Alpha Serif"}; });
    QVERIFY(list.ready);
    QCOMPARE(list.entries, (QStringList{"Zeta Sans", "Alpha Serif"}));
    // Other keys never ask for the fonts.
    QCOMPARE(FillValueList(u"align=", nullptr).entries.size(), 6);
}

// Each row traces one attribute of a tag. attributeSection is its help section and key is the
// value list it opens. value is an entry of that list, empty when there is no list, and
// valueSection is that entry's help section.
void TestHtmlVocabulary::attributeThenValue_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("attributeSection");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("valueSection");

    // INPUT type= reads its help from type=3 but opens the type=4 list, so the digits of help and
    // list need not match.
    QTest::newRow("INPUT type: help 3, values 4") << "INPUT"
                                                  << "type="
                                                  << "type=3"
                                                  << "type=4"
                                                  << "checkbox"
                                                  << "checkbox";
    // circle from UL's type=3 list is filed as circle1, but from LI's type=5 list it stays circle,
    // so the section depends on the key and not only on the value.
    QTest::newRow("UL type: help 2, values 3, circle suffixed") << "UL"
                                                                << "type="
                                                                << "type=2"
                                                                << "type=3"
                                                                << "circle"
                                                                << "circle1";
    QTest::newRow("LI type: circle unsuffixed") << "LI"
                                                << "type="
                                                << "type=2"
                                                << "type=5"
                                                << "circle"
                                                << "circle";
    // 1 from OL's list becomes 1a, while the row below keeps plain 1 for LI.
    QTest::newRow("OL type: 1 becomes 1a") << "OL"
                                           << "type="
                                           << "type=2"
                                           << "type=2"
                                           << "1"
                                           << "1a";
    QTest::newRow("LI type: 1 stays") << "LI"
                                      << "type="
                                      << "type=2"
                                      << "type=5"
                                      << "1"
                                      << "1";
    QTest::newRow("upper-case A apart from a") << "OL"
                                               << "type="
                                               << "type=2"
                                               << "type=2"
                                               << "A"
                                               << "A1";
    QTest::newRow("lower-case a") << "OL"
                                  << "type="
                                  << "type=2"
                                  << "type=2"
                                  << "a"
                                  << "a";
    QTest::newRow("upper-case I apart from i") << "LI"
                                               << "type="
                                               << "type=2"
                                               << "type=5"
                                               << "I"
                                               << "I1";
    QTest::newRow("BUTTON type") << "BUTTON"
                                 << "type="
                                 << "type=1"
                                 << "type=1"
                                 << "reset"
                                 << "reset";
    // A's type= takes no digit and opens the MIME type list.
    QTest::newRow("A type is a MIME type") << "A"
                                           << "type="
                                           << "type="
                                           << "type="
                                           << "text/html"
                                           << "text/html";
    QTest::newRow("META name: help and values 2") << "META"
                                                  << "name="
                                                  << "name=2"
                                                  << "name=2"
                                                  << "copyright"
                                                  << "copyright";
    // A name= reads its help from name=1 yet opens the plain name= key, which offers no values.
    QTest::newRow("A name: help 1, no values") << "A"
                                               << "name="
                                               << "name=1"
                                               << "name="
                                               << ""
                                               << "";
    QTest::newRow("link type copyright") << "LINK"
                                         << "rel="
                                         << "rel="
                                         << "rel="
                                         << "copyright"
                                         << "copyright1";
    QTest::newRow("reverse link copyright") << "A"
                                            << "rev="
                                            << "rev="
                                            << "rev="
                                            << "copyright"
                                            << "copyright1";
    // all and none are suffixed under media= and rules= but stay plain under clear=, while left is
    // suffixed under clear= and plain under align=.
    QTest::newRow("all media") << "STYLE"
                               << "media="
                               << "media="
                               << "media="
                               << "all"
                               << "all1";
    QTest::newRow("all rules") << "TABLE"
                               << "rules="
                               << "rules="
                               << "rules="
                               << "all"
                               << "all2";
    QTest::newRow("all clear") << "BR"
                               << "clear="
                               << "clear="
                               << "clear="
                               << "all"
                               << "all";
    QTest::newRow("none rules") << "TABLE"
                                << "rules="
                                << "rules="
                                << "rules="
                                << "none"
                                << "none1";
    QTest::newRow("none clear") << "BR"
                                << "clear="
                                << "clear="
                                << "clear="
                                << "none"
                                << "none";
    QTest::newRow("left clear") << "BR"
                                << "clear="
                                << "clear="
                                << "clear="
                                << "left"
                                << "left1";
    QTest::newRow("left align") << "IMG"
                                << "align="
                                << "align="
                                << "align="
                                << "left"
                                << "left";
    QTest::newRow("circle shape") << "AREA"
                                  << "shape="
                                  << "shape="
                                  << "shape="
                                  << "circle"
                                  << "circle";
    QTest::newRow("frameborder 1") << "FRAME"
                                   << "frameborder="
                                   << "frameborder="
                                   << "frameborder="
                                   << "1"
                                   << "1";
    // These rows are attributes with free values, where only the help section differs by tag. It
    // is numbered for some tags and plain for others: size=1 for FONT, size=2 for SELECT, plain
    // size= for HR.
    QTest::newRow("TEXTAREA cols") << "TEXTAREA"
                                   << "cols="
                                   << "cols=1"
                                   << "cols="
                                   << ""
                                   << "";
    QTest::newRow("FRAMESET cols") << "FRAMESET"
                                   << "cols="
                                   << "cols="
                                   << "cols="
                                   << ""
                                   << "";
    QTest::newRow("FONT size") << "FONT"
                               << "size="
                               << "size=1"
                               << "size="
                               << ""
                               << "";
    QTest::newRow("SELECT size") << "SELECT"
                                 << "size="
                                 << "size=2"
                                 << "size="
                                 << ""
                                 << "";
    QTest::newRow("HR size") << "HR"
                             << "size="
                             << "size="
                             << "size="
                             << ""
                             << "";
    QTest::newRow("OBJECT usemap") << "OBJECT"
                                   << "usemap="
                                   << "usemap=1"
                                   << "usemap="
                                   << ""
                                   << "";
    QTest::newRow("IMG usemap") << "IMG"
                                << "usemap="
                                << "usemap="
                                << "usemap="
                                << ""
                                << "";
    QTest::newRow("LI value") << "LI"
                              << "value="
                              << "value=1"
                              << "value="
                              << ""
                              << "";
    QTest::newRow("INPUT value") << "INPUT"
                                 << "value="
                                 << "value=2"
                                 << "value="
                                 << ""
                                 << "";
    QTest::newRow("PARAM value") << "PARAM"
                                 << "value="
                                 << "value=3"
                                 << "value="
                                 << ""
                                 << "";
    QTest::newRow("BUTTON value") << "BUTTON"
                                  << "value="
                                  << "value="
                                  << "value="
                                  << ""
                                  << "";
}

void TestHtmlVocabulary::attributeThenValue()
{
    QFETCH(QString, tag);
    QFETCH(QString, attribute);
    QFETCH(QString, attributeSection);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, valueSection);

    // The tag must offer the attribute, so only real pairs are checked.
    QVERIFY(FillAttributeList(tag).entries.contains(attribute));
    QCOMPARE(attributeHelpSection(attribute, tag), attributeSection);
    // valueKey gives the list key, which can differ from the help section checked just above.
    QCOMPARE(valueKey(attribute, tag), key);
    const AssistList values = FillValueList(key, nullptr);
    // An empty value marks a key that has no list.
    if (value.isEmpty()) {
        QVERIFY(!values.ready);
        return;
    }
    QVERIFY(values.entries.contains(value));
    // valueHelpSection needs the tag as well as the key.
    QCOMPARE(valueHelpSection(value, key, tag), valueSection);
}

QTEST_GUILESS_MAIN(TestHtmlVocabulary)
#include "tst_htmlvocabulary.moc"
