// The HTML and CSS code assistants in use: keys typed into a real editor, the popups driven by
// their object names, the text they leave in the editor.

#include "authoring/assistlistbox.h"
#include "authoring/codeassistant.h"
#include "authoring/helptext.h"
#include "document/richtextbox.h"
#include "document/undohistory.h"
#include "platform/inifile.h"
#include "support/testenv.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QTextEdit>

namespace {

// A fixed two-name font list, passed to the assistant as a function rather than as a value.
QStringList testFonts()
{
    return {"Sans A", "Serif B"};
}

// A window with one editor, the assistant attached to it and the program's help files.
struct Fixture
{
    // The assistant gets four callbacks that read the fixture's fields each time they are called:
    // the editor (null once document is false), the step switch, web mode and the standard. A test
    // can therefore change these fields after construction, and the next key sees the change.
    explicit Fixture(const QString &webStandard = QStringLiteral("HTML"))
        : standard(webStandard)
        , rtb(new RichTextBox(&window))
        , assistant({[this] { return document ? rtb : nullptr; }, [this] { return step; },
                     [this] { return web; }, [this] { return standard; }},
                    nullptr, &testFonts)
    {
        window.resize(500, 300);
        window.show();
        window.activateWindow();
        // The editor records into history with undo enabled, which endTag relies on to take back
        // the end tag.
        rtb->recordInto(&history);
        history.setUndoEnabled(true);
        assistant.attach(rtb);
        rtb->SetFocus();
        // Pending events are processed so the window is shown and the editor focused before the
        // first key.
        settle();
    }

    static void settle() { QCoreApplication::processEvents(); }

    /// Types into the editor, key by key.
    void type(const QString &text)
    {
        for (QChar c : text) {
            // toLatin1 turns each character into the key sent, so only Latin-1 text can be typed
            // this way; events are processed after each key so a popup opens before the next one.
            QTest::keyClick(rtb->view(), c.toLatin1());
            settle();
        }
    }

    /// A loaded popup by its object name, null when none is loaded.
    QWidget *popup(const char *name) const
    {
        // Searches all of the window's descendants by object name, so a popup is found only while
        // it is a descendant of this window.
        return window.findChild<QWidget *>(QString::fromLatin1(name));
    }
    /// The list of a popup that is showing; null when the popup is not showing.
    AssistListBox *shownList(const char *popupName, const char *listName) const
    {
        QWidget *p = popup(popupName);
        if (!p || !p->isVisible())
            return nullptr;
        return p->findChild<AssistListBox *>(QString::fromLatin1(listName));
    }
    bool shown(const char *popupName) const
    {
        QWidget *p = popup(popupName);
        return p && p->isVisible();
    }

    /// Types `text` into a list's edit line and presses Enter.
    static void enter(AssistListBox *list, const QString &text,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QVERIFY2(list, "the popup is not showing");
        // keyClicks sends the text one key at a time, so the list completes it as it does for a
        // user's typing.
        QTest::keyClicks(list, text);
        QTest::keyClick(list, Qt::Key_Return, modifiers);
        settle();
    }
    /// "<", the tag from the tag popup, a blank, the attribute from the attribute popup.
    void chooseAttribute(const QString &tag, const QString &attribute)
    {
        type("<");
        enter(shownList("frmHTMLtag", "cboHtml"), tag);
        type(" ");
        enter(shownList("frmHTMLatributte", "cboAttribute"), attribute);
    }
    static QString help(QWidget *popup)
    {
        // Reads the popup's help pane, the QTextEdit named txtHelp, as plain text; the popup must
        // have one.
        return popup->findChild<QTextEdit *>(QStringLiteral("txtHelp"))->toPlainText();
    }

    bool editorHasFocus() const { return QApplication::focusWidget() == rtb->view(); }

