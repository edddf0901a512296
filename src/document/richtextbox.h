#pragma once

#include "document/plainfill.h"
#include "document/textedit.h"
#include "document/textfile.h"
#include "document/textpreload.h"
#include "document/textrange.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractScrollArea;
template<typename Base> class CapturingView;
class QMimeData;
class QTextBlock;
class QTextCursor;
class QPlainTextDocumentLayout;
class QTextDocument;
class UndoHistory;

/// Arguments of the KeyDown event: the Windows virtual key code and the shift state
/// (1 Shift, 2 Ctrl, 4 Alt). A handler that sets `keyCode` to 0 swallows the key.
struct KeyDownArgs
{
    int keyCode = 0;
    int shift = 0;
};

/// Arguments of the KeyPress event: the typed character before it is inserted. A handler that
/// sets it to 0 swallows the character; another value is inserted instead.
struct KeyPressArgs
{
    char16_t keyAscii = 0;
};

/// The rich text editing control every document and several dialogs edit text in.
///
/// Positions and lengths count a line break as two characters (CR LF), exactly as `Text`
/// shows it; the control maps them to the document's own positions by block lookup, never by
/// scanning the text. A soft line break inside a paragraph shows as a vertical tab (one
/// character), an embedded picture as U+FFFC.
///
/// Two views can show the document: the rich layout (paragraph formats, pictures, bullets) and
/// the plain-text layout, which keeps typing and scrolling fast in very large documents. The
/// content and every operation are the same in both.
class RichTextBox : public QWidget, public EditTarget
{
    Q_OBJECT

public:
    enum class Layout { Rich, Plain };
    enum SaveType { rtfRTF = 0, rtfText = 1 };
    enum class SaveResult { Ok, Unencodable, WriteError };
    /// Paragraph alignment, numbered as the rich edit control numbers it.
    enum Alignment { AlignLeft = 0, AlignRight = 1, AlignCenter = 2 };

    /// Plain content longer than this many characters, and formatted content read from more
    /// RTF bytes than this, is shown in the plain-text layout.
    static constexpr int PlainLayoutThreshold = PlainFill::LargeText;
    /// Plain content with a line longer than this is shown in the plain-text layout too, and
    /// wraps at any character.
    static constexpr int LongLineThreshold = PlainFill::LongLineThreshold;

    explicit RichTextBox(QWidget *parent = nullptr);
    ~RichTextBox() override;

    QTextDocument *document() const { return m_doc; }
    /// The widget that shows the document (for focus, scrolling, geometry).
    QAbstractScrollArea *view() const { return m_view; }
    Layout layoutMode() const { return m_layout; }
    void setLayoutMode(Layout layout);

    // Content
    QString Text() const;
    void setText(const QString &text);
    /// Replaces the whole content with `text` in the control's plain look: its font (`Font`),
    /// black, left-aligned paragraphs without indents or bullets. One edit, like setText.
    void setPlainContent(const QString &text);
    QByteArray TextRTF() const;
    void setTextRTF(QByteArrayView rtf);
    int TextLength() const;

    // Selection
    int SelStart() const;
    void setSelStart(int position);
    int SelLength() const;
    void setSelLength(int length);
    /// Selects [start, start + length) with the caret at the end, shown in the view.
    void select(int start, int length) override;
    /// Selects all of the text with the caret at the end; the view does not move.
    void selectAll();
    QString SelText() const;
    void setSelText(const QString &text);
    QByteArray SelRTF() const;
    void setSelRTF(QByteArrayView rtf);
    /// Replaces every range (in order, not overlapping) by `text` as one edit, reported once.
    /// The text reads afterwards as if `Text` had been replaced and set again; but the text
    /// around keeps its formats, and each replacement takes the character format of the first
    /// character it replaces. `progress`, when given, is told now and then how many are done.
    void replaceRanges(const QList<TextRange> &ranges, const QString &text,
                       const std::function<void(int done)> &progress = {});
    /// Runs `writes` (selection writes, finds) as one change of the content, reported once
    /// from the first to the last place it touched: one step of an undo history, however far
    /// apart the writes are.
    void editAsOne(const std::function<void()> &writes);

