/*
 * A single document window: an editor with a ruler and a hidden browser pane, plus its own menus
 * built from the DocMenus tables and wired to document, edit, search, conversion and window
 * commands. The main window's toolbars and status labels are shared, so selection, clipboard and
 * undo changes are pushed to them only while this window is the active document. The modified
 * state lives as "*" in the editor's Tag and is set through setModified when UndoHistory reports a
 * change. Closing asks to save unless the question was already put, then stores the window state
 * for the next new window.
 */
#include "document/frmdoc.h"

#include "app/frmconvert.h"
#include "app/frmmdi.h"
#include "convert/htmlcompress.h"
#include "authoring/tagtoolbars.h"
#include "document/doclifecycle.h"
#include "document/docmenus.h"
#include "document/doctypes.h"
#include "document/richtextbox.h"
#include "document/undohistory.h"
#include "platform/apppaths.h"
#include "search/searchcommands.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "platform/services.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

namespace {

// At 15 twips per pixel, 255 twips is 17 pixels; DocLayout also moves the editor down by this
// amount when the ruler shows.
constexpr int kRulerHeight = 17; // 255 twips

} // namespace

frmDoc::frmDoc(frmMDI *mdi) : QWidget(nullptr), m_mdi(mdi)
{
    setObjectName(QStringLiteral("frmDoc"));
    setAttribute(Qt::WA_DeleteOnClose);

    picRuler = new QWidget(this);
    picRuler->setObjectName(QStringLiteral("picRuler"));
    picRuler->setAutoFillBackground(true);
    picRuler->setFixedHeight(kRulerHeight);
    rtbText = new RichTextBox(this);
    rtbText->setObjectName(QStringLiteral("rtbText"));
    webBrowser = new QWidget(this);
    webBrowser->setObjectName(QStringLiteral("webBrowser"));
    webBrowser->hide();

    // Menus are built before they are wired, because connectMenus and every later action() call
    // look items up by object name in m_actions.
    buildMenus();
    connectMenus();

    // The undo history is created after the menus, because its stateChanged handler,
    // UpdateUndoState, enables the undo and redo actions.
    m_undo = new UndoHistory(rtbText, this);
    connect(m_undo, &UndoHistory::modified, this, [this] { setModified(true); });
    connect(m_undo, &UndoHistory::stateChanged, this, &frmDoc::UpdateUndoState);
    // Selection changes in another document never reach the shared toolbars; only the active
    // window reports them.
    connect(rtbText, &RichTextBox::SelChange, this, [this] {
        if (m_mdi->activeDocument() == this)
            selectionUpdate();
    });
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this,
            &frmDoc::updateClipboardState);
    // The clipboard is read once here, so the paste actions start out right before any dataChanged
    // signal arrives.
    updateClipboardState();

    // Load steps: the template page, the window state, the editor font, the status, the
    // first change handling.
    if (!QFileInfo::exists(startPagePath()))
        WebNew();
    const QString state = IniFile::read(m_mdi->iniPath(), u"Editor", u"WindowState",
                                        QStringLiteral("0"));
    // The stored value is clamped into the range that windowStateValue writes (0 normal, 1
    // minimized, 2 maximized), so "7" gives 2 and unreadable text gives 0.
    m_initialState = std::clamp(state.trimmed().toInt(), 0, 2);
    rtbText->setFont(QFont(m_mdi->settings().editorFontName, m_mdi->settings().editorFontSize));
    rtbText->setTypingColor(Qt::black);
    m_undo->setUndoEnabled(true);
    // The first change handling of a new window marks it; DocNew and opening clear the mark.
    setModified(true);
}

frmDoc::~frmDoc() = default;

QString frmDoc::startPagePath()
{
    return AppPaths::writableDir() + QStringLiteral("/start.htm");
}

// Writes the minimal page with Truncate, replacing any earlier content; the constructor calls this
// only when the file is missing.
void frmDoc::WebNew()
{
    // A read-only place ends this silently.
    QFile f(startPagePath());
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write("<HTML><HEAD><TITLE>document</TITLE></HEAD><BODY></BODY></HTML>\r\n");
}

