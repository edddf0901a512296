// The widgets of the tag commands: the tag strip's toolbars, the attribute toolbar and the HTML
// menu follow the tag tables, every button and item runs its table's command on the editor of
// the moment, and the keyboard focus goes where its place wants it. What the commands write is
// tested in tests/authoring/tst_tagcommands.cpp.

#include "app/tagtoolbars.h"
#include "authoring/wizardregistry.h"
#include "document/richtextbox.h"
#include "support/scripteddialogs.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

using namespace TagTable;

namespace {

// Where a command sits in the widgets: the menu, a tag toolbar by name, the heading drop-down
// or the attribute toolbar.
const QString kMenu = QStringLiteral("mHTML");
// kHeading is only a place tag for find, which routes it to the menu of the h button on tbHtext.
// kAttributes is also the object name given to the attribute toolbar.
const QString kHeading = QStringLiteral("mnuH");
const QString kAttributes = QStringLiteral("tlbAtributte");

// These surround the selected "abc" in outcome, so a change on either side of the selection shows
// in the text.
const QString kLead = QStringLiteral("Lead ");
const QString kTail = QStringLiteral(" tail");

// Looks only in the holder's own action list, not its child widgets, so a key cannot match a
// same-named action elsewhere. It returns null when no action has the key.
QAction *actionIn(const QWidget *holder, const QString &key)
{
    for (QAction *a : holder->actions()) {
        if (a->objectName() == key)
            return a;
    }
    return nullptr;
}

// The answers the scripted dialogs give, and what the commands then write.
QFont scriptedFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(12);
    f.setBold(true);
    return f;
}

// One wizard opening as recorded by the stubs from init: the wizard's key and the editor it was
// handed.
struct Opened
{
    QString key;
    RichTextBox *editor;
};

} // namespace

// initTestCase builds one window holding the tag strip, the attribute toolbar, a line edit and the
// editor. It fills the strip, toolbar and menu with a provider that returns m_editor. init
// registers a recording stub for each wizard key and cleanup removes them, so each row starts with
// fresh stubs and an empty m_opened.
class TestTagToolbars : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void widgetsFollowTheTables();
    void everyActionRunsItsCommand_data();
    void everyActionRunsItsCommand();
    void focusAfterCommandByPlace_data();
    void focusAfterCommandByPlace();

private:
    QAction *find(const QString &place, const QString &key) const;
    QStringList outcome(const std::function<void()> &command);

    // Parent of every widget the test builds, so they all live as long as the test object.
    QWidget m_window;
    RichTextBox *m_editor = nullptr;
    QLineEdit *m_other = nullptr;
    QTabWidget *m_strip = nullptr;
    QToolBar *m_attributes = nullptr;
    QMenu *m_menu = nullptr;
    QList<Opened> m_opened;
    // Every distinct wizard key the commands can open, gathered once in initTestCase.
    QStringList m_dialogKeys;
};

void TestTagToolbars::initTestCase()
{
    auto *layout = new QVBoxLayout(&m_window);
    m_strip = new QTabWidget(&m_window);
    m_attributes = new QToolBar(&m_window);
    m_attributes->setObjectName(kAttributes);
    m_other = new QLineEdit(&m_window);
    m_editor = new RichTextBox(&m_window);
    layout->addWidget(m_strip);
    layout->addWidget(m_attributes);
    layout->addWidget(m_other);
    layout->addWidget(m_editor);
    m_menu = new QMenu(QStringLiteral("&HTML"), &m_window);
    m_menu->setObjectName(kMenu);

    const EditorProvider provider = [this] { return m_editor; };
    TagToolbars::fillTagStrip(m_strip, provider);
    TagToolbars::fillAttributeBar(m_attributes, provider);
    TagToolbars::fillHtmlMenu(m_menu, provider);

    // Collects the wizard keys of the menu's dialog items. The A button's key is added by hand
    // because no menu item uses it.
    for (const MenuItem &item : menuItems()) {
        if (item.command.action == Action::Dialog)
            m_dialogKeys << QString::fromLatin1(item.command.dialog);
    }
    m_dialogKeys << QStringLiteral("frmWa"); // the A button's wizard has no menu item
    m_dialogKeys.removeDuplicates();
    // Pins the list at 12 distinct keys, so a table change that adds a wizard fails here until the
    // list is updated.
    QCOMPARE(m_dialogKeys.size(), 12);
}

void TestTagToolbars::init()
{
    m_opened.clear();
    for (const QString &key : m_dialogKeys) {
        // The stub stands in for the real wizard, so no window opens; it only records the key and
        // the editor it was given.
        WizardRegistry::add(
            key, [this, key](QWidget *, RichTextBox *editor) { m_opened.append({key, editor}); });
    }
}

void TestTagToolbars::cleanup()
{
    for (const QString &key : m_dialogKeys)
        WizardRegistry::remove(key);
}