    // Character format of the selection (nullopt: mixed)
    std::optional<bool> SelBold() const;
    void setSelBold(bool on);
    std::optional<bool> SelItalic() const;
    void setSelItalic(bool on);
    std::optional<bool> SelUnderline() const;
    void setSelUnderline(bool on);
    std::optional<bool> SelStrikeThru() const;
    void setSelStrikeThru(bool on);
    std::optional<QColor> SelColor() const;
    void setSelColor(const QColor &color);
    std::optional<QString> SelFontName() const;
    void setSelFontName(const QString &name);
    std::optional<double> SelFontSize() const;
    void setSelFontSize(double points);

    // Paragraph format of the selection (nullopt: mixed); indents in twips
    std::optional<Alignment> SelAlignment() const;
    void setSelAlignment(Alignment alignment);
    std::optional<bool> SelBullet() const;
    void setSelBullet(bool on);
    std::optional<int> SelIndent() const;
    void setSelIndent(int twips);
    std::optional<int> SelHangingIndent() const;
    void setSelHangingIndent(int twips);
    std::optional<int> SelRightIndent() const;
    void setSelRightIndent(int twips);

    /// Font of text typed into an empty control.
    QFont Font() const;
    void setFont(const QFont &font);
    /// Colour given to text typed from now on.
    void setTypingColor(const QColor &color);

    /// Finds `text` ignoring case, in the selection when text is selected, otherwise in the
    /// whole text; selects the match and returns its position, or -1.
    int Find(const QString &text, bool wholeWord = false);

    // Lines (paragraphs; wrapping does not add lines)
    int GetLineFromChar(int position) const;
    int LineCount() const;
    /// Position where line `line` (0-based) starts; -1 beyond the last line.
    int LineIndex(int line) const;

    // Files
    /// Content that begins with "{\rtf" is read as RTF, anything else as plain text. `bytes`
    /// (when given) gets the file's content as it was read.
    bool LoadFile(const QString &path, QString *error = nullptr, QByteArray *bytes = nullptr);
    enum class LoadResult { Loaded, Failed, Cancelled };
    /// Told now and then how much of a load is done (0 to 1); answers false to stop it.
    using LoadProgress = std::function<bool(double done)>;
    /// LoadFile, telling `progress` how far it has come. A stopped load leaves the control's
    /// text as it was (a plain text; loads into an empty control are the ones worth stopping).
    LoadResult LoadFileInSteps(const QString &path, const LoadProgress &progress,
                               QString *error = nullptr, QByteArray *bytes = nullptr);
    /// Loads a file's content read before, as LoadFile does; `path` names the file (a web page
    /// may declare its charset).
    void LoadBytes(const QByteArray &bytes, const QString &path);
    SaveResult SaveFile(const QString &path, SaveType type, QString *error = nullptr);
    /// The text as a plain file holds it: '\n' line breaks (soft breaks too), no embedded
    /// objects.
    QString plainFileText() const;
    /// How the plain text was stored; used again when it is saved as plain text. Each line
    /// read from a file keeps the line end it was read with; new line breaks take the
    /// format's style.
    const TextFileFormat &textFormat() const { return m_textFormat; }
    void setTextFormat(const TextFileFormat &format) { m_textFormat = format; }
    /// Some lines end otherwise than the style: a plain-text save writes mixed line ends.
    bool hasMixedLineEnds() const;
    /// Every line ends in the style at the next plain-text save. The text does not change.
    void unifyLineEnds();
    /// Text that the current encoding cannot hold would be lost by a plain-text save.
    bool canSaveAsText() const;

    // Clipboard
    QMimeData *selectionMimeData() const;
    /// Inserts clipboard or drop data over the selection, formatted or plain as `richPaste`
    /// (`richDrop` for a drop).
    void insertMimeData(const QMimeData *data);
    /// Pastes take the formatting the data offers (RTF, else HTML) when true; only its plain
    /// text when false.
    bool richPaste() const { return m_richPaste; }
    void setRichPaste(bool rich) { m_richPaste = rich; }
    /// The same for text dropped on the control: a word dragged within formatted text keeps
    /// its formats there, while a paste brings plain text.
    bool richDrop() const { return m_richDrop; }
    void setRichDrop(bool rich) { m_richDrop = rich; }
    void Cut();
    void Copy();
    void Paste();
    void PasteRTF();

    QString Tag;

    // Mapping between control positions and the document's own positions.
    int toDocPosition(int position) const;
    int fromDocPosition(int docPosition) const;

