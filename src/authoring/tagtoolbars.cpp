/*
 * Builds the tag user interface from the TagTable definitions. fillTagStrip turns each table
 * toolbar into a text-only QToolBar page of a tab widget, fillAttributeBar fills the attribute
 * toolbar, and fillHtmlMenu builds the HTML menu with its nested submenus. Every action is named
 * after its table key. Each action is connected to a lambda that hands the command to
 * TagCommands::run or runAttribute, together with an editor provider and, for run, a dialog parent
 * that dialogParentOf finds when the click happens. Some buttons trade their text for a theme icon
 * or a picture painted at 16, 22 and 32 pixels, and the heading button also gets a drop-down menu
 * of heading levels.
 */
#include "authoring/tagtoolbars.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <string_view>

namespace TagToolbars {
namespace {

using TagCommands::Focus;

// Finds the window a dialog should belong to at click time. For a menu it climbs through parent
// menus to the outermost one and uses that menu's parent widget. With no widget left, it falls
// back to the active window.
QWidget *dialogParentOf(QWidget *w)
{
    // A menu is a window of its own; dialogs belong to the window the menu belongs to.
    if (auto *menu = qobject_cast<QMenu *>(w)) {
        // The loop stops at the first menu whose parent widget is not itself a menu, so a submenu
        // nested two levels deep ends at the outermost menu.
        while (menu && qobject_cast<QMenu *>(menu->parentWidget()))
            menu = qobject_cast<QMenu *>(menu->parentWidget());
        // A menu with no parent widget leaves w null here, which leads to the active-window
        // fallback below.
        w = menu ? menu->parentWidget() : nullptr;
    }
    if (w)
        return w->window();
    return QApplication::activeWindow();
}

// One fixed, text-only bar per table entry; its title comes from tabTitle, the same text the tab
// gets in fillTagStrip.
QToolBar *makeTagBar(const TagTable::Toolbar &def, QWidget *parent)
{
    auto *bar = new QToolBar(TagTable::tabTitle(def), parent);
    bar->setObjectName(QString::fromLatin1(def.name));
    // The bar is used as a tab page, not docked in a main-window toolbar area, so it is neither
    // movable nor floatable.
    bar->setMovable(false);
    bar->setFloatable(false);
    // The buttons show their tag; a bar narrower than its buttons offers the rest behind its
    // extension button instead of cutting them off.
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return bar;
}

// A picture of text lines aligned left, centred, right or justified, or of a bar at the top,
// middle or bottom of a cell, for the alignment buttons of the attribute toolbar.
QIcon alignmentIcon(const QString &key)
{
    // Maps attribute button keys to icon theme names; a key missing from the map gets a null
    // pointer here and then a null icon, so that button keeps its text.
    static const QHash<QString, const char *> themeNames{
        {QStringLiteral("justify"), "format-justify-fill"},
        {QStringLiteral("left"), "format-justify-left"},
        {QStringLiteral("center"), "format-justify-center"},
        {QStringLiteral("right"), "format-justify-right"},
        {QStringLiteral("top"), "align-vertical-top"},
        {QStringLiteral("middle"), "align-vertical-center"},
        {QStringLiteral("bottom"), "align-vertical-bottom"},
    };
    const char *theme = themeNames.value(key);
    if (!theme)
        return {};
    if (QIcon::hasThemeIcon(QString::fromLatin1(theme)))
        return QIcon::fromTheme(QString::fromLatin1(theme));

    // With no theme icon, the picture is painted at three sizes so QIcon can pick the closest one
    // for the toolbar's icon size.
    QIcon icon;
    for (int size : {16, 22, 32}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        const QColor ink(0x2b, 0x4e, 0x78);
        // m is the margin and w the side of the drawn square; at size 16, m = 2, w = 12 and line =
        // 1, while at 32, m = 4, w = 24 and line = 2.
        const int m = size / 8;
        const int w = size - 2 * m;
        const int line = qMax(1, size / 11);
        // Vertical alignments draw a cell outline with a filled bar of height w/4 (at least 2); at
        // size 16, h = 3 and y is 4, 6 or 9 for top, middle and bottom.
        if (key == u"top" || key == u"middle" || key == u"bottom") {
            p.setPen(QPen(ink.lighter(160), 1));
            p.drawRect(QRect(m, m, w - 1, w - 1));
            const int h = qMax(2, w / 4);
            const int y = key == u"top"      ? m + 2
                          : key == u"middle" ? m + (w - h) / 2
                                             : m + w - h - 2;
            p.fillRect(QRect(m + 3, y, w - 6, h), ink);
        } else {
            // Four text lines. Odd rows are three fifths long unless justified, so the ragged edge
            // shows the alignment: at size 16 a short line is 7 wide and starts at x = 4 when
            // centred or x = 7 when right-aligned.
            const int rows = 4;
            for (int r = 0; r < rows; ++r) {
                const bool shortLine = r % 2 == 1 && key != u"justify";
                const int len = shortLine ? w * 3 / 5 : w;
                int x = m;
                if (key == u"center")
                    x = m + (w - len) / 2;
                else if (key == u"right")
                    x = m + w - len;
                // Rows spread from the top margin down to the bottom of the square; at size 16, y
                // = 2, 5, 9 and 13.
                const int y = m + r * (w - line) / (rows - 1);
                p.fillRect(QRect(x, y, len, line), ink);
            }
        }
        icon.addPixmap(pm);
    }
    return icon;
}

// Pictures for the tag buttons whose effect a picture tells at a glance; they keep the
// busiest tabs within a narrow window. The desktop theme's icon comes first.
QIcon tagIcon(const QString &bar, const QString &key)
{
    // Flags combined in a glyph's fallback font.
    enum { Bold = 1, Italic = 2, Underline = 4, Strike = 8 };
    struct Glyph
    {
        const char *bar;
        const char *key;
        const char *theme;
        const char16_t *text;
        int style;
    };
    // Each entry ties a toolbar name and button key to a theme icon name and a fallback text; the
    // two form entries have no theme name, so they always get the painted text.
    static constexpr Glyph glyphs[] = {
        {"tbHtext", "b", "format-text-bold", u"B", Bold},
        {"tbHtext", "i", "format-text-italic", u"I", Bold | Italic},
        {"tbHtext", "u", "format-text-underline", u"U", Bold | Underline},
        {"tbHtext", "strike", "format-text-strikethrough", u"S", Bold | Strike},
        {"tbHtext", "big", "format-font-size-more", u"A+", Bold},
        {"tbHtext", "small", "format-font-size-less", u"A\u2212", 0},
        {"tbHtext", "sub", "format-text-subscript", u"x\u2082", 0},
        {"tbHtext", "sup", "format-text-superscript", u"x\u00B2", 0},
        {"tbHform", "checkbox", nullptr, u"\u2611", 0},
        {"tbHform", "radio", nullptr, u"\u25C9", 0},
    };
    for (const Glyph &g : glyphs) {
        // Both the bar and the key must match, since a key is unique only within its own toolbar.
        if (bar != QLatin1String(g.bar) || key != QLatin1String(g.key))
            continue;
        if (g.theme && QIcon::hasThemeIcon(QString::fromLatin1(g.theme)))
            return QIcon::fromTheme(QString::fromLatin1(g.theme));
        const QString text = QString::fromUtf16(g.text);
        const QColor accent(0x3b, 0x6e, 0xa8);
        QIcon icon;
        for (int size : {16, 22, 32}) {
            QPixmap pm(size, size);
            pm.fill(Qt::transparent);
            QPainter p(&pm);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(accent.darker(130), 1));
            p.setBrush(accent.lighter(185));
            // The half-pixel offset puts the one-pixel pen on whole pixels instead of smearing it
            // over two.
            p.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size / 5.0, size / 5.0);
            QFont f;
            f.setBold(g.style & Bold);
            f.setItalic(g.style & Italic);
            f.setUnderline(g.style & Underline);
            f.setStrikeOut(g.style & Strike);
            // Two-character texts such as "A+" get a smaller font than single characters: at size
            // 32, 14 pixels against 20.
            f.setPixelSize(text.size() > 1 ? size * 9 / 20 : size * 13 / 20);
            p.setFont(f);
            p.setPen(accent.darker(220));
            p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, text);
            icon.addPixmap(pm);
        }
        return icon;
    }
    // Buttons with no glyph entry get a null icon and keep their text.
    return {};
}