// Menu actions are found anywhere under the menu, submenus included, through findChild. Attribute
// and toolbar actions are searched only in their own widget, and heading levels only in the menu
// of the h action. A null result means the action was not found, which callers verify.
QAction *TestTagToolbars::find(const QString &place, const QString &key) const
{
    if (place == kMenu)
        return m_menu->findChild<QAction *>(key);
    if (place == kAttributes)
        return actionIn(m_attributes, key);
    if (place == kHeading) {
        auto *bar = m_strip->findChild<QToolBar *>(QStringLiteral("tbHtext"));
        QAction *h = bar ? actionIn(bar, QStringLiteral("h")) : nullptr;
        return h && h->menu() ? actionIn(h->menu(), key) : nullptr;
    }
    auto *bar = m_strip->findChild<QToolBar *>(place);
    return bar ? actionIn(bar, key) : nullptr;
}

void TestTagToolbars::widgetsFollowTheTables()
{
    QCOMPARE(m_strip->count(), int(toolbars().size()));
    for (int i = 0; i < m_strip->count(); ++i) {
        const Toolbar &def = toolbars()[i];
        QCOMPARE(m_strip->tabText(i), tabTitle(def));
        auto *bar = qobject_cast<QToolBar *>(m_strip->widget(i));
        QVERIFY(bar);
        QCOMPARE(bar->objectName(), QString::fromLatin1(def.name));
        // Equal counts together with every key being found show that the toolbar holds exactly the
        // table's buttons and no extras.
        QCOMPARE(bar->actions().size(), qsizetype(def.buttons.size()));
        for (const Button &b : def.buttons) {
            QAction *a = actionIn(bar, QString::fromLatin1(b.key));
            QVERIFY2(a, b.key);
            QCOMPARE(a->toolTip(), tooltip(b));
        }
    }
    // A tag button shows its tag, or a picture where one tells the effect.
    auto *textBar = m_strip->findChild<QToolBar *>(QStringLiteral("tbHtext"));
    // acronym shows its tag as text, b shows only its icon, and h uses MenuButtonPopup so its
    // arrow opens the six levels.
    auto *acronym =
        qobject_cast<QToolButton *>(textBar->widgetForAction(find("tbHtext", "acronym")));
    QVERIFY(acronym);
    QCOMPARE(acronym->text(), QString("<ACRONYM>"));
    QCOMPARE(acronym->toolButtonStyle(), Qt::ToolButtonTextOnly);
    auto *bold = qobject_cast<QToolButton *>(textBar->widgetForAction(find("tbHtext", "b")));
    QCOMPARE(bold->toolButtonStyle(), Qt::ToolButtonIconOnly);
    QVERIFY(!bold->icon().isNull());
    auto *heading = qobject_cast<QToolButton *>(textBar->widgetForAction(find("tbHtext", "h")));
    QCOMPARE(heading->popupMode(), QToolButton::MenuButtonPopup);
    QStringList levels;
    for (QAction *a : find("tbHtext", "h")->menu()->actions())
        levels << a->objectName() + '=' + a->text();
    QCOMPARE(levels, QString("h1=<H1>,h2=<H2>,h3=<H3>,h4=<H4>,h5=<H5>,h6=<H6>").split(','));

    // The attribute toolbar must hold 25 actions in all.
    QCOMPARE(m_attributes->actions().size(), 25);
    QCOMPARE(find(kAttributes, "lt")->toolTip(), QString("&lt;"));
    QCOMPARE(find(kAttributes, "ltgt")->toolTip(), QString("&lt; .. &gt;"));
    QCOMPARE(find(kAttributes, "width")->toolTip(), QString(R"(WIDTH="")"));
    // The entity's character shows on the button; an ampersand is doubled against the mnemonic.
    QCOMPARE(find(kAttributes, "amp")->text(), QString("&&"));
    QCOMPARE(find(kAttributes, "amp")->toolTip(), QString("&amp;"));

    for (const MenuItem &item : menuItems()) {
        const QString name = QString::fromLatin1(item.name);
        QAction *a = item.command.action == Action::Submenu
                         ? m_menu->findChild<QMenu *>(name)->menuAction()
                         : m_menu->findChild<QAction *>(name);
        QVERIFY2(a, item.name);
        QCOMPARE(a->text(), caption(item));
        // The item sits in the submenu the table names.
        QWidget *holder = a->associatedObjects().isEmpty()
                              ? nullptr
                              : qobject_cast<QWidget *>(a->associatedObjects().constFirst());
        QVERIFY2(holder, item.name);
        QCOMPARE(holder->objectName(), item.parent ? QString::fromLatin1(item.parent) : kMenu);
    }
}