    TestEnv env;
    // Declared before rtb, which is created with the window as its parent, so the window exists
    // when rtb is built.
    QWidget window;
    bool web = true;
    QString standard;
    bool step = true;
    bool document = true;
    RichTextBox *rtb;
    // history{rtb} depends on rtb being declared above it: members are built in declaration order,
    // so rtb already holds the new editor here.
    UndoHistory history{rtb};
    CodeAssistant assistant;
};

QString helpFile(const char16_t *name)
{
    // Turns a help file's name into the path HelpText locates, for reading its sections with
    // IniFile.
    return HelpText::locate(QString::fromUtf16(name));
}

// The look every popup shares, checked while it is showing for `editor`.
void checkPopup(QWidget *popup, const QString &caption, AssistListBox *list, RichTextBox *editor)
{
    QCOMPARE(popup->windowTitle(), caption);
    const Qt::WindowFlags flags = popup->windowFlags();
    QCOMPARE(popup->windowType(), Qt::Tool);
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!popup->isModal());
    // size() is the client area; the placement checks below use frameGeometry, which includes the
    // frame.
    QCOMPARE(popup->size(), QSize(436, 170));
    QCOMPARE(list->width(), 177);
    QVERIFY(list->geometry().right() < popup->width() / 2);
    // The keyboard is in the list at once.
    QTRY_COMPARE(QApplication::focusWidget(), list->lineEdit());
    // Near the caret, under its line, on the screen.
    auto *view = editor->view();
    // The editor view may be a QTextEdit or a QPlainTextEdit; both give the caret rectangle in
    // viewport coordinates, so it is mapped to global through the viewport.
    const QRect caretRect = qobject_cast<QTextEdit *>(view)
                                ? qobject_cast<QTextEdit *>(view)->cursorRect()
                                : qobject_cast<QPlainTextEdit *>(view)->cursorRect();
    const QPoint caret = view->viewport()->mapToGlobal(caretRect.bottomLeft());
    // Together with the next two checks: the frame starts less than 20 pixels under the caret's
    // line and stays wholly inside the screen's available area.
    QVERIFY2(popup->frameGeometry().top() > caret.y(), "under the caret's line");
    QVERIFY(popup->frameGeometry().top() - caret.y() < 20);
    QVERIFY(editor->screen()->availableGeometry().contains(popup->frameGeometry()));
}

} // namespace

class TestCodeAssistant : public QObject
{
    Q_OBJECT

private slots:
    void anchorWithTarget();
    void hrefHasNoValueList();
    void endTag_data();
    void endTag();
    void endTagBoxIsSticky();
    void doctypeVersion();
    void typeValuesByTag_data();
    void typeValuesByTag();
    void shiftSpace();
    void switchOff();
    void clickShowsHelpDoubleClickWrites();
    void escapeWritesNothing();
    void noDocumentWritesNothing();
    void unloadClosesThePopups();
    void colourWalk();
    void semicolonOutsideARule();
    void closingBraceAndComment();
    void propertyWithoutValues();
    void separatorEntryWritesNothing();
    void cssValueHelpByProperty();
};

