/*
 * Defines the program's commands as one constant table. Each row names its menu item, toolbar
 * button, shortcut, the document it needs, the modes it works in and what it runs; the file also
 * holds the menu list and the helpers the rows use. CommandActions builds menus and toolbars from
 * all(), menus() and submenus(), and every action goes to run(). run() flushes the journal where a
 * row asks, picks the WWW-mode or Text-mode action, and calls it only when the row's document need
 * is met. isEnabled gives the enabled state from a Context by mode, document need and the row's
 * own rule, and toolTip appends the shortcut text.
 */
#include "app/commandtable.h"

#include "app/commandactions.h"
#include "app/doclifecycle.h"
#include "app/formatcommands.h"
#include "app/frmconvert.h"
#include "app/frmdoc.h"
#include "app/frmmdi.h"
#include "authoring/webformat.h"
#include "convert/htmlcompress.h"
#include "document/recoveryjournal.h"
#include "document/selectionstate.h"
#include "ftp/frmftp.h"
#include "print/printcommands.h"
#include "document/richtextbox.h"
#include "options/frmabout.h"
#include "options/frmoptions.h"
#include "platform/apppaths.h"
#include "platform/dialogs.h"
#include "platform/helplinks.h"
#include "platform/htmlview.h"
#include "platform/services.h"
#include "platform/shell.h"
#include "search/searchcommands.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>

#include <array>

