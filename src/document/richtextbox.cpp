#include "document/richtextbox.h"

#include "document/blockstate.h"
#include "document/controltext.h"
#include "document/keycodes.h"
#include "document/plainfill.h"
#include "document/positionmap.h"
#include "document/rtfformat.h"
#include "document/rtfmime.h"
#include "document/rtfreader.h"
#include "document/rtfwriter.h"
#include "document/undohistory.h"
#include "platform/filewrite.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTextList>
#include <QUrl>
#include <QVBoxLayout>

#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr char16_t kLine = 0x2028;

// The longest run of characters between line breaks.
qsizetype longestLine(QStringView text)
{
    qsizetype longest = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == u'\n' || text[i] == u'\r') {
            longest = std::max(longest, i - start);
            start = i + 1;
        }
    }
    return longest;
}

constexpr int kStyleLineEnd = BlockState::StyleLineEnd;
constexpr int kNewParagraph = BlockState::NewParagraph;

// In a text taken from the document for an edit's report, a paragraph break whose line ends
// otherwise than in the style stands as one of these noncharacters, its line end's kind added
// (U+FDD1 to U+FDD5), so that the edit can tell which line ends it took away and brought.
constexpr char16_t kOwnEndMark = 0xFDD1;
constexpr int kLineEndKinds = int(TextFileFormat::LineEnd::PS) + 1;

// Takes the marks of markOwnLineEnds out of `docText` (paragraph breaks again) and gives the
// line ends they stood for, numbered among the text's line breaks.
LineEnds takeOwnLineEnds(QString &docText)
{
    LineEnds ends;
    qsizetype line = 0;
    for (QChar &c : docText) {
        const char16_t u = c.unicode();
        if (u >= kOwnEndMark && u < kOwnEndMark + kLineEndKinds) {
            ends.append({line, TextFileFormat::LineEnd(u - kOwnEndMark)});
            c = QChar(QChar::ParagraphSeparator);
        }
        if (c == QChar(QChar::ParagraphSeparator))
            ++line;
    }
    return ends;
}

// Appends the paragraph's text without its embedded objects (pictures), which have no plain
// form; a U+FFFC the file itself held is text and stays.
void appendPlainText(const QTextBlock &block, QString &out)
{
    const QString text = block.text();
    if (!text.contains(QChar::ObjectReplacementCharacter)) {
        out += text;
        return;
    }
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (f.charFormat().objectType() == QTextFormat::NoObject)
            out += f.text();
    }
}

// Makes a rename survive a power cut: the folder entry is written to disk too.
void syncFolder(const QString &path)
{
    const QByteArray dir = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

/// The views route every user edit through the control: before an event that may change the
/// text, the control keeps the text around the selection, so that it can tell afterwards what
/// the edit removed.
template<typename Base> class CapturingView : public Base
{
public:
    explicit CapturingView(RichTextBox *box) : Base(box), m_box(box) {}

protected:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::InputMethod) {
            Guard g(m_box);
            return Base::event(e);
        }
        if (e->type() == QEvent::ShortcutOverride) {
            const auto *key = static_cast<QKeyEvent *>(e);
            if (m_box->claimsKey(*key)) {
                e->accept();
                return true;
            }
            // Undo and redo belong to the document's own history: let the window's shortcuts
            // have these keys instead of the text widget's (disabled) undo stack.
            const auto *k = static_cast<QKeyEvent *>(e);
            if (k->matches(QKeySequence::Undo) || k->matches(QKeySequence::Redo) ||
                k->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y)) {
                e->ignore();
                return true;
            }
        }
        return Base::event(e);
    }

    bool viewportEvent(QEvent *e) override
    {
        // A triple click selects a line. The view selects the paragraph, which is the line
        // unless the document keeps its lines grouped.
        if (e->type() == QEvent::MouseButtonDblClick) {
            const auto *m = static_cast<QMouseEvent *>(e);
            m_doubleClick.start();
            m_doubleClickAt = m->position().toPoint();
        } else if (e->type() == QEvent::MouseButtonPress) {
            const auto *m = static_cast<QMouseEvent *>(e);
            const bool triple = m->button() == Qt::LeftButton && m_doubleClick.isValid() &&
                                m_doubleClick.elapsed() < QApplication::doubleClickInterval() &&
                                (m->position().toPoint() - m_doubleClickAt).manhattanLength() <
                                    QApplication::startDragDistance();
            m_doubleClick.invalidate();
            if (triple && m_box->selectLineAt(m->position().toPoint()))
                return true;
        }
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
        case QEvent::Drop:
        case QEvent::ContextMenu: {
            Guard g(m_box);
            return Base::viewportEvent(e);
        }
        default:
            return Base::viewportEvent(e);
        }
    }

    void keyPressEvent(QKeyEvent *e) override
    {
        const RichTextBox::KeyOutcome outcome = m_box->handleKeyPress(e);
        if (outcome.swallow)
            return;
        if (m_box->m_joined)
            m_box->prepareKeyAtJoin(*e);
        const int before = this->textCursor().position();
        const QString typed = outcome.replacement ? QString(QChar(outcome.replacement)) : e->text();
        // In overwrite mode the view removes the character after the caret and then inserts the
        // typed one: two changes of the content for one keystroke. Selecting that character
        // first makes it one change, the same as typing over a selection.
        if (this->overwriteMode() && !typed.isEmpty() &&
            (typed.at(0).isPrint() || typed.at(0) == u'\t')) {
            QTextCursor c = this->textCursor();
            if (!c.hasSelection() && !c.atBlockEnd()) {
                c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
                this->setTextCursor(c);
            }
        }
        if (outcome.replacement) {
            QKeyEvent replaced(e->type(), e->key(), e->modifiers(), typed, e->isAutoRepeat());
            Base::keyPressEvent(&replaced);
            return;
        }
        Base::keyPressEvent(e);
        // The caret takes no step of its own over a join: the same arrow moves on by a
        // character.
        if (m_box->m_joined && (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right) &&
            m_box->onlyCrossedJoin(before, this->textCursor().position()))
            Base::keyPressEvent(e);
    }

    QMimeData *createMimeDataFromSelection() const override { return m_box->selectionMimeData(); }

    void dragEnterEvent(QDragEnterEvent *e) override
    {
        if (!m_box->droppedFiles(e->mimeData()).isEmpty())
            e->acceptProposedAction();
        else
            Base::dragEnterEvent(e);
    }

    void dragMoveEvent(QDragMoveEvent *e) override
    {
        if (!m_box->droppedFiles(e->mimeData()).isEmpty())
            e->acceptProposedAction();
        else
            Base::dragMoveEvent(e);
    }

    void dropEvent(QDropEvent *e) override
    {
        if (const QStringList files = m_box->droppedFiles(e->mimeData()); !files.isEmpty()) {
            e->acceptProposedAction();
            // Opening may load into this very control and replace this view: after the drop.
            QMetaObject::invokeMethod(
                m_box, [box = m_box, files] { emit box->filesDropped(files); },
                Qt::QueuedConnection);
        } else {
            const QScopedValueRollback dropping(m_box->m_dropping, true);
            Base::dropEvent(e);
        }
    }

    bool canInsertFromMimeData(const QMimeData *source) const override
    {
        return source->hasText() || source->hasHtml() || !RtfMime::rtf(source).isEmpty();
    }

    void insertFromMimeData(const QMimeData *source) override
    {
        Guard g(m_box);
        m_box->insertMimeData(source);
    }

private:
    struct Guard
    {
        explicit Guard(RichTextBox *b) : box(b) { box->beginCapture(); }
        ~Guard() { box->endCapture(); }
        RichTextBox *box;
    };
    RichTextBox *m_box;
    QElapsedTimer m_doubleClick;
    QPoint m_doubleClickAt;
};

using RichView = CapturingView<QTextEdit>;
using PlainView = CapturingView<QPlainTextEdit>;

/// Character properties of the selection, worked out once per selection and content.
struct RichTextBox::CharSummary
{
    quint64 editCount = ~0ULL;
    int start = -1;
    int end = -1;
    std::optional<bool> bold, italic, underline, strike;
    std::optional<QColor> color;
    std::optional<QString> fontName;
    std::optional<double> fontSize;
};

RichTextBox::RichTextBox(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_doc = new QTextDocument(this);
    m_doc->setUndoRedoEnabled(false);
    connect(m_doc, &QTextDocument::contentsChange, this, &RichTextBox::onContentsChange);
    createView(Layout::Rich);
}