void TestCodeAssistant::anchorWithTarget()
{
    Fixture f;
    f.type("<");
    AssistListBox *tags = f.shownList("frmHTMLtag", "cboHtml");
    QVERIFY(tags);
    QWidget *tagPopup = f.popup("frmHTMLtag");
    checkPopup(tagPopup, " HTML Tag", tags, f.rtb);
    // The tag list holds 82 entries; the two Down presses below land on A.
    QCOMPARE(tags->entries().size(), 82);

    // The arrows walk the list; each entry shows its help, how it is written and where.
    QTest::keyClick(tags, Qt::Key_Down);
    QTest::keyClick(tags, Qt::Key_Down);
    QCOMPARE(tags->text(), QString("A"));
    const QString elements = helpFile(HelpText::ElementFile);
    // Each entry's help is the help key of its own section in the element help file; the two
    // labels give its syntax and where it may stand.
    QCOMPARE(f.help(tagPopup), IniFile::read(elements, u"A", u"help"));
    QVERIFY(f.help(tagPopup).contains("cíl odkazu"));
    QCOMPARE(tagPopup->findChild<QLabel *>("lblTag")->text(), QString("<A href=\"...\"> ... </A>"));
    QCOMPARE(tagPopup->findChild<QLabel *>("lblPosition")->text(),
             QString("v těle dokumentu (BODY), uvnitř textu"));

    QTest::keyClick(tags, Qt::Key_Return);
    Fixture::settle();
    // Enter writes the name after the typed "<", hides the popup and gives focus back to the
    // editor, which is waited for with QTRY since it may arrive later.
    QCOMPARE(f.rtb->Text(), QString("<A"));
    QVERIFY(!tagPopup->isVisible());
    QTRY_VERIFY(f.editorHasFocus());

    f.type(" ");
    AssistListBox *attributes = f.shownList("frmHTMLatributte", "cboAttribute");
    QVERIFY(attributes);
    checkPopup(f.popup("frmHTMLatributte"), " HTML atribut", attributes, f.rtb);
    // A fresh attribute list starts at class=; the three typed letters complete to target=.
    QCOMPARE(attributes->entries().first(), QString("class="));
    // Typing completes the entry it begins.
    QTest::keyClicks(attributes, "tar");
    QCOMPARE(attributes->text(), QString("target="));
    QCOMPARE(f.help(f.popup("frmHTMLatributte")),
             IniFile::read(helpFile(HelpText::AttributeFile), u"target=", u"help"));
    QTest::keyClick(attributes, Qt::Key_Return);
    Fixture::settle();
    QCOMPARE(f.rtb->Text(), QString("<A target="));

    f.type("\"");
    AssistListBox *values = f.shownList("frmHTMLvalue", "cboValue");
    QVERIFY(values);
    checkPopup(f.popup("frmHTMLvalue"), " HTML hodnota atributu", values, f.rtb);
    // target= offers exactly these four values, in this order.
    QCOMPARE(values->entries(), (QStringList{"_blank", "_parent", "_self", "_top"}));
    QTest::keyClick(values, Qt::Key_Down);
    QCOMPARE(f.help(f.popup("frmHTMLvalue")),
             IniFile::read(helpFile(HelpText::ValueFile), u"_blank", u"help"));
    QTest::keyClick(values, Qt::Key_Return);
    Fixture::settle();
    QCOMPARE(f.rtb->Text(), QString("<A target=\"_blank\""));
    // 18 is the length of the whole text: the caret ends after the closing quote with nothing
    // selected.
    QCOMPARE(f.rtb->SelStart(), 18);
    QCOMPARE(f.rtb->SelLength(), 0);
    QTRY_VERIFY(f.editorHasFocus());
}

void TestCodeAssistant::hrefHasNoValueList()
{
    Fixture f;
    f.chooseAttribute("A", "href=");
    f.type("\"");
    // The quote is still written, but no value popup opens and the value list is not marked ready.
    QVERIFY(!f.shown("frmHTMLvalue"));
    QVERIFY(!f.assistant.state().ValueListReady);
    QCOMPARE(f.rtb->Text(), QString("<A href=\""));
}

void TestCodeAssistant::endTag_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("text");
    QTest::newRow("element") << "TABLE"
                             << "</TABLE>";
    QTest::newRow("typed in lower case") << "td"
                                         << "</TD>";
    // BR has no end tag: only ">" follows the typed "<".
    QTest::newRow("empty element") << "BR"
                                   << "<>";
}

