#include "app/tagtoolbars.h"
#include "authoring/wizardregistry.h"
#include "document/richtextbox.h"
#include "support/scripteddialogs.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace TagTable;

namespace {

// Where a command sits in the widgets: the menu, a tag toolbar by name, the heading drop-down
// or the attribute toolbar.
const QString kMenu = QStringLiteral("mHTML");
const QString kHeading = QStringLiteral("mnuH");
const QString kAttributes = QStringLiteral("tlbAtributte");

const QString kLead = QStringLiteral("Lead ");
const QString kTail = QStringLiteral(" tail");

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
    void widgetsFollowTheTables();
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
    QAction *find(const QString &place, const QString &key) const;

    QWidget m_window;
    RichTextBox *m_editor = nullptr;
    QLineEdit *m_other = nullptr;
    QTabWidget *m_strip = nullptr;
    QToolBar *m_attributes = nullptr;
    QMenu *m_menu = nullptr;
    bool m_hasDocument = true;
    QList<Opened> m_opened;
    QStringList m_dialogKeys;
};

void TestTagCommands::initTestCase()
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

    const EditorProvider provider = [this] { return m_hasDocument ? m_editor : nullptr; };
    TagToolbars::fillTagStrip(m_strip, provider);
    TagToolbars::fillAttributeBar(m_attributes, provider);
    TagToolbars::fillHtmlMenu(m_menu, provider);

    for (const MenuItem &item : menuItems()) {
        if (item.command.action == Action::Dialog)
            m_dialogKeys << QString::fromLatin1(item.command.dialog);
    }
    m_dialogKeys << QStringLiteral("frmWa"); // the A button's wizard has no menu item
    m_dialogKeys.removeDuplicates();
    QCOMPARE(m_dialogKeys.size(), 12);
}

void TestTagCommands::init()
{
    m_hasDocument = true;
    m_opened.clear();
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

QAction *TestTagCommands::find(const QString &place, const QString &key) const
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

void TestTagCommands::widgetsFollowTheTables()
{
    QCOMPARE(m_strip->count(), int(toolbars().size()));
    for (int i = 0; i < m_strip->count(); ++i) {
        const Toolbar &def = toolbars()[i];
        QCOMPARE(m_strip->tabText(i), tabTitle(def));
        auto *bar = qobject_cast<QToolBar *>(m_strip->widget(i));
        QVERIFY(bar);
        QCOMPARE(bar->objectName(), QString::fromLatin1(def.name));
        QCOMPARE(bar->actions().size(), qsizetype(def.buttons.size()));
        for (const Button &b : def.buttons) {
            QAction *a = actionIn(bar, QString::fromLatin1(b.key));
            QVERIFY2(a, b.key);
            QCOMPARE(a->toolTip(), tooltip(b));
        }
    }
    // A tag button shows its tag, or a picture where one tells the effect.
    auto *textBar = m_strip->findChild<QToolBar *>(QStringLiteral("tbHtext"));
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

void TestTagCommands::everyCommandWritesItsTemplate_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("expected"); // what replaces the selection; null: nothing
    QTest::addColumn<QString>("wizard");

    const QList<std::pair<const char *, QString>> selections{
        {"nothing selected", QString()},
        {"one line", QStringLiteral("abc")},
        {"several lines", QStringLiteral("one\r\ntwo\r\n\r\nthree")},
    };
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
        if (item.command.action != Action::Submenu)
            add(kMenu, item.name, item.command);
    }
    for (const Toolbar &bar : toolbars()) {
        for (const Button &b : bar.buttons)
            add(QString::fromLatin1(bar.name), b.key, commandOf(b));
    }
    for (const Button &b : headingEntries())
        add(kHeading, b.key, commandOf(b));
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
    services.dialogs.colorAnswers.enqueue(QColor(Qt::red));
    services.dialogs.fontAnswers.enqueue(FontChoice{scriptedFont(), QColor(Qt::red)});
    QAction *action = find(place, key);
    QVERIFY(action);

    const QString before = kLead + selected + kTail;
    m_editor->setText(before);
    m_editor->select(kLead.size(), selected.size());
    QCOMPARE(m_editor->SelText(), selected);
    QSignalSpy changes(m_editor, &RichTextBox::Change);
    QSignalSpy edits(m_editor, &RichTextBox::contentEdited);

    action->trigger();

    if (expected.isNull()) {
        QCOMPARE(m_editor->Text(), before);
        QCOMPARE(m_editor->SelText(), selected);
        QCOMPARE(edits.count(), 0);
        QCOMPARE(changes.count(), 0);
    } else {
        QCOMPARE(m_editor->Text(), kLead + expected + kTail);
        QCOMPARE(m_editor->SelStart(), int(kLead.size() + expected.size()));
        QCOMPARE(m_editor->SelLength(), 0);
        // One edit, which the document counts as a change for its modified marker.
        QCOMPARE(edits.count(), 1);
        QVERIFY(changes.count() >= 1);
    }
    if (wizard.isEmpty()) {
        QVERIFY(m_opened.isEmpty());
    } else {
        QCOMPARE(m_opened.size(), 1);
        QCOMPARE(m_opened[0].key, wizard);
        QCOMPARE(m_opened[0].editor, m_editor);
    }
    QVERIFY(services.dialogs.messages().isEmpty());
}