RichTextBox::~RichTextBox() = default;

void RichTextBox::createView(Layout layout)
{
    QTextCursor keep;
    bool hadFocus = false;
    if (m_view) {
        keep = cursor();
        hadFocus = m_view->hasFocus();
        delete m_view;
        m_view = nullptr;
    }
    m_layout = layout;
    // Swapping the layout reports the whole document as changed; that is not an edit.
    const QSignalBlocker block(m_doc);
    if (layout == Layout::Plain) {
        m_doc->setDocumentLayout(plainLayoutFor(m_doc));
        auto *v = new PlainView(this);
        v->setDocument(m_doc);
        v->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        // Breaking lines at word boundaries searches the rest of a line for the next one; in
        // a line of hundreds of kilobytes without blanks (minified code, embedded data) that
        // makes the layout quadratic. Such documents wrap at any character instead.
        v->setWordWrapMode(m_longLines ? QTextOption::WrapAnywhere
                                       : QTextOption::WrapAtWordBoundaryOrAnywhere);
        // A scroll bar that comes and goes changes the width and so lays every line out
        // again; in a large document that costs as much as the first layout.
        v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        connect(v, &QPlainTextEdit::cursorPositionChanged, this, &RichTextBox::onCursorMoved);
        connect(v, &QPlainTextEdit::selectionChanged, this, &RichTextBox::onCursorMoved);
        m_view = v;
    } else {
        m_doc->setDocumentLayout(nullptr); // the document makes its rich layout again
        auto *v = new RichView(this);
        v->setDocument(m_doc);
        v->setAcceptRichText(true);
        v->setLineWrapMode(QTextEdit::WidgetWidth);
        connect(v, &QTextEdit::cursorPositionChanged, this, &RichTextBox::onCursorMoved);
        connect(v, &QTextEdit::selectionChanged, this, &RichTextBox::onCursorMoved);
        m_view = v;
    }
    m_doc->setUndoRedoEnabled(false);
    m_view->setObjectName(QStringLiteral("view"));
    applyViewFont();
    static_cast<QVBoxLayout *>(this->layout())->addWidget(m_view);
    // Give the view its size before any text is laid out, so that a long line is broken into
    // lines once, at the real width.
    m_view->show();
    this->layout()->activate();
    setFocusProxy(m_view);
    if (!keep.isNull())
        setCursor(keep);
    if (hadFocus)
        m_view->setFocus();
    setHideSelection(m_hideSelection);
}

void RichTextBox::setLayoutMode(Layout layout)
{
    if (layout != m_layout)
        createView(layout);
}

QTextCursor RichTextBox::cursor() const
{
    if (auto *p = qobject_cast<QPlainTextEdit *>(m_view))
        return p->textCursor();
    return static_cast<QTextEdit *>(m_view)->textCursor();
}

void RichTextBox::setCursor(const QTextCursor &c)
{
    if (auto *p = qobject_cast<QPlainTextEdit *>(m_view))
        p->setTextCursor(c);
    else
        static_cast<QTextEdit *>(m_view)->setTextCursor(c);
}

// ---- positions --------------------------------------------------------------------------

int RichTextBox::fromDocPosition(int docPosition) const
{
    return PositionMap::toEditor(*m_doc, std::clamp(docPosition, 0, m_doc->characterCount() - 1));
}

int RichTextBox::toDocPosition(int position) const
{
    return PositionMap::toDocument(*m_doc, position);
}

int RichTextBox::TextLength() const
{
    return PositionMap::editorLength(*m_doc);
}

// ---- content ----------------------------------------------------------------------------

QString RichTextBox::Text() const
{
    QString out;
    out.reserve(TextLength());
    const bool grouped = PositionMap::groupsLines(*m_doc);
    for (QTextBlock b = m_doc->begin(); b.isValid(); b = b.next()) {
        QString t = b.text();
        if (grouped)
            t.replace(QChar(kLine), QStringLiteral("\r\n")); // a line end there
        else
            t.replace(QChar(kLine), u'\v');
        out += t;
        if (b.next().isValid() && !BlockState::isJoin(b))
            out += QStringLiteral("\r\n");
    }
    return out;
}

void RichTextBox::choosePlainLayout(QStringView text, bool mayReturnToRich)
{
    chooseLayout(longestLine(text) > LongLineThreshold, text.size(), mayReturnToRich);
}

void RichTextBox::chooseLayout(bool longLines, qsizetype length, bool mayReturnToRich)
{
    const bool plain = longLines || length > PlainLayoutThreshold;
    const Layout target = plain ? Layout::Plain : mayReturnToRich ? Layout::Rich : m_layout;
    if (longLines != m_longLines || target != m_layout) {
        m_longLines = longLines;
        createView(target);
    }
}

void RichTextBox::setText(const QString &text)
{
    replaceContent(text, false);
}

void RichTextBox::setPlainContent(const QString &text)
{
    replaceContent(text, true);
}

void RichTextBox::replaceContent(const QString &text, bool plainLook)
{
    emit largeEditStarting();
    choosePlainLayout(text, false);
    QTextCursor c(m_doc);
    c.select(QTextCursor::Document);
    // All of the old content goes: keep all of it, so that the edit can tell what it removed
    // (replace all, conversions and compression write the whole text and must be undoable).
    beginCapture(true);
    // The pieces of long lines go with the old content; the new one is cut at the end, and its
    // lines grouped if it is large.
    m_joined = false;
    PositionMap::trackJoins(*m_doc, false);
    PositionMap::groupLines(*m_doc, false);
    c.beginEditBlock();
    c.removeSelectedText();
    if (plainLook) {
        if (QTextList *list = c.currentList())
            list->remove(c.block());
        c.setBlockFormat(QTextBlockFormat());
        QTextCharFormat plain;
        plain.setFont(Font());
        plain.setForeground(QColor(Qt::black));
        c.setBlockCharFormat(plain);
        c.setCharFormat(plain);
    }
    if (text.size() > PlainFill::LargeText) {
        // A large text keeps its lines grouped, as when it is opened: it goes in many times
        // sooner, and later whole-text writes (compression, conversions) too.
        std::vector<int> breaks;
        c.insertText(PlainFill::grouped(text, breaks));
        PositionMap::groupLines(*m_doc, true, std::move(breaks));
    } else {
        c.insertText(documentForm(text));
    }
    cutInEditBlock(0, m_doc->characterCount() - 1);
    c.endEditBlock();
    endCapture();
    setCursor(c);
}

void RichTextBox::cutInEditBlock(int from, int to)
{
    // Cut in the edit block that made the long paragraphs, so that the layout hears of the
    // pieces only: a line of megabytes laid out whole takes seconds (the layout lays out a
    // changed paragraph at once when the number of paragraphs stays). The line ends are
    // settled first, as for any edit, so that the last piece of a line gets its line's end.
    if (to - from <= LongLineThreshold && m_doc->findBlock(from).length() <= LongLineThreshold &&
        m_doc->findBlock(to).length() <= LongLineThreshold)
        return;
    settleLineEnds(from, to);
    m_cutFrom = from;
    m_cutTo = to;
    cutLongParagraphs();
}

bool RichTextBox::loadPlain(TextFile::Reader &reader, const std::function<bool(double)> &progress)
{
    chooseLayout(reader.longestLine() > LongLineThreshold, reader.length(), true);
    const QFont font = m_doc->defaultFont();
    beginCapture();
    bool joined = false;
    {
        // The joins are not in place until the paragraphs exist: the load is reported below.
        // The text goes in by parts, so that the window can tell how far it has come and the
        // user can stop it; stopped, the control gets back the text it had.
        const QScopedValueRollback quiet(m_quiet, true);
        const QString before = progress && m_capture.docLength != 0 ? plainFileText() : QString();
        const TextFileFormat format = std::exchange(m_textFormat, reader.format());
        if (!PlainFill::fill(*m_doc, reader, progress, &joined)) {
            m_textFormat = format;
            m_doc->setPlainText(before);
            settleLineEnds(0, m_doc->characterCount() - 1);
            endCapture();
            return false;
        }
    }
    finishLoad(joined, font);
    return true;
}

