// The tag commands of the tables as the menu and the toolbars run them: what they write over the
// selection, the dialogs they open and where the keyboard focus goes afterwards. That the
// widgets run these commands is tested with the widgets (tests/app/tst_tagtoolbars.cpp).

#include "authoring/tagcommands.h"
#include "authoring/wizardregistry.h"
#include "document/richtextbox.h"
#include "support/scripteddialogs.h"

#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace TagTable;
using TagCommands::Focus;

namespace {

// Where a command sits in the tables: the menu, a tag toolbar by name, the heading drop-down
// or the attribute toolbar.
const QString kMenu = QStringLiteral("mHTML");
// The heading drop-down is looked up with headingEntry rather than as a toolbar, so runAt checks
// this name before it searches the toolbars.
const QString kHeading = QStringLiteral("mnuH");
const QString kAttributes = QStringLiteral("tlbAtributte");

// Text put around the selection, so each test can check that text outside the selection stays put
// and can work out the caret position from kLead's length.
const QString kLead = QStringLiteral("Lead ");
const QString kTail = QStringLiteral(" tail");

// The answers the scripted dialogs give, and what the commands then write.
QFont scriptedFont()
{
    // The font the scripted font dialog answers. Arial, size 12 and bold are what expectedText's
    // FontTag case writes as FACE, SIZE and the inner B tag.
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(12);
    f.setBold(true);
    return f;
}

// Works out what a command writes over the selected text. Wrap and Prefix put the selection
// between before and after, so "<B>" and "</B>" around "abc" give "<B>abc</B>". Replace drops the
// selection. The colour and font cases use the red answer the tests queue. Any other action gives
// a null string, which the test reads as nothing written.
QString expectedText(const Command &c, const QString &selected)
{
    switch (c.action) {
    case Action::Wrap:
    case Action::Prefix:
        return QLatin1String(c.before) + selected + QLatin1String(c.after);
    case Action::Replace:
        return QLatin1String(c.before);
    case Action::ColorCode:
        return QStringLiteral("#FF0000");
    case Action::FontTag:
        return QStringLiteral(R"(<FONT COLOR="#FF0000" FACE="Arial" SIZE="12"><B>)") + selected +
               QStringLiteral("</B></FONT>");
    default:
        return {};
    }
}

// One opening of a recorded wizard: its dialog key and the editor it was given, which is null when
// no document is open.
struct Opened
{
    QString key;
    RichTextBox *editor;
};

} // namespace

class TestTagCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void everyCommandWritesItsTemplate_data();
    void everyCommandWritesItsTemplate();
    void commandsUseTheSelectionOfTheMoment();
    void attributeAfterTagName();
    void noDocumentWritesNothingButDialogsOpen();
    void cancelledDialogsWriteNothing_data();
    void cancelledDialogsWriteNothing();
    void dialogWithoutWizardDoesNothing();
    void focusAfterCommand_data();
    void focusAfterCommand();

private:
    // Runs the command that `key` names at `place`. Only plain toolbar and heading commands
    // receive `focus`; menu items and attribute buttons are run without it.
    void runAt(const QString &place, const QString &key, Focus focus = Focus::Keep);

    QWidget m_window;
    // The one editor every command writes into. m_other exists only so that focus can start
    // somewhere else.
    RichTextBox *m_editor = nullptr;
    QLineEdit *m_other = nullptr;
    // When false, the editor provider returns null, as if no document were open.
    bool m_hasDocument = true;
    // Filled by the recording wizards that init registers, and cleared before each test.
    QList<Opened> m_opened;
    QStringList m_dialogKeys;
};

void TestTagCommands::initTestCase()
{
    auto *layout = new QVBoxLayout(&m_window);
    m_other = new QLineEdit(&m_window);
    m_editor = new RichTextBox(&m_window);
    layout->addWidget(m_other);
    layout->addWidget(m_editor);

    // Collects the dialog keys of menu items whose action is Dialog. Duplicates are removed below,
    // so a key shared by several items counts once.
    for (const MenuItem &item : menuItems()) {
        if (item.command.action == Action::Dialog)
            m_dialogKeys << QString::fromLatin1(item.command.dialog);
    }
    m_dialogKeys << QStringLiteral("frmWa"); // the A button's wizard has no menu item
    m_dialogKeys.removeDuplicates();
    // The expected number of distinct wizard keys. It fails first if the tables gain or lose a
    // dialog.
    QCOMPARE(m_dialogKeys.size(), 12);
}

