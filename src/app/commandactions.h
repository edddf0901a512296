#pragma once

#include "app/commandtable.h"
#include "document/selectionstate.h"

#include <QList>
#include <QObject>

#include <vector>

class QAction;
class QMenu;
class QToolBar;
class frmDoc;
class frmMDI;

/// The actions of the command table, made once for the program: each row's menu item and its
/// toolbar button (two actions where a row has both, as menus and toolbars name them apart),
/// the document menu set with the tag items of the HTML menu, shown while a document is active,
/// and the main window's own two menus, shown while none is. Every action runs on the active
/// document.
///
/// Their enabled and checked state is shown here and only here: the table's rules read the
/// work mode and the active document. The items of the document menus follow the mode that
/// document's menus were last brought in line with, the buttons follow the work mode.
class CommandActions : public QObject
{
public:
    explicit CommandActions(frmMDI &mdi);

    /// Adds the buttons of the toolbar named as `bar`'s object name, in their places, with
    /// separators in the places no row takes.
    void fillToolbar(QToolBar *bar);
    /// The menus of the menu bar while a document is active, in menu bar order.
    const QList<QMenu *> &documentMenus() const { return m_documentMenus; }
    /// The main window's own menus, shown while no document is open.
    const QList<QMenu *> &mainMenus() const { return m_mainMenus; }
    /// A toolbar button by its toolbar's object name and its key; null when there is none.
    QAction *button(QStringView toolbar, QStringView key) const;

    /// Shows every command's enabled state, and the checked state of the commands whose state
    /// is not the selection's, for the work mode and the active document.
    void showState();
    /// The formatting buttons' pressed look for the active document's selection.
    void showSelection(const SelectionState &selection);
    /// The checked state of a check command that has just run.
    void showRan(const Commands::Command &command);
    /// What every activation of a document does to the check items that flip their own mark
    /// (the hidden "Nápovědní panel"): the mark goes.
    void clearOwnMarks();

private:
    struct Row
    {
        QAction *item = nullptr;
        QAction *button = nullptr;
        /// The item of the main window's own menus where it is named apart from `item`.
        QAction *mainItem = nullptr;
    };

    Row &rowOf(const Commands::Command &command);
    const Row &rowOf(const Commands::Command &command) const;
    void buildDocumentMenus();
    void buildMainMenus();
    QAction *makeItem(QMenu *menu, const Commands::Command &command, const char *objectName);
    void setChecked(const Row &row, bool onButton, bool onItem);
    Commands::Context context(const frmDoc *doc) const;
    void readClipboard();

    frmMDI &m_mdi;
    std::vector<Row> m_rows; // in table order
    QList<QMenu *> m_documentMenus;
    QList<QMenu *> m_mainMenus;
    /// The selection shown last: a Text-mode press shows the format its own update read.
    SelectionState m_selection;
    bool m_clipboardText = false;
    bool m_clipboardRtf = false;
};
