/*
 * Holds the editor's fixed table of keyboard shortcuts and answers lookups from it. Each entry
 * binds a key code and modifier mask, in one or both work modes, to a command, a menu item or a
 * text insertion, built by small helper functions so that every row stays one line. find picks the
 * first entry that fits a key press. keyName and description turn an entry into readable text, and
 * manualPage uses them, together with the command table's own shortcuts, to write a Czech HTML
 * help page of the keys.
 */
#include "app/keymap.h"

#include "document/keycodes.h"

#include <array>

namespace KeyMap {
namespace {

using Commands::InBoth;
using Commands::InText;
using Commands::InWeb;
using TagTable::Action;

constexpr int kCtrl = KeyCodes::CtrlMask;
constexpr int kCtrlShift = KeyCodes::CtrlMask | KeyCodes::ShiftMask;

// Only for Ctrl and a letter; swallow defaults to true and is passed as false only by copy and cut
// in the table below.
constexpr Key command(char letter, Commands::Modes modes, const char *id, bool swallow = true)
{
    return {.keyCode = letter, .shift = kCtrl, .modes = modes, .command = id, .swallow = swallow};
}
constexpr Key webWrap(int code, int shift, const char *before, const char *after)
{
    return {.keyCode = code,
            .shift = shift,
            .modes = InWeb,
            .insert = {Action::Wrap, before, after, nullptr}};
}
constexpr Key webPrefix(int code, const char *before)
{
    return {.keyCode = code,
            .shift = kCtrlShift,
            .modes = InWeb,
            .insert = {Action::Prefix, before, "", nullptr}};
}
constexpr Key webItem(int code, int shift, const char *item)
{
    return {.keyCode = code, .shift = shift, .modes = InWeb, .menuItem = item};
}

// Adjacent string literals join at compile time, so CRLF puts CR LF line ends inside the inserted
// text; the macro is undefined right after the table.
#define CRLF "\r\n"

// find returns the first match, so each key, mask and mode is served by one entry; a letter such
// as B has separate InText and InWeb entries for Ctrl.
constexpr std::array kKeys{
    // Tab writes a tab character over the selection and leaves the focus where it is.
    Key{.keyCode = KeyCodes::VK_TAB,
        .shift = 0,
        .modes = InBoth,
        .insert = {Action::Replace, "\t", "", nullptr},
        .description = u"tabulátor místo výběru (kurzor zůstává v editoru)"},

    // Ctrl and a letter by work mode: formatting in Text mode, tags in WWW mode.
    command('B', InText, "bold"),
    webWrap('B', kCtrl, "<B>", "</B>"),
    command('D', InText, "font"),
    webItem('D', kCtrl, "mHfont"),
    command('E', InText, "center"),
    webWrap('E', kCtrl, R"(<DIV ALIGN="center">)", "</DIV>"),
    command('I', InText, "italic"),
    webWrap('I', kCtrl, "<I>", "</I>"),
    command('L', InText, "left"),
    webWrap('L', kCtrl, R"(<DIV ALIGN="left">)", "</DIV>"),
    command('R', InText, "right"),
    webWrap('R', kCtrl, R"(<DIV ALIGN="right">)", "</DIV>"),
    command('U', InText, "underline"),
    webWrap('U', kCtrl, "<U>", "</U>"),

    // Ctrl and a letter in both modes. Copy and cut go on to the editor's own handling, which
    // copies the same selection again or, after the cut, finds nothing selected.
    command('A', InBoth, "selectall"),
    command('C', InBoth, "copy", false),
    command('F', InBoth, "search"),
    command('H', InBoth, "convert"),
    command('J', InBoth, "saveas"),
    command('N', InBoth, "new"),
    command('O', InBoth, "open"),
    command('P', InBoth, "print"),
    command('S', InBoth, "save"),
    command('V', InBoth, "paste"),
    command('W', InBoth, "close"),
    command('X', InBoth, "cut", false),
    command('Y', InBoth, "redo"),
    command('Z', InBoth, "undo"),

    // Ctrl+Shift in WWW mode: more tags, entities and code blocks.
    webPrefix(KeyCodes::VK_RETURN, "<BR>"),
    webPrefix(KeyCodes::VK_SPACE, "&nbsp;"),
    webItem('0', kCtrlShift, "mHpre"),
    webItem('1', kCtrlShift, "mHcomment"),
    webPrefix('2', "&#064;"),
    webPrefix('3', "&#035;"),
    webWrap('4', kCtrlShift, "<?php " CRLF, CRLF " ?>"),
    webWrap('5', kCtrlShift, "<%" CRLF "Option Explicit" CRLF "Dim" CRLF, CRLF " %>"),
    webPrefix('6', R"(<?xml version="1.0" encoding="iso-8859-1"?>)" CRLF),
    webPrefix('7', "&amp;"),
    webPrefix('8', R"(<INPUT TYPE="password" NAME="">)"),
    webPrefix('9', R"(<IMG ALT="" HEIGHT="" WIDTH="" SRC="">)"),
    webItem('A', kCtrlShift, "mHa"),
    webItem('B', kCtrlShift, "mHbig"),
    webItem('C', kCtrlShift, "mHcode"),
    webItem('D', kCtrlShift, "mHdiv"),
    webWrap('E', kCtrlShift, "<EM>", "</EM>"),
    webItem('F', kCtrlShift, "mHform"),
    webItem('H', kCtrlShift, "mHh1"),
    webItem('I', kCtrlShift, "mHitext"),
    webWrap('K', kCtrlShift, "<KBD>", "</KBD>"),
    webWrap('L', kCtrlShift, "<LI>", "</LI>"),
    webItem('M', kCtrlShift, "mHmeta"),
    webWrap('N', kCtrlShift, "<NOBR>", "</NOBR>"),
    webItem('O', kCtrlShift, "mHoption"),
    webItem('P', kCtrlShift, "mHp"),
    webItem('Q', kCtrlShift, "mHblockquote"),
    webWrap('R', kCtrlShift, "<RUBY>", "<RT>" CRLF "</RUBY>"),
    webItem('S', kCtrlShift, "mHsmall"),
    webItem('T', kCtrlShift, "mHtd"),
    webItem('U', kCtrlShift, "mHul"),
    webWrap('V', kCtrlShift, "<VAR>", "</VAR>"),
    webPrefix('W', "<WBR>"),
    webWrap('X', kCtrlShift, R"(<XML ID="" SRC="">)", "</XML>"),
};

#undef CRLF

// A caption as the user reads it: no accelerator mark, no trailing dots.
QString plainCaption(QString text)
{
    // "Save &As..." loses its ampersand and its three dots and becomes "Save As"; trimming before
    // the dot test catches trailing spaces, and trimming after removes a space left before the
    // dots.
    text.remove(u'&');
    text = text.trimmed();
    if (text.endsWith(u"..."))
        text.chop(3);
    return text.trimmed();
}

// The text an insertion writes, the selection shown as "…" and line breaks as "↵".
QString templateText(const TagTable::Command &c)
{
    // If build gives a null string for a Replace action, the raw before text is shown instead;
    // line ends become " ↵ " so the template fits on one table row.
    QString text = TagTable::build(c, QStringLiteral("…"));
    if (text.isNull() && c.action == Action::Replace)
        text = QString::fromLatin1(c.before);
    return text.replace(QStringLiteral("\r\n"), QStringLiteral(" ↵ "));
}

// Both cell builders escape the text, so tags such as <B> in the templates show as text in the
// page.
QString cell(const QString &text)
{
    return QStringLiteral("<td>") + text.toHtmlEscaped() + QStringLiteral("</td>");
}

QString keyCell(const QString &name)
{
    return QStringLiteral("<td><kbd>") + name.toHtmlEscaped() + QStringLiteral("</kbd></td>");
}

bool isCommon(const Key &k)
{
    // Exact equality: a key for only one mode is not common, even though its modes overlap InBoth.
    return k.modes == InBoth;
}

} // namespace

std::span<const Key> keys()
{
    return kKeys;
}

const Key *find(int keyCode, int shift, Commands::Modes mode)
{
    for (const Key &k : kKeys) {
        // shift must match exactly while modes is tested as a bit mask, so Ctrl+B never matches a
        // Ctrl+Shift+B entry; null when nothing matches.
        if (k.keyCode == keyCode && k.shift == shift && (k.modes & mode))
            return &k;
    }
    return nullptr;
}

QString keyName(const Key &key)
{
    QString name;
    // Ctrl is named before Shift, and any other key code is written as its character, so '4' with
    // Ctrl and Shift reads "Ctrl+Shift+4".
    if (key.shift & KeyCodes::CtrlMask)
        name += QStringLiteral("Ctrl+");
    if (key.shift & KeyCodes::ShiftMask)
        name += QStringLiteral("Shift+");
    switch (key.keyCode) {
    case KeyCodes::VK_TAB:
        return name + QStringLiteral("Tab");
    case KeyCodes::VK_RETURN:
        return name + QStringLiteral("Enter");
    case KeyCodes::VK_SPACE:
        return name + QStringLiteral("Mezerník");
    default:
        return name + QChar(key.keyCode);
    }
}

QString description(const Key &key)
{
    // The sources are tried in order: an explicit description, the caption of the named command,
    // the menu item's caption, and last the text of the insertion itself. An unknown command or
    // menu item gives an empty string.
    if (key.description)
        return QString::fromUtf16(key.description);
    if (key.command) {
        const Commands::Command *c = Commands::find(key.command);
        return c ? plainCaption(QString::fromUtf16(c->caption)) : QString();
    }
    if (key.menuItem) {
        const TagTable::MenuItem *item = TagTable::menuItem(QLatin1StringView(key.menuItem));
        if (!item)
            return {};
        const QString caption = plainCaption(TagTable::caption(*item));
        const QString written = templateText(item->command);
        // A caption that is not the element's own text gets the text it writes beside it.
        return written.isEmpty() || caption == written ? caption
                                                       : caption + QStringLiteral(": ") + written;
    }
    return templateText(key.insert);
}

QString manualPage()
{
    QString common;
    QString byMode;
    QString web;
    // Each entry lands in at most one section: keys of both modes, Ctrl keys of Text mode paired
    // with the WWW entry for the same key, and Ctrl+Shift keys. The WWW Ctrl entries appear only
    // in that paired column.
    for (const Key &k : kKeys) {
        if (isCommon(k)) {
            common += QStringLiteral("<tr>") + keyCell(keyName(k)) + cell(description(k)) +
                      QStringLiteral("</tr>\n");
        } else if (k.shift == kCtrl && k.modes == InText) {
            const Key *other = find(k.keyCode, k.shift, InWeb);
            byMode += QStringLiteral("<tr>") + keyCell(keyName(k)) + cell(description(k)) +
                      cell(other ? description(*other) : QString()) + QStringLiteral("</tr>\n");
        } else if (k.shift == kCtrlShift) {
            web += QStringLiteral("<tr>") + keyCell(keyName(k)) + cell(description(k)) +
                   QStringLiteral("</tr>\n");
        }
    }
    // The keys that only menu items carry, from the command table.
    QString menuKeys;
    for (const Commands::Command &c : Commands::all()) {
        // Commands without a shortcut or without a caption have nothing to list.
        if (c.shortcut == QKeyCombination() || !c.caption)
            continue;
        // The Qt modifiers are turned into a mask for find, so a menu shortcut that the key table
        // already handles in either mode is not listed a second time.
        const int shift = (c.shortcut.keyboardModifiers() & Qt::ControlModifier ? kCtrl : 0) |
                          (c.shortcut.keyboardModifiers() & Qt::ShiftModifier ? 1 : 0);
        const int code = KeyCodes::fromQtKey(c.shortcut.key(), false);
        if (find(code, shift, InText) || find(code, shift, InWeb))
            continue;
        menuKeys += QStringLiteral("<tr>") + keyCell(Commands::keyText(c)) +
                    cell(plainCaption(QString::fromUtf16(c.caption))) + QStringLiteral("</tr>\n");
    }

    const QString head = QStringLiteral("<tr><th>Klávesa</th><th>Příkaz</th></tr>\n");
    // The page has four tables: both modes, Ctrl letters with a column per mode, Ctrl+Shift in WWW
    // mode, and menu item keys; the two-column tables share head.
    return QStringLiteral(
               "<!DOCTYPE html>\n<html lang=\"cs\">\n<head>\n<meta charset=\"utf-8\">\n"
               "<title>Klávesové zkratky editoru</title>\n"
               "<style>table{border-collapse:collapse}td,th{border:1px solid #999;"
               "padding:2px 6px;text-align:left}</style>\n</head>\n<body>\n"
               "<h1>Klávesové zkratky editoru</h1>\n"
               "<p>Klávesy platí, když je kurzor v textu dokumentu. Znak … zastupuje vybraný "
               "text (bez výběru se nevloží nic), ↵ konec řádku; kurzor skončí za vloženým "
               "textem. <a href=\"index.htm#klavesy\">Zpět do nápovědy</a></p>\n"
               "<h2 id=\"oba\">V obou režimech</h2>\n<table>\n") +
           head + common +
           QStringLiteral("</table>\n<h2 id=\"rezim\">Ctrl a písmeno podle režimu</h2>\n"
                          "<table>\n<tr><th>Klávesa</th><th>Režim Text</th>"
                          "<th>Režim WWW</th></tr>\n") +
           byMode +
           QStringLiteral("</table>\n<h2 id=\"www\">Ctrl+Shift v režimu WWW</h2>\n"
                          "<p>V režimu Text klávesy Ctrl+Shift nic nedělají; v režimu WWW "
                          "ostatní kombinace Ctrl+Shift (G, J, Y, Z a další) patří "
                          "editoru.</p>\n<table>\n") +
           head + web +
           QStringLiteral("</table>\n<h2 id=\"menu\">Klávesy položek menu</h2>\n<table>\n") + head +
           menuKeys + QStringLiteral("</table>\n</body>\n</html>\n");
}

} // namespace KeyMap
