// The decisions of the code assistants without windows: what typing opens, what each popup's
// Enter writes, and where a popup goes.

#include "authoring/assistengine.h"
#include "document/keycodes.h"

#include <QTest>

namespace {

using Popup = AssistEngine::Popup;

// Maps each popup kind to the letter used in the expected popup strings: the HTML and CSS value
// lists differ only by case (V and v), and None, or any value the switch does not name, gives '.'.
QChar letter(Popup p)
{
    switch (p) {
    case Popup::Tag:
        return u'T';
    case Popup::Attribute:
        return u'A';
    case Popup::Value:
        return u'V';
    case Popup::Css:
        return u'C';
    case Popup::CssValue:
        return u'v';
    case Popup::None:
        break;
    }
    return u'.';
}

// Names the set flags in this fixed order, joined by single spaces, so expected flag strings must
// list them in the same order; with none set the result is empty.
QString flags(const AssistState &s)
{
    QStringList on;
    const std::pair<const char *, bool> all[]{{"InTag", s.InTag},
                                              {"AttrListReady", s.AttrListReady},
                                              {"ValueListReady", s.ValueListReady},
                                              {"InRule", s.InRule},
                                              {"CssValueListReady", s.CssValueListReady}};
    for (const auto &[name, value] : all) {
        if (value)
            on << QString::fromLatin1(name);
    }
    return on.join(u' ');
}

// Plays a script against the engine as an editor would see it. A step of one character is
// typed (the popup it opens is recorded, one letter per typed character); "tag:X", "end:X",
// "attr:X", "value:X", "css:X", "cssvalue:X" are the Enter of a popup with X in its edit line;
// "shift:space" and "shift:key" a Shift key going down. Returns the text the editor would hold.
QString play(AssistEngine &engine, const AssistEngine::Mode &mode, const QStringList &script,
             QString *popups)
{
    QString text;
    for (const QString &step : script) {
        // Only one-character steps are typed; every named step is longer, so the two kinds cannot
        // be confused.
        if (step.size() == 1) {
            const AssistEngine::Typed typed = engine.keyPress(step.at(0), mode);
            // The engine may ask for text before the typed character, which is why writeBefore
            // goes first; every typed character adds exactly one popup letter, '.' when nothing
            // opens.
            text += typed.writeBefore + step;
            *popups += letter(typed.show);
            continue;
        }
        // Op is the part before the first colon and arg everything after it, so "css:color:" gives
        // arg "color:" with its colon kept, and "cssvalue:" gives an empty arg.
        const QString op = step.section(u':', 0, 0);
        const QString arg = step.section(u':', 1);
        if (op == u"shift") {
            // "shift:space" sends the space key code and any other argument the code of 'X', both
            // with the Shift mask; such steps add neither text nor a popup letter.
            engine.keyDown(arg == u"space" ? int(KeyCodes::VK_SPACE) : int('X'),
                           KeyCodes::ShiftMask, mode.webMode);
            continue;
        }
        AssistEngine::Write w;
        // An op not listed below stops the run with qFatal rather than being skipped.
        if (op == u"tag")
            w = engine.EnterPress(arg);
        else if (op == u"end")
            w = engine.EndTagPress(arg);
        else if (op == u"attr")
            w = engine.aEnterPress(arg);
        else if (op == u"value")
            w = engine.vEnterPress(arg);
        else if (op == u"css")
            w = engine.cEnterPress(arg);
        else if (op == u"cssvalue")
            w = engine.cvEnterPress(arg);
        else
            qFatal("unknown step %s", qPrintable(step));
        // Enter steps add only what the engine writes, never a popup letter.
        text += w.text;
    }
    return text;
}

// Splits text into one-character steps, so every character of it is typed and none is read as an
// Enter step.
QStringList chars(const QString &typed)
{
    QStringList list;
    for (QChar c : typed)
        list << QString(c);
    return list;
}

} // namespace

class TestAssistEngine : public QObject
{
    Q_OBJECT

private slots:
    void typing_data();
    void typing();
    void endTagResetsTheFormat();
    void helpSections_data();
    void helpSections();
    void placePopup_data();
    void placePopup();
};