void TestTagCommands::init()
{
    m_hasDocument = true;
    m_opened.clear();
    // Registers a recording wizard for every key before each test, so opening a dialog appends to
    // m_opened instead of showing a window.
    for (const QString &key : m_dialogKeys) {
        WizardRegistry::add(
            key, [this, key](QWidget *, RichTextBox *editor) { m_opened.append({key, editor}); });
    }
}

void TestTagCommands::cleanup()
{
    for (const QString &key : m_dialogKeys)
        WizardRegistry::remove(key);
}

void TestTagCommands::runAt(const QString &place, const QString &key, Focus focus)
{
    // The provider is called when the command runs, so it reflects m_hasDocument at that moment
    // rather than when runAt was called.
    const EditorProvider editor = [this] { return m_hasDocument ? m_editor : nullptr; };
    if (place == kMenu) {
        QVERIFY2(TagCommands::runMenuItem(key, editor, &m_window), qPrintable(key));
    } else if (place == kAttributes) {
        const AttributeButton *b = attributeButton(key);
        QVERIFY2(b, qPrintable(key));
        TagCommands::runAttribute(*b, editor);
    } else {
        const Toolbar *bar = toolbar(place);
        // A place that is neither the heading drop-down nor a known toolbar leaves b null, and the
        // QVERIFY2 below fails with place/key.
        const Button *b = place == kHeading ? headingEntry(key) : bar ? button(*bar, key) : nullptr;
        QVERIFY2(b, qPrintable(place + '/' + key));
        TagCommands::run(commandOf(*b), editor, &m_window, focus);
    }
}

void TestTagCommands::everyCommandWritesItsTemplate_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("expected"); // what replaces the selection; null: nothing
    QTest::addColumn<QString>("wizard");

    // A null string stands for an empty selection. The CRLF case checks that multi-line selections
    // are carried over unchanged.
    const QList<std::pair<const char *, QString>> selections{
        {"nothing selected", QString()},
        {"one line", QStringLiteral("abc")},
        {"several lines", QStringLiteral("one\r\ntwo\r\n\r\nthree")},
    };
    // The wizard column holds the dialog key only for Dialog actions, and an empty string means no
    // wizard may open.
    auto add = [&](const QString &place, const char *key, const Command &command) {
        const QString wizard =
            command.action == Action::Dialog ? QString::fromLatin1(command.dialog) : QString();
        for (const auto &[what, selected] : selections) {
            QTest::addRow("%s/%s, %s", qPrintable(place), key, what)
                << place << QString::fromLatin1(key) << selected << expectedText(command, selected)
                << wizard;
        }
    };
    for (const MenuItem &item : menuItems()) {
        // Submenu items get no rows.
        if (item.command.action != Action::Submenu)
            add(kMenu, item.name, item.command);
    }
    for (const Toolbar &bar : toolbars()) {
        for (const Button &b : bar.buttons)
            add(QString::fromLatin1(bar.name), b.key, commandOf(b));
    }
    for (const Button &b : headingEntries())
        add(kHeading, b.key, commandOf(b));
    // Attribute buttons always wrap the selection in their own before and after and never open a
    // wizard.
    for (const AttributeButton &b : attributeButtons()) {
        for (const auto &[what, selected] : selections) {
            QTest::addRow("%s/%s, %s", qPrintable(kAttributes), b.key, what)
                << kAttributes << QString::fromLatin1(b.key) << selected
                << QLatin1String(b.before) + selected + QLatin1String(b.after) << QString();
        }
    }
}