void TestTagToolbars::everyActionRunsItsCommand_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("key");
    // Adds one row for each action that can run: every menu item except submenus, every toolbar
    // button, each heading level and each attribute button. Rows are named place/key, such as
    // "tbHtext/b".
    for (const MenuItem &item : menuItems()) {
        if (item.command.action != Action::Submenu)
            QTest::addRow("%s/%s", qPrintable(kMenu), item.name) << kMenu << item.name;
    }
    for (const Toolbar &bar : toolbars()) {
        for (const Button &b : bar.buttons)
            QTest::addRow("%s/%s", bar.name, b.key) << bar.name << b.key;
    }
    for (const Button &b : headingEntries())
        QTest::addRow("%s/%s", qPrintable(kHeading), b.key) << kHeading << b.key;
    for (const AttributeButton &b : attributeButtons())
        QTest::addRow("%s/%s", qPrintable(kAttributes), b.key) << kAttributes << b.key;
}

// What a command does to "Lead abc tail" with "abc" selected: the text, the caret, the
// wizards it opened (and for which editor) and the dialogs it showed.
QStringList TestTagToolbars::outcome(const std::function<void()> &command)
{
    // The ScriptedServices live only for this call. A red colour and a bold 12-point Arial font
    // are queued, so colour and font commands get the same answers in both runs.
    ScriptedServices services;
    services.dialogs.colorAnswers.enqueue(QColor(Qt::red));
    services.dialogs.fontAnswers.enqueue(FontChoice{scriptedFont(), QColor(Qt::red)});
    m_opened.clear();
    m_editor->setText(kLead + "abc" + kTail);
    // Selects "abc", starting at kLead.size() (5) with a length of 3.
    m_editor->select(kLead.size(), 3);
    command();
    // The result starts with the text and the caret, then one entry per wizard opening and per
    // dialog shown, in order.
    QStringList out{m_editor->Text(), QString::number(m_editor->SelStart())};
    for (const Opened &o : m_opened)
        out << o.key + (o.editor == m_editor ? " for the editor" : " for another editor");
    for (const ScriptedDialogs::Shown &shown : services.dialogs.shown)
        out << shown.kind;
    return out;
}

void TestTagToolbars::everyActionRunsItsCommand()
{
    QFETCH(QString, place);
    QFETCH(QString, key);
    QAction *action = find(place, key);
    QVERIFY(action);
    const EditorProvider editor = [this] { return m_editor; };
    // Each action runs twice: once through trigger, and once by calling TagCommands directly with
    // its table entry. Equal outcomes show that the widget is wired to its table's command and
    // editor.
    const QStringList triggered = outcome([action] { action->trigger(); });
    const QStringList direct = outcome([&] {
        if (place == kMenu) {
            TagCommands::runMenuItem(key, editor, &m_window);
        } else if (place == kAttributes) {
            TagCommands::runAttribute(*attributeButton(key), editor);
        } else {
            const Button *b = place == kHeading ? headingEntry(key) : button(*toolbar(place), key);
            TagCommands::run(commandOf(*b), editor, &m_window);
        }
    });
    QCOMPARE(triggered, direct);
    // Every command does something to tell it by.
    QVERIFY(direct.size() > 2 || direct.constFirst() != kLead + "abc" + kTail);
}

// The text, other and form tabs and the attribute toolbar hand the focus back to the editor, even
// after a wizard or the font dialog. The HTML tab, the heading drop-down and the menu leave the
// focus on the line edit.
void TestTagToolbars::focusAfterCommandByPlace_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("toEditor");
    QTest::newRow("Text tab") << "tbHtext"
                              << "b" << true;
    QTest::newRow("Ostatní tab") << "tbHother"
                                 << "map" << true;
    QTest::newRow("after a wizard") << "tbHform"
                                    << "form" << true;
    QTest::newRow("after the font dialog") << "tbHtext"
                                           << "font" << true;
    QTest::newRow("attribute toolbar") << kAttributes << "center" << true;
    QTest::newRow("HTML tab keeps it") << "tlbHhtml"
                                       << "comment" << false;
    QTest::newRow("HTML tab colour keeps it") << "tlbHhtml"
                                              << "color" << false;
    QTest::newRow("heading drop-down keeps it") << kHeading << "h2" << false;
    QTest::newRow("menu keeps it") << kMenu << "mHb" << false;
}

void TestTagToolbars::focusAfterCommandByPlace()
{
    QFETCH(QString, place);
    QFETCH(QString, key);
    QFETCH(bool, toEditor);
    ScriptedServices services;
    services.dialogs.colorAnswers.enqueue(QColor(Qt::red));
    services.dialogs.fontAnswers.enqueue(FontChoice{scriptedFont(), QColor(Qt::red)});
    m_window.show();
    m_window.activateWindow();
    // Focus moves only within an active window, so the test waits for activation and for the line
    // edit to take the focus before triggering.
    QVERIFY(QTest::qWaitForWindowActive(&m_window));
    m_other->setFocus();
    QTRY_VERIFY(m_other->hasFocus());
    m_editor->setText(QStringLiteral("abc"));
    find(place, key)->trigger();
    // The editor's focus is checked on its view, the widget that takes the keyboard.
    QCOMPARE(m_editor->view()->hasFocus(), toEditor);
    QCOMPARE(m_other->hasFocus(), !toEditor);
}

QTEST_MAIN(TestTagToolbars)
#include "tst_tagtoolbars.moc"