    bool hideSelection() const { return m_hideSelection; }
    void setHideSelection(bool hide);

    void SetFocus();

    /// Tells, before the window's shortcuts see a key, whether a KeyDown handler takes it. A
    /// claimed key reaches KeyDown even when a menu item carries the same key, so the handler
    /// decides alone what the key does (and nothing runs twice).
    using KeyClaim = std::function<bool(const KeyDownArgs &key)>;
    void setKeyClaim(KeyClaim claim) { m_keyClaim = std::move(claim); }

    /// Feeds every change of the content to `history`, which edits this control back on undo.
    void recordInto(UndoHistory *history);

    /// While `opensFiles` answers true, a drag of local files onto the control is taken as
    /// files to open (filesDropped) instead of text to insert; otherwise drops insert text.
    void setFileDropRoute(std::function<bool()> opensFiles)
    {
        m_opensFiles = std::move(opensFiles);
    }

    // What an undo history needs of the control (positions as above).
    int length() const override { return TextLength(); }
    int caret() const override { return SelStart(); }
    QString text() const override { return Text(); }
    QString replace(int position, int length, const QString &text, const LineEnds &ends,
                    LineEnds &oldEnds) override;
    void setSelectionHidden(bool hidden) override { setHideSelection(hidden); }
    void focus() override { SetFocus(); }

signals:
    void Change();
    void SelChange();
    void KeyDown(KeyDownArgs *args);
    void KeyPress(KeyPressArgs *args);
    /// Every change of the content with what it removed and inserted (emitted before Change).
    void contentEdited(const TextEdit &edit);
    /// Local files were dropped while the drop route takes them as files (absolute paths).
    void filesDropped(const QStringList &paths);
    /// A change of the whole text or of many places at once (replace all, a conversion) is
    /// about to start: whatever keeps the document safe should be up to date now.
    void largeEditStarting();
    /// The control took a document filled elsewhere (a file read ahead as the program
    /// started) in place of its own: `document()` is now `doc`, and the old one is gone.
    void documentReplaced(const QTextDocument *doc);

private:
    template<typename> friend class CapturingView;
    struct KeyOutcome
    {
        bool swallow = false;
        char16_t replacement = 0; ///< a character to type instead of the key's own
    };
    void createView(Layout layout);
    void applyViewFont();
    void choosePlainLayout(QStringView text, bool mayReturnToRich);
    /// The layout for a text of `length` characters, with lines longer than
    /// LongLineThreshold or not.
    void chooseLayout(bool longLines, qsizetype length, bool mayReturnToRich);
    void replaceContent(const QString &text, bool plainLook);
    void onContentsChange(int from, int removed, int added);
    void onCursorMoved();
    /// The local files a drag carries when the drop route takes them as files; else empty.
    QStringList droppedFiles(const class QMimeData *data) const;
    QTextCursor cursor() const;
    void setCursor(const QTextCursor &cursor);
    /// Replaces the document's whole content with the text `reader` reads, part by part.
    /// Gives up when `progress` answers false; the text is then as it was.
    bool loadPlain(TextFile::Reader &reader, const std::function<bool(double)> &progress = {});
    /// What every load does once the text is in: the joins are followed, the load is
    /// reported, and the caret goes to the start.
    void finishLoad(bool joined, const class QFont &font);
    /// Reports a load of more than PlainLayoutThreshold characters.
    void reportLargeLoad();
    /// Replaces the content with the RTF, telling `progress` how far it has come; false when
    /// it answered false (the text is then as it was).
    bool readRtf(QByteArrayView rtf, const std::function<bool(double)> &progress);
    /// Shows the document read ahead for a file in place of the (empty) own one.
    void adoptDocument(TextPreload::Ready &ready);
    bool loadBytes(const QByteArray &bytes, const QString &path,
                   const std::function<bool(double)> &progress);
    /// How the line of `block` ended in the file read, if not in the style.
    /// A plain layout for `doc` whose line counts countGroupedLines keeps.
    QPlainTextDocumentLayout *plainLayoutFor(QTextDocument *doc);
    void countGroupedLines();
    /// Selects the whole line at a point of the plain view, where the document keeps its lines
    /// grouped (true); elsewhere the view's own triple click does (false).
    bool selectLineAt(QPoint viewportPoint);
    /// Control text in the form the document takes it through a cursor.
    QString documentForm(const QString &text) const;
    static std::optional<TextFileFormat::LineEnd> ownLineEnd(const QTextBlock &block);
    /// Gives the paragraphs an edit made between document positions `from` and `to` their line
    /// ends.
    void settleLineEnds(int from, int to);
    /// The state the next line break of an insertion takes (`m_insertEnds`, else the style).
    int nextInsertedEnd();
    /// Marks the paragraph breaks in `docText`, taken from document position `from`, whose
    /// lines end otherwise than in the style (see takeOwnLineEnds).
    void markOwnLineEnds(int from, QString &docText) const;
    /// Long paragraphs between document positions `from` and `to` keep their shaped text.
    void keepLongLineLayouts(int from, int to);
    KeyOutcome handleKeyPress(class QKeyEvent *event);
    /// Before a key at a join of a long line's pieces: Backspace and Delete reach across it.
    void prepareKeyAtJoin(const QKeyEvent &event);
    /// The caret moved between document positions `from` and `to` over a join alone.
    bool onlyCrossedJoin(int from, int to) const;
    static KeyDownArgs keyDownArgs(const QKeyEvent &event);
    bool claimsKey(const QKeyEvent &event) const;
    /// Keeps the text an edit may remove: around the selection, or the whole document.
    void beginCapture(bool wholeDocument = false);
    /// Keeps the text around the document range [docStart, docEnd).
    void beginCapture(int docStart, int docEnd);
    void captureRange(int start, int end, bool exact);
    void endCapture();
    /// Cuts the long paragraphs an edit brought into pieces joined by hidden breaks.
    void cutLongParagraphs();
    /// Cuts the long paragraphs between document positions `from` and `to` now, inside the
    /// edit block that made them.
    void cutInEditBlock(int from, int to);
    /// Runs `insert`, which puts text in at `c`'s selection, as one edit: captured, in one edit
    /// block, its long paragraphs cut there.
    template<typename F> void insertAtSelection(class QTextCursor &c, F &&insert);
    /// Merges `fmt` into the format of the text typed next.
    void mergeTypingFormat(const class QTextCharFormat &fmt);
    template<typename F> void mergeCharFormat(F &&apply);
    template<typename F> void mergeBlockFormat(F &&apply);
    /// Runs `change`, which changes formats alone, as one reported edit.
    template<typename F> void changeFormats(F &&change);
    struct CharSummary;
    const CharSummary &charSummary() const;