void RichTextBox::adoptDocument(TextPreload::Ready &ready)
{
    beginCapture(); // of the empty document, which the load is reported to replace
    m_textFormat = ready.format;
    m_longLines = ready.longestLine > LongLineThreshold;
    // The view is made for the empty document, so that it has its size, font and wrap before
    // it meets the filled one: every change of them lays out all paragraphs again.
    createView(m_longLines || ready.length > PlainLayoutThreshold ? Layout::Plain : Layout::Rich);
    QTextDocument *old = m_doc;
    QTextDocument *doc = ready.doc.release();
    doc->setParent(this);
    doc->setUndoRedoEnabled(false);
    // Without a layout yet, these cost nothing.
    doc->setDefaultFont(old->defaultFont());
    doc->setDefaultTextOption(old->defaultTextOption());
    {
        const QSignalBlocker block(doc); // a new layout is not an edit
        if (m_layout == Layout::Plain) {
            doc->setDocumentLayout(plainLayoutFor(doc));
            static_cast<QPlainTextEdit *>(m_view)->setDocument(doc);
        } else {
            static_cast<QTextEdit *>(m_view)->setDocument(doc);
        }
    }
    m_doc = doc;
    connect(m_doc, &QTextDocument::contentsChange, this, &RichTextBox::onContentsChange);
    delete old;
    emit documentReplaced(m_doc);
    finishLoad(ready.joined, m_doc->defaultFont());
}

void RichTextBox::reportLargeLoad()
{
    // A large load is told as a change of the whole text without its texts: copies of both
    // would triple the memory a load takes, and whoever follows the edits (undo, the recovery
    // journal) starts again from the loaded text anyway.
    ++m_editCount;
    TextEdit edit;
    edit.removedKnown = false;
    emit contentEdited(edit);
    emit Change();
}

void RichTextBox::finishLoad(bool joined, const QFont &font)
{
    m_joined = joined;
    PositionMap::trackJoins(*m_doc, m_joined);
    if (m_doc->characterCount() > PlainLayoutThreshold) {
        reportLargeLoad();
    } else {
        onContentsChange(0, m_capture.docLength, m_doc->characterCount() - 1);
    }
    m_cutFrom = -1; // cut already
    endCapture();
    // Every paragraph is laid out again when the font is set, even to the same one.
    if (m_doc->defaultFont() != font)
        m_doc->setDefaultFont(font);
    m_doc->setUndoRedoEnabled(false);
    setCursor(QTextCursor(m_doc));
    countGroupedLines();
}

QPlainTextDocumentLayout *RichTextBox::plainLayoutFor(QTextDocument *doc)
{
    auto *layout = new QPlainTextDocumentLayout(doc);
    connect(layout, &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &RichTextBox::countGroupedLines);
    return layout;
}

void RichTextBox::countGroupedLines()
{
    // The plain layout counts a paragraph it has not laid out as one line, and sizes the
    // scroll bar by those counts (it counts them so again whenever the width or the font
    // changes). Where lines are grouped a paragraph holds dozens: until it is laid out, it
    // counts as the lines it holds, so that the scroll bar tells where the view is in the text.
    const std::vector<int> *breaks = PositionMap::groupedBreaks(*m_doc);
    auto *layout = m_doc->documentLayout();
    if (!breaks || m_layout != Layout::Plain ||
        m_doc->lineCount() >= PositionMap::lineCount(*m_doc))
        return;
    auto count = breaks->cbegin();
    for (QTextBlock b = m_doc->begin(); b.isValid() && count != breaks->cend();
         b = b.next(), ++count) {
        if (b.lineCount() < *count + 1)
            b.setLineCount(*count + 1);
    }
    emit layout->documentSizeChanged(layout->documentSize());
}

QByteArray RichTextBox::TextRTF() const
{
    return RtfWriter::write(m_doc);
}

void RichTextBox::setTextRTF(QByteArrayView rtf)
{
    readRtf(rtf, {});
}

bool RichTextBox::readRtf(QByteArrayView rtf, const std::function<bool(double)> &progress)
{
    // Decided before the text arrives, so that it is laid out once. The RTF's size stands for
    // the text's: it is never smaller. The rich layout places every paragraph after an edit
    // again, which in some hundred thousand paragraphs takes longer than a frame: a large
    // document is shown in the plain layout, with its character formats but without its
    // paragraph formats.
    setLayoutMode(rtf.size() > PlainLayoutThreshold ? Layout::Plain : Layout::Rich);
    beginCapture();
    m_joined = false;
    PositionMap::trackJoins(*m_doc, false);
    PositionMap::groupLines(*m_doc, false); // an RTF's soft breaks are soft breaks
    bool stopped = false;
    {
        // The reader lets the window paint now and then; the text is reported once it is all
        // in, and a stopped read gives the control back the text it had.
        const QScopedValueRollback quiet(m_quiet, true);
        const QString before = progress && m_capture.docLength != 0 ? plainFileText() : QString();
        RtfReader::readDocument(rtf, m_doc, [&](double done) {
            stopped = progress && !progress(done);
            return !stopped;
        });
        if (stopped) {
            m_doc->setPlainText(before);
            settleLineEnds(0, m_doc->characterCount() - 1);
        }
    }
    const int length = m_doc->characterCount() - 1;
    if (stopped) {
        // nothing changed
    } else if (length > PlainLayoutThreshold) {
        // Its long paragraphs are cut once the load is over.
        settleLineEnds(0, length);
        m_cutFrom = 0;
        m_cutTo = length;
        reportLargeLoad();
    } else {
        onContentsChange(0, m_capture.docLength, length);
    }
    endCapture();
    m_doc->setUndoRedoEnabled(false);
    setCursor(QTextCursor(m_doc));
    return !stopped;
}

// ---- selection --------------------------------------------------------------------------

int RichTextBox::SelStart() const
{
    return fromDocPosition(cursor().selectionStart());
}

void RichTextBox::setSelStart(int position)
{
    QTextCursor c = cursor();
    c.setPosition(toDocPosition(position));
    setCursor(c);
}

int RichTextBox::SelLength() const
{
    const QTextCursor c = cursor();
    return fromDocPosition(c.selectionEnd()) - fromDocPosition(c.selectionStart());
}

void RichTextBox::setSelLength(int length)
{
    QTextCursor c = cursor();
    const int start = c.selectionStart();
    const int end = toDocPosition(fromDocPosition(start) + std::max(0, length));
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    setCursor(c);
}

void RichTextBox::selectAll()
{
    // The view's own select-all keeps the view where it is, as the caret goes to the end.
    if (auto *p = qobject_cast<QPlainTextEdit *>(m_view))
        p->selectAll();
    else
        static_cast<QTextEdit *>(m_view)->selectAll();
}

void RichTextBox::select(int start, int length)
{
    QTextCursor c = cursor();
    c.setPosition(toDocPosition(start));
    c.setPosition(toDocPosition(start + std::max(0, length)), QTextCursor::KeepAnchor);
    setCursor(c);
}

bool RichTextBox::selectLineAt(QPoint viewportPoint)
{
    auto *plain = qobject_cast<QPlainTextEdit *>(m_view);
    if (!plain || !PositionMap::groupsLines(*m_doc))
        return false;
    const int at = plain->cursorForPosition(viewportPoint).position();
    const int line = PositionMap::lineOf(*m_doc, at);
    const int next = PositionMap::lineStart(*m_doc, line + 1);
    QTextCursor c(m_doc);
    c.setPosition(PositionMap::lineStart(*m_doc, line));
    c.setPosition(next < 0 ? m_doc->characterCount() - 1 : next, QTextCursor::KeepAnchor);
    setCursor(c);
    return true;
}

QString RichTextBox::documentForm(const QString &text) const
{
    // Where lines are grouped, a soft break is a line end: a vertical tab stays a character.
    return PositionMap::groupsLines(*m_doc) ? text : ControlText::toDocument(text);
}

QString RichTextBox::SelText() const
{
    const QTextCursor c = cursor();
    if (!m_joined && !PositionMap::groupsLines(*m_doc))
        return ControlText::fromDocument(c.selectedText());
    return ControlText::fromDocument(
        PositionMap::markedText(*m_doc, c.selectionStart(), c.selectionEnd()));
}

template<typename F> void RichTextBox::insertAtSelection(QTextCursor &c, F &&insert)
{
    beginCapture();
    c.beginEditBlock();
    const int from = c.selectionStart();
    insert();
    cutInEditBlock(from, c.position());
    c.endEditBlock();
    endCapture();
}

