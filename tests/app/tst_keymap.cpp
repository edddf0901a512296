/*
 * Presses keys into a real main window's document editor in both work modes and checks the outcome
 * against a table. Each row compares the editor's text and selection afterwards, plus a short word
 * summary that effects() builds from formats, alignment, clipboard, logged dialogs, document
 * count, focus and any modal dialog. Before every row, init puts "clip" on the clipboard, and
 * keys() types "abc def", applies the row's preparation and clears the modified flag and the
 * dialog log. In that state only what the key itself did is left to compare. Two further slots
 * check that the generated key page of the manual lists each key of KeyMap::keys(), and how
 * KeyCodes::fromQtKey turns a Qt key and scan code into a key code.
 */
#include "app/doclifecycle.h"
#include "app/frmdoc.h"
#include "app/keymap.h"
#include "document/keycodes.h"
#include "document/richtextbox.h"
#include "support/mainwindow.h"
#include "support/modaldialog.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QKeySequence>
#include <QPointer>
#include <QRadioButton>
#include <QSet>
#include <QTest>

namespace {

// Work-mode indices passed to optWork; rows built with Text are named "T …", rows built with Web
// "W …".
constexpr int Text = 0;
constexpr int Web = 1;

// What a key did besides the text and the selection, as short words: character formats and
// alignment of the selection, the clipboard, the dialogs shown, the number of documents and a
// focus that left the editor.
QString effects(MainWindowFixture &f, const QPointer<frmDoc> &doc, const QString &modal)
{
    // Words are added in a fixed order, so a row's expectation must keep that order, e.g.
    // "dialogs=open docs=2".
    QStringList out;
    if (doc) {
        RichTextBox &b = *doc->rtbText;
        // A nullopt, i.e. a format mixed over the selection, counts as not set.
        if (b.SelBold().value_or(false))
            out << "bold";
        if (b.SelItalic().value_or(false))
            out << "italic";
        if (b.SelUnderline().value_or(false))
            out << "underline";
        // Left alignment adds nothing, so the "T Ctrl+L" row, which starts from a centred line,
        // expects an empty summary.
        const auto align = b.SelAlignment();
        if (align == RichTextBox::AlignCenter)
            out << "center";
        else if (align == RichTextBox::AlignRight)
            out << "right";
        // Focus is judged only with exactly one document and no modal dialog, because a new
        // document or a dialog takes the focus as it should.
        if (f.w.documents().size() == 1 && !modal.size() && QApplication::focusWidget() != b.view())
            out << "focus lost";
    }
    // init sets "clip", so the clipboard is reported only when the key changed it, e.g. Ctrl+C on
    // "def" gives "clip=def".
    if (const QString clip = QApplication::clipboard()->text(); clip != u"clip")
        out << "clip=" + clip;
    QStringList kinds;
    // Kinds come in the order the scripted dialogs logged them; keys() cleared the log just before
    // the key.
    for (const ScriptedDialogs::Shown &s : f.services.dialogs.shown)
        kinds << s.kind;
    if (!kinds.isEmpty())
        out << "dialogs=" + kinds.join(u',');
    // The count is reported only when it is not 1: Ctrl+N or Ctrl+O gives "docs=2", Ctrl+W gives
    // "docs=0".
    if (const int docs = int(f.w.documents().size()); docs != 1)
        out << "docs=" + QString::number(docs);
    if (!modal.isEmpty())
        out << "modal=" + modal;
    return out.join(u' ');
}

QKeyCombination combination(const QString &keys)
{
    // PortableText parses the English key names in the table whatever the locale is; only the
    // first combination of the sequence is used.
    return QKeySequence::fromString(keys, QKeySequence::PortableText)[0];
}

} // namespace

/// The editor's keyboard map in a real main window: keys pressed into a document's editor
/// in both work modes, through the window's shortcut handling as a user's keys go.
class TestKeyMap : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before every row, so a Ctrl+C or Ctrl+X of an earlier row cannot leak into
    // the clipboard check.
    void init() { QApplication::clipboard()->setText(QStringLiteral("clip")); }
    void keys_data();
    void keys();
    void manualListsTheKeys();
    void digitRowByScanCode_data();
    void digitRowByScanCode();
};