    QTextDocument *m_doc = nullptr;
    QAbstractScrollArea *m_view = nullptr;
    Layout m_layout = Layout::Rich;
    TextFileFormat m_textFormat;
    bool m_hideSelection = false;
    bool m_richPaste = true;
    bool m_richDrop = true;
    bool m_dropping = false; ///< set while the view takes in dropped data
    KeyClaim m_keyClaim;
    bool m_formatsOnly = false; ///< set while an operation changes formats alone
    bool m_longLines = false;
    bool m_joined = false; ///< long lines are kept in pieces joined by hidden breaks
    int m_cutFrom = -1;    ///< document range an edit brought long paragraphs into
    int m_cutTo = -1;
    bool m_quiet = false; ///< the change is told otherwise, or is no change of the text
    int m_lastSelStart = 0;
    int m_lastSelEnd = 0;

    // Text around the selection taken before a user edit, so that the removed text of the
    // edit can be told afterwards.
    struct Capture
    {
        int depth = 0;
        int start = -1; // document position of `text`
        QString text;
        int docLength = 0;
        bool whole = false; // all of the text is kept; inner operations keep this copy
    } m_capture;
    // How the line breaks of the text being inserted end (undo and redo put them back), and
    // how many of them were settled.
    LineEnds m_insertEnds;
    int m_insertEndAt = 0;
    // Set while an operation of this control edits, with the exact removed text.
    struct Known
    {
        bool active = false;
        int docPosition = 0;
        QString removed;
    } m_known;

    // Set while an operation inserts text that brings formats of its own.
    bool m_formattedInsert = false;

    mutable std::unique_ptr<CharSummary> m_charSummary;
    /// Counts changes of content and format; the selection's format summary is kept per count.
    quint64 m_editCount = 0;
    std::function<bool()> m_opensFiles;
};