void frmDoc::buildMenus()
{
    QHash<QString, QMenu *> byName;
    for (const MenuDef &def : DocMenus::menus()) {
        auto *m = new QMenu(QString::fromUtf16(def.caption), this);
        m->setObjectName(QString::fromLatin1(def.name));
        byName.insert(m->objectName(), m);
        m_menus.append(m);
    }
    // submenu remembers the last submenu opened, so later rows marked inSubmenu go into it; such a
    // row seen before any submenu falls back to its own menu.
    QMenu *submenu = nullptr;
    for (const MenuItemDef &item : DocMenus::items()) {
        QMenu *m = byName.value(QString::fromLatin1(item.menu));
        QMenu *target = item.inSubmenu && submenu ? submenu : m;
        if (!item.name) {
            target->addSeparator();
            continue;
        }
        const QString name = QString::fromLatin1(item.name);
        if (item.submenu) {
            // A submenu row adds a submenu instead of an action and stores its menuAction under
            // the row's name, so it can be found and enabled like any item.
            submenu = m->addMenu(QString::fromUtf16(item.caption));
            submenu->setObjectName(name);
            m_actions.insert(name, submenu->menuAction());
            continue;
        }
        QAction *a = target->addAction(QString::fromUtf16(item.caption));
        a->setObjectName(name);
        if (item.shortcut != QKeyCombination())
            a->setShortcut(QKeySequence(item.shortcut));
        a->setCheckable(item.checkable);
        m_actions.insert(name, a);
    }
    action(QStringLiteral("mTwebhelp"))->setVisible(false);
    // The HTML menu gets its tag commands here; the editor is passed through a function that
    // returns it.
    TagToolbars::fillHtmlMenu(menu(QStringLiteral("mHTML")), [this] { return rtbText; });

    // The window list follows the open documents each time the menu opens.
    QMenu *windows = menu(QStringLiteral("mWindows"));
    connect(windows, &QMenu::aboutToShow, this, [this, windows] {
        m_mdi->fillWindowList(windows);
    });
}

QMenu *frmDoc::menu(const QString &name) const
{
    // Searches the menus by object name one by one; an unknown name gives nullptr, and the mode
    // functions call through the result directly.
    for (QMenu *m : m_menus) {
        if (m->objectName() == name)
            return m;
    }
    return nullptr;
}

QAction *frmDoc::action(const QString &name) const
{
    return m_actions.value(name);
}

void frmDoc::connectMenus()
{
    // Connects the named action's triggered signal to any callable; the name must exist in
    // m_actions.
    auto on = [this](const char *name, auto &&slot) {
        connect(action(QString::fromLatin1(name)), &QAction::triggered, this, slot);
    };
    frmMDI *mdi = m_mdi;
    on("mFnew", [mdi] { DocNew(*mdi); });
    on("mWnew", [mdi] { DocNew(*mdi); });
    on("mFopen", [mdi] { DocOpen(*mdi); });
    // When the window is hosted in an MDI sub window, that sub window is closed instead of this
    // widget alone.
    on("mFclose", [this] { m_sub ? (void)m_sub->close() : (void)close(); });
    on("mFcloseall", [mdi] { DocCloseAll(*mdi); });
    on("mFsave", [this] { DocSave(*m_mdi, this); });
    on("mFsaveas", [this] { DocSaveAs(*m_mdi, this); });
    on("mFsaveall", [mdi] { DocSaveAll(*mdi); });
    // Ending from a document goes through the main window's close, with its save prompts.
    on("mFexit", [mdi] { mdi->close(); });

    on("mEundo", [this] { fDocUndo(); });
    on("mEredo", [this] { fDocRedo(); });
    on("mEcut", [this] { rtbText->Cut(); });
    on("mEcopy", [this] { rtbText->Copy(); });
    on("mEpaste", [this] { rtbText->Paste(); });
    on("mEpasteRTF", [this] { rtbText->PasteRTF(); });
    on("mEselectall", [this] {
        rtbText->setSelStart(0);
        rtbText->setSelLength(rtbText->TextLength());
    });
    on("mEdatetime", [this] {
        rtbText->setSelText(
            QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat));
    });
    on("mEsearch", [this] { ShowSearchDialog(rtbText, m_mdi); });
    on("mEsearchnext", [this] { SearchNextCommand(rtbText, m_mdi); });
    on("mEreplacenext", [this] { ReplaceNextCommand(rtbText, m_mdi); });
    on("mEdocstart", [this] { rtbText->setSelStart(0); });
    on("mEdocend", [this] { rtbText->setSelStart(rtbText->TextLength()); });

    // Shared by the four panel items: the checked state is stored into the AppSettings member that
    // flag points at, the panel is shown or hidden through show, and the item's check mark is set
    // to match.
    auto panelToggle = [this](const char *name, bool AppSettings::*flag, auto show) {
        QAction *a = action(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [this, a, flag, show](bool checked) {
            m_mdi->settings().*flag = checked;
            show(checked);
            a->setChecked(checked);
        });
    };
    panelToggle("mTformatTxt", &AppSettings::showFormatTxt,
                [mdi](bool on) { mdi->tlbFormat->setVisible(on); });
    panelToggle("mTformatHtml", &AppSettings::showFormatHtml,
                [mdi](bool on) { mdi->tlbFormat->setVisible(on); });
    panelToggle("mThtml", &AppSettings::showHtmlPanel,
                [mdi](bool on) { mdi->picHTML->setVisible(on); });
    panelToggle("mTatributte", &AppSettings::showAtributtePanel,
                [mdi](bool on) { mdi->tlbAtributte->setVisible(on); });

    // Conversions rewrite the whole text as one ordinary change; an empty or failed result
    // leaves the document as it was.
    on("mTconvert", [this] {
        // The editor's RTF bytes are read as Latin-1. The command returns nothing when it ends
        // without a result, and only a non-empty HTML string replaces the text.
        if (const std::optional<QString> html =
                RunRtfToHtmlCommand(this, QString::fromLatin1(rtbText->TextRTF()));
            html && !html->isEmpty())
            rtbText->setText(*html);
    });
    on("mDcompression", [this] { rtbText->setText(HtmlCompress::CompressHtml(rtbText->Text())); });
    on("mDdecompression",
       [this] { rtbText->setText(HtmlCompress::DecompressHtml(rtbText->Text())); });

    on("mWcascade", [mdi] { mdi->arrangeCascade(); });
    on("mWtileh", [mdi] { mdi->arrangeTile(Qt::Vertical); });
    on("mWtilev", [mdi] { mdi->arrangeTile(Qt::Horizontal); });
    on("mWicons", [mdi] { mdi->arrangeIcons(); });
}