void RichTextBox::setSelText(const QString &text)
{
    QTextCursor c = cursor();
    insertAtSelection(c, [&] { c.insertText(documentForm(text)); });
    c.clearSelection();
    setCursor(c);
}

QByteArray RichTextBox::SelRTF() const
{
    const QTextCursor c = cursor();
    return RtfWriter::write(m_doc, c.selectionStart(), c.selectionEnd());
}

void RichTextBox::setSelRTF(QByteArrayView rtf)
{
    QTextCursor c = cursor();
    const QScopedValueRollback formatted(m_formattedInsert, true);
    insertAtSelection(c, [&] {
        if (!RtfReader::insert(rtf, c))
            c.insertText(QString::fromLatin1(rtf));
    });
    setCursor(c);
}

void RichTextBox::replaceRanges(const QList<TextRange> &ranges, const QString &text,
                                const std::function<void(int)> &progress)
{
    if (ranges.isEmpty())
        return;
    emit largeEditStarting();
    // Positions are looked up by one walk over the paragraphs, as the ranges come in order.
    PositionMap::Walker walker(*m_doc);
    const int last = m_doc->characterCount() - 1;
    auto docPosition = [&](int position) { return std::min(walker.at(position).document, last); };
    auto splitsBreak = [&](int position) { return walker.at(position).inBreak; };

    // The result must read as if the plain text had been replaced and loaded again, where a
    // lone CR or LF is a line break of its own. So a range that starts or ends between CR and
    // LF takes in the whole break and its replacement gets back the half it did not replace,
    // and ranges that meet inside a break (or whose replacements would join into one CR LF)
    // are replaced as one.
    struct Piece
    {
        int start, end;
        QString text;
        bool startSplits = false, endSplits = false;
        int docStart = 0, docEnd = 0;
    };
    QList<Piece> pieces;
    pieces.reserve(ranges.size());
    const bool joinsIntoBreak = text.startsWith(u'\n') && text.endsWith(u'\r');
    for (const TextRange &r : ranges) {
        const bool startSplits = splitsBreak(r.start);
        if (!pieces.isEmpty() && pieces.last().end == r.start && (startSplits || joinsIntoBreak)) {
            pieces.last().end = r.end();
            pieces.last().text += text;
        } else {
            pieces.append({r.start, r.end(), text, startSplits});
        }
        pieces.last().endSplits = splitsBreak(r.end());
    }
    for (Piece &p : pieces) {
        if (p.startSplits) {
            --p.start;
            p.text.prepend(u'\r');
        }
        if (p.endSplits) {
            ++p.end;
            p.text.append(u'\n');
        }
        p.docStart = docPosition(p.start);
        p.docEnd = docPosition(p.end);
    }

    beginCapture(pieces.constFirst().docStart, pieces.constLast().docEnd);
    QTextCursor c(m_doc);
    c.beginEditBlock();
    // From the last piece back, so that the positions of the ones before stay valid.
    int done = 0;
    for (auto it = pieces.crbegin(); it != pieces.crend(); ++it) {
        c.setPosition(std::min(it->docStart + 1, it->docEnd));
        QTextCharFormat format = c.charFormat();
        format.clearProperty(QTextFormat::ObjectType);
        c.setPosition(it->docStart);
        c.setPosition(it->docEnd, QTextCursor::KeepAnchor);
        c.insertText(documentForm(it->text), format);
        if (progress && ++done % 1024 == 0)
            progress(done);
    }
    if (progress)
        progress(done);
    c.endEditBlock();
    endCapture();
}

void RichTextBox::editAsOne(const std::function<void()> &writes)
{
    // The document reports the changes of one edit block once, as the span that covers them;
    // the text before it comes from a copy of the whole text, which the writes inside must
    // not narrow to their own surroundings.
    beginCapture(true);
    m_capture.whole = m_capture.start == 0 && m_capture.text.size() == m_capture.docLength;
    QTextCursor block(m_doc);
    block.beginEditBlock();
    writes();
    block.endEditBlock();
    endCapture();
}

// ---- character format -------------------------------------------------------------------

const RichTextBox::CharSummary &RichTextBox::charSummary() const
{
    const QTextCursor c = cursor();
    if (!m_charSummary)
        m_charSummary = std::make_unique<CharSummary>();
    CharSummary &s = *m_charSummary;
    if (s.editCount == m_editCount && s.start == c.selectionStart() && s.end == c.selectionEnd())
        return s;
    s = CharSummary{};
    s.editCount = m_editCount;
    s.start = c.selectionStart();
    s.end = c.selectionEnd();

    const QFont base = m_doc->defaultFont();
    bool first = true;
    bool mixedBold = false, mixedItalic = false, mixedUnder = false, mixedStrike = false;
    bool mixedColor = false, mixedName = false, mixedSize = false;
    auto take = [&](const QTextCharFormat &f) {
        const bool bold =
            f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() >= QFont::Bold : base.bold();
        const bool italic = f.hasProperty(QTextFormat::FontItalic) ? f.fontItalic() : base.italic();
        const bool under = f.fontUnderline();
        const bool strike =
            f.hasProperty(QTextFormat::FontStrikeOut) ? f.fontStrikeOut() : base.strikeOut();
        const QColor color = f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color()
                                                                         : QColor(Qt::black);
        QString name = f.fontFamilies().toStringList().value(0);
        if (name.isEmpty())
            name = base.family();
        const double size =
            f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : base.pointSizeF();
        if (first) {
            s.bold = bold, s.italic = italic, s.underline = under, s.strike = strike;
            s.color = color, s.fontName = name, s.fontSize = size;
            first = false;
            return;
        }
        mixedBold |= *s.bold != bold;
        mixedItalic |= *s.italic != italic;
        mixedUnder |= *s.underline != under;
        mixedStrike |= *s.strike != strike;
        mixedColor |= *s.color != color;
        mixedName |= *s.fontName != name;
        mixedSize |= *s.fontSize != size;
    };

    if (s.start == s.end) {
        take(c.charFormat());
    } else {
        // A large text uses few formats over and over: each format is looked at once.
        // Fragments of paragraphs wholly inside the selection need no position checks.
        QSet<int> seen;
        QTextBlock b = m_doc->findBlock(s.start);
        for (int at = b.position(); b.isValid() && at < s.end; b = b.next(), at = b.position()) {
            const bool inside = at >= s.start && at + b.length() <= s.end;
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment frag = it.fragment();
                if (!inside) {
                    if (frag.position() + frag.length() <= s.start)
                        continue;
                    if (frag.position() >= s.end)
                        break;
                }
                const int index = frag.charFormatIndex();
                if (!seen.contains(index)) {
                    seen.insert(index);
                    take(frag.charFormat());
                }
            }
            if (mixedBold && mixedItalic && mixedUnder && mixedStrike && mixedColor && mixedName &&
                mixedSize)
                break;
        }
        if (first)
            take(c.charFormat()); // only paragraph breaks selected
    }
    if (mixedBold)
        s.bold.reset();
    if (mixedItalic)
        s.italic.reset();
    if (mixedUnder)
        s.underline.reset();
    if (mixedStrike)
        s.strike.reset();
    if (mixedColor)
        s.color.reset();
    if (mixedName)
        s.fontName.reset();
    if (mixedSize)
        s.fontSize.reset();
    return s;
}

template<typename F> void RichTextBox::mergeCharFormat(F &&apply)
{
    QTextCharFormat fmt;
    apply(fmt);
    QTextCursor c = cursor();
    if (!c.hasSelection()) {
        // No selection: the format is for the text typed next.
        mergeTypingFormat(fmt);
        ++m_editCount;
        return;
    }
    changeFormats([&] { c.mergeCharFormat(fmt); });
}

template<typename F> void RichTextBox::changeFormats(F &&change)
{
    if (m_capture.depth > 0) {
        // Inside another operation's edit: reported with it, and laid out once at its end.
        beginCapture();
        change();
        endCapture();
        return;
    }
    // A change of formats leaves the text as it is: no copy of the text is needed to tell
    // what it removed.
    m_formatsOnly = true;
    if (m_layout == Layout::Rich) {
        // The rich layout scrolls by height: when the change makes the text above the view
        // taller or shorter (bold wraps sooner), the view would show other lines. The
        // paragraph at its top stays where it was.
        QScrollBar *bar = m_view->verticalScrollBar();
        const QAbstractTextDocumentLayout *layout = m_doc->documentLayout();
        const int top = bar->value();
        const QTextBlock anchor =
            m_doc->findBlock(std::max(0, layout->hitTest(QPointF(0, top), Qt::FuzzyHit)));
        const qreal into = top - layout->blockBoundingRect(anchor).top();
        change();
        if (top > 0 && anchor.isValid())
            bar->setValue(int(m_doc->documentLayout()->blockBoundingRect(anchor).top() + into));
    } else {
        change();
    }
    m_formatsOnly = false;
}

