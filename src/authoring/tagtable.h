#pragma once

#include <QAnyStringView>
#include <QString>

#include <span>

/// The tag commands of the HTML menu, the seven tag toolbars, the heading drop-down menu and
/// the attribute toolbar, as one set of tables that the menus, toolbars and tests read.
///
/// Templates are Latin-1 text with CR LF line breaks; captions and tooltips are UTF-8 and go
/// through QCoreApplication::translate with the context "TagTable".
namespace TagTable {

enum class Action {
    Wrap,      ///< before + S + after
    Prefix,    ///< before + S: an empty element in front of the selection, which stays
    Replace,   ///< before alone: the selection is dropped (form fields)
    Dialog,    ///< a wizard or picker, by its key in the wizard registry
    ColorCode, ///< the colour dialog, then the colour code over the selection
    FontTag,   ///< the font dialog, then a FONT element around the selection
    Submenu,   ///< a menu item that only holds other items
};

struct Command
{
    Action action = Action::Wrap;
    const char *before = "";
    const char *after = "";
    const char *dialog = nullptr; ///< wizard key for Action::Dialog
};

struct MenuItem
{
    const char *name;    ///< object name of the action, "mHb"
    const char *parent;  ///< name of the submenu item it sits in; null at the top level
    const char *caption; ///< UTF-8
    Command command;
};

struct Button
{
    const char *key;     ///< object name of the action, unique within its toolbar
    const char *tooltip; ///< UTF-8
    const char *sameAs;  ///< menu item whose command the button runs; null: `command`
    Command command;
    const char *label = nullptr; ///< text on the button when shorter than the tooltip
};

struct Toolbar
{
    const char *name; ///< object name, "tbHtext"
    const char *tab;  ///< UTF-8 title of its tab
    /// The editor gets the keyboard focus back after a click (all tabs but the first).
    bool focusEditor;
    std::span<const Button> buttons;
};

/// An attribute or entity button: writes before + S + after.
struct AttributeButton
{
    const char *key;
    const char *before;
    const char *after = "";
    const char *tooltip = nullptr; ///< null: the text without its leading blank
    const char *label = nullptr;   ///< UTF-8 text on the button; null: the attribute's name
};

/// Menu items in menu order; a submenu item comes before the items inside it.
std::span<const MenuItem> menuItems();
/// The tag toolbars in tab order.
std::span<const Toolbar> toolbars();
/// Entries of the drop-down menu of the heading button "h" of the "Text" tab.
std::span<const Button> headingEntries();
/// The buttons of the attribute toolbar, left to right.
std::span<const AttributeButton> attributeButtons();

/// Key of the heading button that carries the drop-down menu.
inline constexpr const char *headingButtonKey = "h";

const MenuItem *menuItem(QAnyStringView name);
const Toolbar *toolbar(QAnyStringView name);
const Button *button(const Toolbar &bar, QAnyStringView key);
const Button *headingEntry(QAnyStringView key);
const AttributeButton *attributeButton(QAnyStringView key);

/// The command a button runs: its own, or that of the menu item it names.
const Command &commandOf(const Button &button);

/// The text a Wrap, Prefix or Replace command writes over the selection `selected`; a null
/// string for commands that open a dialog.
QString build(const Command &command, const QString &selected);
QString build(const AttributeButton &button, const QString &selected);

/// The tooltip of an attribute button as shown: one ampersand for an entity.
QString tooltip(const AttributeButton &button);

QString caption(const MenuItem &item);
QString tooltip(const Button &button);
QString tabTitle(const Toolbar &bar);

} // namespace TagTable
