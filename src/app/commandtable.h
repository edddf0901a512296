#pragma once

#include <QKeyCombination>
#include <QList>
#include <QString>

#include <span>
#include <string_view>

class QAction;
class QMenu;
class QToolBar;
class QWidget;
class frmDoc;
class frmMDI;

/// Every command of the main window and the document windows in one table: its menu item, its
/// toolbar button, what it needs of the documents, the work modes it is offered in and the
/// function it runs. Menus (with and without a document), toolbars, enabling by mode and the
/// tool tips' key text are all built from the rows; the key map names rows by their id.
namespace Commands {

/// Work modes, as a set.
enum Modes : quint8 { InText = 1, InWeb = 2, InBoth = InText | InWeb };

/// What a command needs of the open documents.
enum class DocNeed : quint8 {
    None,    ///< runs with or without a document
    Acts,    ///< acts on a document and does nothing while none is open
    Enables, ///< as Acts, and its toolbar button is disabled while no document is open
};

/// `doc` is the document whose menu item was chosen, or the active document for a toolbar
/// button; null when no document is open.
using Run = void (*)(frmMDI &mdi, frmDoc *doc);
/// The state a check item or check button shows.
using Checked = bool (*)(const frmMDI &mdi, const frmDoc *doc);
/// Fills the submenu of an item each time it opens (a list that changes while running).
using Fill = void (*)(frmMDI &mdi, QMenu *submenu);

struct Command
{
    const char *id = nullptr;

    // The item of a document window's menu bar.
    const char *menu = nullptr; ///< object name of the menu; null: no menu item
    const char *item = nullptr; ///< object name of the item
    const char16_t *caption = nullptr;
    QKeyCombination shortcut = {};
    bool separatorBefore = false;
    const char *submenu = nullptr; ///< object name of the submenu of `menu` holding the item
    /// Object name of the item in the main window's own menus (shown while no document is
    /// open); null: not there.
    const char *mainItem = nullptr;

    // The button of a toolbar.
    const char *toolbar = nullptr; ///< "tlbMain", "tlbStatus", "tlbFormat"; null: no button
    const char *key = nullptr;     ///< the button's key (its object name)
    int position = 0;              ///< 1-based place on the bar; places left out are separators
    const char16_t *tip = nullptr; ///< tool tip; " (key)" is added from `shortcut`
    const char *image = nullptr;   ///< drawn picture's name; the key when null
    const char *themeIcon = nullptr;

    DocNeed doc = DocNeed::None;
    Modes modes = InBoth; ///< enabled in these modes, disabled in the other one
    /// Entering a mode of `modes` leaves the enabled state as it was (something else sets it).
    bool modeKeepsState = false;
    /// A check item or button; its state comes from `checked` when given.
    bool checkable = false;
    Checked checked = nullptr;
    /// The menu item's state where it differs from the button's (`checked` otherwise).
    Checked itemChecked = nullptr;
    Run run = nullptr;
    /// The item opens a submenu (object name `item` / `mainItem`) that this fills.
    Fill fill = nullptr;
    /// Long work on the whole document (a conversion, printing): the document's recovery
    /// journal is written and synced before it starts.
    bool flushesJournal = false;

    bool hasMenuItem() const { return item != nullptr; }
    bool hasButton() const { return key != nullptr; }
};

/// One menu of a document window's menu bar, in menu bar order.
struct Menu
{
    const char *name;
    const char16_t *caption;
    Modes modes = InBoth;
    /// Caption in the main window's own menu bar (null: the menu is not there).
    const char16_t *mainCaption = nullptr;
};

struct Submenu
{
    const char *name;
    const char16_t *caption;
};

std::span<const Command> all();
std::span<const Menu> menus();
std::span<const Submenu> submenus();
/// The row of an id, a menu item or a toolbar button; null when there is none.
const Command *find(std::string_view id);
const Command *byItem(QStringView itemName);
const Command *byButton(QStringView toolbar, QStringView key);

/// The key text of a command as menus and tool tips write it ("Ctrl+S"); empty without one.
QString keyText(const Command &command);
/// The button's tool tip: its text and, when the command has a key, " (key)".
QString toolTip(const Command &command);

/// Runs the command for `doc`; a command that needs a document passes without one. Check
/// buttons and items then show the command's state again.
void run(const Command &command, frmMDI &mdi, frmDoc *doc);

/// Adds the buttons of the toolbar named as `bar`'s object name, in their places, with
/// separators in the places no row takes. They run on the active document.
void fillToolbar(QToolBar *bar, frmMDI &mdi);
/// Makes the menus of a document window; the items run on `doc`. The HTML menu is left empty
/// for the tag commands.
QList<QMenu *> buildDocumentMenus(frmDoc &doc, frmMDI &mdi);
/// Makes the main window's own menus, shown while no document is open.
QList<QMenu *> buildMainMenus(QWidget *owner, frmMDI &mdi);

/// The action of a command among `actions` (a menu's or a toolbar's, by object name).
QAction *actionIn(const QList<QAction *> &actions, QStringView objectName);

} // namespace Commands