std::optional<bool> RichTextBox::SelBold() const
{
    return charSummary().bold;
}
std::optional<bool> RichTextBox::SelItalic() const
{
    return charSummary().italic;
}
std::optional<bool> RichTextBox::SelUnderline() const
{
    return charSummary().underline;
}
std::optional<bool> RichTextBox::SelStrikeThru() const
{
    return charSummary().strike;
}
std::optional<QColor> RichTextBox::SelColor() const
{
    return charSummary().color;
}
std::optional<QString> RichTextBox::SelFontName() const
{
    return charSummary().fontName;
}
std::optional<double> RichTextBox::SelFontSize() const
{
    return charSummary().fontSize;
}

void RichTextBox::setSelBold(bool on)
{
    mergeCharFormat(
        [on](QTextCharFormat &f) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); });
}

void RichTextBox::setSelItalic(bool on)
{
    mergeCharFormat([on](QTextCharFormat &f) { f.setFontItalic(on); });
}

void RichTextBox::setSelUnderline(bool on)
{
    mergeCharFormat([on](QTextCharFormat &f) { f.setFontUnderline(on); });
}

void RichTextBox::setSelStrikeThru(bool on)
{
    mergeCharFormat([on](QTextCharFormat &f) { f.setFontStrikeOut(on); });
}

void RichTextBox::setSelColor(const QColor &color)
{
    mergeCharFormat([color](QTextCharFormat &f) { f.setForeground(color); });
}

void RichTextBox::setSelFontName(const QString &name)
{
    mergeCharFormat([name](QTextCharFormat &f) { f.setFontFamilies({name}); });
}

void RichTextBox::setSelFontSize(double points)
{
    if (points <= 0)
        return;
    mergeCharFormat([points](QTextCharFormat &f) { f.setFontPointSize(points); });
}

void RichTextBox::mergeTypingFormat(const QTextCharFormat &fmt)
{
    if (auto *p = qobject_cast<QPlainTextEdit *>(m_view))
        p->mergeCurrentCharFormat(fmt);
    else
        static_cast<QTextEdit *>(m_view)->mergeCurrentCharFormat(fmt);
}

void RichTextBox::setTypingColor(const QColor &color)
{
    QTextCharFormat fmt;
    fmt.setForeground(color);
    mergeTypingFormat(fmt);
}

QFont RichTextBox::Font() const
{
    return m_doc->defaultFont();
}

void RichTextBox::setFont(const QFont &font)
{
    m_doc->setDefaultFont(font);
    applyViewFont();
}

void RichTextBox::applyViewFont()
{
    // The plain layout serves very large documents, and a very large formatted document is
    // laid out again whenever a format changes over most of it: Latin text is measured
    // without the shaping pass (kerning, ligatures), which halves the cost of laying out.
    // Scripts that need shaping still get it.
    QFont font = m_doc->defaultFont();
    font.setStyleStrategy(m_layout == Layout::Plain ? QFont::PreferNoShaping
                                                    : QFont::PreferDefault);
    const QSignalBlocker block(m_doc);
    m_doc->setDefaultFont(font);
    m_view->setFont(font);
}

// ---- paragraph format -------------------------------------------------------------------

namespace {

// Calls `f` for every block the selection touches.
template<typename F> void forSelectedBlocks(const QTextDocument *doc, const QTextCursor &c, F &&f)
{
    QTextBlock b = doc->findBlock(c.selectionStart());
    const QTextBlock last = doc->findBlock(c.selectionEnd());
    for (; b.isValid(); b = b.next()) {
        f(b);
        if (b == last)
            break;
    }
}

template<typename T, typename Get>
std::optional<T> sameForBlocks(const QTextDocument *doc, const QTextCursor &c, Get &&get)
{
    std::optional<T> value;
    bool mixed = false;
    // The values come from the paragraph format alone (a list too is named by it), and a
    // large text uses few paragraph formats over and over: each is looked at once.
    QSet<int> seen;
    forSelectedBlocks(doc, c, [&](const QTextBlock &b) {
        const int index = b.blockFormatIndex();
        if (mixed || seen.contains(index))
            return;
        seen.insert(index);
        const T v = get(b);
        if (!value)
            value = v;
        else if (*value != v)
            mixed = true;
    });
    if (mixed)
        return std::nullopt;
    return value;
}

using RtfFormat::pixelsFromTwips;

int twips(double pixels)
{
    return RtfFormat::twipsFromPixels(pixels);
}

} // namespace

template<typename F> void RichTextBox::mergeBlockFormat(F &&apply)
{
    QTextCursor c = cursor();
    changeFormats([&] {
        c.beginEditBlock();
        forSelectedBlocks(m_doc, c, [&](const QTextBlock &b) {
            QTextCursor bc(b);
            QTextBlockFormat fmt = b.blockFormat();
            apply(fmt);
            bc.setBlockFormat(fmt);
        });
        c.endEditBlock();
    });
    ++m_editCount;
    emit SelChange(); // the ruler and buttons follow paragraph formats
}

std::optional<RichTextBox::Alignment> RichTextBox::SelAlignment() const
{
    return sameForBlocks<Alignment>(m_doc, cursor(), [](const QTextBlock &b) {
        const Qt::Alignment a = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignHCenter)
            return AlignCenter;
        if (a & Qt::AlignRight)
            return AlignRight;
        return AlignLeft;
    });
}

void RichTextBox::setSelAlignment(Alignment alignment)
{
    const Qt::Alignment a = alignment == AlignCenter  ? Qt::AlignHCenter
                            : alignment == AlignRight ? Qt::AlignRight
                                                      : Qt::AlignLeft;
    mergeBlockFormat([a](QTextBlockFormat &f) { f.setAlignment(a); });
}

std::optional<bool> RichTextBox::SelBullet() const
{
    return sameForBlocks<bool>(m_doc, cursor(), [](const QTextBlock &b) {
        const QTextList *list = b.textList();
        return list && list->format().style() == QTextListFormat::ListDisc;
    });
}

void RichTextBox::setSelBullet(bool on)
{
    QTextCursor c = cursor();
    beginCapture();
    c.beginEditBlock();
    if (on) {
        QTextList *list = nullptr;
        forSelectedBlocks(m_doc, c, [&](const QTextBlock &b) {
            if (b.textList() && b.textList()->format().style() == QTextListFormat::ListDisc) {
                list = b.textList();
                return;
            }
            if (!list) {
                QTextListFormat lf;
                lf.setStyle(QTextListFormat::ListDisc);
                lf.setIndent(0);
                QTextCursor bc(b);
                list = bc.createList(lf);
            } else {
                list->add(b);
            }
        });
    } else {
        forSelectedBlocks(m_doc, c, [&](const QTextBlock &b) {
            if (QTextList *list = b.textList()) {
                list->remove(b);
                QTextCursor bc(b);
                QTextBlockFormat f = b.blockFormat();
                f.setIndent(0);
                bc.setBlockFormat(f);
            }
        });
    }
    c.endEditBlock();
    endCapture();
    ++m_editCount;
    emit SelChange();
}

// The first line starts at SelIndent, the others at SelIndent + SelHangingIndent; the
// document keeps the left edge of all lines and the first line's offset from it.
std::optional<int> RichTextBox::SelIndent() const
{
    return sameForBlocks<int>(m_doc, cursor(), [](const QTextBlock &b) {
        const QTextBlockFormat f = b.blockFormat();
        return twips(f.leftMargin() + f.textIndent());
    });
}

void RichTextBox::setSelIndent(int value)
{
    mergeBlockFormat([value](QTextBlockFormat &f) {
        const double hanging = -f.textIndent();
        f.setLeftMargin(pixelsFromTwips(value) + hanging);
    });
}

