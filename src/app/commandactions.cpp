/*
 * Turns the command table into QActions once. Document menus come from Commands::menus() and the
 * rows that have an item, the main window's menus come from the rows that have a mainItem, and
 * toolbar buttons are added on request; each action is recorded in a Row at its command's place in
 * the table. Every action calls Commands::run on the active document. showState, showSelection and
 * showRan then set the enabled and checked state through those rows, and the clipboard flags read
 * here feed the Context that the enable rules test.
 */
#include "app/commandactions.h"

#include "app/frmdoc.h"
#include "app/frmmdi.h"
#include "app/tagtoolbars.h"
#include "app/toolicons.h"
#include "document/undohistory.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHash>
#include <QMenu>
#include <QMimeData>
#include <QToolBar>

#include <algorithm>

using Commands::Command;

CommandActions::CommandActions(frmMDI &mdi)
    : QObject(&mdi)
    , m_mdi(mdi)
    , m_rows(Commands::all().size())
{
    buildDocumentMenus();
    buildMainMenus();
    // One reading of the clipboard for every document; the active one shows it at once.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
        readClipboard();
        if (frmDoc *doc = m_mdi.activeDocument())
            doc->selectionUpdate();
    });
    // The first reading, so the flags are right before any change signal arrives.
    readClipboard();
}

CommandActions::Row &CommandActions::rowOf(const Command &command)
{
    // The index is the pointer's distance from the table's start, so `command` must be an element
    // of Commands::all() itself, not a copy.
    return m_rows[size_t(&command - Commands::all().data())];
}

const CommandActions::Row &CommandActions::rowOf(const Command &command) const
{
    return m_rows[size_t(&command - Commands::all().data())];
}

QAction *CommandActions::makeItem(QMenu *menu, const Command &c, const char *objectName)
{
    const QString name = QString::fromLatin1(objectName);
    // A row with a fill function becomes a submenu that is refilled each time it opens; its menu
    // action takes the object name too, so lookups by name find it.
    if (c.fill) {
        QMenu *sub = menu->addMenu(QString::fromUtf16(c.caption));
        sub->setObjectName(name);
        connect(sub, &QMenu::aboutToShow, this, [this, sub, fill = c.fill] { fill(m_mdi, sub); });
        sub->menuAction()->setObjectName(name);
        return sub->menuAction();
    }
    QAction *a = menu->addAction(QString::fromUtf16(c.caption));
    a->setObjectName(name);
    if (c.shortcut != QKeyCombination())
        a->setShortcut(QKeySequence(c.shortcut));
    a->setCheckable(c.checkable);
    a->setVisible(!c.hidden);
    connect(a, &QAction::triggered, this,
            [this, &c] { Commands::run(c, m_mdi, m_mdi.activeDocument()); });
    return a;
}

void CommandActions::buildDocumentMenus()
{
    // Menus by object name, so each row can find its menu and rows can share a submenu.
    QHash<QString, QMenu *> byName;
    for (const Commands::Menu &m : Commands::menus()) {
        auto *menu = new QMenu(QString::fromUtf16(m.caption), &m_mdi);
        menu->setObjectName(QString::fromLatin1(m.name));
        if (m.fill) {
            connect(menu, &QMenu::aboutToShow, this,
                    [this, menu, fill = m.fill] { fill(m_mdi, menu); });
        }
        byName.insert(menu->objectName(), menu);
        m_documentMenus.append(menu);
    }
    for (const Command &c : Commands::all()) {
        if (!c.item)
            continue;
        QMenu *menu = byName.value(QString::fromLatin1(c.menu));
        if (c.submenu) {
            // A reference into the hash: the first row that names a submenu creates it under its
            // menu, with the caption from Commands::submenus(), and later rows reuse it.
            QMenu *&sub = byName[QString::fromLatin1(c.submenu)];
            if (!sub) {
                const auto subs = Commands::submenus();
                const auto def = std::find_if(subs.begin(), subs.end(), [&](const auto &s) {
                    return std::string_view(s.name) == c.submenu;
                });
                sub = menu->addMenu(QString::fromUtf16(def->caption));
                sub->setObjectName(QString::fromLatin1(c.submenu));
            }
            menu = sub;
        }
        if (c.separatorBefore)
            menu->addSeparator();
        rowOf(c).item = makeItem(menu, c, c.item);
    }
    // The tag commands of the HTML menu come from the tag table.
    TagToolbars::fillHtmlMenu(byName.value(QStringLiteral("mHTML")),
                              [&mdi = m_mdi] { return mdi.activeEditor(); });
}

void CommandActions::buildMainMenus()
{
    for (const Commands::Menu &m : Commands::menus()) {
        if (!m.mainCaption)
            continue;
        auto *menu = new QMenu(QString::fromUtf16(m.mainCaption), &m_mdi);
        menu->setObjectName(QString::fromLatin1(m.name));
        for (const Command &c : Commands::all()) {
            if (!c.mainItem || std::string_view(c.menu) != m.name)
                continue;
            // No separator leads a menu that is still empty.
            if (c.separatorBefore && !menu->actions().isEmpty())
                menu->addSeparator();
            Row &row = rowOf(c);
            // An item of the same name is the document menus' item itself.
            if (row.item && std::string_view(c.mainItem) == c.item)
                menu->addAction(row.item);
            else
                row.mainItem = makeItem(menu, c, c.mainItem);
        }
        m_mainMenus.append(menu);
    }
}