void TestCodeAssistant::endTag()
{
    QFETCH(QString, tag);
    QFETCH(QString, text);
    Fixture f;
    // Red and bold are set before typing so the check below can see that the end tag resets them.
    f.rtb->setSelColor(Qt::red);
    f.rtb->setSelBold(true);
    f.type("<");
    AssistListBox *tags = f.shownList("frmHTMLtag", "cboHtml");
    QVERIFY(tags);
    // Typed in full: no completion is left selected to be replaced.
    QTest::keyClicks(tags, tag);
    QTest::keyClick(tags, Qt::Key_Delete);
    // Ctrl+Enter on the list writes the end tag instead of the name; the edit line is left as
    // typed.
    Fixture::enter(tags, {}, Qt::ControlModifier);
    QCOMPARE(f.rtb->Text(), text);
    QVERIFY(!f.shown("frmHTMLtag"));
    QVERIFY(!f.assistant.state().InTag);

    // The ">" and what follows it are black and not bold.
    f.type("x");
    // Selects the ">" and the typed x, for TABLE select(7, 2) on "</TABLE>x".
    f.rtb->select(text.size() - 1, 2);
    QCOMPARE(f.rtb->SelColor(), std::optional<QColor>(Qt::black));
    QCOMPARE(f.rtb->SelBold(), std::optional<bool>(false));
    // The end tag was one change: one undo takes all of it.
    f.history.fDocUndo();
    // The first undo takes back the x, the second the whole end tag, leaving the typed "<".
    f.history.fDocUndo();
    QCOMPARE(f.rtb->Text(), QString("<"));
}

void TestCodeAssistant::endTagBoxIsSticky()
{
    Fixture f;
    f.type("<");
    AssistListBox *tags = f.shownList("frmHTMLtag", "cboHtml");
    QVERIFY(tags);
    auto *box = f.popup("frmHTMLtag")->findChild<QCheckBox *>("chbEndTag");
    QCOMPARE(box->text(), QString("/ (ukončovací tag)"));
    // Space toggles the box; while it is ticked, a plain Enter in the list writes an end tag.
    QTest::keyClick(box, Qt::Key_Space);
    QVERIFY(box->isChecked());
    Fixture::enter(tags, "P");
    QCOMPARE(f.rtb->Text(), QString("</P>"));

    // Shown again as it was left: P highlighted, the box ticked; a plain Enter ends again.
    f.type("<");
    QVERIFY(f.shown("frmHTMLtag"));
    // The popup keeps its state between shows: the same box object is still ticked and the last
    // entry stays in the edit line.
    QVERIFY(box->isChecked());
    QCOMPARE(tags->text(), QString("P"));
    QTest::keyClick(tags, Qt::Key_Return);
    Fixture::settle();
    QCOMPARE(f.rtb->Text(), QString("</P></P>"));

    // Cleared, Enter on the box writes the name.
    f.type("<");
    QTest::keyClick(box, Qt::Key_Space);
    QVERIFY(!box->isChecked());
    // Enter pressed on the box itself, with the box cleared, writes the highlighted name as a
    // start tag and closes the popup.
    QTest::keyClick(box, Qt::Key_Return);
    Fixture::settle();
    QCOMPARE(f.rtb->Text(), QString("</P></P><P"));
    QVERIFY(!f.shown("frmHTMLtag"));
}

void TestCodeAssistant::doctypeVersion()
{
    Fixture f;
    f.type("<");
    Fixture::enter(f.shownList("frmHTMLtag", "cboHtml"), "!DOCTYPE");
    f.type(" ");
    AssistListBox *versions = f.shownList("frmHTMLatributte", "cboAttribute");
    QVERIFY(versions);
    // Six version entries; "4.01 T" completes to the transitional one, whose Enter writes the full
    // declaration with a CRLF and ends the tag.
    QCOMPARE(versions->entries().size(), 6);
    Fixture::enter(versions, "4.01 T");
    QCOMPARE(f.rtb->Text(),
             QString("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 TRANSITIONAL//EN\">\r\n"));
    QVERIFY(!f.assistant.state().InTag);
    f.type(" ");
    // Since the tag is over, the blank after the declaration opens no attribute popup.
    QVERIFY(!f.shown("frmHTMLatributte"));
}