// A button with a picture shows only the picture; its tooltip names the tag.
void showPictureOnly(QToolBar *bar, QAction *action)
{
    // widgetForAction yields the button the bar made for the action; the style is set per button
    // because the bar itself stays text-only.
    if (auto *tb = qobject_cast<QToolButton *>(bar->widgetForAction(action)))
        tb->setToolButtonStyle(Qt::ToolButtonIconOnly);
}

// An ampersand on a button would mark a mnemonic; doubled it shows as itself.
QString buttonText(const QString &text)
{
    QString out = text;
    // For example "R&D" becomes "R&&D" and shows as R&D.
    return out.replace(u'&', QStringLiteral("&&"));
}

} // namespace

// Does nothing without a tab widget. Tabs flagged focusEditor pass Focus::ToEditor to every button
// command; the others pass Focus::Keep.
void fillTagStrip(QTabWidget *sstHTML, EditorProvider activeEditor)
{
    if (!sstHTML)
        return;
    for (const TagTable::Toolbar &def : TagTable::toolbars()) {
        QToolBar *bar = makeTagBar(def, sstHTML);
        const Focus focus = def.focusEditor ? Focus::ToEditor : Focus::Keep;
        for (const TagTable::Button &b : def.buttons) {
            const QString tip = TagTable::tooltip(b);
            const QString key = QString::fromLatin1(b.key);
            // The icon lookup uses the bar's object name, which makeTagBar set from def.name.
            const QIcon icon = tagIcon(bar->objectName(), key);
            QAction *a =
                bar->addAction(icon, buttonText(b.label ? QString::fromLatin1(b.label) : tip));
            a->setObjectName(key);
            if (!icon.isNull())
                showPictureOnly(bar, a);
            a->setToolTip(tip);
            // For a button with sameAs, this is the named menu item's command. The lambda holds
            // its own copy of the Command.
            const TagTable::Command &command = TagTable::commandOf(b);
            QObject::connect(a, &QAction::triggered, bar, [command, activeEditor, bar, focus] {
                // The dialog parent is resolved on each click, not when the bar is built.
                TagCommands::run(command, activeEditor, dialogParentOf(bar), focus);
            });
            // Only the heading button goes on past this point to get its level menu.
            if (b.key != std::string_view(TagTable::headingButtonKey))
                continue;
            // The heading levels drop down from the button; they leave the focus alone.
            auto *levels = new QMenu(bar);
            levels->setObjectName(QStringLiteral("mnuH"));
            for (const TagTable::Button &entry : TagTable::headingEntries()) {
                // Each level's menu caption is its translated tooltip.
                QAction *e = levels->addAction(TagTable::tooltip(entry));
                e->setObjectName(QString::fromLatin1(entry.key));
                const TagTable::Command &level = TagTable::commandOf(entry);
                QObject::connect(e, &QAction::triggered, bar, [level, activeEditor, bar] {
                    TagCommands::run(level, activeEditor, dialogParentOf(bar), Focus::Keep);
                });
            }
            a->setMenu(levels);
            // In MenuButtonPopup mode a click on the button itself runs the button's own command,
            // and the arrow opens the levels.
            if (auto *tb = qobject_cast<QToolButton *>(bar->widgetForAction(a)))
                tb->setPopupMode(QToolButton::MenuButtonPopup);
        }
        sstHTML->addTab(bar, TagTable::tabTitle(def));
    }
}