void TestAssistEngine::typing_data()
{
    // The first word "www" sets web mode, the second names the standard, and the word "step"
    // anywhere turns the popups on; rows without "step" keep the state moving but show nothing.
    QTest::addColumn<QString>("mode"); // "www HTML step", "text CSS" ...
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("popups");
    QTest::addColumn<QString>("flags");

    const QString html = QStringLiteral("www HTML step");
    const QString css = QStringLiteral("www CSS step");
    // Typed here are "<", the blank and the quote, giving the three letters TAV; the rest comes
    // from the Enters: "a" is written as "A", and the value's Enter supplies the closing quote
    // after _blank.
    QTest::newRow("anchor with target")
        << html << QStringList{"<", "tag:a", " ", "attr:target=", "\"", "value:_blank"}
        << "<A target=\"_blank\""
        << "TAV"
        << "InTag AttrListReady ValueListReady";
    QTest::newRow("a quote after a written value opens the values again")
        << html << QStringList{"<", "tag:TD", " ", "attr:align=", "\"", "value:left", " ", "\""}
        << "<TD align=\"left\" \""
        << "TAVAV"
        << "InTag AttrListReady ValueListReady";
    QTest::newRow("href= has no value list")
        << html << QStringList{"<", "tag:A", " ", "attr:href=", "\""} << "<A href=\""
        << "TA."
        << "InTag AttrListReady";
    QTest::newRow("switch off: state kept, nothing shown")
        << "www HTML" << QStringList{"<", "tag:A", " "} << "<A "
        << ".."
        << "InTag AttrListReady";
    QTest::newRow("text mode: nothing at all") << "text HTML step" << chars("<a ") << "<a "
                                               << "..."
                                               << "";
    QTest::newRow("CSS standard: tags are text") << css << chars("<a ") << "<a "
                                                 << "..."
                                                 << "";
    // The second "<" opens the tag popup again; after "<!--" the engine has left the tag, so InTag
    // is gone while AttrListReady is still set.
    QTest::newRow("a comment opening leaves the tag")
        << html << QStringList{"<", "tag:A", ">", "<", "!", "-", "-", " "} << "<A><!-- "
        << "T.T...."
        << "AttrListReady";
    // The version's Enter writes the whole declaration with a line break and leaves the tag, so
    // the blank typed after it opens nothing.
    QTest::newRow("written !DOCTYPE stays in the tag, the version ends it")
        << html << QStringList{"<", "tag:!doctype", " ", "attr:4.01 TRANSITIONAL//EN", " "}
        << "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 TRANSITIONAL//EN\">\r\n "
        << "TA."
        << "AttrListReady";
    QTest::newRow("end tag") << html << QStringList{"<", "end:table", " "} << "</TABLE> "
                             << "T."
                             << "";
    // Only ">" is written after the "<", giving "<>", and there is one letter since nothing else
    // is typed.
    QTest::newRow("empty element has no end tag") << html << QStringList{"<", "end:br"} << "<>"
                                                  << "T"
                                                  << "";
    QTest::newRow("unknown tag: written, no attributes")
        << html << QStringList{"<", "tag:blink", " "} << "<BLINK "
        << "T."
        << "InTag";
    // The shift steps are not typed, so four typed characters give four letters: the tag popup,
    // two blanks held back by Shift+Space, then the attribute popup after another Shift key.
    QTest::newRow("shift+space stops the attribute popup until a shift key")
        << html << QStringList{"<", "tag:A", "shift:space", " ", " ", "shift:key", " "} << "<A   "
        << "T..A"
        << "InTag AttrListReady";
    QTest::newRow("a shift key does not open an emptied list")
        << html << QStringList{"<", "tag:NOSCRIPT", "shift:key", " "} << "<NOSCRIPT "
        << "T."
        << "InTag AttrListReady";
    QTest::newRow("shift in text mode changes nothing")
        << "text HTML" << QStringList{"shift:key"} << ""
        << ""
        << "";

    // Typed: p, blank, {, blank, ; and }, giving ..CvC.; the property's Enter writes "color: "
    // with its own blank, so the typed blank makes two, and the closing brace inside the rule is
    // preceded by "; ".
    QTest::newRow("colour walk") << css << QStringList{"p",          " ", "{",
                                                       "css:color:", " ", "cssvalue:#FF0000",
                                                       ";",          "}"}
                                 << "p {color:  #FF0000;; }"
                                 << "..CvC."
                                 << "CssValueListReady";
    QTest::newRow("semicolon outside a rule") << css << chars("p;") << "p;"
                                              << ".."
                                              << "";
    // The first brace, inside the rule, gets "; " before it; the second, outside any rule, is
    // written bare.
    QTest::newRow("closing brace with the switch off") << "www CSS" << chars("{a}}") << "{a; }}"
                                                       << "...."
                                                       << "";
    QTest::newRow("a comment ends the rule") << css << chars("{/*}") << "{/*}"
                                             << "C..."
                                             << "";
    QTest::newRow("z-index: has no values")
        << css << QStringList{"{", "css:z-index:", " ", " "} << "{z-index:   "
        << "C.."
        << "InRule";
    // Letters: { opens the properties, and the blanks after "margin:" and after "2cm" open the
    // values; the typed c and m open nothing.
    QTest::newRow("every blank in the rule opens the values again")
        << css << QStringList{"{", "css:margin:", " ", "cssvalue:2", "c", "m", " "}
        << "{margin:  2cm "
        << "Cv..v"
        << "InRule CssValueListReady";
    // An empty argument stands for choosing the separator: nothing is written and the value list
    // stays ready.
    QTest::newRow("separator entry writes nothing")
        << css << QStringList{"{", "css:background:", " ", "cssvalue:"} << "{background:  "
        << "Cv"
        << "InRule CssValueListReady";
    QTest::newRow("HTML standard: braces are text") << html << chars("{}") << "{}"
                                                    << ".."
                                                    << "";
}

