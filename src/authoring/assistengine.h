#pragma once

#include "authoring/cssvocabulary.h"
#include "authoring/htmlvocabulary.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

/// What the HTML and CSS code assistants remember between keystrokes. One object serves the
/// whole program: a tag begun in one document window may be finished in another.
struct AssistState
{
    bool InTag = false;             ///< a tag is being typed ("<" seen, no "!" or ">" since)
    bool AttrListReady = false;     ///< the attribute popup holds a list for CurrentTag
    bool ValueListReady = false;    ///< the value popup holds a list for CurrentAttribute
    QString CurrentTag;             ///< upper-case tag last chosen in the tag popup
    QString CurrentAttribute;       ///< value key the value popup was last filled for
    bool InRule = false;            ///< between the "{" and "}" of a style rule
    bool CssValueListReady = false; ///< the CSS value popup holds a list for CurrentProperty
    QString CurrentProperty;        ///< property last chosen, with its colon
};

/// The decisions of the HTML and CSS code assistants, without any window: which popup a typed
/// character opens, what each popup's Enter writes and which list the next popup gets, and
/// which help section an entry shows. The popups only show these lists and report the
/// choice; `CodeAssistant` carries the results to the windows and the editor.
class AssistEngine
{
public:
    enum class Popup { None, Tag, Attribute, Value, Css, CssValue };

    /// Where the typing happens: the work mode, the web standard and the assistant switch.
    struct Mode
    {
        bool webMode = false;
        QString standard; ///< "HTML" or "CSS"
        bool stepCode = false;
    };

    /// What a typed character makes the assistant do before the character lands.
    struct Typed
    {
        Popup show = Popup::None;
        QString writeBefore; ///< text to write at the caret in front of the character
    };

    /// What a popup's Enter writes at the caret. `plainFormat`: set the insertion colour to
    /// black and bold off first. `filled`: the popup whose list the Enter filled anew.
    struct Write
    {
        QString text;
        bool plainFormat = false;
        Popup filled = Popup::None;
    };

    explicit AssistEngine(HtmlVocabulary::FontSource fonts = &HtmlVocabulary::screenFontFamilies);

    AssistState &state() { return m_state; }
    const AssistState &state() const { return m_state; }

    /// A character typed into a document's editor, before it is inserted. The character is
    /// always inserted afterwards; a popup shown now writes behind it later.
    Typed keyPress(QChar c, const Mode &mode);
    /// A key pressed in a document's editor (virtual key code, shift state 1 Shift, 2 Ctrl,
    /// 4 Alt): in WWW mode Shift alone with the space bar stops the attribute popup, with any
    /// other key allows it again.
    void keyDown(int keyCode, int shift, bool webMode);

    // The popups' operations, taking the text of the popup's edit line.
    /// Tag popup Enter: the tag name in upper case; fills the attribute list.
    Write EnterPress(const QString &text);
    /// Tag popup Ctrl+Enter (or Enter with the end-tag box ticked): "/NAME>", or ">" alone for
    /// an element without end tag; the tag is finished.
    Write EndTagPress(const QString &text);
    /// Attribute popup Enter: the attribute (fills the value list), or for a document type
    /// version the rest of the !DOCTYPE declaration.
    Write aEnterPress(const QString &text);
    /// Value popup Enter: the value and its closing quote.
    Write vEnterPress(const QString &text);
    /// Property popup Enter: the property and a blank; fills the CSS value list.
    Write cEnterPress(const QString &text);
    /// CSS value popup Enter: the value as it stands (a separator entry writes nothing).
    Write cvEnterPress(const QString &text);

    /// The lists the popups show: fixed for tags and properties, filled by the operations
    /// above for the others.
    static const QStringList &tagList() { return HtmlVocabulary::tags(); }
    static const QStringList &propertyList() { return CssVocabulary::properties(); }
    const AssistList &attributeList() const { return m_attributes; }
    const AssistList &valueList() const { return m_values; }
    const AssistList &cssValueList() const { return m_cssValues; }
    /// The list of any popup.
    AssistList list(Popup popup) const;

    /// The help section of an entry of the attribute, value and CSS value popups (tags and
    /// properties are filed under their own names).
    QString attributeHelpSection(const QString &entry) const;
    QString valueHelpSection(const QString &entry) const;
    QString cssValueHelpSection(const QString &entry) const;

    /// Where a popup of `size` goes for a caret at `caret` on `screen` (all in screen
    /// coordinates): under the caret's line, or above it when there is no room below, and
    /// always wholly on the screen.
    static QPoint placePopup(const QRect &caret, const QSize &size, const QRect &screen);

private:
    void FillAttributeList(const QString &tag);
    void FillValueList(const QString &key);
    void FillCssValueList(const QString &property);

    AssistState m_state;
    AssistList m_attributes;
    AssistList m_values;
    AssistList m_cssValues;
    HtmlVocabulary::FontSource m_fonts;
};