void TestCodeAssistant::typeValuesByTag_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QStringList>("firstValues");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("typed");   // highlights an entry
    QTest::addColumn<QString>("section"); // whose help shows

    QTest::newRow("OL: list types, A is A1")
        << "OL" << QStringList{"1", "a", "A", "i", "I"} << 5 << "A"
        << "A1";
    QTest::newRow("OL: a is a") << "OL" << QStringList{"1", "a", "A", "i", "I"} << 5 << "a"
                                << "a";
    QTest::newRow("INPUT: input types")
        << "INPUT" << QStringList{"button", "checkbox", "file"} << 10 << "che"
        << "checkbox";
    // The values of type= depend on the tag: list numbering under OL, input kinds under INPUT,
    // MIME types under A.
    QTest::newRow("A: MIME types") << "A" << QStringList{"application/msword"} << 32 << "text/h"
                                   << "text/html";
}

void TestCodeAssistant::typeValuesByTag()
{
    QFETCH(QString, tag);
    QFETCH(QStringList, firstValues);
    QFETCH(int, count);
    QFETCH(QString, typed);
    QFETCH(QString, section);

    Fixture f;
    f.chooseAttribute(tag, "type=");
    f.type("\"");
    AssistListBox *values = f.shownList("frmHTMLvalue", "cboValue");
    QVERIFY(values);
    QCOMPARE(values->entries().size(), count);
    QCOMPARE(values->entries().mid(0, firstValues.size()), firstValues);

    QTest::keyClicks(values, typed);
    const QString expected = IniFile::read(helpFile(HelpText::ValueFile), section, u"help");
    // An empty expected help would match a popup with no help at all, so the section must exist
    // first.
    QVERIFY2(!expected.isEmpty(), qPrintable(section));
    QCOMPARE(f.help(f.popup("frmHTMLvalue")), expected);
}

void TestCodeAssistant::shiftSpace()
{
    Fixture f;
    f.type("<");
    Fixture::enter(f.shownList("frmHTMLtag", "cboHtml"), "A");
    // Shift+Space writes a blank but keeps the attribute popup shut, and so does the plain blank
    // after it.
    QTest::keyClick(f.rtb->view(), Qt::Key_Space, Qt::ShiftModifier);
    Fixture::settle();
    QCOMPARE(f.rtb->Text(), QString("<A "));
    QVERIFY(!f.shown("frmHTMLatributte"));
    f.type(" ");
    QVERIFY(!f.shown("frmHTMLatributte"));
    // Any Shift key allows the popup again, the Shift key alone too.
    QTest::keyClick(f.rtb->view(), Qt::Key_Shift, Qt::ShiftModifier);
    f.type(" ");
    QVERIFY(f.shown("frmHTMLatributte"));
    QCOMPARE(f.rtb->Text(), QString("<A   "));
}

void TestCodeAssistant::switchOff()
{
    Fixture f;
    f.step = false;
    f.type("< \"");
    // With step off no popup is even created, yet the engine still follows the tag.
    QVERIFY(!f.popup("frmHTMLtag"));
    QVERIFY(f.assistant.state().InTag);
    QCOMPARE(f.rtb->Text(), QString("< \""));
    // Switched on again, the next "<" opens the popup.
    f.step = true;
    f.type("<");
    QVERIFY(f.shown("frmHTMLtag"));
}

void TestCodeAssistant::clickShowsHelpDoubleClickWrites()
{
    Fixture f;
    f.type("<");
    AssistListBox *tags = f.shownList("frmHTMLtag", "cboHtml");
    QVERIFY(tags);
    QListWidget *entries = tags->listWidget();
    // Row 7 of the tag list is B; one click makes it current and shows its help, and a double
    // click writes it.
    const QRect b = entries->visualItemRect(entries->item(7));
    QTest::mouseClick(entries->viewport(), Qt::LeftButton, {}, b.center());
    QCOMPARE(tags->text(), QString("B"));
    QCOMPARE(f.help(f.popup("frmHTMLtag")),
             IniFile::read(helpFile(HelpText::ElementFile), u"B", u"help"));
    QTest::mouseDClick(entries->viewport(), Qt::LeftButton, {}, b.center());
    Fixture::settle();
    QCOMPARE(f.rtb->Text(), QString("<B"));
    QVERIFY(!f.shown("frmHTMLtag"));
}