void TestAssistEngine::typing()
{
    QFETCH(QString, mode);
    QFETCH(QStringList, script);
    QFETCH(QString, text);
    QFETCH(QString, popups);
    QFETCH(QString, flags);

    const QStringList words = mode.split(u' ');
    const AssistEngine::Mode m{words.at(0) == u"www", words.at(1), words.contains(u"step")};
    AssistEngine engine(nullptr);
    QString shown;
    QCOMPARE(play(engine, m, script, &shown), text);
    QCOMPARE(shown, popups);
    // The global qualifier reaches the flags() helper, which the fetched QString named flags hides
    // in this scope.
    QCOMPARE(::flags(engine.state()), flags);
}

void TestAssistEngine::endTagResetsTheFormat()
{
    AssistEngine engine(nullptr);
    // An end tag's Enter asks for a plain format after it; a start tag's Enter does not.
    QVERIFY(engine.EndTagPress(QStringLiteral("p")).plainFormat);
    QVERIFY(!engine.EnterPress(QStringLiteral("p")).plainFormat);
    // The tag's attributes are kept for a later blank inside a new tag.
    QCOMPARE(engine.attributeList().entries.first(), QString("align="));
    // The tag name is held in upper case although it was entered as "p".
    QCOMPARE(engine.state().CurrentTag, QString("P"));
}

void TestAssistEngine::helpSections_data()
{
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QString>("popup");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("section");

    // A help section can differ from the entry's name when the same entry has different help under
    // different tags or properties, as type= under INPUT reading section "type=3".
    QTest::newRow("INPUT type= help") << QStringList{"tag:input"} << "attribute"
                                      << "type="
                                      << "type=3";
    QTest::newRow("A target= help") << QStringList{"tag:a"} << "attribute"
                                    << "target="
                                    << "target=";
    QTest::newRow("OL type A") << QStringList{"tag:ol", "attr:type="} << "value"
                               << "A"
                               << "A1";
    QTest::newRow("OL type a") << QStringList{"tag:ol", "attr:type="} << "value"
                               << "a"
                               << "a";
    QTest::newRow("OL type 1") << QStringList{"tag:ol", "attr:type="} << "value"
                               << "1"
                               << "1a";
    QTest::newRow("clear left") << QStringList{"tag:br", "attr:clear="} << "value"
                                << "left"
                                << "left1";
    QTest::newRow("auto under overflow:") << QStringList{"css:overflow:"} << "cssvalue"
                                          << "auto"
                                          << "auto2";
    QTest::newRow("auto under height:") << QStringList{"css:height:"} << "cssvalue"
                                        << "auto"
                                        << "auto";
    QTest::newRow("left under float:") << QStringList{"css:float:"} << "cssvalue"
                                       << "left"
                                       << "left4";
}

void TestAssistEngine::helpSections()
{
    QFETCH(QStringList, script);
    QFETCH(QString, popup);
    QFETCH(QString, entry);
    QFETCH(QString, section);

    AssistEngine engine(nullptr);
    QString shown;
    // These scripts hold only Enter steps, so play never consults the default mode and shown stays
    // empty.
    play(engine, {}, script, &shown);
    if (popup == u"attribute")
        QCOMPARE(engine.attributeHelpSection(entry), section);
    else if (popup == u"value")
        QCOMPARE(engine.valueHelpSection(entry), section);
    else
        QCOMPARE(engine.cssValueHelpSection(entry), section);
}

void TestAssistEngine::placePopup_data()
{
    QTest::addColumn<QRect>("caret");
    QTest::addColumn<QPoint>("expected");

    // A 436 x 190 popup (with its frame) on an 800 x 600 screen.
    QTest::newRow("under the caret's line") << QRect(100, 50, 1, 16) << QPoint(100, 68);
    // No room below, since 518 + 190 passes 600, so the popup goes above: 500 - 2 - 190 = 308,
    // leaving its bottom two pixels over the caret.
    QTest::newRow("above when there is no room below")
        << QRect(100, 500, 1, 16) << QPoint(100, 308);
    // x is pulled back to 800 - 436 = 364, so the right side stays on the screen.
    QTest::newRow("kept off the right edge") << QRect(700, 50, 1, 16) << QPoint(364, 68);
    // Below the caret would be -22 (-40 + 16 + 2); y is clamped to the screen's top.
    QTest::newRow("caret scrolled above the screen") << QRect(100, -40, 1, 16) << QPoint(100, 0);
    // x is clamped to the screen's left edge, while y still follows the caret's line.
    QTest::newRow("caret left of the screen") << QRect(-30, 50, 1, 16) << QPoint(0, 68);
    // Neither below (918) nor above (708) fits, so y is clamped to 600 - 190 = 410.
    QTest::newRow("caret below the screen") << QRect(100, 900, 1, 16) << QPoint(100, 410);
}

void TestAssistEngine::placePopup()
{
    QFETCH(QRect, caret);
    QFETCH(QPoint, expected);
    QCOMPARE(AssistEngine::placePopup(caret, QSize(436, 190), QRect(0, 0, 800, 600)), expected);
}

QTEST_GUILESS_MAIN(TestAssistEngine)
#include "tst_assistengine.moc"