void frmDoc::setCaption(const QString &caption)
{
    setWindowTitle(caption);
}

bool frmDoc::isUntitled() const
{
    return DocTypes::isUntitledCaption(caption());
}

bool frmDoc::isModified() const
{
    // The modified flag is the editor's Tag holding exactly "*"; any other value reads as
    // unmodified.
    return rtbText->Tag == u"*";
}

void frmDoc::setModified(bool modified)
{
    // Only the active window drives the main window's change button.
    rtbText->Tag = modified ? QStringLiteral("*") : QString();
    if (m_mdi->activeDocument() == this)
        m_mdi->cmdChange->setEnabled(modified);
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

void frmDoc::UpdateUndoState(bool canUndo, bool canRedo)
{
    // The document's own undo and redo items are always updated; the shared toolbar buttons and
    // the selection-dependent state are updated only when this is the active document.
    action(QStringLiteral("mEundo"))->setEnabled(canUndo);
    action(QStringLiteral("mEredo"))->setEnabled(canRedo);
    if (m_mdi->activeDocument() == this) {
        frmMDI::button(m_mdi->tlbMain, QStringLiteral("undo"))->setEnabled(canUndo);
        frmMDI::button(m_mdi->tlbMain, QStringLiteral("redo"))->setEnabled(canRedo);
        selectionUpdate();
    }
}

void frmDoc::updateClipboardState()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    // Text counts only when it is non-empty; RTF is recognised under either of the two MIME names.
    m_clipboardText = data && data->hasText() && !data->text().isEmpty();
    m_clipboardRtf = data
                     && (!data->data(QStringLiteral("text/rtf")).isEmpty()
                         || !data->data(QStringLiteral("application/rtf")).isEmpty());
    if (m_mdi->activeDocument() == this)
        selectionUpdate();
}

// ---- mode and layout --------------------------------------------------------------------

void frmDoc::applyTextMode()
{
    // In text mode the HTML and Document menus and the web panel items are disabled, while Format
    // and the text format panel item are enabled and the ruler is shown.
    menu(QStringLiteral("mHTML"))->menuAction()->setEnabled(false);
    menu(QStringLiteral("mDocument"))->menuAction()->setEnabled(false);
    for (const char *name : {"mThtml", "mTformatHtml", "mTatributte", "mTwebhelp"})
        action(QString::fromLatin1(name))->setEnabled(false);
    action(QStringLiteral("mTformatTxt"))->setEnabled(true);
    menu(QStringLiteral("mFormat"))->menuAction()->setEnabled(true);
    picRuler->show();
    rtbText->setTypingColor(Qt::black);
    rtbText->SetFocus();
}