void TestKeyMap::keys_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("key");
    // Before the key, in "abc def": "word" selects "def", "none" puts the caret before it;
    // "typed" types "x" there first, "undone" undoes that again, "center" centres the line.
    QTest::addColumn<QString>("prep");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("effects");

    // Expected text for rows whose key leaves the text alone; selStart and selLength give the
    // selection after the key.
    const QString same = QStringLiteral("abc def");
    // Text mode: Ctrl formats the selection; Ctrl+Shift is left to the editor.
    QTest::newRow("T Ctrl+B") << Text << "Ctrl+B" << "word" << same << 4 << 3 << "bold";
    QTest::newRow("T Ctrl+I") << Text << "Ctrl+I" << "word" << same << 4 << 3 << "italic";
    QTest::newRow("T Ctrl+U") << Text << "Ctrl+U" << "word" << same << 4 << 3 << "underline";
    QTest::newRow("T Ctrl+E") << Text << "Ctrl+E" << "word" << same << 4 << 3 << "center";
    QTest::newRow("T Ctrl+R") << Text << "Ctrl+R" << "word" << same << 4 << 3 << "right";
    QTest::newRow("T Ctrl+L") << Text << "Ctrl+L" << "center" << same << 4 << 3 << "";
    QTest::newRow("T Ctrl+D") << Text << "Ctrl+D" << "word" << same << 4 << 3 << "dialogs=font";
    QTest::newRow("T Ctrl+Shift+B") << Text << "Ctrl+Shift+B" << "word" << same << 4 << 3 << "";
    QTest::newRow("T Ctrl+Shift+M") << Text << "Ctrl+Shift+M" << "word" << same << 4 << 3 << "";
    QTest::newRow("T Ctrl+Shift+2") << Text << "Ctrl+Shift+2" << "none" << same << 4 << 0 << "";

    // WWW mode: the same keys write tags around the selection.
    QTest::newRow("W Ctrl+B none")
        << Web << "Ctrl+B" << "none" << "abc <B></B>def" << 11 << 0 << "";
    // The caret lands at the end with nothing selected: "abc <B>def</B>" is 14 characters long.
    QTest::newRow("W Ctrl+B") << Web << "Ctrl+B" << "word" << "abc <B>def</B>" << 14 << 0 << "";
    QTest::newRow("W Ctrl+I") << Web << "Ctrl+I" << "word" << "abc <I>def</I>" << 14 << 0 << "";
    QTest::newRow("W Ctrl+U") << Web << "Ctrl+U" << "word" << "abc <U>def</U>" << 14 << 0 << "";
    // 4 for "abc ", 20 for the opening tag, 3 for "def" and 6 for "</DIV>" give the caret 33.
    QTest::newRow("W Ctrl+E") << Web << "Ctrl+E" << "word"
                              << "abc <DIV ALIGN=\"center\">def</DIV>" << 33 << 0 << "";
    QTest::newRow("W Ctrl+L") << Web << "Ctrl+L" << "word"
                              << "abc <DIV ALIGN=\"left\">def</DIV>" << 31 << 0 << "";
    QTest::newRow("W Ctrl+R") << Web << "Ctrl+R" << "word"
                              << "abc <DIV ALIGN=\"right\">def</DIV>" << 32 << 0 << "";
    QTest::newRow("W Ctrl+D") << Web << "Ctrl+D" << "word" << same << 4 << 3 << "dialogs=font";

    // WWW mode, Ctrl+Shift: tags, entities and code blocks.
    struct Insert
    {
        const char *key;
        const char *text;
        int caret;
    };
    // In each entry the caret equals the length of the expected text, so the insertion wraps or
    // replaces the selected "def" and leaves the caret at the end, e.g. 4 + 4 + 3 = 11 for "abc
    // <BR>def".
    const Insert inserts[] = {
        {"Ctrl+Shift+Return", "abc <BR>def", 11},
        {"Ctrl+Shift+Space", "abc &nbsp;def", 13},
        {"Ctrl+Shift+0", "abc <PRE>def</PRE>", 18},
        {"Ctrl+Shift+1", "abc <!-- def -->", 16},
        {"Ctrl+Shift+2", "abc &#064;def", 13},
        {"Ctrl+Shift+3", "abc &#035;def", 13},
        {"Ctrl+Shift+4", "abc <?php \r\ndef\r\n ?>", 20},
        {"Ctrl+Shift+5", "abc <%\r\nOption Explicit\r\nDim\r\ndef\r\n %>", 38},
        {"Ctrl+Shift+6", "abc <?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\ndef", 52},
        {"Ctrl+Shift+7", "abc &amp;def", 12},
        {"Ctrl+Shift+8", "abc <INPUT TYPE=\"password\" NAME=\"\">def", 38},
        {"Ctrl+Shift+9", "abc <IMG ALT=\"\" HEIGHT=\"\" WIDTH=\"\" SRC=\"\">def", 45},
        {"Ctrl+Shift+A", "abc <A HREF=\"\">def</A>", 22},
        {"Ctrl+Shift+B", "abc <BIG>def</BIG>", 18},
        {"Ctrl+Shift+C", "abc <CODE>def</CODE>", 20},
        {"Ctrl+Shift+D", "abc <DIV>def</DIV>", 18},
        {"Ctrl+Shift+E", "abc <EM>def</EM>", 16},
        {"Ctrl+Shift+H", "abc <H1>def</H1>", 16},
        {"Ctrl+Shift+I", "abc <INPUT TYPE=\"text\" NAME=\"\">", 31},
        {"Ctrl+Shift+K", "abc <KBD>def</KBD>", 18},
        {"Ctrl+Shift+L", "abc <LI>def</LI>", 16},
        {"Ctrl+Shift+N", "abc <NOBR>def</NOBR>", 20},
        {"Ctrl+Shift+O", "abc    <OPTION VALUE=\"\">def</OPTION>", 36},
        {"Ctrl+Shift+P", "abc <P>def</P>", 14},
        {"Ctrl+Shift+Q", "abc <BLOCKQUOTE>def</BLOCKQUOTE>", 32},
        {"Ctrl+Shift+R", "abc <RUBY>def<RT>\r\n</RUBY>", 26},
        {"Ctrl+Shift+S", "abc <SMALL>def</SMALL>", 22},
        {"Ctrl+Shift+T", "abc    <TD>def</TD>", 19},
        {"Ctrl+Shift+U", "abc <UL>\r\n   <LI>def</LI>\r\n</UL>", 32},
        {"Ctrl+Shift+V", "abc <VAR>def</VAR>", 18},
        {"Ctrl+Shift+W", "abc <WBR>def", 12},
        {"Ctrl+Shift+X", "abc <XML ID=\"\" SRC=\"\">def</XML>", 31},
    };
    for (const Insert &i : inserts) {
        QTest::addRow("W %s", i.key) << Web << QString::fromLatin1(i.key) << "word"
                                     << QString::fromLatin1(i.text) << i.caret << 0 << "";
    }
    // A letter selected: "&nbsp;" goes in front of it and the letter stays.
    QTest::newRow("W Ctrl+Shift+Space none") << Web << "Ctrl+Shift+Space" << "none"
                                             << "abc &nbsp;def" << 10 << 0 << "";
    // These keys open a modal dialog; the summary names it by its object name, and the text and
    // selection stay as they were.
    QTest::newRow("W Ctrl+Shift+F")
        << Web << "Ctrl+Shift+F" << "word" << same << 4 << 3 << "modal=frmWforms";
    QTest::newRow("W Ctrl+Shift+M")
        << Web << "Ctrl+Shift+M" << "word" << same << 4 << 3 << "modal=frmWmeta";
    // Ctrl+Shift letters with no mapping in WWW mode change nothing at all.
    for (const char *free : {"Ctrl+Shift+G", "Ctrl+Shift+J", "Ctrl+Shift+Y", "Ctrl+Shift+Z"})
        QTest::addRow("W %s", free)
            << Web << QString::fromLatin1(free) << "word" << same << 4 << 3 << "";
    // Shift and the space bar types a blank (the code assistant only notes the Shift).
    QTest::newRow("W Shift+Space") << Web << "Shift+Space" << "none" << "abc  def" << 5 << 0 << "";

    // Both modes: Tab writes a tab character and keeps the focus.
    for (const int mode : {Text, Web}) {
        const char m = mode == Text ? 'T' : 'W';
        // With no selection the tab goes in before "def" and the caret moves to 5.
        QTest::addRow("%c Tab none", m) << mode << "Tab" << "none" << "abc \tdef" << 5 << 0 << "";
        // With "def" selected the tab replaces it: "abc \t" and the caret at 5.
        QTest::addRow("%c Tab", m) << mode << "Tab" << "word" << "abc \t" << 5 << 0 << "";
        // The paste replaces "def" with the "clip" set by init, giving a caret of 4 + 4 = 8; the
        // clipboard is unchanged, so nothing is reported.
        QTest::addRow("%c Ctrl+V", m) << mode << "Ctrl+V" << "word" << "abc clip" << 8 << 0 << "";
        // The "x" typed in preparation is undone, so the text returns to "abc def" with the caret
        // back at 4.
        QTest::addRow("%c Ctrl+Z", m) << mode << "Ctrl+Z" << "typed" << same << 4 << 0 << "";
        QTest::addRow("%c Ctrl+S", m)
            << mode << "Ctrl+S" << "word" << same << 4 << 3 << "dialogs=save";
    }
    // Select-all from the caret covers the whole 7 characters.
    QTest::newRow("W Ctrl+A") << Web << "Ctrl+A" << "none" << same << 0 << 7 << "";
    QTest::newRow("T Ctrl+C") << Text << "Ctrl+C" << "word" << same << 4 << 3 << "clip=def";
    QTest::newRow("W Ctrl+X") << Web << "Ctrl+X" << "word" << "abc " << 4 << 0 << "clip=def";
    // The preparation typed "x" and undid it; Ctrl+Y redoes it, leaving the caret after "x" at 5.
    QTest::newRow("T Ctrl+Y") << Text << "Ctrl+Y" << "undone" << "abc xdef" << 5 << 0 << "";
    QTest::newRow("W Ctrl+F") << Web << "Ctrl+F" << "word" << same << 4 << 3 << "modal=frmSearch";
    QTest::newRow("T Ctrl+J") << Text << "Ctrl+J" << "word" << same << 4 << 3 << "dialogs=save";
    QTest::newRow("W Ctrl+N") << Web << "Ctrl+N" << "word" << same << 4 << 3 << "docs=2";
    QTest::newRow("T Ctrl+O") << Text << "Ctrl+O" << "word" << same << 4 << 3
                              << "dialogs=open docs=2";
    QTest::newRow("W Ctrl+P") << Web << "Ctrl+P" << "word" << same << 4 << 3 << "dialogs=print";
    // The document is closed, so the QPointer goes null and keys() compares the "(closed)" text
    // and -1 positions.
    QTest::newRow("T Ctrl+W") << Text << "Ctrl+W" << "word" << "(closed)" << -1 << -1 << "docs=0";
    // The conversion makes a whole page from the text; the test looks at its start.
    QTest::newRow("W Ctrl+H") << Web << "Ctrl+H" << "word" << "<p align=\"left\">" << 0 << 0 << "";
}

