#include "app/doclifecycle.h"

#include "app/frmdoc.h"
#include "app/frmmdi.h"
#include "document/doctypes.h"
#include "document/richtextbox.h"
#include "document/rtfreader.h"
#include "document/textfile.h"
#include "platform/dialogs.h"
#include "platform/filenames.h"
#include "platform/services.h"

#include <QApplication>
#include <QFileInfo>

namespace {

// The hourglass for the length of a command.
struct WaitCursor
{
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

void DocSetModeOf(frmMDI &mdi, const QString &path)
{
    if (DocTypes::isWebPath(path))
        mdi.SetWebMode();
    else
        mdi.SetTextMode(); // the mode lays the window out again
}

frmDoc *DocNew(frmMDI &mdi)
{
    auto *doc = new frmDoc(&mdi, mdi.nextDocNumber());
    // Every file a window reads or writes joins the recent files.
    QObject::connect(doc, &frmDoc::fileReadOrWritten, &mdi,
                     [&mdi](const QString &path) { mdi.recentFiles().add(path); });
    WaitCursor wait;
    mdi.addDocument(doc);
    if (mdi.isTextMode())
        mdi.SetTextMode();
    else
        mdi.SetWebMode();
    doc->setModified(false);
    doc->rtbText->SetFocus();
    return doc;
}

namespace {

// Reads the file into the window; its name picks the work mode.
frmDoc::LoadResult openInto(frmMDI &mdi, frmDoc *doc, const QString &path)
{
    const frmDoc::LoadResult result = doc->load(path);
    if (result == frmDoc::LoadResult::Loaded)
        DocSetModeOf(mdi, path);
    return result;
}

// Only an untitled empty window is reused: an empty file, or a new document named on the
// command line, keeps its window and its name.
bool isReusable(const frmDoc *doc)
{
    return doc && doc->isUntitled() && doc->rtbText->TextLength() == 0;
}

frmDoc *documentToOpenInto(frmMDI &mdi)
{
    frmDoc *active = mdi.activeDocument();
    if (!isReusable(active))
        return DocNew(mdi);
    return active;
}

// A document of a name that has no file yet: empty, in the mode its name asks for.
void nameNewDocument(frmMDI &mdi, frmDoc *doc, const QString &path)
{
    doc->setFilePath(path);
    doc->setModified(false);
    DocSetModeOf(mdi, path);
}

bool openOrName(frmMDI &mdi, const QString &path)
{
    // A file open already comes forward: two windows on one file would lose the edits of
    // whichever is saved first.
    for (frmDoc *doc : mdi.documents()) {
        if (doc->file().path == path) {
            mdi.setActiveDocument(doc);
            return true;
        }
    }
    if (frmDoc::refuseNonFile(&mdi, path))
        return false;
    const QFileInfo info(path);
    // A dangling link is no new document: saving would write wherever it points.
    if (!info.exists() && !info.isSymLink()) {
        nameNewDocument(mdi, documentToOpenInto(mdi), path);
        return true;
    }
    return DocOpenPath(mdi, path);
}

// A window made for a file whose load stopped goes again: the program is as it was.
bool loadOrDrop(frmMDI &mdi, frmDoc *doc, const QList<frmDoc *> &before, const QString &path)
{
    const frmDoc::LoadResult result = openInto(mdi, doc, path);
    if (result == frmDoc::LoadResult::Stopped && !before.contains(doc) && isReusable(doc) &&
        !doc->isModified())
        doc->closeWindow();
    return result == frmDoc::LoadResult::Loaded;
}

} // namespace

void DocOpen(frmMDI &mdi)
{
    const QList<frmDoc *> before = mdi.documents();
    frmDoc *doc = documentToOpenInto(mdi);
    const std::optional<FileDialogResult> chosen =
        Services::dialogs().openFile(&mdi, mdi.fileRequest(false));
    if (!chosen || chosen->path.isEmpty())
        return;
    mdi.setDialogFilterIndex(chosen->filterIndex);
    loadOrDrop(mdi, doc, before, chosen->path);
}

bool DocOpenPath(frmMDI &mdi, const QString &path)
{
    const QList<frmDoc *> before = mdi.documents();
    return loadOrDrop(mdi, documentToOpenInto(mdi), before, path);
}

int DocOpenFiles(frmMDI &mdi, const QStringList &paths)
{
    const QList<frmDoc *> before = mdi.documents();
    int opened = 0;
    for (const QString &path : paths) {
        if (openOrName(mdi, path))
            ++opened;
    }
    // A failed last file leaves the window made for it empty and untitled.
    if (frmDoc *active = mdi.activeDocument();
        isReusable(active) && !active->isModified() && !before.contains(active))
        active->closeWindow();
    return opened;
}

bool DocReload(frmMDI &mdi, frmDoc *doc)
{
    return doc && !doc->isUntitled() &&
           openInto(mdi, doc, doc->file().path) == frmDoc::LoadResult::Loaded;
}

void DocRefuseNames(frmMDI &mdi, const QList<QByteArray> &names)
{
    for (const QByteArray &name : names) {
        Services::dialogs().message(
            &mdi,
            QObject::tr("Soubor se nepodařilo otevřít:\n%1\n\nJeho název není platný text v "
                        "kódování systému (UTF-8), a program proto se souborem nemůže pracovat.")
                .arg(FileNames::shown(name)),
            Dialogs::Icon::Critical);
    }
}

bool DocInsertFile(frmMDI &mdi, const QString &path)
{
    if (frmDoc::refuseNonFile(&mdi, path))
        return false;
    const TextFile::ReadResult read = TextFile::readFile(path);
    if (!read.ok()) {
        Services::dialogs().message(
            &mdi, QObject::tr("Soubor se nepodařilo otevřít:\n%1\n\n%2").arg(path, read.error),
            Dialogs::Icon::Critical);
        return false;
    }
    const QByteArray &bytes = read.bytes;
    frmDoc *doc = mdi.activeDocument();
    if (!doc)
        doc = DocNew(mdi);
    RichTextBox *box = doc->rtbText;
    if (RtfReader::isRtf(bytes))
        box->setSelRTF(bytes);
    else
        box->setSelText(TextFile::decode(bytes, path).text);
    box->SetFocus();
    return true;
}

bool DocSave(frmMDI &, frmDoc *doc)
{
    return doc && doc->save();
}

bool DocSaveAs(frmMDI &, frmDoc *doc)
{
    return doc && doc->saveAs();
}

void DocSaveAll(frmMDI &mdi)
{
    for (frmDoc *doc : mdi.documents()) {
        mdi.setActiveDocument(doc);
        DocSave(mdi, doc);
    }
}

void DocCloseAll(frmMDI &mdi)
{
    mdi.setClosingDocuments(true);
    // A document the user kept open (Escape on its question, a save that did not happen)
    // ends the command: the windows after it are not asked about.
    for (frmDoc *doc : mdi.documents()) {
        mdi.setActiveDocument(doc);
        if (!doc->closeWindow())
            break;
    }
    mdi.setClosingDocuments(false);
}