void frmDoc::applyWebMode()
{
    action(QStringLiteral("mTformatTxt"))->setEnabled(false);
    menu(QStringLiteral("mFormat"))->menuAction()->setEnabled(false);
    picRuler->hide();
    for (const char *name : {"mThtml", "mTformatHtml", "mTatributte"})
        action(QString::fromLatin1(name))->setEnabled(true);
    menu(QStringLiteral("mHTML"))->menuAction()->setEnabled(true);
    menu(QStringLiteral("mDocument"))->menuAction()->setEnabled(true);
    rtbText->setTypingColor(Qt::black);
    rtbText->SetFocus();
}

void frmDoc::DocLayout()
{
    const int w = width();
    const int h = height();
    const QAction *split = frmMDI::button(m_mdi->tlbStatus, QStringLiteral("screenhalf"));
    // In split view the editor takes the top half and the browser the rest, h - h/2, so a height
    // of 301 gives 150 and 151; otherwise both are given the whole window.
    if (split && split->isChecked()) {
        rtbText->setGeometry(0, 0, w, h / 2);
        webBrowser->setGeometry(0, h / 2, w, h - h / 2);
    } else {
        rtbText->setGeometry(0, 0, w, h);
        webBrowser->setGeometry(0, 0, w, h);
    }
    picRuler->setGeometry(0, 0, w, kRulerHeight);
    // The ruler check runs after the split, so it trims whichever height the editor got: the
    // editor moves down 17 pixels and loses 17. isVisibleTo tests visibility relative to this
    // window, so the check gives the right answer before the window is on screen.
    if (picRuler->isVisibleTo(this))
        rtbText->setGeometry(0, kRulerHeight, w, rtbText->height() - kRulerHeight);
}

void frmDoc::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    DocLayout();
}

// ---- position and status ----------------------------------------------------------------

int frmDoc::GetCurrentLine(const RichTextBox *control)
{
    // GetLineFromChar gives a 0-based line; adding 1 gives the number shown in the status bar.
    return control->GetLineFromChar(-1) + 1;
}

int frmDoc::GetTotalLines(const RichTextBox *control)
{
    return control->LineCount();
}

int frmDoc::GetColumnIndex(const RichTextBox *control)
{
    // The column is the caret position minus the start of the current line, counted from 1: a
    // caret at 25 on a line starting at 20 is in column 6.
    return control->SelStart() - control->LineIndex(GetCurrentLine(control) - 1) + 1;
}

void frmDoc::selectionUpdate()
{
    frmMDI &mdi = *m_mdi;
    auto press = [&mdi](const char *key, bool on) {
        if (QAction *a = frmMDI::button(mdi.tlbFormat, QString::fromLatin1(key)))
            a->setChecked(on);
    };
    // An empty optional means the selection mixes values. Bold, italic, underline and bullets then
    // show unpressed, while the size, font and colour controls keep what they showed.
    const std::optional<bool> bold = rtbText->SelBold();
    press("b", bold.value_or(false));
    press("i", rtbText->SelItalic().value_or(false));
    press("u", rtbText->SelUnderline().value_or(false));
    const std::optional<int> align = rtbText->SelAlignment();
    // Alignment codes as used here are 0 for left, 2 for centre and 1 for right; an empty value
    // presses none of the three.
    press("left", align == 0);
    press("center", align == 2);
    press("right", align == 1);
    press("bullets", rtbText->SelBullet().value_or(false));
    if (const std::optional<double> size = rtbText->SelFontSize())
        mdi.cboFontSize->setCurrentText(QLocale::system().toString(*size));
    if (const std::optional<QString> name = rtbText->SelFontName())
        mdi.cboFontFamily->setCurrentText(*name);
    if (const std::optional<QColor> color = rtbText->SelColor())
        mdi.setActiveColor(*color);

    // With undo switched off, only the format buttons are updated; the edit items and status
    // labels are left as they were.
    if (!UndoEnabled())
        return;
    const bool selected = rtbText->SelLength() != 0;
    action(QStringLiteral("mEcut"))->setEnabled(selected);
    action(QStringLiteral("mEcopy"))->setEnabled(selected);
    action(QStringLiteral("mEpaste"))->setEnabled(m_clipboardText);
    action(QStringLiteral("mEpasteRTF"))->setEnabled(m_clipboardRtf);
    action(QStringLiteral("mEselectall"))->setEnabled(rtbText->TextLength() != 0);
    // The cut, copy and paste toolbar buttons copy the enabled state of the menu items mEcut,
    // mEcopy and mEpaste.
    for (const char *key : {"cut", "copy", "paste"}) {
        const QString edit = QStringLiteral("mE") + QString::fromLatin1(key);
        frmMDI::button(mdi.tlbMain, QString::fromLatin1(key))->setEnabled(action(edit)->isEnabled());
    }
    mdi.lblTotalLine->setText(QStringLiteral(" Řádků: %1").arg(GetTotalLines(rtbText)));
    mdi.lblLine->setText(QStringLiteral(" Řádek: %1").arg(GetCurrentLine(rtbText)));
    mdi.lblChar->setText(QStringLiteral(" Znak: %1").arg(GetColumnIndex(rtbText)));
    mdi.lblSelect->setText(QStringLiteral(" Výběr: %1").arg(rtbText->SelLength()));
}

