/*
 * Finds menus, toolbar buttons and widgets of the main window by object name, and stops the test
 * with qFatal when one is absent. It also builds the fixture, which writes the settings file
 * before the window exists.
 */
#include "support/mainwindow.h"

#include "app/frmdoc.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QToolBar>

namespace {

// Depth-first: each action is checked before its submenu, and the first match in menu order wins.
QAction *findItem(const QList<QAction *> &actions, QAnyStringView name)
{
    for (QAction *a : actions) {
        if (a->objectName() == name)
            return a;
        if (a->menu()) {
            if (QAction *inside = findItem(a->menu()->actions(), name))
                return inside;
        }
    }
    return nullptr;
}

} // namespace

QAction *button(const frmMDI &w, const char *toolbar, const char *key)
{
    QAction *a = w.toolButton(QString::fromLatin1(toolbar), QString::fromLatin1(key));
    if (!a)
        qFatal("no button %s of %s", key, toolbar);
    return a;
}

QMenu *menu(const frmMDI &w, QAnyStringView name)
{
    for (QAction *m : w.menuBar()->actions()) {
        if (m->menu() && m->menu()->objectName() == name)
            return m->menu();
    }
    qFatal("no menu %s in the menu bar", qPrintable(name.toString()));
}

QAction *item(const frmMDI &w, QAnyStringView name)
{
    QAction *a = findItem(w.menuBar()->actions(), name);
    if (!a)
        qFatal("no menu item %s in the menu bar", qPrintable(name.toString()));
    return a;
}

QRadioButton *optWork(const frmMDI &w, int index)
{
    // Any index other than 0 gives optWork1.
    return child<QRadioButton>(w, index == 0 ? "optWork0" : "optWork1");
}

// The initializer writes the settings file; members initialize in declaration order, so env and
// services exist before m_iniWritten, and the window comes after it and reads the file already
// written.
MainWindowFixture::MainWindowFixture(const QByteArray &userIni, bool show)
    : m_iniWritten(userIni.isEmpty() || TestEnv::writeAll(env.userIni(), userIni))
{
    if (!m_iniWritten)
        qFatal("cannot write the test's settings file");
    if (show)
        w.show();
}

QString MainWindowFixture::file(const QString &name, const QByteArray &bytes)
{
    const QString path = env.path(name);
    TestEnv::writeAll(path, bytes);
    return path;
}

void MainWindowFixture::answerFile(const QString &path, int filter)
{
    // Answers are queued, so several calls script several dialogs in turn.
    services.dialogs.fileAnswers.enqueue(FileDialogResult{path, filter});
}

frmDoc *MainWindowFixture::active()
{
    return w.activeDocument();
}

QStringList MainWindowFixture::captions()
{
    QStringList out;
    for (frmDoc *d : w.documents())
        out << d->caption();
    return out;
}
