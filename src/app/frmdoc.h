#pragma once

#include "app/commandtable.h"
#include "app/documentfile.h"
#include "app/filewatch.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class HtmlView;
class QMdiSubWindow;
class RecoveryJournal;
class RichTextBox;
class Ruler;
class UndoHistory;
class frmMDI;
struct JournalContent;
struct KeyDownArgs;
struct SelectionState;
namespace KeyMap {
struct Key;
}

/// One document window: the editor `rtbText`, the ruler `picRuler` and the (hidden) HTML view
/// `webBrowser`. The window owns its file (DocumentFile): it loads it, saves it, saves it under
/// a new name and asks before closing with unsaved changes. Its caption is the file's path, or
/// "Dokument N" while the document is untitled.
///
/// The window reports its state through signals (file, modified marker, selection, the
/// preview's display); the main window's menus, bars and status bar show what the active one
/// reports, and its commands act on the active one.
class frmDoc : public QWidget
{
    Q_OBJECT

public:
    /// Makes the window of the untitled document "Dokument `number`" and runs its load steps.
    frmDoc(frmMDI *mdi, int number);
    ~frmDoc() override;

    RichTextBox *rtbText = nullptr;
    QWidget *picRuler = nullptr;
    HtmlView *webBrowser = nullptr;

    /// The ruler `picRuler`, with the indent markers that follow the caret.
    Ruler *ruler() const { return m_ruler; }

    /// The sub-window that frames this document in the main window.
    QMdiSubWindow *subWindow() const { return m_sub; }
    void setSubWindow(QMdiSubWindow *sub) { m_sub = sub; }
    /// Closes the window (with the save question when the document is modified); false when
    /// it stays open.
    bool closeWindow();
    /// The document's frame is minimized.
    bool isMinimized() const { return windowStateValue() == 1; }

    /// The document's file: path (none while untitled), format, size, and the encoding and
    /// line ends, which the editor keeps with the text it read.
    DocumentFile file() const;
    /// The file's path, or "Dokument N" while the document is untitled.
    QString caption() const;
    bool isUntitled() const { return m_file.isUntitled(); }
    /// The modified marker: the document has changes its file does not have.
    bool isModified() const { return m_modified; }
    void setModified(bool modified);

    /// Reads the file at `path` into the window, as one step that undo takes back. A special
    /// file is refused and a file that does not look like text is asked about; a load that
    /// takes a while can be stopped. A failure has been told to the user.
    enum class LoadResult { Loaded, Failed, Stopped };
    LoadResult load(const QString &path);
    /// Writes the document to its file; an untitled document, or HTML source that would go
    /// over the file it was made from, goes through Save As. True when it was written; a
    /// failure has been told to the user and leaves the document marked as changed.
    bool save();
    /// Asks for a name and writes the document there. The caption shows the new name even
    /// when writing then fails. True when it was written.
    bool saveAs();
    /// Gives the document the file at `path` without reading it: a new document named for a
    /// file still to be written, or a recovered one.
    void setFilePath(const QString &path);
    /// Puts a recovered text into the window, in the encoding and line ends its file had, as
    /// one step that undo does not take back. False when its changes do not fit its snapshot.
    bool restore(const JournalContent &content);
    /// Refuses a path that names something other than a regular file (a FIFO would block the
    /// window, a device such as /dev/zero would be read without end), telling the user; false
    /// for a regular file and for a path where nothing is.
    static bool refuseNonFile(QWidget *parent, const QString &path);
    /// The text is now HTML source made from the document's formatted text: it is saved as
    /// plain text whatever the name, and not over the file it was made from unless the user
    /// names that file in Save As.
    void markHtmlSource();

    /// The document's undo and redo history.
    UndoHistory *undoHistory() const { return m_undo; }
    /// The journal that keeps the unsaved changes recoverable (while the marker is set).
    RecoveryJournal *journal() const { return m_journal; }
    /// Changes are recorded only while true; false while undo or redo edits the text.
    bool UndoEnabled() const;
    void fDocUndo();
    void fDocRedo();

    /// The mode steps of this window: the ruler, the colour of new text and the focus (the main
    /// window's SetTextMode / SetWebMode call it for the active document). The window keeps the
    /// mode: its menus show it while it is active, until a mode is applied to it again.
    void applyMode(Commands::Modes mode);
    Commands::Modes appliedMode() const { return m_appliedMode; }
    void DocLayout();

    /// The selection update: reports the selection's state. Runs on every caret or selection
    /// move while the window is active.
    void selectionUpdate();
    /// Whether text was selected, and whether there was any text, at the last selection update
    /// that read the figures (undo and redo move the text without one).
    bool hasSelection() const { return m_hasSelection; }
    bool hasText() const { return m_hasText; }
    /// What the window does when it becomes the active one: it reports its selection, and
    /// looks whether its file changed on disk.
    void activate();