std::optional<int> RichTextBox::SelHangingIndent() const
{
    return sameForBlocks<int>(
        m_doc, cursor(), [](const QTextBlock &b) { return twips(-b.blockFormat().textIndent()); });
}

void RichTextBox::setSelHangingIndent(int value)
{
    mergeBlockFormat([value](QTextBlockFormat &f) {
        const double first = f.leftMargin() + f.textIndent();
        f.setTextIndent(-pixelsFromTwips(value));
        f.setLeftMargin(first + pixelsFromTwips(value));
    });
}

std::optional<int> RichTextBox::SelRightIndent() const
{
    return sameForBlocks<int>(
        m_doc, cursor(), [](const QTextBlock &b) { return twips(b.blockFormat().rightMargin()); });
}

void RichTextBox::setSelRightIndent(int value)
{
    mergeBlockFormat([value](QTextBlockFormat &f) { f.setRightMargin(pixelsFromTwips(value)); });
}

// ---- find and lines ---------------------------------------------------------------------

int RichTextBox::Find(const QString &text, bool wholeWord)
{
    if (text.isEmpty())
        return -1;
    const QTextCursor c = cursor();
    const bool inSelection = c.hasSelection();
    if (m_joined) {
        // The document's own search stops at its paragraph ends, and so at the joins of a
        // long line's pieces: the editor's text is searched instead.
        const QString all = Text();
        const int end = inSelection ? SelStart() + SelLength() : int(all.size());
        auto isWordChar = [](QChar ch) { return ch.isLetterOrNumber() || ch == u'_'; };
        for (qsizetype at = all.indexOf(text, inSelection ? SelStart() : 0, Qt::CaseInsensitive);
             at >= 0 && at + text.size() <= end;
             at = all.indexOf(text, at + 1, Qt::CaseInsensitive)) {
            const qsizetype after = at + text.size();
            if (wholeWord && ((at > 0 && isWordChar(all[at - 1])) ||
                              (after < all.size() && isWordChar(all[after]))))
                continue;
            select(int(at), int(text.size()));
            return int(at);
        }
        return -1;
    }
    QTextCursor from(m_doc);
    from.setPosition(inSelection ? c.selectionStart() : 0);
    QTextDocument::FindFlags flags;
    if (wholeWord)
        flags |= QTextDocument::FindWholeWords;
    const QTextCursor hit = m_doc->find(documentForm(text), from, flags);
    if (hit.isNull() || (inSelection && hit.selectionEnd() > c.selectionEnd()))
        return -1;
    QTextCursor sel = cursor();
    sel.setPosition(hit.selectionStart());
    sel.setPosition(hit.selectionEnd(), QTextCursor::KeepAnchor);
    setCursor(sel);
    return fromDocPosition(hit.selectionStart());
}

int RichTextBox::GetLineFromChar(int position) const
{
    return PositionMap::lineOf(*m_doc,
                               position < 0 ? cursor().selectionStart() : toDocPosition(position));
}

int RichTextBox::LineCount() const
{
    return PositionMap::lineCount(*m_doc);
}

int RichTextBox::LineIndex(int line) const
{
    if (line < 0)
        line = GetLineFromChar(-1);
    const int start = PositionMap::lineStart(*m_doc, line);
    return start < 0 ? -1 : fromDocPosition(start);
}

// ---- files ------------------------------------------------------------------------------

bool RichTextBox::LoadFile(const QString &path, QString *error, QByteArray *bytes)
{
    return LoadFileInSteps(path, {}, error, bytes) == LoadResult::Loaded;
}

RichTextBox::LoadResult RichTextBox::LoadFileInSteps(const QString &path,
                                                     const LoadProgress &progress, QString *error,
                                                     QByteArray *bytes)
{
    // Reading is a tenth of the work, taking the text in the rest.
    constexpr double kReading = 0.1;
    std::function<bool(double)> takingIn;
    if (progress)
        takingIn = [&](double done) { return progress(kReading + (1 - kReading) * done); };
    if (m_doc->isEmpty() && m_capture.depth == 0) {
        // A file read ahead while the program started (only into a control with nothing to
        // lose: the document is replaced).
        TextPreload::Ready ready;
        switch (TextPreload::take(path, progress, ready)) {
        case TextPreload::Outcome::Cancelled:
            return LoadResult::Cancelled;
        case TextPreload::Outcome::Ready:
            if (ready.doc) {
                adoptDocument(ready);
            } else {
                // Read and surveyed only: the text goes in here.
                if (!loadPlain(*ready.reader, takingIn))
                    return LoadResult::Cancelled;
            }
            if (bytes)
                *bytes = std::move(ready.bytes);
            return LoadResult::Loaded;
        case TextPreload::Outcome::None:
            break;
        }
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return LoadResult::Failed;
    }
    const qint64 size = f.size();
    QByteArray content;
    if (!progress || size <= 0) {
        content = f.readAll();
    } else {
        constexpr qint64 kPart = 16 << 20;
        content.resize(size);
        qint64 read = 0;
        for (qint64 got = 0; read < size; read += got) {
            got = f.read(content.data() + read, std::min(kPart, size - read));
            if (got <= 0)
                break;
            if (!progress(kReading * double(read + got) / double(size)))
                return LoadResult::Cancelled;
        }
        content.truncate(read); // the file may have become shorter meanwhile
    }
    if (f.error() != QFileDevice::NoError) {
        if (error)
            *error = f.errorString();
        return LoadResult::Failed;
    }
    if (!loadBytes(content, path, takingIn))
        return LoadResult::Cancelled;
    if (bytes)
        *bytes = content;
    return LoadResult::Loaded;
}

void RichTextBox::LoadBytes(const QByteArray &bytes, const QString &path)
{
    loadBytes(bytes, path, {});
}

bool RichTextBox::loadBytes(const QByteArray &bytes, const QString &path,
                            const std::function<bool(double)> &progress)
{
    if (RtfReader::isRtf(bytes))
        return readRtf(bytes, progress);
    TextFile::Reader reader(bytes, path);
    return loadPlain(reader, progress);
}

std::optional<TextFileFormat::LineEnd> RichTextBox::ownLineEnd(const QTextBlock &block)
{
    const int state = block.userState();
    if (state < 0 || state > int(TextFileFormat::LineEnd::PS))
        return std::nullopt;
    return TextFileFormat::LineEnd(state);
}

void RichTextBox::keepLongLineLayouts(int from, int to)
{
    // A paragraph's layout normally drops its shaped glyphs once its lines are broken, and
    // every caret move, cursor paint and x position after that shapes the whole paragraph
    // again: in a line of megabytes that is most of the cost of a keystroke and all of the
    // cost of a caret move. Long paragraphs keep them.
    const QTextBlock last = m_doc->findBlock(to);
    for (QTextBlock b = m_doc->findBlock(from); b.isValid(); b = b.next()) {
        if (b.length() > LongLineThreshold && !b.layout()->cacheEnabled())
            b.layout()->setCacheEnabled(true);
        if (b == last)
            break;
    }
}

void RichTextBox::settleLineEnds(int from, int to)
{
    // A paragraph's user state tells how its line ends: in the style, or as the file had it.
    // The document leaves the state with the first part when breaks are inserted into a
    // paragraph, and the new paragraphs have none. The line end belongs to the last part, as
    // the breaks inserted are the new ones, in the style; so every byte that was not edited is
    // written back as it was read. (A removed break joins paragraphs, and the document keeps
    // the later one's state: the line end that stays.)
    const QTextBlock last = m_doc->findBlock(to);
    QTextBlock owner; // the paragraph whose line end a run of new ones takes over
    for (QTextBlock b = m_doc->findBlock(from); b.isValid(); b = b.next()) {
        if (b.userState() != kNewParagraph) {
            owner = b;
        } else if (owner.isValid()) {
            b.setUserState(owner.userState());
            owner.setUserState(nextInsertedEnd());
            owner = b;
        } else {
            b.setUserState(kStyleLineEnd);
        }
        if (b == last)
            break;
    }
}

int RichTextBox::nextInsertedEnd()
{
    const int line = m_insertEndAt++;
    for (const LineEndAt &e : m_insertEnds) {
        if (e.line == line)
            return int(e.end);
    }
    return kStyleLineEnd;
}