void TestTagCommands::everyCommandWritesItsTemplate()
{
    QFETCH(QString, place);
    QFETCH(QString, key);
    QFETCH(QString, selected);
    QFETCH(QString, expected);
    QFETCH(QString, wizard);

    ScriptedServices services;
    // One colour answer and one font answer are queued. Commands that show neither dialog leave
    // them unused.
    services.dialogs.colorAnswers.enqueue(QColor(Qt::red));
    services.dialogs.fontAnswers.enqueue(FontChoice{scriptedFont(), QColor(Qt::red)});

    const QString before = kLead + selected + kTail;
    m_editor->setText(before);
    // With nothing selected this is a zero-length selection, which puts the caret right after
    // kLead.
    m_editor->select(kLead.size(), selected.size());
    QCOMPARE(m_editor->SelText(), selected);
    QSignalSpy changes(m_editor, &RichTextBox::Change);
    QSignalSpy edits(m_editor, &RichTextBox::contentEdited);

    runAt(place, key);

    // Nothing written means the text, the selection and both signals are all left untouched.
    if (expected.isNull()) {
        QCOMPARE(m_editor->Text(), before);
        QCOMPARE(m_editor->SelText(), selected);
        QCOMPARE(edits.count(), 0);
        QCOMPARE(changes.count(), 0);
    } else {
        QCOMPARE(m_editor->Text(), kLead + expected + kTail);
        // The caret ends after the written text. For "<B>abc</B>" that is 5 + 10 = 15.
        QCOMPARE(m_editor->SelStart(), int(kLead.size() + expected.size()));
        QCOMPARE(m_editor->SelLength(), 0);
        // One edit, which the document counts as a change for its modified marker.
        QCOMPARE(edits.count(), 1);
        // Only a lower bound is checked, since the change count may be more than one.
        QVERIFY(changes.count() >= 1);
    }
    if (wizard.isEmpty()) {
        QVERIFY(m_opened.isEmpty());
    } else {
        QCOMPARE(m_opened.size(), 1);
        QCOMPARE(m_opened[0].key, wizard);
        QCOMPARE(m_opened[0].editor, m_editor);
    }
    // No command may show a message box.
    QVERIFY(services.dialogs.messages().isEmpty());
}

void TestTagCommands::commandsUseTheSelectionOfTheMoment()
{
    m_editor->setText(QStringLiteral("abc def"));
    m_editor->select(0, 3);
    runAt("tbHtext", "b");
    QCOMPARE(m_editor->Text(), QString("<B>abc</B> def"));
    // After the first command the text is "<B>abc</B> def", so "def" starts at 11.
    m_editor->select(11, 3);
    runAt(kMenu, "mHi");
    QCOMPARE(m_editor->Text(), QString("<B>abc</B> <I>def</I>"));
    // Nothing is selected after a command: the next one writes at the caret.
    runAt(kAttributes, "nbsp");
    QCOMPARE(m_editor->Text(), QString("<B>abc</B> <I>def</I>&nbsp;"));
}

void TestTagCommands::attributeAfterTagName()
{
    m_editor->setText(QStringLiteral("<TD>"));
    // The caret sits between "<TD" and ">".
    m_editor->setSelStart(3);
    runAt(kAttributes, "center");
    QCOMPARE(m_editor->Text(), QString(R"(<TD ALIGN="center">)"));
    // ` ALIGN="center"` is 15 characters, so the caret ends at 3 + 15 = 18.
    QCOMPARE(m_editor->SelStart(), 18);
}

void TestTagCommands::noDocumentWritesNothingButDialogsOpen()
{
    ScriptedServices services;
    services.dialogs.colorAnswers.enqueue(QColor(Qt::red));
    services.dialogs.fontAnswers.enqueue(FontChoice{scriptedFont(), QColor(Qt::red)});
    m_editor->setText(QStringLiteral("keep"));
    m_editor->select(1, 2);
    // From here on every command receives a null editor.
    m_hasDocument = false;
    int dialogButtons = 0;
    for (const Toolbar &bar : toolbars()) {
        for (const Button &b : bar.buttons) {
            runAt(QString::fromLatin1(bar.name), QString::fromLatin1(b.key));
            // A bool adds as 0 or 1, so this counts the Dialog buttons that ought to open a
            // wizard.
            dialogButtons += commandOf(b).action == Action::Dialog;
        }
    }
    for (const Button &b : headingEntries())
        runAt(kHeading, QString::fromLatin1(b.key));
    for (const AttributeButton &b : attributeButtons())
        runAt(kAttributes, QString::fromLatin1(b.key));

    QCOMPARE(m_editor->Text(), QString("keep"));
    QCOMPARE(m_editor->SelText(), QString("ee"));
    // The colour and font dialogs still open without a document. Each must open exactly once over
    // all the buttons.
    QCOMPARE(services.dialogs.count("color"), 1);
    QCOMPARE(services.dialogs.count("font"), 1);
    QCOMPARE(m_opened.size(), dialogButtons);
    for (const Opened &o : m_opened)
        QVERIFY(!o.editor);
    QVERIFY(services.dialogs.messages().isEmpty());
}