void frmDoc::activate()
{
    frmMDI &mdi = *m_mdi;
    const AppSettings &s = mdi.settings();
    action(QStringLiteral("mTformatTxt"))->setChecked(s.showFormatTxt);
    action(QStringLiteral("mTformatHtml"))->setChecked(s.showFormatHtml);
    action(QStringLiteral("mThtml"))->setChecked(s.showHtmlPanel);
    action(QStringLiteral("mTatributte"))->setChecked(s.showAtributtePanel);
    action(QStringLiteral("mTwebhelp"))->setChecked(false);
    action(QStringLiteral("mDstep"))
        ->setChecked(frmMDI::button(mdi.tlbStatus, QStringLiteral("step"))->isChecked());
    // A saved document's caption is passed to QFileInfo as its path, so its size is read from that
    // file; an untitled one shows 0 kB.
    mdi.cmdFileSize->setText(isUntitled() ? QStringLiteral(" 0 kB")
                                          : u' ' + DocTypes::fileSizeCaption(
                                                QFileInfo(caption()).size()));
    mdi.cmdChange->setEnabled(isModified());
    mdi.setDocumentButtonsEnabled(true);
    // Also runs the selection update.
    UpdateUndoState(m_undo->canUndo(), m_undo->canRedo());
}

// ---- closing ----------------------------------------------------------------------------

bool frmDoc::askBeforeClose()
{
    // An unmodified document closes without asking. Answering No closes without saving; this
    // question offers no way to cancel.
    if (!isModified())
        return true;
    const QString text = tr("Vy chcete uložit změny provedené v dokumentu?") + u'\n'
                         + QStringLiteral(" [ ") + caption() + QStringLiteral(" ] ");
    if (!Services::dialogs().question(this, text))
        return true;
    // Yes: the document closes only when it was really saved.
    return DocSave(*m_mdi, this);
}

void frmDoc::closeAsked()
{
    // Marks the question as already put, so closeEvent closes without prompting again.
    m_asked = true;
    if (m_sub)
        m_sub->close();
    else
        close();
}

int frmDoc::windowStateValue() const
{
    // The state is read from the MDI sub window when there is one, since that window is the one
    // minimized or maximized in the MDI area; the numbers match the range the constructor clamps
    // to.
    const QWidget *w = m_sub ? static_cast<const QWidget *>(m_sub) : this;
    if (w->isMinimized())
        return 1;
    if (w->isMaximized())
        return 2;
    return 0;
}

void frmDoc::closeEvent(QCloseEvent *event)
{
    // If the save prompt is refused, or the save does not happen, the event is ignored and the
    // window stays open.
    if (!m_asked && !askBeforeClose()) {
        event->ignore();
        return;
    }
    // Set before the state is written, so any further close event for this window does not ask
    // again.
    m_asked = true;
    // Unload: the last window closed decides the state new windows get.
    AppPaths::ensureSettingsFolder(m_mdi->iniPath());
    // The settings folder is created first, so the ini write has a place to go.
    IniFile::write(m_mdi->iniPath(), u"Editor", u"WindowState",
                   QString::number(windowStateValue()));
    event->accept();
}