void RichTextBox::markOwnLineEnds(int from, QString &docText) const
{
    if (docText.isEmpty())
        return;
    for (QTextBlock b = m_doc->findBlock(from); b.isValid(); b = b.next()) {
        const int at = b.position() + b.length() - 1 - from;
        if (at >= docText.size())
            break;
        const auto end = ownLineEnd(b);
        if (end && at >= 0 && b.next().isValid())
            docText[at] = QChar(char16_t(kOwnEndMark + int(*end)));
    }
}

bool RichTextBox::hasMixedLineEnds() const
{
    for (QTextBlock b = m_doc->begin(); b.isValid() && b.next().isValid(); b = b.next()) {
        const auto end = ownLineEnd(b);
        if (end && *end != m_textFormat.lineEnd)
            return true;
    }
    return false;
}

void RichTextBox::unifyLineEnds()
{
    for (QTextBlock b = m_doc->begin(); b.isValid(); b = b.next())
        b.setUserState(kStyleLineEnd);
}

bool RichTextBox::canSaveAsText() const
{
    for (QTextBlock b = m_doc->begin(); b.isValid(); b = b.next()) {
        if (TextCodec::firstUnencodable(b.text(), m_textFormat.encoding) >= 0)
            return false;
    }
    return true;
}

QString RichTextBox::plainFileText() const
{
    QString text;
    text.reserve(m_doc->characterCount());
    for (QTextBlock b = m_doc->begin(); b.isValid(); b = b.next()) {
        text += b.text();
        if (b.next().isValid() && !BlockState::isJoin(b))
            text += u'\n';
    }
    // Soft breaks are line ends in a plain file; embedded objects have no plain form.
    text.replace(QChar(kLine), u'\n');
    text.remove(QChar::ObjectReplacementCharacter);
    return text;
}

RichTextBox::SaveResult RichTextBox::SaveFile(const QString &path, SaveType type, QString *error)
{
    QByteArray bytes;
    if (type == rtfRTF) {
        bytes = RtfWriter::write(m_doc);
    } else {
        QString text;
        QList<LineEndAt> otherLineEnds;
        text.reserve(m_doc->characterCount());
        qsizetype line = 0;
        for (QTextBlock b = m_doc->begin(); b.isValid(); b = b.next()) {
            const qsizetype from = text.size();
            appendPlainText(b, text);
            // Soft breaks are line ends in a plain file, in the file's style.
            for (qsizetype i = text.indexOf(QChar(kLine), from); i >= 0;
                 i = text.indexOf(QChar(kLine), i + 1)) {
                text[i] = u'\n';
                ++line;
            }
            if (!b.next().isValid())
                break;
            if (BlockState::isJoin(b))
                continue; // the line goes on in the next piece
            const auto end = ownLineEnd(b);
            if (end && *end != m_textFormat.lineEnd)
                otherLineEnds.append({line, *end});
            text += u'\n';
            ++line;
        }
        qsizetype bad = -1;
        bytes = TextFile::encode(text, m_textFormat, &bad, otherLineEnds);
        if (bad >= 0) {
            if (error)
                *error = tr("Kódování %1 neumí uložit některé znaky textu.")
                             .arg(TextCodec::charsetName(m_textFormat.encoding));
            return SaveResult::Unencodable;
        }
    }
    if (!FileWrite::save(path, bytes, error))
        return SaveResult::WriteError;
    syncFolder(path);
    return SaveResult::Ok;
}

// ---- clipboard --------------------------------------------------------------------------

QMimeData *RichTextBox::selectionMimeData() const
{
    const QTextCursor c = cursor();
    return RtfMime::fromSelection(m_doc, c.selectionStart(), c.selectionEnd());
}

void RichTextBox::insertMimeData(const QMimeData *data)
{
    if (!data)
        return;
    QTextCursor c = cursor();
    const QScopedValueRollback formatted(m_formattedInsert, true);
    const bool rich = m_dropping ? m_richDrop : m_richPaste;
    insertAtSelection(c, [&] { RtfMime::insert(data, c, rich); });
    setCursor(c);
}

void RichTextBox::Cut()
{
    if (!cursor().hasSelection())
        return;
    Copy();
    setSelText(QString());
}

void RichTextBox::Copy()
{
    if (!cursor().hasSelection())
        return;
    QApplication::clipboard()->setMimeData(selectionMimeData());
}

void RichTextBox::Paste()
{
    insertMimeData(QApplication::clipboard()->mimeData());
}

void RichTextBox::PasteRTF()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    if (!data)
        return;
    const QByteArray rtf = RtfMime::rtf(data);
    if (!rtf.isEmpty())
        setSelRTF(rtf);
}

void RichTextBox::setHideSelection(bool hide)
{
    m_hideSelection = hide;
    if (!m_view)
        return;
    QPalette pal = m_view->palette();
    const QPalette def = QApplication::palette(m_view);
    pal.setColor(QPalette::Highlight,
                 hide ? def.color(QPalette::Base) : def.color(QPalette::Highlight));
    pal.setColor(QPalette::HighlightedText,
                 hide ? def.color(QPalette::Text) : def.color(QPalette::HighlightedText));
    m_view->setPalette(pal);
}

void RichTextBox::SetFocus()
{
    m_view->setFocus();
}

void RichTextBox::recordInto(UndoHistory *history)
{
    connect(this, &RichTextBox::contentEdited, history, &UndoHistory::recordEdit);
}

QString RichTextBox::replace(int position, int length, const QString &text, const LineEnds &ends,
                             LineEnds &oldEnds)
{
    select(position, length);
    const QTextCursor c = cursor();
    QString old = PositionMap::markedText(*m_doc, c.selectionStart(), c.selectionEnd());
    markOwnLineEnds(c.selectionStart(), old);
    oldEnds = takeOwnLineEnds(old);
    m_insertEnds = ends;
    m_insertEndAt = 0;
    setSelText(text);
    m_insertEnds.clear();
    return ControlText::fromDocument(old);
}

// ---- events -----------------------------------------------------------------------------

KeyDownArgs RichTextBox::keyDownArgs(const QKeyEvent &event)
{
    const bool keypad = event.modifiers() & Qt::KeypadModifier;
    return {KeyCodes::fromQtKey(event.key(), keypad, event.nativeScanCode()),
            KeyCodes::shiftState(event.modifiers())};
}

bool RichTextBox::claimsKey(const QKeyEvent &event) const
{
    if (!m_keyClaim)
        return false;
    const KeyDownArgs key = keyDownArgs(event);
    return key.keyCode != 0 && m_keyClaim(key);
}

