#pragma once

#include "app/frmmdi.h"
#include "support/findchild.h"
#include "support/scripteddialogs.h"
#include "support/testenv.h"

#include <QAnyStringView>
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class QAction;
class QMenu;
class QRadioButton;
class frmDoc;

/// A toolbar button of the main window by the toolbar's object name and the button's key.
QAction *button(const frmMDI &w, const char *toolbar, const char *key);
/// A menu the menu bar shows, by its object name.
QMenu *menu(const frmMDI &w, QAnyStringView name);
/// An item of the menus the menu bar shows (their submenus included), by its object name: with
/// a document open, the item as the active document's menus have it.
QAction *item(const frmMDI &w, QAnyStringView name);
/// The work-mode options: 0 "Text", 1 "WWW".
QRadioButton *optWork(const frmMDI &w, int index);

/// A main window with private settings folders and scripted dialogs. A settings file given
/// here is in place before the window reads it.
struct MainWindowFixture
{
    explicit MainWindowFixture(const QByteArray &userIni = {}, bool show = true);

    TestEnv env;
    ScriptedServices services;

private:
    bool m_iniWritten;

public:
    frmMDI w;

    /// Writes `bytes` to a file of the test's folder and gives its path.
    QString file(const QString &name, const QByteArray &bytes = "text");
    /// The next file dialog answers `path` with filter entry `filter`.
    void answerFile(const QString &path, int filter = 1);
    frmDoc *active();
    QStringList captions();
    QAction *button(const char *toolbar, const char *key) const
    {
        return ::button(w, toolbar, key);
    }
    QMenu *menu(QAnyStringView name) const { return ::menu(w, name); }
    QAction *item(QAnyStringView name) const { return ::item(w, name); }
    template<typename T = QWidget> T *child(const char *name) const { return ::child<T>(w, name); }
};
