#pragma once

#include <QKeyCombination>
#include <QList>
#include <QString>

#include <span>
#include <string_view>

class QAction;
class QMenu;
class frmDoc;
class frmMDI;
struct SelectionState;

/// Every command of the main window and the document windows in one table: its menu item, its
/// toolbar button, what it needs of the documents, the work modes it is offered in and the
/// function it runs. The main window makes each row's menu item and button once and runs them
/// on the active document; their enabled and checked state comes from the rules below. The key
/// map names rows by their id.
namespace Commands {

/// Work modes, as a set.
enum Modes : quint8 { InText = 1, InWeb = 2, InBoth = InText | InWeb };

/// What a command needs of the open documents.
enum class DocNeed : quint8 {
    None,    ///< runs with or without a document
    Acts,    ///< acts on a document and does nothing while none is open
    Enables, ///< as Acts, and it is disabled while no document is open
};

/// What the enabling rule reads: the work mode and the state of the active document.
struct Context
{
    /// The work mode; for the items of the document's menus, the mode that document's menus
    /// were last brought in line with.
    Modes mode = InText;
    bool document = false; ///< a document is open (and active)
    bool canUndo = false;
    bool canRedo = false;
    bool selection = false; ///< text is selected
    bool text = false;      ///< the document holds any text
    bool clipboardText = false;
    bool clipboardRtf = false;
    bool page = false; ///< the document shows its page (the preview, alone or split)
};

/// `doc` is the active document; null when no document is open.
using Run = void (*)(frmMDI &mdi, frmDoc *doc);
/// The state a check item or check button shows.
using Checked = bool (*)(const frmMDI &mdi, const frmDoc *doc);
/// Whether a command can run, beyond its modes and its need of a document.
using Enabled = bool (*)(const Context &context);
/// A formatting button's pressed look for the selection's format.
using Shows = bool (*)(const SelectionState &selection);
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
    /// In its modes, enabled only when this says so (null: always).
    Enabled enabled = nullptr;
    /// A check item or button; its state comes from `checked` when given. A check item without
    /// any state function flips its own mark, which every activation of a document clears.
    bool checkable = false;
    Checked checked = nullptr;
    /// The menu item's state where it differs from the button's (`checked` otherwise).
    Checked itemChecked = nullptr;
    Run run = nullptr;
    // A formatting button acts by work mode: `run` and `shows` in Text mode, `webRun` and
    // `webChecked` in WWW mode. Every move of the selection shows `shows` in either mode; a
    // press in WWW mode then shows `webChecked` (false without it).
    Shows shows = nullptr;
    Run webRun = nullptr;
    Checked webChecked = nullptr;
    /// The item opens a submenu (object name `item` / `mainItem`) that this fills.
    Fill fill = nullptr;
    /// The item is in its menu but not shown.
    bool hidden = false;
    /// Long work on the whole document (a conversion, printing): the document's recovery
    /// journal is written and synced before it starts.
    bool flushesJournal = false;

    bool hasMenuItem() const { return item != nullptr; }
    bool hasButton() const { return key != nullptr; }
    /// A formatting button whose state follows the selection and the work mode.
    bool isFormatButton() const { return shows || webRun || webChecked; }
};

/// One menu of a document window's menu bar, in menu bar order.
struct Menu
{
    const char *name;
    const char16_t *caption;
    Modes modes = InBoth;
    /// Caption in the main window's own menu bar (null: the menu is not there).
    const char16_t *mainCaption = nullptr;
    /// Adds to the menu each time it opens, after its items.
    Fill fill = nullptr;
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
const Command *byButton(QStringView toolbar, QStringView key);

/// The key text of a command as menus and tool tips write it ("Ctrl+S"); empty without one.
QString keyText(const Command &command);
/// The button's tool tip: its text and, when the command has a key, " (key)".
QString toolTip(const Command &command);

/// The enabling rule: offered in the context's mode, with a document where it needs one, and
/// what its own `enabled` says.
bool isEnabled(const Command &command, const Context &context);

/// Runs the command for `doc`, by the work mode; a command that needs a document passes
/// without one. Check buttons and items then show the command's state again.
void run(const Command &command, frmMDI &mdi, frmDoc *doc);

/// The action of a command among `actions` (a menu's or a toolbar's, by object name).
QAction *actionIn(const QList<QAction *> &actions, QStringView objectName);

} // namespace Commands