void TestKeyMap::keys()
{
    QFETCH(int, mode);
    QFETCH(QString, key);
    QFETCH(QString, prep);

    MainWindowFixture f;
    // The mode is chosen before DocNew, so the new document opens in it.
    optWork(f.w, mode)->click();
    QPointer<frmDoc> doc = DocNew(f.w);
    // The window must be active for its shortcut handling to receive the key as a user's key
    // would.
    f.w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.w));
    RichTextBox &b = *doc->rtbText;
    b.setText(QStringLiteral("abc def"));
    b.SetFocus();
    QAbstractScrollArea *view = b.view();
    // "word" and "center" select "def" at 4 with length 3; every other preparation leaves the
    // caret at 4.
    if (prep == u"word" || prep == u"center")
        b.select(4, 3);
    else
        b.select(4, 0);
    // Centring is applied to the selected line, so Ctrl+L is seen to bring it back to left
    // alignment.
    if (prep == u"center")
        b.setSelAlignment(RichTextBox::AlignCenter);
    if (prep == u"typed" || prep == u"undone") {
        // The caret is at 4 with no selection, so "x" goes in before "def".
        QTest::keyClick(view, Qt::Key_X);
        QCOMPARE(b.Text(), QString("abc xdef"));
    }
    if (prep == u"undone")
        doc->fDocUndo();
    // The modified flag and the dialog log are cleared after the preparation, so the logged
    // dialogs and the outcome come from the key alone.
    doc->setModified(false);
    f.services.dialogs.shown.clear();

    const QKeyCombination keys = combination(key);
    QString modal;
    // The second lambda records the object name of the dialog it is handed; effects() reports it
    // as "modal=".
    withModalDialog([&] { QTest::keyClick(view, keys.key(), keys.keyboardModifiers()); },
                    [&](QDialog *d) { modal = d->objectName(); });
    // A closed window goes when the event loop comes round.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, effects);
    // Only the start of the converted page is fixed, and the original words must still appear
    // somewhere in it.
    if (key == u"Ctrl+H") {
        const QString page = doc->rtbText->Text();
        QVERIFY2(page.startsWith(text) && page.contains(u"abc def"), qPrintable(page));
    } else {
        // After Ctrl+W the QPointer is null, and the placeholders stand in for the closed
        // document's text and selection.
        QCOMPARE(doc ? doc->rtbText->Text() : QString("(closed)"), text);
        QCOMPARE(doc ? doc->rtbText->SelStart() : -1, selStart);
        QCOMPARE(doc ? doc->rtbText->SelLength() : -1, selLength);
    }
    // The conversion shows a splash window; the main window gets the activation back when the
    // event loop comes round.
    if (key == u"Ctrl+H")
        QVERIFY(QTest::qWaitForWindowActive(&f.w));
    // The :: prefix reaches the helper function, which the local QString named effects hides here.
    QCOMPARE(::effects(f, doc, modal), effects);
    if (doc)
        doc->setModified(false);
    // The documents that Ctrl+N or Ctrl+O added are marked unchanged too, not only the first.
    for (frmDoc *d : f.w.documents())
        d->setModified(false);
}

