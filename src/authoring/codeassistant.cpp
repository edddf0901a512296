/*
 * Connects the document editors to the engine and the popups. Each attached editor's typed
 * character goes to the engine with a mode read from the hooks at that moment. Any text the engine
 * asks for is written at once, and a popup it asks for is shown by a queued call after the
 * character lands. Popups are created on first use in `create`, which wires highlighting to help
 * lookup, Escape to `hide` and Enter to an engine operation. `write` then applies the result: it
 * refills the named popup, writes into the active editor and hides the popup. The `QPointer` slots
 * fall back to null when a popup is destroyed, so `loaded` reports it as not loaded again.
 */
#include "authoring/codeassistant.h"

#include "authoring/assistlistbox.h"
#include "authoring/helptext.h"
#include "document/richtextbox.h"

#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>

namespace {

using Popup = AssistEngine::Popup;

// A hook that is not set counts as false.
bool ask(const std::function<bool()> &hook)
{
    return hook && hook();
}

// The caret of an editor in screen coordinates.
QRect caretRect(RichTextBox *editor)
{
    QAbstractScrollArea *view = editor->view();
    QRect r;
    if (auto *rich = qobject_cast<QTextEdit *>(view))
        r = rich->cursorRect();
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(view))
        r = plain->cursorRect();
    // The cursor rectangle is in viewport coordinates. If the view is neither editor type, the
    // empty rectangle places the popup at the viewport's top-left.
    return {view->viewport()->mapToGlobal(r.topLeft()), r.size()};
}

const QString kNone = QStringLiteral("none");

} // namespace

CodeAssistant::CodeAssistant(Hooks hooks, QObject *parent, HtmlVocabulary::FontSource fonts)
    : QObject(parent)
    , m_hooks(std::move(hooks))
    , m_engine(fonts)
{}

CodeAssistant::~CodeAssistant()
{
    unload();
}

void CodeAssistant::attach(RichTextBox *editor)
{
    // Attaching the same editor twice would connect its signals twice, so repeats are ignored. The
    // `destroyed` connection drops the pointer from the set once the editor is gone.
    if (!editor || m_attached.contains(editor))
        return;
    m_attached.insert(editor);
    connect(editor, &QObject::destroyed, this, [this, editor] { m_attached.remove(editor); });
    connect(editor, &RichTextBox::KeyPress, this,
            [this, editor](KeyPressArgs *args) { onKeyPress(editor, args); });
    connect(editor, &RichTextBox::KeyDown, this, &CodeAssistant::onKeyDown);
}

void CodeAssistant::unload()
{
    // Deleting a null slot does nothing, and a deleted popup's `QPointer` slot turns null by
    // itself.
    for (Popup which : {Popup::Tag, Popup::Attribute, Popup::Value, Popup::Css, Popup::CssValue})
        delete loaded(which);
}

void CodeAssistant::onKeyPress(RichTextBox *editor, KeyPressArgs *args)
{
    if (args->keyAscii == 0) // swallowed by an earlier handler: nothing is typed
        return;
    const AssistEngine::Mode mode{ask(m_hooks.isWebMode),
                                  m_hooks.webStandard ? m_hooks.webStandard() : QString(),
                                  ask(m_hooks.stepCode)};
    const AssistEngine::Typed typed = m_engine.keyPress(QChar(args->keyAscii), mode);
    // The engine's extra text goes in at the caret now, ahead of the character the editor inserts
    // after this handler returns.
    if (!typed.writeBefore.isEmpty())
        editor->setSelText(typed.writeBefore);
    if (typed.show == Popup::None)
        return;
    // The popup comes up once the editor has inserted the character and moved the caret
    // behind it, so it is placed by the caret's new place and takes the keyboard only then.
    QMetaObject::invokeMethod(
        this,
        [this, which = typed.show, target = QPointer<RichTextBox>(editor)] {
            // The editor may have closed before the queued call runs; then no popup is shown.
            if (target)
                show(which, target);
        },
        Qt::QueuedConnection);
}

void CodeAssistant::onKeyDown(KeyDownArgs *args)
{
    if (args->keyCode != 0)
        m_engine.keyDown(args->keyCode, args->shift, ask(m_hooks.isWebMode));
}

void CodeAssistant::show(Popup which, RichTextBox *editor)
{
    AssistPopup *popup = load(which, editor->window());
    const QScreen *screen = editor->screen();
    // Without a screen, a 1024×768 area stands in as the bounds for placing the popup.
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // Before its first showing a window has no frame yet; its size is close enough then.
    popup->move(
        AssistEngine::placePopup(caretRect(editor), popup->frameGeometry().size(), available));
    // Selecting the edit line's text makes the first key typed replace whatever the last use left
    // there.
    popup->list()->selectText();
    if (popup->isVisible())
        popup->raise(); // a hidden window comes up on top anyway
    popup->show();
    // Activating the tool window and then focusing the list puts the keyboard in its edit line.
    popup->activateWindow();
    popup->list()->setFocus();
}

