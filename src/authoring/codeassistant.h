#pragma once

#include "authoring/assistengine.h"
#include "authoring/frmcss.h"
#include "authoring/frmcssvalue.h"
#include "authoring/frmhtmlatributte.h"
#include "authoring/frmhtmltag.h"
#include "authoring/frmhtmlvalue.h"
#include "authoring/tagcommands.h"

#include <QObject>
#include <QPointer>
#include <QSet>

#include <functional>

class RichTextBox;
struct KeyDownArgs;
struct KeyPressArgs;

/// The HTML and CSS code assistants of the program: one object listens to the typing of every
/// document's editor, keeps the shared assistant state and owns the five popups.
///
/// A typed character is looked at before it lands and is never swallowed; a popup it opens is
/// shown once the character is in the text, near the caret, with the keyboard in its list.
/// The popup's Enter writes into the active document's editor at the caret as one edit, hides
/// the popup and gives the keyboard back to the editor. The popups are loaded on first use
/// (as tool windows of the editor's window) and stay loaded, hidden, until `unload`.
class CodeAssistant : public QObject
{
    Q_OBJECT

public:
    /// What the assistant asks of the program when it needs it.
    struct Hooks
    {
        EditorProvider activeEditor;          ///< where popups write; null: no document
        std::function<bool()> stepCode;       ///< the code assistant switch ("step")
        std::function<bool()> isWebMode;      ///< work mode WWW
        std::function<QString()> webStandard; ///< "HTML" or "CSS"
    };

    explicit CodeAssistant(Hooks hooks, QObject *parent = nullptr,
                           HtmlVocabulary::FontSource fonts = &HtmlVocabulary::screenFontFamilies);
    ~CodeAssistant() override;

    /// Listens to the typing of a document's editor; call once for each new document window.
    void attach(RichTextBox *editor);
    /// Closes and destroys the loaded popups (at shutdown).
    void unload();

    AssistEngine &engine() { return m_engine; }
    const AssistState &state() const { return m_engine.state(); }

    /// The loaded popups; null while not loaded.
    frmHTMLtag *tagPopup() const { return m_tag; }
    frmHTMLatributte *attributePopup() const { return m_attribute; }
    frmHTMLvalue *valuePopup() const { return m_value; }
    frmCSS *cssPopup() const { return m_css; }
    frmCSSvalue *cssValuePopup() const { return m_cssValue; }

private:
    void onKeyPress(RichTextBox *editor, KeyPressArgs *args);
    void onKeyDown(KeyDownArgs *args);
    /// Loads the popup if needed and shows it near the caret of `editor`.
    void show(AssistEngine::Popup which, RichTextBox *editor);
    AssistPopup *load(AssistEngine::Popup which, QWidget *window);
    using Operation = AssistEngine::Write (AssistEngine::*)(const QString &);
    /// Loads a popup: its help file, its list, its help on highlight, its Enter, its Escape.
    template<typename P>
    P *create(QPointer<P> &slot, AssistEngine::Popup which, QWidget *window,
              const char16_t *helpFile, Operation enter);
    AssistPopup *loaded(AssistEngine::Popup which) const;
    /// Writes at the active editor's caret, hides the popup, gives the keyboard back.
    void write(AssistPopup *popup, const AssistEngine::Write &write);
    void hide(AssistPopup *popup);
    void showHelp(AssistEngine::Popup which, const QString &entry);
    void fill(AssistPopup *popup, const AssistList &list);

    Hooks m_hooks;
    AssistEngine m_engine;
    QSet<RichTextBox *> m_attached;
    QPointer<frmHTMLtag> m_tag;
    QPointer<frmHTMLatributte> m_attribute;
    QPointer<frmHTMLvalue> m_value;
    QPointer<frmCSS> m_css;
    QPointer<frmCSSvalue> m_cssValue;
};