void TestKeyMap::manualListsTheKeys()
{
    // The manual leads to the page of keys, which the build makes from the keyboard map and
    // the command table.
    QFile index(QStringLiteral(ORN_BUILD_DIR "/help/default/index.htm"));
    QVERIFY(index.open(QIODevice::ReadOnly));
    // The check is on the raw bytes: the index page must link to the key page.
    QVERIFY(index.readAll().contains("<a href=\"klavesnice.htm\">"));
    QFile page(QStringLiteral(ORN_BUILD_DIR "/help/default/klavesnice.htm"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    // Fragments in UTF-8, decoded the same way as the page, each of which must appear somewhere on
    // the page.
    const char *rows[] = {
        "<tr><td><kbd>Tab</kbd></td><td>tabulátor místo výběru",
        "<tr><td><kbd>Ctrl+B</kbd></td><td>Tučné</td><td>&lt;B&gt;…&lt;/B&gt;</td></tr>",
        "<tr><td><kbd>Ctrl+D</kbd></td><td>Typ písma</td><td>Písmo",
        "<tr><td><kbd>Ctrl+C</kbd></td><td>Kopírovat</td></tr>",
        "<tr><td><kbd>Ctrl+Shift+Enter</kbd></td><td>&lt;BR&gt;…</td></tr>",
        "<tr><td><kbd>Ctrl+Shift+4</kbd></td><td>&lt;?php  ↵ … ↵  ?&gt;</td></tr>",
        "<tr><td><kbd>Ctrl+Shift+H</kbd></td><td>Největší: &lt;H1&gt;…&lt;/H1&gt;</td></tr>",
        "<tr><td><kbd>Ctrl+Shift+M</kbd></td><td>Meta informace</td></tr>",
        // Keys only menu items carry.
        "<tr><td><kbd>F3</kbd></td><td>Najít další</td></tr>",
        "<tr><td><kbd>Ctrl+F12</kbd></td><td>WWW náhled</td></tr>",
    };
    for (const char *row : rows)
        QVERIFY2(html.contains(QString::fromUtf8(row)), row);
    // Every key of the map is on the page once; a menu key the map takes is not listed twice.
    for (const KeyMap::Key &k : KeyMap::keys()) {
        // The cell text comes from KeyMap::keyName, so the page and the map must agree on how each
        // key is written.
        const QString cell = "<kbd>" + KeyMap::keyName(k) + "</kbd>";
        QVERIFY2(html.contains(cell), qPrintable(cell));
    }
    // Ctrl+S must appear exactly once on the page.
    QCOMPARE(html.count(QStringLiteral("<kbd>Ctrl+S</kbd>")), 1);
}

void TestKeyMap::digitRowByScanCode_data()
{
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<int>("scanCode");
    QTest::addColumn<int>("vk");
    // For the digit row, the scan code decides: scan code 11 with Shift gives '@', yet the
    // expected code is '2'.
    QTest::newRow("Shift+2 types @") << int(Qt::Key_At) << false << 11 << int('2');
    QTest::newRow("Shift+0 types )") << int(Qt::Key_ParenRight) << false << 19 << int('0');
    QTest::newRow("Shift+1 types !") << int(Qt::Key_Exclam) << false << 10 << int('1');
    // Scan code 19 gives '0' both for ')' and for 'é', whatever character the layout produces.
    QTest::newRow("Czech 0 key types é") << int(Qt::Key_Eacute) << false << 19 << int('0');
    // Without a scan code the '@' is not mapped to a digit, and the result is 0.
    QTest::newRow("no scan code") << int(Qt::Key_At) << false << 0 << 0;
    QTest::newRow("letter keeps its code") << int(Qt::Key_Q) << false << 24 << int('Q');
    // With the keypad flag a digit maps into the keypad range: VK_NUMPAD0 + 2 for Key_2.
    QTest::newRow("keypad digit") << int(Qt::Key_2) << true << 88 << int(KeyCodes::VK_NUMPAD0 + 2);
}

void TestKeyMap::digitRowByScanCode()
{
    QFETCH(int, qtKey);
    QFETCH(bool, keypad);
    QFETCH(int, scanCode);
    QFETCH(int, vk);
    QCOMPARE(KeyCodes::fromQtKey(qtKey, keypad, quint32(scanCode)), vk);
}

QTEST_MAIN(TestKeyMap)
#include "tst_keymap.moc"