// Does nothing without a toolbar. Each attribute button becomes a text action running
// TagCommands::runAttribute; the alignment buttons show a picture instead.
void fillAttributeBar(QToolBar *tlbAtributte, EditorProvider activeEditor)
{
    if (!tlbAtributte)
        return;
    tlbAtributte->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const TagTable::AttributeButton &b : TagTable::attributeButtons()) {
        const QString tip = TagTable::tooltip(b);
        const QString key = QString::fromLatin1(b.key);
        const QIcon icon = alignmentIcon(key);
        // Attributes show their name (the alignments a picture), entities the character
        // they stand for.
        QString label = b.label ? QString::fromUtf8(b.label) : tip;
        // Only the text before the first '=' is shown, so a tooltip such as align="" shows align;
        // a text that starts with '=' is kept whole.
        if (const qsizetype eq = label.indexOf(u'='); eq > 0)
            label.truncate(eq);
        QAction *a = tlbAtributte->addAction(icon, buttonText(label));
        a->setObjectName(key);
        a->setToolTip(tip);
        if (!icon.isNull())
            showPictureOnly(tlbAtributte, a);
        QObject::connect(a, &QAction::triggered, tlbAtributte,
                         [&b, activeEditor] { TagCommands::runAttribute(b, activeEditor); });
    }
}

// Builds the menu in table order. Submenu items become nested menus registered by name, and every
// other item becomes an action in its parent menu.
void fillHtmlMenu(QMenu *mHTML, EditorProvider documentEditor)
{
    if (!mHTML)
        return;
    QHash<QString, QMenu *> submenus;
    for (const TagTable::MenuItem &item : TagTable::menuItems()) {
        const QString name = QString::fromLatin1(item.name);
        // Relies on menu order: the parent submenu must already be registered; an item whose
        // parent is not found is skipped.
        QMenu *parent = item.parent ? submenus.value(QString::fromLatin1(item.parent)) : mHTML;
        if (!parent)
            continue;
        if (item.command.action == TagTable::Action::Submenu) {
            QMenu *sub = parent->addMenu(TagTable::caption(item));
            sub->setObjectName(name);
            // Both the submenu and its menu action carry the item's name, so either can be found
            // by object name.
            sub->menuAction()->setObjectName(name);
            submenus.insert(name, sub);
            continue;
        }
        QAction *a = parent->addAction(TagTable::caption(item));
        a->setObjectName(name);
        const TagTable::Command &command = item.command;
        // Menu commands use documentEditor and never move the focus. Dialogs are parented through
        // mHTML, not through the submenu the action sits in.
        QObject::connect(a, &QAction::triggered, mHTML, [command, documentEditor, mHTML] {
            TagCommands::run(command, documentEditor, dialogParentOf(mHTML), Focus::Keep);
        });
    }
}

} // namespace TagToolbars
