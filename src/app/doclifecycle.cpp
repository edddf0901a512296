#include "app/doclifecycle.h"

#include "app/frmmdi.h"
#include "document/doctypes.h"
#include "app/frmdoc.h"
#include "document/recoveryjournal.h"
#include "document/richtextbox.h"
#include "document/rtfreader.h"
#include "document/textfile.h"
#include "document/undohistory.h"
#include "platform/dialogs.h"
#include "platform/filenames.h"
#include "platform/services.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QMdiSubWindow>

namespace {

// The hourglass for the length of a command.
struct WaitCursor
{
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

FileDialogRequest fileRequest(frmMDI &mdi, bool save)
{
    FileDialogRequest r;
    if (mdi.isTextMode()) {
        r.filters =
            DocTypes::filters(save ? DocTypes::FilterSet::TextSave : DocTypes::FilterSet::TextOpen);
        r.filterIndex = mdi.dialogFilterIndex();
    } else {
        r.filters = DocTypes::filters(DocTypes::FilterSet::Web);
        const int chosen = DocTypes::webFilterIndex(mdi.webStandard());
        r.filterIndex = chosen ? chosen : mdi.dialogFilterIndex();
    }
    r.confirmOverwrite = save;
    return r;
}

void showSizeAfterSave(frmMDI &mdi, frmDoc *doc)
{
    doc->diskFileWritten();
    mdi.recentFiles().add(doc->caption());
    doc->setModified(false);
    doc->setFileSizeCaption(DocTypes::fileSizeCaption(QFileInfo(doc->caption()).size()));
}

// Writes the document to `path`. A failure is shown and leaves the document marked as
// changed; characters the file's encoding cannot hold lead to a question first.
bool writeDocument(frmDoc *doc, const QString &path)
{
    RichTextBox *box = doc->rtbText;
    // HTML source made from a formatted text is text, whatever the name.
    const auto type = DocTypes::isRtfPath(path) && !doc->isHtmlSource() ? RichTextBox::rtfRTF
                                                                        : RichTextBox::rtfText;
    QString error;
    RichTextBox::SaveResult result = box->SaveFile(path, type, &error);
    if (result == RichTextBox::SaveResult::Unencodable) {
        const QString question =
            QObject::tr("Dokument obsahuje znaky, které kódování %1 neumí uložit.\n"
                        "Uložit dokument v kódování UTF-8?")
                .arg(TextCodec::charsetName(box->textFormat().encoding));
        if (!Services::dialogs().question(doc, question))
            return false;
        TextFileFormat utf8 = box->textFormat();
        utf8.encoding = TextEncoding::Utf8;
        box->setTextFormat(utf8);
        result = box->SaveFile(path, type, &error);
    }
    if (result != RichTextBox::SaveResult::Ok) {
        Services::dialogs().message(
            doc, QObject::tr("Dokument se nepodařilo uložit do souboru\n%1\n\n%2").arg(path, error),
            Dialogs::Icon::Critical);
        return false;
    }
    return true;
}

} // namespace

frmDoc *DocNew(frmMDI &mdi)
{
    const int number = mdi.nextDocNumber();
    auto *doc = new frmDoc(&mdi);
    WaitCursor wait;
    doc->setCaption(QStringLiteral("Dokument %1").arg(number));
    mdi.addDocument(doc);
    if (mdi.isTextMode())
        mdi.SetTextMode();
    else
        mdi.SetWebMode();
    doc->setModified(false);
    doc->setFileSizeCaption(QStringLiteral(" 0 kB"));
    doc->rtbText->SetFocus();
    return doc;
}

namespace {

// Only regular files open: a FIFO would block the window, a device such as /dev/zero would
// be read without end. Anything else that exists is refused by name (what does not exist is
// told about by the load).
bool refuseNonFile(QWidget *parent, const QString &path)
{
    if (!QFileInfo::exists(path) || TextFile::isRegularFile(path))
        return false;
    Services::dialogs().message(parent, QObject::tr("%1 není soubor").arg(path),
                                Dialogs::Icon::Critical);
    return true;
}

// A file that is not text opens only when the user wants it, knowing that editing and
// saving it as text may change it.
bool mayOpen(frmDoc *doc, const QString &path)
{
    const TextFile::ReadResult head = TextFile::readFile(path, 64 * 1024);
    if (!head.ok() || !TextFile::looksBinary(head.bytes))
        return true; // a file that cannot be read is told about by the load
    return Services::dialogs().question(
        doc, QObject::tr("Soubor\n%1\nnevypadá jako text (obsahuje nulové bajty nebo řídicí "
                         "znaky). Úpravy a uložení jej mohou změnit.\n\nOtevřít jej přesto?")
                 .arg(path));
}

// Loaded, failed (told to the user), or stopped: by the user, or refused as no file.
RichTextBox::LoadResult loadInto(frmMDI &mdi, frmDoc *doc, const QString &path)
{
    if (refuseNonFile(doc, path))
        return RichTextBox::LoadResult::Cancelled;
    if (!mayOpen(doc, path))
        return RichTextBox::LoadResult::Failed;
    QString error;
    QByteArray bytes;
    {
        WaitCursor wait;
        // A load that takes a while shows how far it has come and can be stopped.
        QProgressDialog progress(QObject::tr("Otevírá se soubor\n%1").arg(path),
                                 QObject::tr("Zrušit"), 0, 1000, doc);
        progress.setWindowTitle(QObject::tr("Otevřít"));
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(400);
        progress.setAutoReset(false);
        progress.setValue(0);
        doc->undoHistory()->beginLoad();
        const RichTextBox::LoadResult result = doc->rtbText->LoadFileInSteps(
            path,
            [&](double done) {
                progress.setValue(int(done * 1000));
                return !progress.wasCanceled();
            },
            &error, &bytes);
        const bool loaded = result == RichTextBox::LoadResult::Loaded;
        doc->undoHistory()->endLoad(loaded);
        if (result == RichTextBox::LoadResult::Cancelled)
            return result;
        if (!loaded) {
            Services::dialogs().message(
                doc, QObject::tr("Soubor se nepodařilo otevřít:\n%1\n\n%2").arg(path, error),
                Dialogs::Icon::Critical);
            return result;
        }
    }
    doc->setCaption(path);
    doc->setModified(false);
    // Until the first change is written, the recovery journal copies the file just read.
    doc->journal()->setBaseFile(path, bytes);
    if (DocTypes::isWebPath(path))
        mdi.SetWebMode();
    else
        mdi.SetTextMode(); // the mode lays the window out again
    doc->setFileSizeCaption(DocTypes::fileSizeCaption(QFileInfo(path).size()));
    mdi.recentFiles().add(path);
    return RichTextBox::LoadResult::Loaded;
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
    doc->setCaption(path);
    doc->setModified(false);
    if (DocTypes::isWebPath(path))
        mdi.SetWebMode();
    else
        mdi.SetTextMode();
    doc->setFileSizeCaption(QStringLiteral(" 0 kB"));
}

bool openOrName(frmMDI &mdi, const QString &path)
{
    // A file open already comes forward: two windows on one file would lose the edits of
    // whichever is saved first.
    for (frmDoc *doc : mdi.documents()) {
        if (doc->caption() == path) {
            mdi.setActiveDocument(doc);
            return true;
        }
    }
    if (refuseNonFile(&mdi, path))
        return false;
    const QFileInfo info(path);
    // A dangling link is no new document: saving would write wherever it points.
    if (!info.exists() && !info.isSymLink()) {
        nameNewDocument(mdi, documentToOpenInto(mdi), path);
        return true;
    }
    return DocOpenPath(mdi, path);
}

} // namespace

namespace {

// A window made for a file whose load stopped goes again: the program is as it was.
bool loadOrDrop(frmMDI &mdi, frmDoc *doc, const QList<frmDoc *> &before, const QString &path)
{
    const RichTextBox::LoadResult result = loadInto(mdi, doc, path);
    if (result == RichTextBox::LoadResult::Cancelled && !before.contains(doc) && isReusable(doc) &&
        !doc->isModified())
        doc->closeWindow();
    return result == RichTextBox::LoadResult::Loaded;
}

} // namespace

void DocOpen(frmMDI &mdi)
{
    const QList<frmDoc *> before = mdi.documents();
    frmDoc *doc = documentToOpenInto(mdi);
    const std::optional<FileDialogResult> chosen =
        Services::dialogs().openFile(&mdi, fileRequest(mdi, false));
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
           loadInto(mdi, doc, doc->caption()) == RichTextBox::LoadResult::Loaded;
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
    if (refuseNonFile(&mdi, path))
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

bool DocSave(frmMDI &mdi, frmDoc *doc)
{
    if (!doc)
        return false;
    // HTML source does not go over the file it was made from without the user naming it.
    if (doc->isUntitled() || doc->caption() == doc->htmlSourceFile())
        return DocSaveAs(mdi, doc);
    if (!writeDocument(doc, doc->caption()))
        return false;
    showSizeAfterSave(mdi, doc);
    return true;
}

bool DocSaveAs(frmMDI &mdi, frmDoc *doc)
{
    if (!doc)
        return false;
    FileDialogRequest request = fileRequest(mdi, true);
    if (!doc->htmlSourceFile().isEmpty()) {
        // HTML source made from a file is offered the file's name as a page, in the list of
        // all files (Text mode's lists show only RTF and text files).
        const QFileInfo from(doc->htmlSourceFile());
        request.initialPath = from.dir().filePath(from.completeBaseName() + QStringLiteral(".htm"));
        if (mdi.isTextMode())
            request.filterIndex = int(request.filters.size());
    }
    const std::optional<FileDialogResult> chosen = Services::dialogs().saveFile(&mdi, request);
    if (!chosen || chosen->path.isEmpty())
        return false;
    mdi.setDialogFilterIndex(chosen->filterIndex);
    // The caption shows the new path even when the write then fails.
    doc->setCaption(chosen->path);
    if (!writeDocument(doc, chosen->path))
        return false;
    doc->savedAs();
    showSizeAfterSave(mdi, doc);
    return true;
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