AssistPopup *CodeAssistant::loaded(Popup which) const
{
    switch (which) {
    case Popup::Tag:
        return m_tag;
    case Popup::Attribute:
        return m_attribute;
    case Popup::Value:
        return m_value;
    case Popup::Css:
        return m_css;
    case Popup::CssValue:
        return m_cssValue;
    case Popup::None:
        break;
    }
    return nullptr;
}

template<typename P>
P *CodeAssistant::create(QPointer<P> &slot, Popup which, QWidget *window, const char16_t *helpFile,
                         Operation enter)
{
    // The popup is parented to the window of the first editor that needs it, and later editors
    // reuse that same popup.
    P *popup = new P(window);
    slot = popup;
    popup->HelpFile = HelpText::locate(QString::fromUtf16(helpFile));
    connect(popup->list(), &AssistListBox::highlighted, this,
            [this, which](const QString &entry) { showHelp(which, entry); });
    connect(popup, &AssistPopup::cancelled, this, [this, popup] { hide(popup); });
    // The Enter asks the engine what to write (which also fills the popup that comes next).
    connect(popup, &AssistPopup::entered, this,
            [this, popup, enter](const QString &text) { write(popup, (m_engine.*enter)(text)); });
    // A new popup starts with whatever list the engine holds now, so a refill it missed while
    // unloaded is not lost.
    fill(popup, m_engine.list(which));
    return popup;
}

AssistPopup *CodeAssistant::load(Popup which, QWidget *window)
{
    if (AssistPopup *popup = loaded(which))
        return popup;
    switch (which) {
    case Popup::Tag:
        create(m_tag, which, window, HelpText::ElementFile, &AssistEngine::EnterPress);
        // Only the tag popup has a second operation, the end tag, which writes through the same
        // path as Enter.
        connect(m_tag, &frmHTMLtag::endTagPressed, this,
                [this](const QString &text) { write(m_tag, m_engine.EndTagPress(text)); });
        return m_tag;
    case Popup::Attribute:
        return create(m_attribute, which, window, HelpText::AttributeFile,
                      &AssistEngine::aEnterPress);
    case Popup::Value:
        return create(m_value, which, window, HelpText::ValueFile, &AssistEngine::vEnterPress);
    case Popup::Css:
        return create(m_css, which, window, HelpText::CssFile, &AssistEngine::cEnterPress);
    case Popup::CssValue:
        return create(m_cssValue, which, window, HelpText::CssValueFile,
                      &AssistEngine::cvEnterPress);
    case Popup::None:
        break;
    }
    return nullptr;
}

void CodeAssistant::fill(AssistPopup *popup, const AssistList &list)
{
    // The old help text is cleared because it no longer matches any highlighted entry.
    popup->setHelp({});
    popup->list()->setEntries(list.entries, list.highlighted);
}

void CodeAssistant::write(AssistPopup *popup, const AssistEngine::Write &write)
{
    // Only a loaded popup needs refilling here; an unloaded one takes the engine's list when
    // `create` loads it.
    if (AssistPopup *next = loaded(write.filled))
        fill(next, m_engine.list(write.filled));
    // The text goes to whichever editor is active now, which need not be the one that opened the
    // popup.
    RichTextBox *editor = m_hooks.activeEditor ? m_hooks.activeEditor() : nullptr;
    // An empty text (a separator entry) writes nothing: assigning it would delete a selection.
    if (editor && !write.text.isEmpty()) {
        if (write.plainFormat) {
            // The insertion format is reset before the text goes in, so the written text comes out
            // black and not bold.
            editor->setSelColor(Qt::black);
            editor->setSelBold(false);
        }
        editor->setSelText(write.text);
    }
    // The popup hides even when there is no editor to write into.
    hide(popup);
}

void CodeAssistant::hide(AssistPopup *popup)
{
    popup->hide();
    if (RichTextBox *editor = m_hooks.activeEditor ? m_hooks.activeEditor() : nullptr) {
        editor->window()->activateWindow();
        editor->SetFocus();
    }
}

void CodeAssistant::showHelp(Popup which, const QString &entry)
{
    AssistPopup *popup = loaded(which);
    if (!popup)
        return;
    const QString &file = popup->HelpFile;
    // Each help field is read from the popup's own help file, and a missing field gives the
    // fallback.
    auto read = [&file](const QString &section, const char *key, const QString &fallback) {
        return ReadHelpText(file, section, QString::fromLatin1(key), fallback);
    };
    switch (which) {
    case Popup::Tag:
        // The tag popup shows three fields of the entry's section (help, tag and position) and the
        // property popup two, through their own `setHelp` overloads.
        m_tag->setHelp(read(entry, "help", kNone), read(entry, "tag", kNone),
                       read(entry, "pos", kNone));
        break;
    case Popup::Attribute:
        popup->setHelp(read(m_engine.attributeHelpSection(entry), "help", kNone));
        break;
    case Popup::Value:
        popup->setHelp(read(m_engine.valueHelpSection(entry), "help", kNone));
        break;
    case Popup::Css:
        m_css->setHelp(read(entry, "help", kNone), read(entry, "css", kNone));
        break;
    case Popup::CssValue:
        // A value without help shows a blank, not "none".
        popup->setHelp(read(m_engine.cssValueHelpSection(entry), "help", QStringLiteral(" ")));
        break;
    case Popup::None:
        break;
    }
}