void TestCodeAssistant::escapeWritesNothing()
{
    Fixture f;
    f.type("<");
    AssistListBox *tags = f.shownList("frmHTMLtag", "cboHtml");
    QVERIFY(tags);
    QTest::keyClicks(tags, "TAB");
    QTest::keyClick(tags, Qt::Key_Escape);
    Fixture::settle();
    QVERIFY(!f.shown("frmHTMLtag"));
    QCOMPARE(f.rtb->Text(), QString("<"));
    QTRY_VERIFY(f.editorHasFocus());
    // The partly typed name is not kept as the current tag.
    QCOMPARE(f.assistant.state().CurrentTag, QString());
}

void TestCodeAssistant::noDocumentWritesNothing()
{
    Fixture f;
    f.type("<");
    // Cleared after the popup opens, so the editor callback returns null only for the Enter: the
    // popup closes and nothing is written.
    f.document = false;
    Fixture::enter(f.shownList("frmHTMLtag", "cboHtml"), "A");
    QVERIFY(!f.shown("frmHTMLtag"));
    QCOMPARE(f.rtb->Text(), QString("<"));
}

void TestCodeAssistant::unloadClosesThePopups()
{
    Fixture f;
    f.type("<");
    QVERIFY(f.shown("frmHTMLtag"));
    f.popup("frmHTMLtag")->findChild<QCheckBox *>("chbEndTag")->setChecked(true);
    // unload destroys the popups, so findChild finds none and the end-tag box no longer holds its
    // tick.
    f.assistant.unload();
    QVERIFY(!f.popup("frmHTMLtag"));
    // The next use loads it afresh.
    f.type("<");
    QVERIFY(f.shown("frmHTMLtag"));
    QVERIFY(!f.popup("frmHTMLtag")->findChild<QCheckBox *>("chbEndTag")->isChecked());
}

void TestCodeAssistant::colourWalk()
{
    Fixture f(QStringLiteral("CSS"));
    f.type("p {");
    AssistListBox *properties = f.shownList("frmCSS", "cboStyle");
    QVERIFY(properties);
    QWidget *cssPopup = f.popup("frmCSS");
    checkPopup(cssPopup, " CSS - kaskádový styl", properties, f.rtb);
    // 119 property entries; typing the whole name selects it and shows its syntax line and help.
    QCOMPARE(properties->entries().size(), 119);
    QTest::keyClicks(properties, "color:");
    QCOMPARE(cssPopup->findChild<QLabel *>("lblCss")->text(), QString("color: <barva> | inherit"));
    QVERIFY(f.help(cssPopup).startsWith("Barva textu (popředí)"));
    QTest::keyClick(properties, Qt::Key_Return);
    Fixture::settle();
    // The property's Enter writes the name with a blank after it.
    QCOMPARE(f.rtb->Text(), QString("p {color: "));

    f.type(" ");
    AssistListBox *values = f.shownList("frmCSSvalue", "cboValue");
    QVERIFY(values);
    checkPopup(f.popup("frmCSSvalue"), " CSS - hodnota kaskádového stylu", values, f.rtb);
    // 16 colour entries for color:; one is entered here by typing it.
    QCOMPARE(values->entries().size(), 16);
    Fixture::enter(values, "#FF0000");
    QCOMPARE(f.rtb->Text(), QString("p {color:  #FF0000"));

    f.type(";");
    // The semicolon inside the rule opens the property popup again; Escape closes it without
    // writing.
    QVERIFY(f.shown("frmCSS"));
    QTest::keyClick(properties, Qt::Key_Escape);
    Fixture::settle();
    f.type("}");
    // The "}" inside the rule is preceded by "; ", which gives ";; " after the typed semicolon,
    // and the caret ends at the end of the text.
    QCOMPARE(f.rtb->Text(), QString("p {color:  #FF0000;; }"));
    QCOMPARE(f.rtb->SelStart(), f.rtb->TextLength());
}