void TestTagCommands::commandsUseTheSelectionOfTheMoment()
{
    m_editor->setText(QStringLiteral("abc def"));
    m_editor->select(0, 3);
    find("tbHtext", "b")->trigger();
    QCOMPARE(m_editor->Text(), QString("<B>abc</B> def"));
    m_editor->select(11, 3);
    find(kMenu, "mHi")->trigger();
    QCOMPARE(m_editor->Text(), QString("<B>abc</B> <I>def</I>"));
    // Nothing is selected after a command: the next one writes at the caret.
    find(kAttributes, "nbsp")->trigger();
    QCOMPARE(m_editor->Text(), QString("<B>abc</B> <I>def</I>&nbsp;"));
}

void TestTagCommands::attributeAfterTagName()
{
    m_editor->setText(QStringLiteral("<TD>"));
    m_editor->setSelStart(3);
    find(kAttributes, "center")->trigger();
    QCOMPARE(m_editor->Text(), QString(R"(<TD ALIGN="center">)"));
    QCOMPARE(m_editor->SelStart(), 18);
}

void TestTagCommands::noDocumentWritesNothingButDialogsOpen()
{
    ScriptedServices services;
    services.dialogs.colorAnswers.enqueue(QColor(Qt::red));
    services.dialogs.fontAnswers.enqueue(FontChoice{scriptedFont(), QColor(Qt::red)});
    m_editor->setText(QStringLiteral("keep"));
    m_editor->select(1, 2);
    m_hasDocument = false;
    int dialogButtons = 0;
    for (const Toolbar &bar : toolbars()) {
        for (const Button &b : bar.buttons) {
            find(QString::fromLatin1(bar.name), QString::fromLatin1(b.key))->trigger();
            dialogButtons += commandOf(b).action == Action::Dialog;
        }
    }
    for (const Button &b : headingEntries())
        find(kHeading, QString::fromLatin1(b.key))->trigger();
    for (const AttributeButton &b : attributeButtons())
        find(kAttributes, QString::fromLatin1(b.key))->trigger();

    QCOMPARE(m_editor->Text(), QString("keep"));
    QCOMPARE(m_editor->SelText(), QString("ee"));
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
    find(place, key)->trigger();
    QCOMPARE(services.dialogs.shown.size(), 1);
    QCOMPARE(edits.count(), 0);
    QCOMPARE(m_editor->SelText(), QString("abc"));
    QVERIFY(services.dialogs.messages().isEmpty());
}

void TestTagCommands::dialogWithoutWizardDoesNothing()
{
    cleanup(); // no wizard registered
    ScriptedServices services;
    m_editor->setText(QStringLiteral("abc"));
    m_editor->select(0, 3);
    find("tlbHhtml", "a")->trigger();
    find(kMenu, "mHtable")->trigger();
    find(kMenu, "mHsymbols")->trigger();
    QCOMPARE(m_editor->Text(), QString("abc"));
    QCOMPARE(m_editor->SelText(), QString("abc"));
    QVERIFY(services.dialogs.shown.isEmpty());
}

void TestTagCommands::focusAfterCommand_data()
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

void TestTagCommands::focusAfterCommand()
{
    QFETCH(QString, place);
    QFETCH(QString, key);
    QFETCH(bool, toEditor);
    ScriptedServices services;
    services.dialogs.colorAnswers.enqueue(QColor(Qt::red));
    services.dialogs.fontAnswers.enqueue(FontChoice{scriptedFont(), QColor(Qt::red)});
    m_window.show();
    m_window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m_window));
    m_other->setFocus();
    QTRY_VERIFY(m_other->hasFocus());
    m_editor->setText(QStringLiteral("abc"));
    find(place, key)->trigger();
    QCOMPARE(m_editor->view()->hasFocus(), toEditor);
    QCOMPARE(m_other->hasFocus(), !toEditor);
}

QTEST_MAIN(TestTagCommands)
#include "tst_tagcommands.moc"
