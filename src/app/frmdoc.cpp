#include "app/frmdoc.h"

#include "app/doclifecycle.h"
#include "app/frmmdi.h"
#include "app/keymap.h"
#include "app/ruler.h"
#include "authoring/tagcommands.h"
#include "document/journalrestore.h"
#include "document/previewpage.h"
#include "document/recoveryjournal.h"
#include "document/richtextbox.h"
#include "document/selectionstate.h"
#include "document/textfile.h"
#include "document/undohistory.h"
#include "platform/apppaths.h"
#include "platform/dialogs.h"
#include "platform/htmlview.h"
#include "platform/services.h"
#include "platform/shell.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressDialog>
#include <QScopedValueRollback>
#include <QTimer>

namespace {

constexpr int kRulerHeight = 17; // 255 twips

} // namespace

frmDoc::frmDoc(frmMDI *mdi, int number) : QWidget(nullptr), m_mdi(mdi), m_number(number)
{
    setObjectName(QStringLiteral("frmDoc"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption());

    rtbText = new RichTextBox(this);
    rtbText->setObjectName(QStringLiteral("rtbText"));
    // Pastes bring only their plain text, in either work mode; formats come only through
    // "Vložit jako RTF". Text dragged and dropped keeps its formats in formatted text.
    rtbText->setRichPaste(false);
    m_ruler = new Ruler(rtbText, this);
    picRuler = m_ruler;
    // The view is light until the first preview starts the browser engine behind it.
    webBrowser = new HtmlView(this);
    webBrowser->setObjectName(QStringLiteral("webBrowser"));
    webBrowser->setStartPage(startPagePath());
    webBrowser->hide();

    m_appliedMode = m_mdi->isTextMode() ? Commands::InText : Commands::InWeb;
    setWebDisplay(WebDisplay::Edit);

    // The keyboard map takes its keys before the menus' shortcuts can: in WWW mode Ctrl+B
    // writes a tag where the Format menu's shortcut would make the text bold.
    rtbText->setKeyClaim([this](const KeyDownArgs &key) { return mappedKey(key) != nullptr; });
    connect(rtbText, &RichTextBox::KeyDown, this, &frmDoc::runMappedKey);

    m_undo = new UndoHistory(rtbText, this);
    rtbText->recordInto(m_undo);
    connect(m_undo, &UndoHistory::modified, this, [this] { setModified(true); });
    connect(m_undo, &UndoHistory::stateChanged, this, &frmDoc::UpdateUndoState);
    // The journal follows every change, undo and redo included, while the marker is set.
    m_journal = new RecoveryJournal(
        AppPaths::recoveryDir(), rtbText->document(),
        [this] {
            // An untitled document may still become an RTF file: it keeps its formats while
            // it can have any.
            const bool rich = m_file.format == DocumentFile::Format::Rtf ||
                              (isUntitled() && rtbText->layoutMode() == RichTextBox::Layout::Rich);
            return JournalInfo{caption(), rich, rtbText->textFormat()};
        },
        this);
    connect(rtbText, &RichTextBox::contentEdited, m_journal, &RecoveryJournal::recordEdit);
    connect(rtbText, &RichTextBox::documentReplaced, m_journal, &RecoveryJournal::setDocument);
    connect(rtbText, &RichTextBox::largeEditStarting, m_journal,
            [this] { m_journal->flush(true); });
    connect(m_journal, &RecoveryJournal::writeFailed, this, [this](const QString &reason) {
        // Once a window: the failure repeats with every write until the disk recovers.
        if (std::exchange(m_journalFailureShown, true))
            return;
        Services::dialogs().message(
            this,
            tr("Záznam pro obnovení dokumentu\n%1\nse nepodařilo zapsat: %2\n\nNeuložené změny "
               "nejsou chráněny pro případ pádu programu; uložte dokument.")
                .arg(caption(), reason),
            Dialogs::Icon::Warning);
    });
    connect(rtbText, &RichTextBox::SelChange, this, [this] {
        if (isActive())
            selectionUpdate();
    });
    // The ruler belongs to this window: its markers follow the caret whether or not the window
    // is the active one, and a drag sets the selection's indents as one change.
    connect(rtbText, &RichTextBox::SelChange, this, &frmDoc::showIndents);
    connect(m_ruler, &Ruler::indentsDragged, this, [this](const IndentRuler::Indents &i) {
        rtbText->editAsOne([&] {
            if (i.indent)
                rtbText->setSelIndent(*i.indent);
            if (i.hanging)
                rtbText->setSelHangingIndent(*i.hanging);
            if (i.right)
                rtbText->setSelRightIndent(*i.right);
        });
        rtbText->SetFocus();
    });
    m_fileWatch = m_mdi->fileWatch();
    connect(m_fileWatch, &FileWatch::touched, this, [this](const QString &path) {
        if (path == m_watched)
            diskTouched();
    });

    // Load steps: the template page, the window state, the editor font, the status, the
    // first change handling.
    if (!QFileInfo::exists(startPagePath()))
        WebNew();
    m_initialState = AppSettings::readDocumentWindowState(m_mdi->iniPath());
    rtbText->setFont(QFont(m_mdi->settings().editorFontName, m_mdi->settings().editorFontSize));
    rtbText->setTypingColor(Qt::black);
    m_undo->setUndoEnabled(true);
    // The first change handling of a new window marks it; DocNew and opening clear the mark.
    setModified(true);
}

frmDoc::~frmDoc()
{
    // The journal reads this window as it goes: before the editor and the caption do.
    delete m_journal;
    if (m_fileWatch)
        m_fileWatch->remove(m_watched);
}

QString frmDoc::startPagePath()
{
    return AppPaths::writableDir() + QStringLiteral("/start.htm");
}

void frmDoc::WebNew()
{
    // A read-only place ends this silently.
    QFile f(startPagePath());
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write("<HTML><HEAD><TITLE>document</TITLE></HEAD><BODY></BODY></HTML>\r\n");
}

bool frmDoc::isActive() const
{
    return m_mdi->activeDocument() == this;
}

bool frmDoc::closeWindow()
{
    return m_sub ? m_sub->close() : close();
}

QString frmDoc::caption() const
{
    return isUntitled() ? tr("Dokument %1").arg(m_number) : m_file.path;
}

void frmDoc::setModified(bool modified)
{
    m_journal->setActive(modified);
    if (std::exchange(m_modified, modified) != modified)
        emit modifiedChanged(modified);
}

void frmDoc::markHtmlSource()
{
    m_htmlSource = true;
    m_htmlSourceFile = m_file.path;
}

// ---- the file ---------------------------------------------------------------------------

namespace {

// The hourglass for the length of a load or a save.
struct WaitCursor
{
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

bool frmDoc::refuseNonFile(QWidget *parent, const QString &path)
{
    if (!QFileInfo::exists(path) || TextFile::isRegularFile(path))
        return false;
    Services::dialogs().message(parent, tr("%1 není soubor").arg(path), Dialogs::Icon::Critical);
    return true;
}

void frmDoc::setFile(const DocumentFile &to)
{
    m_file = to;
    setWindowTitle(caption());
    m_journal->infoChanged();
    watchFile();
}

DocumentFile frmDoc::file() const
{
    DocumentFile now = m_file;
    now.text = rtbText->textFormat();
    return now;
}

void frmDoc::setFilePath(const QString &path)
{
    setFile(DocumentFile::at(path));
    emit fileChanged(file());
}

bool frmDoc::restore(const JournalContent &content)
{
    m_undo->beginLoad();
    const bool restored = RestoreJournal(content, *rtbText);
    m_undo->endLoad(restored);
    return restored;
}

frmDoc::LoadResult frmDoc::load(const QString &path)
{
    if (refuseNonFile(this, path))
        return LoadResult::Stopped;
    // A file that is not text opens only when the user wants it, knowing that editing and
    // saving it as text may change it.
    const TextFile::ReadResult head = TextFile::readFile(path, 64 * 1024);
    if (head.ok() && TextFile::looksBinary(head.bytes) &&
        !Services::dialogs().question(
            this, tr("Soubor\n%1\nnevypadá jako text (obsahuje nulové bajty nebo řídicí "
                     "znaky). Úpravy a uložení jej mohou změnit.\n\nOtevřít jej přesto?")
                      .arg(path)))
        return LoadResult::Failed;
    QString error;
    QByteArray bytes;
    {
        WaitCursor wait;
        // A load that takes a while shows how far it has come and can be stopped.
        QProgressDialog progress(tr("Otevírá se soubor\n%1").arg(path), tr("Zrušit"), 0, 1000,
                                 this);
        progress.setWindowTitle(tr("Otevřít"));
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(400);
        progress.setAutoReset(false);
        progress.setValue(0);
        m_undo->beginLoad();
        const RichTextBox::LoadResult result = rtbText->LoadFileInSteps(
            path,
            [&](double done) {
                progress.setValue(int(done * 1000));
                return !progress.wasCanceled();
            },
            &error, &bytes);
        const bool loaded = result == RichTextBox::LoadResult::Loaded;
        m_undo->endLoad(loaded);
        if (result == RichTextBox::LoadResult::Cancelled)
            return LoadResult::Stopped;
        if (!loaded) {
            Services::dialogs().message(
                this, tr("Soubor se nepodařilo otevřít:\n%1\n\n%2").arg(path, error),
                Dialogs::Icon::Critical);
            return LoadResult::Failed;
        }
    }
    setFile(DocumentFile::at(path));
    setModified(false);
    // Until the first change is written, the recovery journal copies the file just read.
    m_journal->setBaseFile(path, bytes);
    emit fileChanged(file());
    emit fileReadOrWritten(path);
    return LoadResult::Loaded;
}

bool frmDoc::save()
{
    // HTML source does not go over the file it was made from without the user naming it.
    if (isUntitled() || m_file.path == m_htmlSourceFile)
        return saveAs();
    return write(m_file.path);
}

bool frmDoc::saveAs()
{
    FileDialogRequest request = m_mdi->fileRequest(true);
    if (!m_htmlSourceFile.isEmpty()) {
        // HTML source made from a file is offered the file's name as a page, in the list of
        // all files (Text mode's lists show only RTF and text files).
        const QFileInfo from(m_htmlSourceFile);
        request.initialPath = from.dir().filePath(from.completeBaseName() + QStringLiteral(".htm"));
        if (m_mdi->isTextMode())
            request.filterIndex = int(request.filters.size());
    }
    const std::optional<FileDialogResult> chosen = Services::dialogs().saveFile(m_mdi, request);
    if (!chosen || chosen->path.isEmpty())
        return false;
    m_mdi->setDialogFilterIndex(chosen->filterIndex);
    // The caption shows the new path even when the write then fails.
    DocumentFile named = m_file;
    named.path = chosen->path;
    named.format = DocumentFile::formatOf(chosen->path);
    setFile(named);
    if (!write(chosen->path))
        return false;
    // Saved under a name the user gave: the file the source came from is no longer special.
    m_htmlSourceFile.clear();
    return true;
}

bool frmDoc::write(const QString &path)
{
    // HTML source made from a formatted text is text, whatever the name.
    const auto type = m_file.format == DocumentFile::Format::Rtf && !m_htmlSource
                          ? RichTextBox::rtfRTF
                          : RichTextBox::rtfText;
    QString error;
    RichTextBox::SaveResult result = rtbText->SaveFile(path, type, &error);
    if (result == RichTextBox::SaveResult::Unencodable) {
        TextFileFormat utf8 = rtbText->textFormat();
        const QString question = tr("Dokument obsahuje znaky, které kódování %1 neumí uložit.\n"
                                    "Uložit dokument v kódování UTF-8?")
                                     .arg(TextCodec::charsetName(utf8.encoding));
        if (!Services::dialogs().question(this, question))
            return false;
        utf8.encoding = TextEncoding::Utf8;
        rtbText->setTextFormat(utf8);
        result = rtbText->SaveFile(path, type, &error);
    }
    if (result != RichTextBox::SaveResult::Ok) {
        Services::dialogs().message(
            this, tr("Dokument se nepodařilo uložit do souboru\n%1\n\n%2").arg(path, error),
            Dialogs::Icon::Critical);
        return false;
    }
    diskFileWritten();
    setModified(false);
    m_file.size = DocumentFile::at(path).size;
    emit fileChanged(file());
    emit fileReadOrWritten(path);
    return true;
}

// ---- the file on disk -------------------------------------------------------------------

void frmDoc::watchFile()
{
    const QString &path = m_file.path;
    if (path != m_watched && m_fileWatch) {
        m_fileWatch->remove(m_watched);
        m_fileWatch->add(path);
    }
    m_watched = path;
    diskFileWritten();
}

void frmDoc::diskFileWritten()
{
    m_diskStamp = DiskStamp::of(m_watched);
}

void frmDoc::diskTouched()
{
    if (!isActive())
        return; // activation looks again
    // Not over another dialog (a save dialog, a question): a moment later instead.
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(500, this, &frmDoc::diskTouched);
        return;
    }
    checkDisk();
}

void frmDoc::checkDisk()
{
    if (m_checkingDisk || m_watched.isEmpty())
        return;
    const DiskStamp now = DiskStamp::of(m_watched);
    if (now == m_diskStamp)
        return;
    const QScopedValueRollback checking(m_checkingDisk, true);
    // Each change is told once, whatever the answer.
    const bool wasThere = std::exchange(m_diskStamp, now).exists;
    if (!now.exists) {
        // The text is now only here; closing asks to save it.
        if (wasThere)
            setModified(true);
        return;
    }
    QString text = tr("Soubor %1 byl změněn jiným programem. Načíst jej znovu?").arg(m_watched);
    bool reload;
    if (isModified()) {
        text += QStringLiteral("\n\n") +
                tr("Dokument obsahuje neuložené změny, které se načtením souboru ztratí.");
        reload = Services::dialogs().warningQuestion(this, text);
    } else {
        reload = Services::dialogs().question(this, text);
    }
    // Kept, the text is no longer what the file holds: it is marked as changed.
    if (!reload || !DocReload(*m_mdi, this))
        setModified(true);
}

bool frmDoc::UndoEnabled() const
{
    return m_undo->UndoEnabled();
}

void frmDoc::fDocUndo()
{
    m_undo->fDocUndo();
}

void frmDoc::fDocRedo()
{
    m_undo->fDocRedo();
}

// The main window reads undo and redo from the history at the selection update.
void frmDoc::UpdateUndoState()
{
    if (isActive())
        selectionUpdate();
}

// ---- keyboard map -----------------------------------------------------------------------

const KeyMap::Key *frmDoc::mappedKey(const KeyDownArgs &key) const
{
    return KeyMap::find(key.keyCode, key.shift,
                        m_mdi->isTextMode() ? Commands::InText : Commands::InWeb);
}

void frmDoc::runMappedKey(KeyDownArgs *args)
{
    const KeyMap::Key *key = mappedKey(*args);
    if (!key)
        return;
    // Whatever the command makes of it, a mapped key is used up (copy and cut excepted).
    if (key->swallow)
        args->keyCode = 0;
    const EditorProvider editor = [box = QPointer<RichTextBox>(rtbText)] { return box.data(); };
    if (key->command) {
        if (const Commands::Command *c = Commands::find(key->command))
            Commands::run(*c, *m_mdi, this);
    } else if (key->menuItem) {
        TagCommands::runMenuItem(QLatin1StringView(key->menuItem), editor, m_mdi);
    } else {
        TagCommands::run(key->insert, editor, m_mdi);
    }
}

// ---- mode and layout --------------------------------------------------------------------

void frmDoc::applyMode(Commands::Modes mode)
{
    rtbText->setRichDrop(mode == Commands::InText);
    m_appliedMode = mode;
    picRuler->setVisible(mode == Commands::InText);
    showIndents();
    rtbText->setTypingColor(Qt::black);
    rtbText->SetFocus();
}

void frmDoc::DocLayout()
{
    const int w = width();
    const int h = height();
    if (m_display == WebDisplay::Split) {
        rtbText->setGeometry(0, 0, w, h / 2);
        webBrowser->setGeometry(0, h / 2, w, h - h / 2);
    } else {
        rtbText->setGeometry(0, 0, w, h);
        webBrowser->setGeometry(0, 0, w, h);
    }
    picRuler->setGeometry(0, 0, w, kRulerHeight);
    if (picRuler->isVisibleTo(this))
        rtbText->setGeometry(0, kRulerHeight, w, rtbText->height() - kRulerHeight);
}

void frmDoc::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    DocLayout();
}

// ---- web preview ------------------------------------------------------------------------

void frmDoc::setWebDisplay(WebDisplay display)
{
    m_display = display;
    const bool page = display != WebDisplay::Edit;
    webBrowser->setVisible(page);
    rtbText->setVisible(display != WebDisplay::View);
    DocLayout();
    if (isActive())
        emit webDisplayChanged(display);
}

std::optional<QString> frmDoc::writePreviewTarget()
{
    if (!isUntitled()) {
        // A failed save has told the user why; the page shows the file as it is on disk.
        save();
        m_pageCharset = TextCodec::charsetName(rtbText->textFormat().encoding);
        return m_file.path;
    }
    const QString scratch = PreviewPage::scratchPath();
    const PreviewPage::Page page =
        PreviewPage::scratchPage(rtbText->plainFileText(), rtbText->textFormat());
    QString error;
    if (!PreviewPage::write(scratch, page.bytes, &error)) {
        // An old scratch page would look like this document's page.
        Services::dialogs().message(
            this,
            tr("Náhled se nepodařilo připravit, soubor nelze zapsat:\n%1\n\n%2")
                .arg(scratch, error),
            Dialogs::Icon::Critical);
        return std::nullopt;
    }
    m_pageCharset = TextCodec::charsetName(page.encoding);
    return scratch;
}

void frmDoc::showPreview()
{
    HtmlView::setNetworkAllowed(m_mdi->settings().previewNetwork);
    if (const std::optional<QString> path = writePreviewTarget(); path && !path->isEmpty())
        webBrowser->navigate(*path, m_pageCharset);
}

void frmDoc::WebEdit()
{
    m_splitMark = false;
    setWebDisplay(WebDisplay::Edit);
    rtbText->SetFocus();
}

void frmDoc::WebView()
{
    m_splitMark = false;
    setWebDisplay(WebDisplay::View);
    showPreview();
}

bool frmDoc::WebScreenHalf()
{
    m_splitMark = !m_splitMark;
    if (m_splitMark)
        showSplit();
    else
        WebEdit();
    return m_splitMark;
}

void frmDoc::applySplitWindow()
{
    // With a file, showing the page saves the document.
    if (m_mdi->splitWindow())
        showSplit();
    else
        WebEdit();
}

void frmDoc::showSplit()
{
    setWebDisplay(WebDisplay::Split);
    rtbText->SetFocus();
    showPreview();
}

void frmDoc::WebRefresh()
{
    if (writePreviewTarget())
        webBrowser->reload();
}

void frmDoc::WebBack()
{
    webBrowser->back();
}

void frmDoc::WebStartBrowser()
{
    // The shell's answer is not looked at: without a handler nothing happens.
    if (const std::optional<QString> path = writePreviewTarget(); path && !path->isEmpty())
        Services::shell().open(*path);
}

// ---- selection and status ---------------------------------------------------------------

void frmDoc::showIndents()
{
    // A hidden ruler (WWW mode) is brought up to date when it is shown again.
    if (!m_ruler->isVisibleTo(this))
        return;
    m_ruler->showSelection(rtbText->SelIndent(), rtbText->SelHangingIndent(),
                           rtbText->SelRightIndent());
}

void frmDoc::selectionUpdate()
{
    // While undo or redo moves the text, the figures and the Edit menu wait for the next move.
    const bool withFigures = UndoEnabled();
    const SelectionState state = Selection::read(*rtbText, withFigures);
    if (withFigures) {
        m_hasSelection = state.selectionLength != 0;
        m_hasText = state.textLength != 0;
    }
    emit selectionStateChanged(state);
}

void frmDoc::activate()
{
    rtbText->setRichDrop(m_mdi->isTextMode());
    selectionUpdate();
    // Only when nothing else is being asked: activation also follows a dialog's closing.
    if (!QApplication::activeModalWidget())
        checkDisk();
}

// ---- closing ----------------------------------------------------------------------------

bool frmDoc::askBeforeClose()
{
    if (!isModified())
        return true;
    const QString text = tr("Vy chcete uložit změny provedené v dokumentu?") + u'\n' +
                         QStringLiteral(" [ ") + caption() + QStringLiteral(" ] ");
    // Escape or the close box keeps the document open: only No throws the changes away.
    switch (Services::dialogs().questionOrCancel(this, text)) {
    case Dialogs::Answer::No:
        return true;
    case Dialogs::Answer::Cancel:
        return false;
    case Dialogs::Answer::Yes:
        break;
    }
    // Yes: the document closes only when it was really saved.
    return save();
}

void frmDoc::closeAsked()
{
    m_asked = true;
    closeWindow();
}

int frmDoc::windowStateValue() const
{
    const QWidget *w = m_sub ? static_cast<const QWidget *>(m_sub) : this;
    if (w->isMinimized())
        return 1;
    if (w->isMaximized())
        return 2;
    return 0;
}

void frmDoc::closeEvent(QCloseEvent *event)
{
    if (!m_asked && !askBeforeClose()) {
        event->ignore();
        return;
    }
    m_asked = true;
    // Saved, or closed without saving: nothing is left to recover.
    m_journal->setActive(false);
    // Unload: the last window closed decides the state new windows get.
    AppSettings::writeDocumentWindowState(m_mdi->iniPath(), windowStateValue());
    event->accept();
}
