#include "authoring/assistengine.h"

#include "document/keycodes.h"

#include <algorithm>

AssistEngine::AssistEngine(HtmlVocabulary::FontSource fonts) : m_fonts(fonts) {}

AssistEngine::Typed AssistEngine::keyPress(QChar c, const Mode &mode)
{
    Typed typed;
    AssistState &s = m_state;
    if (!mode.webMode)
        return typed;

    if (mode.standard == u"HTML") {
        // The popups look at InTag as it was before this character: the "<" that opens the
        // tag popup is not yet inside a tag.
        if (mode.stepCode) {
            if (c == u'<')
                typed.show = Popup::Tag;
            // A list emptied by an unknown tag stays empty even when a Shift key allows the
            // popup again; an empty popup would only take the focus from the editor.
            if (s.InTag && c == u' ' && s.AttrListReady && !m_attributes.entries.isEmpty())
                typed.show = Popup::Attribute;
            if (s.InTag && c == u'"' && s.ValueListReady && !m_values.entries.isEmpty())
                typed.show = Popup::Value;
        }
        if (c == u'<')
            s.InTag = true;
        else if (c == u'!' || c == u'>')
            s.InTag = false;
    } else if (mode.standard == u"CSS") {
        if (mode.stepCode) {
            if (c == u'{')
                typed.show = Popup::Css;
            if (s.InRule && c == u' ' && s.CssValueListReady && !m_cssValues.entries.isEmpty())
                typed.show = Popup::CssValue;
            if (s.InRule && c == u';')
                typed.show = Popup::Css;
        }
        if (c == u'{')
            s.InRule = true;
        else if (c == u'*')
            s.InRule = false;
        // The last declaration of a rule gets its semicolon, whatever the switch says.
        if (s.InRule && c == u'}') {
            typed.writeBefore = QStringLiteral("; ");
            s.InRule = false;
        }
    }
    return typed;
}

void AssistEngine::keyDown(int keyCode, int shift, bool webMode)
{
    // A Shift key going down counts as pressed with Shift, whatever the platform reports for
    // the modifiers of its own press.
    if (keyCode == KeyCodes::VK_SHIFT)
        shift |= KeyCodes::ShiftMask;
    // Shift and space types a blank inside a tag without the attribute popup.
    if (webMode && shift == KeyCodes::ShiftMask)
        m_state.AttrListReady = keyCode != KeyCodes::VK_SPACE;
}

AssistEngine::Write AssistEngine::EnterPress(const QString &text)
{
    const QString tag = text.toUpper();
    FillAttributeList(tag);
    return {tag, false, Popup::Attribute};
}

AssistEngine::Write AssistEngine::EndTagPress(const QString &text)
{
    const QString tag = text.toUpper();
    m_state.InTag = false;
    // After the typed "<" this makes "</NAME>", or "<>" for an element without end tag.
    return {HtmlVocabulary::isEmptyElement(tag) ? QStringLiteral(">") : u'/' + tag + u'>', true};
}

AssistEngine::Write AssistEngine::aEnterPress(const QString &text)
{
    // The !DOCTYPE "attributes" are versions; choosing one completes the declaration.
    if (text.startsWith(u"3.2") || text.startsWith(u"4.0")) {
        m_state.InTag = false;
        return {QStringLiteral("HTML PUBLIC \"-//W3C//DTD HTML ") + text +
                QStringLiteral("\">\r\n")};
    }
    FillValueList(HtmlVocabulary::valueKey(text, m_state.CurrentTag));
    return {text, false, Popup::Value};
}

AssistEngine::Write AssistEngine::vEnterPress(const QString &text)
{
    return {text + u'"'};
}

AssistEngine::Write AssistEngine::cEnterPress(const QString &text)
{
    FillCssValueList(text);
    return {text + u' ', false, Popup::CssValue};
}

AssistEngine::Write AssistEngine::cvEnterPress(const QString &text)
{
    return {text};
}

AssistList AssistEngine::list(Popup popup) const
{
    switch (popup) {
    case Popup::Tag:
        return {tagList(), -1, true};
    case Popup::Css:
        return {propertyList(), -1, true};
    case Popup::Attribute:
        return m_attributes;
    case Popup::Value:
        return m_values;
    case Popup::CssValue:
        return m_cssValues;
    case Popup::None:
        break;
    }
    return {};
}

QString AssistEngine::attributeHelpSection(const QString &entry) const
{
    return HtmlVocabulary::attributeHelpSection(entry, m_state.CurrentTag);
}

QString AssistEngine::valueHelpSection(const QString &entry) const
{
    return HtmlVocabulary::valueHelpSection(entry, m_state.CurrentAttribute, m_state.CurrentTag);
}

QString AssistEngine::cssValueHelpSection(const QString &entry) const
{
    return CssVocabulary::valueHelpSection(entry, m_state.CurrentProperty);
}

QPoint AssistEngine::placePopup(const QRect &caret, const QSize &size, const QRect &screen)
{
    constexpr int kGap = 2; // keeps the caret's line readable between it and the popup
    int y = caret.bottom() + 1 + kGap;
    if (y + size.height() > screen.bottom() + 1 &&
        caret.top() - kGap - size.height() >= screen.top())
        y = caret.top() - kGap - size.height();
    const int x =
        std::max(screen.left(), std::min(caret.left(), screen.right() + 1 - size.width()));
    y = std::max(screen.top(), std::min(y, screen.bottom() + 1 - size.height()));
    return {x, y};
}

void AssistEngine::FillAttributeList(const QString &tag)
{
    m_state.CurrentTag = tag;
    m_attributes = HtmlVocabulary::FillAttributeList(tag);
    m_state.AttrListReady = m_attributes.ready;
}

void AssistEngine::FillValueList(const QString &key)
{
    m_state.CurrentAttribute = key;
    m_values = HtmlVocabulary::FillValueList(key, m_fonts);
    m_state.ValueListReady = m_values.ready;
}

void AssistEngine::FillCssValueList(const QString &property)
{
    m_state.CurrentProperty = property;
    m_cssValues = CssVocabulary::FillCssValueList(property);
    m_state.CssValueListReady = m_cssValues.ready;
}