void TestTagCommands::cancelledDialogsWriteNothing_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("key");
    QTest::newRow("colour button") << "tlbHhtml"
                                   << "color";
    QTest::newRow("colour item") << kMenu << "mHcolors";
    QTest::newRow("font button") << "tbHtext"
                                 << "font";
    QTest::newRow("font item") << kMenu << "mHfont";
}

void TestTagCommands::cancelledDialogsWriteNothing()
{
    QFETCH(QString, place);
    QFETCH(QString, key);
    ScriptedServices services; // empty queues answer cancel
    m_editor->setText(QStringLiteral("abc"));
    m_editor->select(0, 3);
    QSignalSpy edits(m_editor, &RichTextBox::contentEdited);
    runAt(place, key);
    // The dialog was shown and cancelled, and the edits spy checks that cancelling wrote nothing.
    QCOMPARE(services.dialogs.shown.size(), 1);
    QCOMPARE(edits.count(), 0);
    QCOMPARE(m_editor->SelText(), QString("abc"));
    QVERIFY(services.dialogs.messages().isEmpty());
}

void TestTagCommands::dialogWithoutWizardDoesNothing()
{
    // Unregisters every wizard so that the dialog commands below find none.
    cleanup(); // no wizard registered
    ScriptedServices services;
    m_editor->setText(QStringLiteral("abc"));
    m_editor->select(0, 3);
    // Three dialog commands with no wizard must show no dialog and leave the text and the
    // selection unchanged.
    runAt("tlbHhtml", "a");
    runAt(kMenu, "mHtable");
    runAt(kMenu, "mHsymbols");
    QCOMPARE(m_editor->Text(), QString("abc"));
    QCOMPARE(m_editor->SelText(), QString("abc"));
    QVERIFY(services.dialogs.shown.isEmpty());
}

void TestTagCommands::focusAfterCommand_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("asked"); // the command is run with Focus::ToEditor, else Keep
    QTest::addColumn<bool>("toEditor");
    QTest::newRow("tag, to the editor") << "tbHtext" << "b" << true << true;
    QTest::newRow("wizard, to the editor") << "tbHform" << "form" << true << true;
    QTest::newRow("font dialog, to the editor") << "tbHtext" << "font" << true << true;
    QTest::newRow("colour dialog, to the editor") << "tlbHhtml" << "color" << true << true;
    QTest::newRow("tag, kept") << "tlbHhtml" << "comment" << false << false;
    QTest::newRow("colour dialog, kept") << "tlbHhtml" << "color" << false << false;
    QTest::newRow("heading, kept") << kHeading << "h2" << false << false;
    // runAttribute takes no Focus, yet the editor still gets focus.
    QTest::newRow("attribute: always to the editor") << kAttributes << "center" << false << true;
    // runMenuItem takes no Focus, so focus stays where it was even when ToEditor is asked for.
    QTest::newRow("menu item: always kept") << kMenu << "mHb" << true << false;
}

void TestTagCommands::focusAfterCommand()
{
    QFETCH(QString, place);
    QFETCH(QString, key);
    QFETCH(bool, asked);
    QFETCH(bool, toEditor);
    ScriptedServices services;
    services.dialogs.colorAnswers.enqueue(QColor(Qt::red));
    services.dialogs.fontAnswers.enqueue(FontChoice{scriptedFont(), QColor(Qt::red)});
    m_window.show();
    m_window.activateWindow();
    // Focus can only be checked in an active window.
    QVERIFY(QTest::qWaitForWindowActive(&m_window));
    // Focus starts on the line edit, so a move to the editor can be seen.
    m_other->setFocus();
    QTRY_VERIFY(m_other->hasFocus());
    m_editor->setText(QStringLiteral("abc"));
    runAt(place, key, asked ? Focus::ToEditor : Focus::Keep);
    // Focus lands on the editor's view widget, so the check is against view() and not the
    // RichTextBox.
    QCOMPARE(m_editor->view()->hasFocus(), toEditor);
    QCOMPARE(m_other->hasFocus(), !toEditor);
}

QTEST_MAIN(TestTagCommands)
#include "tst_tagcommands.moc"