void TestCodeAssistant::semicolonOutsideARule()
{
    Fixture f(QStringLiteral("CSS"));
    f.type("p;");
    // Outside a rule a semicolon loads no popup at all.
    QVERIFY(!f.popup("frmCSS"));
    QCOMPARE(f.rtb->Text(), QString("p;"));
}

void TestCodeAssistant::closingBraceAndComment()
{
    Fixture f(QStringLiteral("CSS"));
    f.step = false;
    f.assistant.attach(f.rtb); // a second attach changes nothing
    f.type("a {b}}");
    // With step off the text changes all the same: the first "}" gets "; " before it, the second
    // is outside a rule, and the caret is at 8, the end.
    QCOMPARE(f.rtb->Text(), QString("a {b; }}"));
    QCOMPARE(f.rtb->SelStart(), 8);
    f.type(" c {/* d */}");
    // A comment inside the rule means the closing brace adds nothing.
    QCOMPARE(f.rtb->Text(), QString("a {b; }} c {/* d */}"));
}

void TestCodeAssistant::propertyWithoutValues()
{
    Fixture f(QStringLiteral("CSS"));
    f.type("{");
    Fixture::enter(f.shownList("frmCSS", "cboStyle"), "z-index:");
    f.type(" ");
    QVERIFY(!f.shown("frmCSSvalue"));
    QVERIFY(!f.assistant.state().CssValueListReady);
    // Two blanks: the one the property's Enter writes and the typed one, which opens no value
    // popup for z-index:.
    QCOMPARE(f.rtb->Text(), QString("{z-index:  "));
}

void TestCodeAssistant::separatorEntryWritesNothing()
{
    Fixture f(QStringLiteral("CSS"));
    f.type("{");
    Fixture::enter(f.shownList("frmCSS", "cboStyle"), "background:");
    f.type(" ");
    AssistListBox *values = f.shownList("frmCSSvalue", "cboValue");
    QVERIFY(values);
    // The 16 colours, then the first separator.
    for (int i = 0; i < 17; ++i)
        QTest::keyClick(values, Qt::Key_Down);
    // Row 16, the seventeenth entry, is the separator; its edit line is empty and its Enter closes
    // the popup without writing.
    QCOMPARE(values->currentRow(), 16);
    QCOMPARE(values->text(), QString());
    QTest::keyClick(values, Qt::Key_Return);
    Fixture::settle();
    QVERIFY(!f.shown("frmCSSvalue"));
    QCOMPARE(f.rtb->Text(), QString("{background:  "));
}

void TestCodeAssistant::cssValueHelpByProperty()
{
    Fixture f(QStringLiteral("CSS"));
    const QString file = helpFile(HelpText::CssValueFile);
    for (const char *property : {"overflow:", "height:"}) {
        f.type("{");
        Fixture::enter(f.shownList("frmCSS", "cboStyle"), property);
        f.type(" ");
        AssistListBox *values = f.shownList("frmCSSvalue", "cboValue");
        QVERIFY(values);
        QTest::keyClicks(values, "au");
        QCOMPARE(values->text(), QString("auto"));
        // The same entry, auto, reads different help sections under overflow: and height:.
        const char16_t *section = qstrcmp(property, "overflow:") == 0 ? u"auto2" : u"auto";
        QCOMPARE(f.help(f.popup("frmCSSvalue")), IniFile::read(file, section, u"help"));
        // Escape and "}" end the rule, so the next round's "{" opens the property popup again.
        QTest::keyClick(values, Qt::Key_Escape);
        f.type("}");
    }
    // The two sections differ, so the comparisons above can tell which one was shown.
    QVERIFY(IniFile::read(file, u"auto2", u"help") != IniFile::read(file, u"auto", u"help"));
}

QTEST_MAIN(TestCodeAssistant)
#include "tst_codeassistant.moc"