void CommandActions::fillToolbar(QToolBar *bar)
{
    QList<const Command *> rows;
    for (const Command &c : Commands::all()) {
        if (c.toolbar && bar->objectName() == QLatin1StringView(c.toolbar))
            rows.append(&c);
    }
    // Buttons go in by position, not in table order.
    std::sort(rows.begin(), rows.end(),
              [](const Command *a, const Command *b) { return a->position < b->position; });
    int last = 0;
    for (const Command *c : rows) {
        // A gap in positions marks a separator: on tlbMain, positions 4 then 6 put one between
        // Save As and Cut.
        if (last != 0 && c->position > last + 1)
            bar->addSeparator();
        last = c->position;
        // The icon's name is the row's image, or its key when it has none; the theme icon name is
        // passed along as well.
        const QString image = QString::fromLatin1(c->image ? c->image : c->key);
        QAction *a = bar->addAction(ToolIcons::icon(image, c->themeIcon), Commands::toolTip(*c));
        a->setObjectName(QString::fromLatin1(c->key));
        a->setToolTip(Commands::toolTip(*c));
        a->setCheckable(c->checkable);
        connect(a, &QAction::triggered, this,
                [this, c] { Commands::run(*c, m_mdi, m_mdi.activeDocument()); });
        rowOf(*c).button = a;
    }
}

QAction *CommandActions::button(QStringView toolbar, QStringView key) const
{
    const Command *c = Commands::byButton(toolbar, key);
    return c ? rowOf(*c).button : nullptr;
}

void CommandActions::readClipboard()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    // Empty text counts as no text.
    m_clipboardText = data && data->hasText() && !data->text().isEmpty();
    // RTF counts under either MIME type.
    m_clipboardRtf = data && (!data->data(QStringLiteral("text/rtf")).isEmpty() ||
                              !data->data(QStringLiteral("application/rtf")).isEmpty());
}

Commands::Context CommandActions::context(const frmDoc *doc) const
{
    Commands::Context x;
    // Toolbar buttons and main menu items follow the window's work mode.
    x.mode = m_mdi.isTextMode() ? Commands::InText : Commands::InWeb;
    x.clipboardText = m_clipboardText;
    x.clipboardRtf = m_clipboardRtf;
    if (doc) {
        x.document = true;
        x.canUndo = doc->undoHistory()->canUndo();
        x.canRedo = doc->undoHistory()->canRedo();
        x.selection = doc->hasSelection();
        x.text = doc->hasText();
        // Any display other than the edit display shows a page, which is what enables refresh and
        // back.
        x.page = doc->webDisplay() != frmDoc::WebDisplay::Edit;
    }
    return x;
}

void CommandActions::setChecked(const Row &row, bool onButton, bool onItem)
{
    if (row.button)
        row.button->setChecked(onButton);
    if (row.item)
        row.item->setChecked(onItem);
}

void CommandActions::showState()
{
    const frmDoc *doc = m_mdi.activeDocument();
    const Commands::Context bars = context(doc);
    // Items differ from buttons only in their mode, which is taken from the active document's
    // appliedMode.
    Commands::Context menus = bars;
    if (doc)
        menus.mode = doc->appliedMode();
    const auto defs = Commands::menus();
    for (qsizetype i = 0; i < m_documentMenus.size(); ++i) {
        // Menus defined for both modes stay enabled; the others are enabled when their mode bits
        // share the menus' mode. m_documentMenus was built in the order of Commands::menus(), so
        // index i names the same menu in both lists.
        if (defs[size_t(i)].modes != Commands::InBoth)
            m_documentMenus[i]->menuAction()->setEnabled(defs[size_t(i)].modes & menus.mode);
    }
    for (const Command &c : Commands::all()) {
        const Row &row = rowOf(c);
        if (row.button)
            row.button->setEnabled(Commands::isEnabled(c, bars));
        if (row.item)
            row.item->setEnabled(Commands::isEnabled(c, menus));
        if (row.mainItem)
            row.mainItem->setEnabled(Commands::isEnabled(c, bars));
        // Commands with a checked rule get their marks here; an itemChecked rule lets the menu
        // item show something other than the button, as the split window does.
        if (c.checked) {
            const bool on = c.checked(m_mdi, doc);
            setChecked(row, on, c.itemChecked ? c.itemChecked(m_mdi, doc) : on);
        }
    }
}

void CommandActions::showSelection(const SelectionState &selection)
{
    m_selection = selection;
    for (const Command &c : Commands::all()) {
        if (c.shows) {
            // Only the selection decides these marks; the work mode is not consulted here.
            const bool on = c.shows(selection);
            setChecked(rowOf(c), on, on);
        }
    }
}

void CommandActions::showRan(const Command &c)
{
    const frmDoc *doc = m_mdi.activeDocument();
    // In Text mode with no active document, the button comes up unpressed.
    if (c.isFormatButton()) {
        // Text mode shows the selection the command's own update read; WWW mode the toggle's
        // memory, and a button that is no toggle comes up again.
        const bool on = m_mdi.isTextMode() ? doc && c.shows && c.shows(m_selection)
                                           : c.webChecked && c.webChecked(m_mdi, doc);
        setChecked(rowOf(c), on, on);
    } else if (c.checked) {
        const bool on = c.checked(m_mdi, doc);
        setChecked(rowOf(c), on, c.itemChecked ? c.itemChecked(m_mdi, doc) : on);
    }
}

void CommandActions::clearOwnMarks()
{
    for (const Command &c : Commands::all()) {
        // Checkable rows that have no checked rule and are not format buttons keep only the mark a
        // click gave them; this clears it on both item and button.
        if (c.checkable && !c.checked && !c.isFormatButton())
            setChecked(rowOf(c), false, false);
    }
}
