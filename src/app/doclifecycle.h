#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class frmDoc;
class frmMDI;

/// The document commands that span the windows: new, the open-or-activate rule for the files
/// the user names, save all and close all, the recent files every window's reading and writing
/// adds to, and the work mode a file's name asks for. Reading and writing a file is the
/// document window's own (frmDoc); the commands here route to the active window or the one
/// given, and do nothing without one.

/// Makes an untitled document window "Dokument N" and makes it active.
frmDoc *DocNew(frmMDI &mdi);
/// Applies the work mode a file's name asks for: WWW for a web source, Text otherwise.
void DocSetModeOf(frmMDI &mdi, const QString &path);
/// Asks for a file and opens it (reusing an active empty document).
void DocOpen(frmMDI &mdi);
/// Opens `path` without asking (the file browser, tests). False when it could not be read;
/// `error` then holds the reason, and it has been shown to the user.
bool DocOpenPath(frmMDI &mdi, const QString &path);
/// Opens each of `paths` (absolute) in a window of its own, as the command line, another
/// start of the program, dropped files and the recent files do. A path that does not exist
/// becomes a new, empty document of that name, written there on the first save; a folder
/// or an unreadable file is told about and the others still open; a file open already only
/// comes forward. No empty window is left behind by a file that failed. Gives the number of
/// documents opened or brought forward.
int DocOpenFiles(frmMDI &mdi, const QStringList &paths);
/// Reads the document's file again into its window, as one step that undo takes back. False
/// when it was not read (the user has been told why, or stopped it).
bool DocReload(frmMDI &mdi, frmDoc *doc);
/// Tells the user of each file name that no text can hold (not valid in the system's
/// encoding): such a file is not opened, and no document of another name is made for it.
void DocRefuseNames(frmMDI &mdi, const QList<QByteArray> &names);
/// Puts the content of the file at `path` at the active document's selection (into a new
/// document when none is open): RTF as formatted text, anything else as text in the
/// encoding it was written in. False when the file could not be read; the reason has then
/// been shown and no document was made.
bool DocInsertFile(frmMDI &mdi, const QString &path);
/// The document's save and Save As (frmDoc::save, frmDoc::saveAs); false without a document.
bool DocSave(frmMDI &mdi, frmDoc *doc);
bool DocSaveAs(frmMDI &mdi, frmDoc *doc);
void DocSaveAll(frmMDI &mdi);
/// Closes every document in turn; stops at the first one that stays open.
void DocCloseAll(frmMDI &mdi);