namespace Commands {
namespace {

// Ctrl plus a key, as in ctrl(Qt::Key_N) for the New command.
constexpr QKeyCombination ctrl(Qt::Key k)
{
    return QKeyCombination(Qt::ControlModifier, k);
}
// A key with no modifier, used for the function keys.
constexpr QKeyCombination key(Qt::Key k)
{
    return QKeyCombination(k);
}

// ---- what the commands do ---------------------------------------------------------------

RichTextBox *editorOf(frmDoc *doc)
{
    // Null when no document is active, for the rows that may run without one.
    return doc ? doc->rtbText : nullptr;
}

// Edits of the editor's own give the focus back to it, so typing goes on where it was.
template<typename F> void inEditor(frmDoc *doc, F &&edit)
{
    // Dereferences doc without a test: every row that calls this has a document need other than
    // None, so run() has already made sure doc is not null.
    edit(*doc->rtbText);
    doc->rtbText->SetFocus();
}

// A panel toggle flips its stored flag and shows the bar exactly when the flag is set.
template<bool AppSettings::*Flag, frmMDI::Bar B> void togglePanel(frmMDI &mdi, frmDoc *)
{
    // A reference into the settings held by the main window, so the flipped value is the one the
    // settings keep.
    bool &flag = mdi.settings().*Flag;
    flag = !flag;
    mdi.setBarShown(B, flag);
}
template<bool AppSettings::*Flag> bool panelFlag(const frmMDI &mdi, const frmDoc *)
{
    // The check mark shows the stored flag, not whether the bar is visible; the Text and WWW
    // format panel rows each have their own flag for the same Bar::Format.
    return mdi.settings().*Flag;
}

void convertRtfToHtml(frmMDI &, frmDoc *doc)
{
    // Its row needs a document and has the journal flushed first.
    ConvertDocumentToHtml(*doc);
}

// The formatting toolbar's buttons give the focus back to the editor after every press, in
// either mode.
template<void (*F)(frmMDI &, frmDoc &)> void formatButton(frmMDI &mdi, frmDoc *doc)
{
    // Used for both run and webRun, so the focus goes back the same way whichever mode's action
    // ran.
    F(mdi, *doc);
    doc->rtbText->SetFocus();
}
template<WebFormat::Toggle T> void webToggle(frmMDI &mdi, frmDoc *doc)
{
    // The open or closed state of the toggle is kept by WebFormat::toggleMemory, which toggleOpen
    // reads for the button's mark.
    FormatCommands::WebToggle(mdi, *doc, T);
}
template<WebFormat::Toggle T> bool toggleOpen(const frmMDI &, const frmDoc *)
{
    // Reads one shared toggle memory, not the document, so the WWW-mode press state does not
    // depend on which window is active.
    return WebFormat::toggleMemory().isOpen(T);
}
template<std::optional<bool> SelectionState::*Format> bool selectionIs(const SelectionState &s)
{
    // An empty optional counts as off, so the button shows unpressed.
    return (s.*Format).value_or(false);
}
template<RichTextBox::Alignment A> bool alignedTo(const SelectionState &s)
{
    // Compares the selection's alignment with A; only an exact match presses that button.
    return s.alignment == A;
}
template<void (*F)(frmMDI &, frmDoc &)> void onDocument(frmMDI &mdi, frmDoc *doc)
{
    // A plain document action for menu-only rows; the focus is not moved back.
    F(mdi, *doc);
}

// ---- web preview, help and links ------------------------------------------------------

using Display = frmDoc::WebDisplay;
template<Display D> bool displays(const frmMDI &, const frmDoc *doc)
{
    // No document means no display, so every display check is off then.
    return doc && doc->webDisplay() == D;
}

// Every form of a help set that is installed is opened; with none, the message names the
// paths in the program folder, where they belong.
template<HelpLinks::HelpSet Set> void ShowHelp(frmMDI &mdi, frmDoc *)
{
    const QStringList dirs = AppPaths::helpDirs();
    // The files of this help set to open, looked up in the help folders.
    const QStringList files = HelpLinks::formsToOpen(Set, dirs);
    // With no file found, the user gets a message instead of nothing happening.
    if (files.isEmpty()) {
        Services::dialogs().message(&mdi, HelpLinks::missingMessage(Set, dirs.first()));
        return;
    }
    for (const QString &file : files)
        Services::shell().open(file);
}

void showOnlinePage(frmMDI &, frmDoc *)
{
    // An empty page opens nothing and gives no message, unlike ShowHelp.
    if (const QString page = HelpLinks::onlinePage(AppPaths::helpDirs()); !page.isEmpty())
        Services::shell().open(page);
}

// The whole text goes into the link, with CR LF line breaks.
void sendAsEmail(frmMDI &, frmDoc *doc)
{
    QString body = doc->rtbText->plainFileText();
    // Line feeds become CR LF: "a\nb" goes into the link as "a\r\nb".
    body.replace(u'\n', QStringLiteral("\r\n"));
    // The link is opened through the shell service, not by this program.
    Services::shell().open(HelpLinks::mailLink(body));
}

// The options dialog writes the editor font and the preview's network switch to the settings
// file; documents made afterwards take them from the settings held in memory, which follow
// here.
void showOptions(frmMDI &mdi, frmDoc *)
{
    // The dialog gets the settings file path and runs modally; both connections live only as long
    // as this local dialog.
    frmOptions dialog(mdi.iniPath(), &mdi);
    QObject::connect(&dialog, &frmOptions::applied, &mdi, [&mdi](const UserProfile::Applied &a) {
        // Only the parts the dialog reports as applied are copied; an empty optional leaves the
        // value as it was.
        if (a.fontName)
            mdi.settings().editorFontName = *a.fontName;
        if (a.fontSize)
            mdi.settings().editorFontSize = *a.fontSize;
    });
    // Pages already shown follow the switch from their next load on.
    QObject::connect(&dialog, &frmOptions::previewNetworkApplied, &mdi, [&mdi](bool allowed) {
        mdi.settings().previewNetwork = allowed;
        // The preview's global switch changes together with the stored one.
        HtmlView::setNetworkAllowed(allowed);
    });
    dialog.exec();
}

// The recent files, newest first; a file that is gone is shown but cannot be chosen.
void fillRecentFiles(frmMDI &mdi, QMenu *menu)
{
    // Rebuilt each time the menu opens, since this runs on aboutToShow; clearing deletes the
    // previous actions along with their connections.
    menu->clear();
    const QStringList paths = mdi.recentFiles().paths();
    if (paths.isEmpty()) {
        // With no recent files, the menu holds one disabled entry.
        menu->addAction(QCoreApplication::translate("Commands", "(žádné)"))->setEnabled(false);
        return;
    }
    // Numbers start at 1 and become the items' mnemonics: the first item reads "&1 " followed by
    // the path.
    int number = 1;
    for (const QString &path : paths) {
        QString label = path;
        // Doubled so that an ampersand in a path shows as itself instead of marking a mnemonic:
        // "R&D" becomes "R&&D".
        label.replace(u'&', QStringLiteral("&&"));
        QAction *a = menu->addAction(QStringLiteral("&%1 %2").arg(number++).arg(label));
        // Checked each time the menu opens, so a file removed since the last opening is greyed
        // out.
        a->setEnabled(QFileInfo::exists(path));
        // The path is captured by value, since the action that holds this lambda lives only until
        // the next opening.
        QObject::connect(a, &QAction::triggered, &mdi, [&mdi, path] {
            // Opened after the menu has closed, so a message about it stands alone.
            QMetaObject::invokeMethod(
                &mdi, [&mdi, path] { DocOpenFiles(mdi, {path}); }, Qt::QueuedConnection);
        });
    }
}

bool hasSelection(const Context &x)
{
    // The enable rule for cut and copy.
    return x.selection;
}
bool showsPage(const Context &x)
{
    // The enable rule for refresh and back: true while the document shows a page.
    return x.page;
}

// ---- the table --------------------------------------------------------------------------

constexpr std::array kMenus{
    Menu{"mFile", u"&Soubor", InBoth, u"&Soubor"},
    Menu{"mEdit", u"Úpr&avy"},
    Menu{"mFormat", u"&Formát", InText},
    Menu{"mHTML", u"&HTML", InWeb},
    Menu{"mDocument", u"&Dokument", InWeb},
    Menu{"mTools", u"Nás&troje"},
    // The window list follows the open documents.
    Menu{"mWindows", u"&Okno", InBoth, nullptr,
         [](frmMDI &m, QMenu *menu) { m.fillWindowList(menu); }},
    Menu{"mHelp", u"&Nápověda", InBoth, u"Nápo&věda"},
};

// Submenu captions by name; buildDocumentMenus creates each submenu the first time a row names it.
constexpr std::array kSubmenus{
    Submenu{"mHeManuals", u"Web manuály"},
};

using D = DocNeed;
using Toggle = WebFormat::Toggle;
namespace FC = FormatCommands;

// The rows are aligned by hand, field groups on the lines a reader expects them.
// clang-format off
constexpr std::array kCommands{
    // ---- File
    Command{.id = "new", .menu = "mFile", .item = "mFnew", .caption = u"&Nový",
            .shortcut = ctrl(Qt::Key_N), .mainItem = "mFnew",
            .toolbar = "tlbMain", .key = "new", .position = 1, .tip = u"Nový",
            .themeIcon = "document-new",
            .run = [](frmMDI &m, frmDoc *) { DocNew(m); }},
    Command{.id = "open", .menu = "mFile", .item = "mFopen", .caption = u"&Otevřít ...",
            .shortcut = ctrl(Qt::Key_O), .mainItem = "mFopen",
            .toolbar = "tlbMain", .key = "open", .position = 2, .tip = u"Otevřít ...",
            .themeIcon = "document-open",
            .run = [](frmMDI &m, frmDoc *) { DocOpen(m); }},
    Command{.id = "close", .menu = "mFile", .item = "mFclose", .caption = u"&Zavřít",
            .shortcut = ctrl(Qt::Key_W), .doc = D::Acts,
            .run = [](frmMDI &, frmDoc *d) { d->closeWindow(); }},
    Command{.id = "closeall", .menu = "mFile", .item = "mFcloseall", .caption = u"Zavřít vše",
            .run = [](frmMDI &m, frmDoc *) { DocCloseAll(m); }},
    Command{.id = "save", .menu = "mFile", .item = "mFsave", .caption = u"&Uložit",
            .shortcut = ctrl(Qt::Key_S), .separatorBefore = true,
            .toolbar = "tlbMain", .key = "save", .position = 3, .tip = u"Uložit",
            .themeIcon = "document-save", .doc = D::Enables,
            .run = [](frmMDI &m, frmDoc *d) { DocSave(m, d); }},
    Command{.id = "saveas", .menu = "mFile", .item = "mFsaveas", .caption = u"Uložit &jako ...",
            .shortcut = ctrl(Qt::Key_J),
            .toolbar = "tlbMain", .key = "saveas", .position = 4, .tip = u"Uložit jako ...",
            .themeIcon = "document-save-as", .doc = D::Enables,
            .run = [](frmMDI &m, frmDoc *d) { DocSaveAs(m, d); }},
    Command{.id = "saveall", .menu = "mFile", .item = "mFsaveall", .caption = u"Uložit vše",
            .run = [](frmMDI &m, frmDoc *) { DocSaveAll(m); }},
    Command{.id = "email", .menu = "mFile", .item = "mFemail",
            .caption = u"Poslat jako &E-mail ...", .separatorBefore = true, .doc = D::Acts,
            .run = sendAsEmail},
    Command{.id = "printsetup", .menu = "mFile", .item = "mFprintsetup",
            .caption = u"Nastavení tisku ...", .separatorBefore = true,
            .run = [](frmMDI &m, frmDoc *d) {
                // The `d &&` test and editorOf let this row run with no document at all.
                ShowPrintSetup(&m, editorOf(d), d && d->isMinimized());
            }},
    Command{.id = "printpreview", .menu = "mFile", .item = "mFpreview",
            .caption = u"Náhled tisku ...",
            .toolbar = "tlbMain", .key = "preview", .position = 18, .tip = u"Náhled tisku ...",
            .themeIcon = "document-print-preview", .doc = D::Enables,
            .run = [](frmMDI &m, frmDoc *d) {
                // The row needs a document (D::Enables), so d is never null here, and
                // flushesJournal makes run() flush the journal first.
                PreviewDocument(&m, d->rtbText, d->isMinimized());
            },
            .flushesJournal = true},
    Command{.id = "print", .menu = "mFile", .item = "mFprint", .caption = u"&Tisk ...",
            .shortcut = ctrl(Qt::Key_P),
            .toolbar = "tlbMain", .key = "print", .position = 17, .tip = u"Tisk ...",
            .themeIcon = "document-print", .doc = D::Enables,
            .run = [](frmMDI &m, frmDoc *d) { PrintDocument(&m, d->rtbText, d->isMinimized()); },
            .flushesJournal = true},
    Command{.id = "recent", .menu = "mFile", .item = "mFrecent",
            .caption = u"Nedávné soubory", .separatorBefore = true, .mainItem = "mFrecent",
            .fill = fillRecentFiles},
    // Ending from a document goes through the main window's close, with its save prompts.
    Command{.id = "exit", .menu = "mFile", .item = "mFexit", .caption = u"&Konec",
            .shortcut = ctrl(Qt::Key_F4), .separatorBefore = true, .mainItem = "mFexit",
            .toolbar = "tlbMain", .key = "exit", .position = 21, .tip = u"Konec",
            .themeIcon = "application-exit",
            .run = [](frmMDI &m, frmDoc *) { m.close(); }},

    // ---- Edit
    Command{.id = "undo", .menu = "mEdit", .item = "mEundo", .caption = u"&Zpět",
            .shortcut = ctrl(Qt::Key_Z),
            .toolbar = "tlbMain", .key = "undo", .position = 10, .tip = u"Zpět",
            .themeIcon = "edit-undo", .doc = D::Enables,
            .enabled = [](const Context &x) { return x.canUndo; },
            .run = [](frmMDI &, frmDoc *d) { d->fDocUndo(); }},
    Command{.id = "redo", .menu = "mEdit", .item = "mEredo", .caption = u"Nazpět",
            .shortcut = ctrl(Qt::Key_Y),
            .toolbar = "tlbMain", .key = "redo", .position = 11, .tip = u"Nazpět",
            .themeIcon = "edit-redo", .doc = D::Enables,
            .enabled = [](const Context &x) { return x.canRedo; },
            .run = [](frmMDI &, frmDoc *d) { d->fDocRedo(); }},
    Command{.id = "cut", .menu = "mEdit", .item = "mEcut", .caption = u"Vyjmou&t",
            .shortcut = ctrl(Qt::Key_X), .separatorBefore = true,
            .toolbar = "tlbMain", .key = "cut", .position = 6, .tip = u"Vyjmout",
            .themeIcon = "edit-cut", .doc = D::Enables, .enabled = hasSelection,
            .run = [](frmMDI &, frmDoc *d) { inEditor(d, [](RichTextBox &b) { b.Cut(); }); }},
    Command{.id = "copy", .menu = "mEdit", .item = "mEcopy", .caption = u"&Kopírovat",
            .shortcut = ctrl(Qt::Key_C),
            .toolbar = "tlbMain", .key = "copy", .position = 7, .tip = u"Kopírovat",
            .themeIcon = "edit-copy", .doc = D::Enables, .enabled = hasSelection,
            .run = [](frmMDI &, frmDoc *d) { inEditor(d, [](RichTextBox &b) { b.Copy(); }); }},
    Command{.id = "paste", .menu = "mEdit", .item = "mEpaste", .caption = u"&Vložit",
            .shortcut = ctrl(Qt::Key_V),
            .toolbar = "tlbMain", .key = "paste", .position = 8, .tip = u"Vložit",
            .themeIcon = "edit-paste", .doc = D::Enables,
            .enabled = [](const Context &x) { return x.clipboardText; },
            .run = [](frmMDI &, frmDoc *d) { inEditor(d, [](RichTextBox &b) { b.Paste(); }); }},
    Command{.id = "pastertf", .menu = "mEdit", .item = "mEpasteRTF",
            .caption = u"Vložit jako RTF", .doc = D::Acts,
            .enabled = [](const Context &x) { return x.clipboardRtf; },
            .run = [](frmMDI &, frmDoc *d) {
                // Enabled only when the clipboard holds RTF, as CommandActions reads it.
                inEditor(d, [](RichTextBox &b) { b.PasteRTF(); });
            }},
    Command{.id = "selectall", .menu = "mEdit", .item = "mEselectall", .caption = u"Vybr&at vše",
            .shortcut = ctrl(Qt::Key_A), .separatorBefore = true, .doc = D::Acts,
            .enabled = [](const Context &x) { return x.text; },
            .run = [](frmMDI &, frmDoc *d) {
                // Enabled only while the document has text.
                inEditor(d, [](RichTextBox &b) { b.selectAll(); });
            }},
    Command{.id = "datetime", .menu = "mEdit", .item = "mEdatetime", .caption = u"Datum a čas",
            .shortcut = key(Qt::Key_F5), .doc = D::Acts,
            .run = [](frmMDI &, frmDoc *d) {
                inEditor(d, [](RichTextBox &b) {
                    // Replaces the selection with the current date and time in the system locale's
                    // short format.
                    b.setSelText(QLocale::system().toString(QDateTime::currentDateTime(),
                                                            QLocale::ShortFormat));
                });
            }},
    Command{.id = "docstart", .menu = "mEdit", .item = "mEdocstart",
            .caption = u"Jdi na začátek", .doc = D::Acts,
            .run = [](frmMDI &, frmDoc *d) {
                // Moves the caret to position 0.
                inEditor(d, [](RichTextBox &b) { b.setSelStart(0); });
            }},
    Command{.id = "docend", .menu = "mEdit", .item = "mEdocend", .caption = u"Jdi na konec",
            .doc = D::Acts,
            .run = [](frmMDI &, frmDoc *d) {
                // TextLength places the caret after the last character.
                inEditor(d, [](RichTextBox &b) { b.setSelStart(b.TextLength()); });
            }},
    Command{.id = "search", .menu = "mEdit", .item = "mEsearch",
            .caption = u"&Hledání a nahrazování ...", .shortcut = ctrl(Qt::Key_F),
            .separatorBefore = true,
            .toolbar = "tlbMain", .key = "search", .position = 13, .tip = u"Hledat a nahrazovat",
            .themeIcon = "edit-find-replace", .doc = D::Enables,
            .run = [](frmMDI &m, frmDoc *d) { ShowSearchDialog(editorOf(d), &m); }},
    Command{.id = "searchnext", .menu = "mEdit", .item = "mEsearchnext",
            .caption = u"Najít &další", .shortcut = key(Qt::Key_F3),
            .toolbar = "tlbMain", .key = "searchnext", .position = 14, .tip = u"Hledat další",
            .themeIcon = "go-down-search", .doc = D::Enables,
            .run = [](frmMDI &m, frmDoc *d) { SearchNextCommand(editorOf(d), &m); }},
    Command{.id = "replacenext", .menu = "mEdit", .item = "mEreplacenext",
            .caption = u"Nah&radit další", .shortcut = key(Qt::Key_F4),
            .toolbar = "tlbMain", .key = "replacenext", .position = 15,
            .tip = u"Nahrazovat další", .doc = D::Enables,
            .run = [](frmMDI &m, frmDoc *d) { ReplaceNextCommand(editorOf(d), &m); }},

    // ---- Format (Text mode); the formatting toolbar's buttons act by mode
    Command{.id = "symbols", .menu = "mFormat", .item = "mFoSymbols", .caption = u"Symboly ...",
            .toolbar = "tlbFormat", .key = "char", .position = 18, .tip = u"Symboly ...",
            .themeIcon = "accessories-character-map", .doc = D::Acts,
            .run = formatButton<FC::CharacterMap>, .webRun = formatButton<FC::EntityPicker>},
    Command{.id = "font", .menu = "mFormat", .item = "mFoFont", .caption = u"Typ písma ...",
            .shortcut = ctrl(Qt::Key_D), .separatorBefore = true, .doc = D::Acts,
            .run = onDocument<FC::FontDialog>},
    Command{.id = "fontcolor", .menu = "mFormat", .item = "mFoFontColor",
            .caption = u"Barva písma ...",
            .toolbar = "tlbFormat", .key = "color", .position = 2, .tip = u"Barva textu",
            .image = "textcolor", .themeIcon = "format-text-color", .doc = D::Acts,
            .run = formatButton<FC::FontColor>, .webRun = formatButton<FC::WebColor>},
    Command{.id = "bold", .menu = "mFormat", .item = "mFoBold", .caption = u"Tučné",
            .shortcut = ctrl(Qt::Key_B),
            .toolbar = "tlbFormat", .key = "b", .position = 5, .tip = u"Tučné",
            .themeIcon = "format-text-bold", .doc = D::Acts, .checkable = true,
            .run = formatButton<FC::Bold>, .shows = selectionIs<&SelectionState::bold>,
            .webRun = webToggle<Toggle::Bold>, .webChecked = toggleOpen<Toggle::Bold>},
    Command{.id = "italic", .menu = "mFormat", .item = "mFoItalic", .caption = u"Kurzíva",
            .shortcut = ctrl(Qt::Key_I),
            .toolbar = "tlbFormat", .key = "i", .position = 6, .tip = u"Kurzíva",
            .themeIcon = "format-text-italic", .doc = D::Acts, .checkable = true,
            .run = formatButton<FC::Italic>, .shows = selectionIs<&SelectionState::italic>,
            .webRun = webToggle<Toggle::Italic>, .webChecked = toggleOpen<Toggle::Italic>},
    Command{.id = "underline", .menu = "mFormat", .item = "mFoUnderline",
            .caption = u"Podtržené", .shortcut = ctrl(Qt::Key_U),
            .toolbar = "tlbFormat", .key = "u", .position = 7, .tip = u"Podtržené",
            .themeIcon = "format-text-underline", .doc = D::Acts, .checkable = true,
            .run = formatButton<FC::Underline>, .shows = selectionIs<&SelectionState::underline>,
            .webRun = webToggle<Toggle::Underline>, .webChecked = toggleOpen<Toggle::Underline>},
    Command{.id = "strike", .menu = "mFormat", .item = "mFoStrike", .caption = u"Přeškrtnuté",
            .doc = D::Acts, .run = onDocument<FC::FormatStrike>},
    Command{.id = "left", .menu = "mFormat", .item = "mFoLeft", .caption = u"Doleva",
            .shortcut = ctrl(Qt::Key_L), .separatorBefore = true,
            .toolbar = "tlbFormat", .key = "left", .position = 9, .tip = u"Doleva",
            .themeIcon = "format-justify-left", .doc = D::Acts, .checkable = true,
            .run = formatButton<FC::AlignLeft>, .shows = alignedTo<RichTextBox::AlignLeft>,
            .webRun = webToggle<Toggle::Left>, .webChecked = toggleOpen<Toggle::Left>},
    Command{.id = "center", .menu = "mFormat", .item = "mFoCenter", .caption = u"Nastřed",
            .shortcut = ctrl(Qt::Key_E),
            .toolbar = "tlbFormat", .key = "center", .position = 10, .tip = u"Nastřed",
            .themeIcon = "format-justify-center", .doc = D::Acts, .checkable = true,
            .run = formatButton<FC::AlignCenter>, .shows = alignedTo<RichTextBox::AlignCenter>,
            .webRun = webToggle<Toggle::Center>, .webChecked = toggleOpen<Toggle::Center>},
    Command{.id = "right", .menu = "mFormat", .item = "mFoRight", .caption = u"Doprava",
            .shortcut = ctrl(Qt::Key_R),
            .toolbar = "tlbFormat", .key = "right", .position = 11, .tip = u"Doprava",
            .themeIcon = "format-justify-right", .doc = D::Acts, .checkable = true,
            .run = formatButton<FC::AlignRight>, .shows = alignedTo<RichTextBox::AlignRight>,
            .webRun = webToggle<Toggle::Right>, .webChecked = toggleOpen<Toggle::Right>},
    Command{.id = "bullets", .menu = "mFormat", .item = "mFoBullets", .caption = u"Odrážky",
            .toolbar = "tlbFormat", .key = "bullets", .position = 12, .tip = u"Odrážky",
            .themeIcon = "format-list-unordered", .doc = D::Acts, .checkable = true,
            .run = formatButton<FC::Bullets>, .shows = selectionIs<&SelectionState::bullet>,
            .webRun = formatButton<FC::ListWizard>},
    Command{.id = "upper", .menu = "mFormat", .item = "mFoUpper", .caption = u"VELKÁ PÍSMENA",
            .separatorBefore = true, .doc = D::Acts,
            .run = onDocument<FC::UpperCase>},
    Command{.id = "lower", .menu = "mFormat", .item = "mFoLower", .caption = u"malá písmena",
            .doc = D::Acts, .run = onDocument<FC::LowerCase>},
    Command{.id = "image", .menu = "mFormat", .item = "mFoImage", .caption = u"Obrázek ...",
            .separatorBefore = true,
            .toolbar = "tlbFormat", .key = "img", .position = 14, .tip = u"Obrázek ...",
            .themeIcon = "insert-image", .doc = D::Acts, .run = formatButton<FC::Picture>,
            .webRun = formatButton<FC::WebPicture>},
    Command{.id = "ole", .menu = "mFormat", .item = "mFoOle", .caption = u"OLE Objekt ...",
            .toolbar = "tlbFormat", .key = "ole", .position = 15,
            // This system has no embedded objects to insert; the button says so.
            .tip = u"OLE objekt ... – vkládání OLE objektů tento systém nepodporuje",
            .themeIcon = "insert-object", .doc = D::Acts, .modes = InText},
    Command{.id = "fontspan", .toolbar = "tlbFormat", .key = "ok", .position = 3,
            .tip = u"Písmo", .themeIcon = "preferences-desktop-font", .doc = D::Acts,
            .modes = InWeb, .checkable = true,
            .webRun = webToggle<Toggle::FontSpan>, .webChecked = toggleOpen<Toggle::FontSpan>},
    Command{.id = "link", .toolbar = "tlbFormat", .key = "a", .position = 17,
            .tip = u"Vložit odkaz ...", .themeIcon = "insert-link", .doc = D::Acts,
            .modes = InWeb, .checkable = true,
            .webRun = webToggle<Toggle::Link>, .webChecked = toggleOpen<Toggle::Link>},

    // ---- Document (WWW mode) and the status toolbar
    Command{.id = "files", .toolbar = "tlbStatus", .key = "files", .position = 1,
            .tip = u"Soubory", .themeIcon = "folder", .checkable = true,
            .checked = [](const frmMDI &m, const frmDoc *) {
                // The mark follows the bar's visibility, not a stored flag, unlike the panel rows
                // of the Tools menu.
                return m.isBarShown(frmMDI::Bar::Files);
            },
            .run = [](frmMDI &m, frmDoc *) {
                // Flips the bar from what it shows now.
                m.setBarShown(frmMDI::Bar::Files, !m.isBarShown(frmMDI::Bar::Files));
            }},
    Command{.id = "palette", .toolbar = "tlbStatus", .key = "color", .position = 2,
            .tip = u"Panel barev", .themeIcon = "color-select", .checkable = true,
            .checked = [](const frmMDI &m, const frmDoc *) { return m.isBarShown(frmMDI::Bar::Colors); },
            .run = [](frmMDI &m, frmDoc *) {
                // The same flip for the colour palette bar.
                m.setBarShown(frmMDI::Bar::Colors, !m.isBarShown(frmMDI::Bar::Colors));
            }},
    Command{.id = "webedit", .menu = "mDocument", .item = "mDedit", .caption = u"Úprava",
            .shortcut = ctrl(Qt::Key_F2),
            .toolbar = "tlbStatus", .key = "edit", .position = 4, .tip = u"Úprava",
            .themeIcon = "accessories-text-editor", .doc = D::Acts, .modes = InWeb,
            .checkable = true, .checked = displays<Display::Edit>,
            .run = [](frmMDI &, frmDoc *d) { d->WebEdit(); }},
    Command{.id = "webview", .menu = "mDocument", .item = "mDview", .caption = u"WWW náhled",
            .shortcut = ctrl(Qt::Key_F12),
            .toolbar = "tlbStatus", .key = "view", .position = 6, .tip = u"WWW náhled",
            .themeIcon = "text-html", .doc = D::Acts, .modes = InWeb, .checkable = true,
            .checked = displays<Display::View>, .run = [](frmMDI &, frmDoc *d) { d->WebView(); }},
    Command{.id = "webrefresh", .menu = "mDocument", .item = "mDrefresh", .caption = u"Obnovit",
            .toolbar = "tlbStatus", .key = "refresh", .position = 7, .tip = u"Obnovit",
            .themeIcon = "view-refresh", .doc = D::Acts, .modes = InWeb, .enabled = showsPage,
            .run = [](frmMDI &, frmDoc *d) { d->WebRefresh(); }},
    Command{.id = "webback", .menu = "mDocument", .item = "mDback", .caption = u"Zpět",
            .toolbar = "tlbStatus", .key = "back", .position = 8, .tip = u"Zpět",
            .image = "previous", .themeIcon = "go-previous", .doc = D::Acts, .modes = InWeb,
            .enabled = showsPage, .run = [](frmMDI &, frmDoc *d) { d->WebBack(); }},
    Command{.id = "webbrowser", .menu = "mDocument", .item = "mDbrowser",
            .caption = u"Web prohlížeč", .shortcut = key(Qt::Key_F12),
            .toolbar = "tlbStatus", .key = "browser", .position = 10, .tip = u"WWW prohlížeč",
            .themeIcon = "web-browser", .doc = D::Acts, .modes = InWeb,
            .run = [](frmMDI &, frmDoc *d) { d->WebStartBrowser(); }},
    Command{.id = "screenhalf", .menu = "mDocument", .item = "mDscreenhalf",
            .caption = u"Rozdělit okno",
            .toolbar = "tlbStatus", .key = "screenhalf", .position = 12, .tip = u"Rozdělit okno",
            .doc = D::Acts, .modes = InWeb, .checkable = true, .checked = displays<Display::Split>,
            // The button shows the split; the item shows this document's own split mark.
            .itemChecked = [](const frmMDI &, const frmDoc *d) { return d && d->splitMark(); },
            .run = [](frmMDI &m, frmDoc *d) { m.setSplitWindow(d->WebScreenHalf()); }},
    Command{.id = "step", .menu = "mDocument", .item = "mDstep", .caption = u"Krokování kódu",
            .toolbar = "tlbStatus", .key = "step", .position = 14, .tip = u"Krokování kódu",
            .modes = InWeb, .checkable = true,
            .checked = [](const frmMDI &m, const frmDoc *) { return m.stepCode(); },
            .run = [](frmMDI &m, frmDoc *) { m.setStepCode(!m.stepCode()); }},
    Command{.id = "compress", .menu = "mDocument", .item = "mDcompression",
            .caption = u"Komprese HTML kódu", .separatorBefore = true, .doc = D::Acts,
            .run = [](frmMDI &, frmDoc *d) {
                inEditor(d, [](RichTextBox &b) {
                    // The whole text is replaced by its compressed form.
                    b.setText(HtmlCompress::CompressHtml(b.Text()));
                });
            }},
    Command{.id = "decompress", .menu = "mDocument", .item = "mDdecompression",
            .caption = u"Dekomprese HTML kódu", .doc = D::Acts,
            .run = [](frmMDI &, frmDoc *d) {
                inEditor(d, [](RichTextBox &b) {
                    // The same step with the decompressed form.
                    b.setText(HtmlCompress::DecompressHtml(b.Text()));
                });
            }},
    Command{.id = "ftp", .menu = "mDocument", .item = "mDftp", .caption = u"Orn FTP Klient ...",
            .separatorBefore = true, .run = [](frmMDI &m, frmDoc *) { ShowFtpClient(&m); }},

    // ---- Tools
    Command{.id = "panelformattxt", .menu = "mTools", .item = "mTformatTxt",
            .caption = u"Formátovací panel", .modes = InText, .checkable = true,
            .checked = panelFlag<&AppSettings::showFormatTxt>,
            .run = togglePanel<&AppSettings::showFormatTxt, frmMDI::Bar::Format>},
    Command{.id = "panelhtml", .menu = "mTools", .item = "mThtml", .caption = u"HTML panel",
            .modes = InWeb, .checkable = true,
            .checked = panelFlag<&AppSettings::showHtmlPanel>,
            .run = togglePanel<&AppSettings::showHtmlPanel, frmMDI::Bar::Html>},
    Command{.id = "panelformathtml", .menu = "mTools", .item = "mTformatHtml",
            .caption = u"Wysywig panel", .modes = InWeb, .checkable = true,
            .checked = panelFlag<&AppSettings::showFormatHtml>,
            .run = togglePanel<&AppSettings::showFormatHtml, frmMDI::Bar::Format>},
    Command{.id = "panelattributes", .menu = "mTools", .item = "mTatributte",
            .caption = u"Atributový panel", .modes = InWeb, .checkable = true,
            .checked = panelFlag<&AppSettings::showAtributtePanel>,
            .run = togglePanel<&AppSettings::showAtributtePanel, frmMDI::Bar::Attributes>},
    // Hidden and never enabled; it only flips its own mark, and every activation clears it.
    Command{.id = "panelwebhelp", .menu = "mTools", .item = "mTwebhelp",
            .caption = u"Nápovědní panel", .modes = InWeb,
            .enabled = [](const Context &) { return false; }, .checkable = true, .hidden = true},
    Command{.id = "convert", .menu = "mTools", .item = "mTconvert",
            .caption = u"Převod RTF na HTML", .shortcut = ctrl(Qt::Key_H),
            .separatorBefore = true, .doc = D::Acts, .run = convertRtfToHtml,
            .flushesJournal = true},
    Command{.id = "options", .menu = "mTools", .item = "mToptions", .caption = u"&Možnosti ...",
            .separatorBefore = true, .run = showOptions},

    // ---- Window
    Command{.id = "newwindow", .menu = "mWindows", .item = "mWnew", .caption = u"Nové okno",
            .run = [](frmMDI &m, frmDoc *) { DocNew(m); }},
    Command{.id = "cascade", .menu = "mWindows", .item = "mWcascade", .caption = u"Kaskádově",
            .separatorBefore = true, .run = [](frmMDI &m, frmDoc *) { m.arrangeCascade(); }},
    Command{.id = "tileh", .menu = "mWindows", .item = "mWtileh", .caption = u"Pod sebou",
            .run = [](frmMDI &m, frmDoc *) { m.arrangeTile(Qt::Vertical); }},
    Command{.id = "tilev", .menu = "mWindows", .item = "mWtilev", .caption = u"Vedle sebe",
            .run = [](frmMDI &m, frmDoc *) { m.arrangeTile(Qt::Horizontal); }},
    Command{.id = "icons", .menu = "mWindows", .item = "mWicons", .caption = u"Podle ikony",
            .run = [](frmMDI &m, frmDoc *) { m.arrangeIcons(); }},

    // ---- Help
    Command{.id = "help", .menu = "mHelp", .item = "mHetheme", .caption = u"Téma k programu ...",
            .shortcut = key(Qt::Key_F1), .mainItem = "mHtheme",
            .toolbar = "tlbMain", .key = "help", .position = 20, .tip = u"Nápověda",
            .themeIcon = "help-contents", .run = ShowHelp<HelpLinks::HelpSet::Program>},
    Command{.id = "manualonline", .menu = "mHelp", .item = "mHeOnline", .caption = u"On-Line",
            .submenu = "mHeManuals", .run = showOnlinePage},
    Command{.id = "manualcss", .menu = "mHelp", .item = "mHECSS", .caption = u"CSS manuál",
            .submenu = "mHeManuals", .run = ShowHelp<HelpLinks::HelpSet::CssManual>},
    Command{.id = "manualhtml", .menu = "mHelp", .item = "mHeHTML", .caption = u"HTML manuál",
            .submenu = "mHeManuals", .run = ShowHelp<HelpLinks::HelpSet::HtmlManual>},
    Command{.id = "about", .menu = "mHelp", .item = "mHeAbout", .caption = u"O programu ...",
            .separatorBefore = true, .mainItem = "mHabout",
            .run = [](frmMDI &m, frmDoc *) { frmAbout(&m).exec(); }},
};
// clang-format on

} // namespace

std::span<const Command> all()
{
    // A span over the constant table; its elements live for the whole program, which
    // CommandActions relies on when it indexes rows by address.
    return kCommands;
}

std::span<const Menu> menus()
{
    // Menus in menu bar order; CommandActions keeps the menus it builds in this same order and
    // matches them by index in showState.
    return kMenus;
}

std::span<const Submenu> submenus()
{
    // Looked up by name when a row's submenu is first built.
    return kSubmenus;
}

const Command *find(std::string_view id)
{
    // A linear search by id; null when no row has it.
    for (const Command &c : kCommands) {
        if (id == c.id)
            return &c;
    }
    return nullptr;
}

const Command *byButton(QStringView toolbar, QStringView key)
{
    for (const Command &c : kCommands) {
        // Rows without a key have no button and are skipped. Both the key and the toolbar's object
        // name must match, because a key such as "color" appears on two toolbars.
        if (c.key && key == QLatin1StringView(c.key) && toolbar == QLatin1StringView(c.toolbar))
            return &c;
    }
    return nullptr;
}

QString keyText(const Command &command)
{
    // No shortcut gives empty text, and the tooltip then has no brackets.
    if (command.shortcut == QKeyCombination())
        return {};
    // PortableText gives the English form, as in "Ctrl+N".
    return QKeySequence(command.shortcut).toString(QKeySequence::PortableText);
}

QString toolTip(const Command &command)
{
    const QString tip = QString::fromUtf16(command.tip);
    const QString keys = keyText(command);
    // For example, the New button's tip reads "Nový (Ctrl+N)".
    return keys.isEmpty() ? tip : tip + QStringLiteral(" (") + keys + u')';
}

bool isEnabled(const Command &command, const Context &context)
{
    // Modes are bits: a row for InWeb is off in Text mode whatever else holds.
    if (!(command.modes & context.mode))
        return false;
    // Only DocNeed::Enables disables a row that has no document; a DocNeed::Acts row stays
    // enabled, and run() then does nothing.
    if (command.doc == DocNeed::Enables && !context.document)
        return false;
    // The row's own rule, if any, decides last; for example, cut with a document but no selection
    // is off.
    return !command.enabled || command.enabled(context);
}

void run(const Command &command, frmMDI &mdi, frmDoc *doc)
{
    // The journal is flushed before the action runs, and only when a document is active.
    if (doc && command.flushesJournal)
        doc->journal()->flush(true);
    // WWW mode takes webRun when the row has one and falls back to run otherwise: bold runs
    // webToggle there, while font runs FontDialog in either mode.
    const Run act = command.webRun && !mdi.isTextMode() ? command.webRun : command.run;
    // A row may have no action at all, such as the OLE button, and a row that needs a document
    // does nothing without one.
    if (act && (command.doc == DocNeed::None || doc))
        act(mdi, doc);
    // Every checkable row reports back after running, so its marks match the new state.
    if (command.checkable)
        mdi.commands().showRan(command);
}

QAction *actionIn(const QList<QAction *> &actions, QStringView objectName)
{
    // The first action with that object name; null when none matches.
    for (QAction *a : actions) {
        if (a->objectName() == objectName)
            return a;
    }
    return nullptr;
}

} // namespace Commands