    /// Asks whether to save a modified document; false when the window must stay open: the
    /// user backed out of the question, or wanted the document saved and the save did not
    /// happen.
    bool askBeforeClose();
    /// Close without asking again (the shutdown has asked already).
    void closeAsked();

    /// Window state for the settings file: 0 normal, 1 minimized, 2 maximized.
    int windowStateValue() const;
    /// The state the settings file gave this window when it was made.
    int initialWindowState() const { return m_initialState; }

    /// The template page every new window's HTML view shows first.
    static QString startPagePath();
    /// Writes the template page, replacing any file of that name.
    static void WebNew();

    // The web preview. A document shows its source, its page, or both (source above page).
    enum class WebDisplay { Edit, View, Split };
    WebDisplay webDisplay() const { return m_display; }
    /// The check mark of "Rozdělit okno": set by this window's own split command only.
    bool splitMark() const { return m_splitMark; }
    /// Source only.
    void WebEdit();
    /// Page only, written and shown afresh.
    void WebView();
    /// Flips the split mark: on shows source above page, off goes back to the source. Gives
    /// the new mark, which the main window keeps as its split switch.
    bool WebScreenHalf();
    /// What another document becoming active does: source above page under the main
    /// window's split switch, the source alone without it.
    void applySplitWindow();
    /// Writes the page and reloads what the view shows (a followed link stays followed).
    void WebRefresh();
    /// The view returns to the page it showed before.
    void WebBack();
    /// Writes the page and hands it to the desktop's handler for its type.
    void WebStartBrowser();

signals:
    /// The document's file was read, written or named.
    void fileChanged(const DocumentFile &file);
    void modifiedChanged(bool modified);
    /// The window read its file or wrote it (the program's recent files take it).
    void fileReadOrWritten(const QString &path);
    void selectionStateChanged(const SelectionState &state);
    /// The display (source, page or both) changed.
    void webDisplayChanged(frmDoc::WebDisplay display);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool isActive() const;
    /// The keyboard map's row for a key of the editor in the current work mode; null: none.
    const KeyMap::Key *mappedKey(const KeyDownArgs &key) const;
    /// Runs what the keyboard map gives the key, and swallows the key where the map says so.
    void runMappedKey(KeyDownArgs *args);
    void UpdateUndoState();
    void setWebDisplay(WebDisplay display);
    /// Writes what the preview shows: the text to the scratch page, or the document to its
    /// file. The path to show, or nothing when the scratch page could not be written (the
    /// user has been told).
    std::optional<QString> writePreviewTarget();
    /// Writes the preview target and lets the view show it.
    void showPreview();
    /// Source above page, without touching the split mark (activation under the split switch).
    void showSplit();
    void showIndents();
    /// The document's file from now on: caption, journal and the watch on disk follow.
    void setFile(const DocumentFile &to);
    /// Writes the document to `path`; characters its encoding cannot hold are asked about
    /// first, a failure is told and leaves the document marked as changed.
    bool write(const QString &path);
    /// Follows the document's file on disk.
    void watchFile();
    /// The program itself has just written or read the document's file: what is on disk now
    /// is no other program's change.
    void diskFileWritten();
    /// The file changed on disk: the active window asks at once, another when it is activated.
    void diskTouched();
    /// Compares the document's file with what the program last wrote or read there. Another
    /// program's change is asked about: an unchanged document may load the new content; a
    /// changed one is warned that its changes would be lost and keeps them unless the user
    /// says otherwise. A file that went away leaves the document as it is, marked changed.
    void checkDisk();

    Ruler *m_ruler = nullptr;

    frmMDI *m_mdi;
    DocumentFile m_file; // its encoding and line ends are the editor's
    int m_number;
    bool m_modified = false;
    UndoHistory *m_undo = nullptr;
    RecoveryJournal *m_journal = nullptr;
    QMdiSubWindow *m_sub = nullptr;
    bool m_asked = false;
    WebDisplay m_display = WebDisplay::Edit;
    bool m_splitMark = false;
    /// The encoding the view assumes for a page without a charset declaration.
    QString m_pageCharset;
    int m_initialState = 0;
    Commands::Modes m_appliedMode = Commands::InText;
    bool m_hasSelection = false;
    bool m_hasText = false;
    bool m_journalFailureShown = false;
    /// HTML source made from the formatted text, and the file it was made from until the
    /// document is saved under a name the user gave (empty for none).
    bool m_htmlSource = false;
    QString m_htmlSourceFile;
    /// The file the window follows on disk, and what it was when the program last wrote or
    /// read it.
    QPointer<FileWatch> m_fileWatch;
    QString m_watched;
    DiskStamp m_diskStamp;
    bool m_checkingDisk = false;
};