RichTextBox::KeyOutcome RichTextBox::handleKeyPress(QKeyEvent *event)
{
    KeyDownArgs down = keyDownArgs(*event);
    if (down.keyCode != 0) {
        emit KeyDown(&down);
        if (down.keyCode == 0)
            return {true, 0};
    }
    const QString typed = event->text();
    if (typed.size() != 1 || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return {};
    KeyPressArgs press{typed.at(0).unicode()};
    emit KeyPress(&press);
    if (press.keyAscii == 0)
        return {true, 0};
    if (press.keyAscii != typed.at(0).unicode())
        return {false, press.keyAscii};
    return {};
}

void RichTextBox::prepareKeyAtJoin(const QKeyEvent &event)
{
    // Backspace at the start of a piece takes the character before the join, Delete at the end
    // of one the character after it, as in the line the pieces make.
    QTextCursor c = cursor();
    if (c.hasSelection())
        return;
    QTextBlock b = c.block();
    bool moved = false;
    if (event.key() == Qt::Key_Backspace) {
        while (c.position() == b.position() && BlockState::isJoin(b.previous())) {
            b = b.previous();
            c.setPosition(b.position() + b.length() - 1);
            moved = true;
        }
    } else if (event.key() == Qt::Key_Delete) {
        while (c.position() == b.position() + b.length() - 1 && BlockState::isJoin(b) &&
               b.next().isValid()) {
            b = b.next();
            c.setPosition(b.position());
            moved = true;
        }
    }
    if (moved)
        setCursor(c);
}

bool RichTextBox::onlyCrossedJoin(int from, int to) const
{
    const int low = std::min(from, to);
    const QTextBlock b = m_doc->findBlock(low);
    return std::abs(from - to) == 1 && BlockState::isJoin(b) && b.next().isValid() &&
           low == b.position() + b.length() - 1;
}

void RichTextBox::beginCapture(bool wholeDocument)
{
    if (wholeDocument) {
        captureRange(0, m_doc->characterCount() - 1, true);
        return;
    }
    const QTextCursor c = cursor();
    captureRange(c.selectionStart(), c.selectionEnd(), false);
}

void RichTextBox::beginCapture(int docStart, int docEnd)
{
    captureRange(docStart, docEnd, false);
}

void RichTextBox::captureRange(int s, int e, bool exact)
{
    const int end = m_doc->characterCount() - 1;
    // An operation inside a user action (a key handler writing a tag, a dialog opened by a key
    // replacing the whole text) may edit far from where the action began, so it takes a
    // capture of its own. Not while the view holds changes it has not reported yet (its own
    // edit block around a drop): a copy taken now would not match their report.
    if (m_capture.depth++ > 0 && (end != m_capture.docLength || m_capture.whole))
        return;
    m_capture.docLength = end;
    if (exact) {
        QTextCursor range(m_doc);
        range.setPosition(std::clamp(s, 0, end));
        range.setPosition(std::clamp(e, 0, end), QTextCursor::KeepAnchor);
        m_capture.start = range.selectionStart();
        m_capture.text = range.selectedText();
        PositionMap::markBreaks(*m_doc, m_capture.start, m_capture.text);
        markOwnLineEnds(m_capture.start, m_capture.text);
        return;
    }
    // Keep the text from the paragraph before the range (the selection) to the paragraph after
    // it, but no more than 64 K characters beyond it on either side: enough for every edit a
    // key, the mouse or a paste can make around the selection.
    constexpr int kMargin = 65536;
    QTextBlock first = m_doc->findBlock(s);
    if (first.previous().isValid())
        first = first.previous();
    QTextBlock last = m_doc->findBlock(e);
    if (last.next().isValid())
        last = last.next();
    const int from = std::max({0, first.position(), s - kMargin});
    const int to = std::min({end, last.position() + last.length(), e + kMargin});
    QTextCursor window(m_doc);
    window.setPosition(from);
    window.setPosition(std::max(from, to), QTextCursor::KeepAnchor);
    m_capture.start = from;
    m_capture.text = window.selectedText();
    PositionMap::markBreaks(*m_doc, from, m_capture.text);
    markOwnLineEnds(from, m_capture.text);
}

void RichTextBox::endCapture()
{
    if (--m_capture.depth > 0)
        return;
    m_capture.whole = false;
    m_capture.start = -1;
    m_capture.text.clear();
    m_capture.text.squeeze();
    if (m_cutFrom >= 0)
        cutLongParagraphs();
}

void RichTextBox::cutLongParagraphs()
{
    // A paste, an undo or a whole new text may bring a line far longer than a piece: once the
    // operation is over, it is cut into pieces too. The text does not change, so no edit is
    // reported.
    const int from = std::exchange(m_cutFrom, -1);
    int to = std::min(std::exchange(m_cutTo, -1), m_doc->characterCount() - 1);
    const QScopedValueRollback quiet(m_quiet, true);
    bool cut = false;
    // One edit block: the layout hears of all the cuts at once, and lays out the pieces once
    // instead of the rest of the line at every cut.
    QTextCursor c(m_doc);
    c.beginEditBlock();
    for (QTextBlock b = m_doc->findBlock(from); b.isValid() && b.position() <= to;) {
        if (b.length() - 1 <= LongLineThreshold || b.textList()) {
            b = b.next();
            continue;
        }
        const QString text = b.text();
        QList<qsizetype> ends;
        for (qsizetype at = 0; at < text.size();) {
            at = PlainFill::pieceEnd(text, at, text.size());
            if (at < text.size())
                ends.append(at);
        }
        const int state = b.userState();
        // From the last cut back, so that the places of the ones before stay where they are.
        for (auto it = ends.crbegin(); it != ends.crend(); ++it) {
            c.setPosition(b.position() + int(*it));
            c.insertBlock();
        }
        to += int(ends.size());
        for (qsizetype i = 0; i < ends.size(); ++i) {
            b.setUserState(BlockState::Join);
            b = b.next();
        }
        b.setUserState(state);
        b = b.next();
        cut = true;
    }
    c.endEditBlock();
    if (cut) {
        m_joined = true;
        PositionMap::trackJoins(*m_doc, true);
    }
}

void RichTextBox::onContentsChange(int from, int removed, int added)
{
    if (m_quiet)
        return;
    PositionMap::noteChange(*m_doc, from, added);
    ++m_editCount;
    if (m_formatsOnly) {
        TextEdit edit;
        edit.position = fromDocPosition(from);
        edit.formatOnly = true;
        emit contentEdited(edit);
        emit Change();
        return;
    }
    settleLineEnds(from, from + added);
    if (added > LongLineThreshold || m_doc->findBlock(from).length() > LongLineThreshold) {
        m_cutFrom = m_cutFrom < 0 ? from : std::min(m_cutFrom, from);
        m_cutTo = std::max(m_cutTo, from + added);
        // Not while the document tells of this change: after it, or at the end of the
        // operation that made it.
        if (m_capture.depth == 0) {
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (m_capture.depth == 0 && m_cutFrom >= 0)
                        cutLongParagraphs();
                },
                Qt::QueuedConnection);
        }
    }
    if (m_longLines)
        keepLongLineLayouts(from, from + added);
    // The document reports the range it touched; the text before the change comes from the
    // capture, the text after it from the document.
    QTextCursor range(m_doc);
    const int end = m_doc->characterCount() - 1;
    from = std::clamp(from, 0, end);
    added = std::clamp(added, 0, end - from);
    range.setPosition(from);
    range.setPosition(from + added, QTextCursor::KeepAnchor);
    QString inserted = range.selectedText();
    PositionMap::markBreaks(*m_doc, from, inserted);
    markOwnLineEnds(from, inserted);

    TextEdit edit;
    QString removedText;
    const int capStart = m_capture.start;
    // The document counts its final end of paragraph in some changes (paragraph formats of the
    // last paragraph, clearing the content); that character is never really removed.
    if (capStart >= 0)
        removed = std::clamp(removed, 0, std::max(0, m_capture.docLength - from));
    if (removed == 0) {
        // nothing removed
    } else if (capStart >= 0 && from >= capStart &&
               from + removed <= capStart + m_capture.text.size()) {
        removedText = m_capture.text.mid(from - capStart, removed);
    } else {
        edit.removedKnown = false;
    }
    if (capStart >= 0) {
        // Keep the capture in step for further changes in the same user action; after a change
        // it cannot follow, it tells nothing more.
        if (!edit.removedKnown || from < capStart)
            m_capture.start = -1;
        else if (from <= capStart + m_capture.text.size())
            m_capture.text.replace(from - capStart, removed, inserted);
    }
    if (m_capture.depth > 0)
        m_capture.docLength = end;

    // Report the smallest edit: the document often reports more than it changed.
    qsizetype head = 0;
    const qsizetype common = std::min(removedText.size(), inserted.size());
    if (edit.removedKnown) {
        while (head < common && removedText[head] == inserted[head])
            ++head;
        qsizetype tail = 0;
        while (tail < common - head &&
               removedText[removedText.size() - 1 - tail] == inserted[inserted.size() - 1 - tail])
            ++tail;
        removedText = removedText.mid(head, removedText.size() - head - tail);
        inserted = inserted.mid(head, inserted.size() - head - tail);
    }
    edit.position = fromDocPosition(from + int(head));
    edit.removedEnds = takeOwnLineEnds(removedText);
    edit.insertedEnds = takeOwnLineEnds(inserted);
    edit.removed = ControlText::fromDocument(removedText);
    edit.inserted = ControlText::fromDocument(inserted);
    edit.formatOnly = edit.removedKnown && edit.removed.isEmpty() && edit.inserted.isEmpty();
    edit.carriesFormat = m_formattedInsert;
    emit contentEdited(edit);
    emit Change();
}

QStringList RichTextBox::droppedFiles(const QMimeData *data) const
{
    QStringList files;
    if (!m_opensFiles || !data || !data->hasUrls() || !m_opensFiles())
        return files;
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            files.append(QDir::cleanPath(url.toLocalFile()));
    }
    return files;
}

void RichTextBox::onCursorMoved()
{
    const QTextCursor c = cursor();
    if (c.selectionStart() == m_lastSelStart && c.selectionEnd() == m_lastSelEnd)
        return;
    m_lastSelStart = c.selectionStart();
    m_lastSelEnd = c.selectionEnd();
    emit SelChange();
}
