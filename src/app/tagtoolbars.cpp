#include "app/tagtoolbars.h"

#include "app/toolicons.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QIcon>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <string_view>

namespace TagToolbars {
namespace {

using TagCommands::Focus;

QWidget *dialogParentOf(QWidget *w)
{
    // A menu is a window of its own; dialogs belong to the window the menu belongs to.
    if (auto *menu = qobject_cast<QMenu *>(w)) {
        while (menu && qobject_cast<QMenu *>(menu->parentWidget()))
            menu = qobject_cast<QMenu *>(menu->parentWidget());
        w = menu ? menu->parentWidget() : nullptr;
    }
    if (w)
        return w->window();
    return QApplication::activeWindow();
}

QToolBar *makeTagBar(const TagTable::Toolbar &def, QWidget *parent)
{
    auto *bar = new QToolBar(TagTable::tabTitle(def), parent);
    bar->setObjectName(QString::fromLatin1(def.name));
    bar->setMovable(false);
    bar->setFloatable(false);
    // The buttons show their tag; a bar narrower than its buttons offers the rest behind its
    // extension button instead of cutting them off.
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The pictures are drawn for the size the other toolbars use.
    bar->setIconSize(QSize(22, 22));
    return bar;
}

// Pictures of the alignment buttons of the attribute toolbar: text lines aligned left,
// centred, right or justified, or a bar at the top, middle or bottom of a cell.
QIcon alignmentIcon(const QString &key)
{
    static const QHash<QString, const char *> themeNames{
        {QStringLiteral("justify"), "format-justify-fill"},
        {QStringLiteral("left"), "format-justify-left"},
        {QStringLiteral("center"), "format-justify-center"},
        {QStringLiteral("right"), "format-justify-right"},
        {QStringLiteral("top"), "align-vertical-top"},
        {QStringLiteral("middle"), "align-vertical-center"},
        {QStringLiteral("bottom"), "align-vertical-bottom"},
    };
    const auto theme = themeNames.constFind(key);
    if (theme == themeNames.constEnd())
        return {};
    return ToolIcons::themed(theme.value(), key);
}

// Pictures for the tag buttons whose effect a picture tells at a glance; they keep the
// busiest tabs within a narrow window. The desktop theme's icon comes first; the drawn
// picture has the button's key as its name.
QIcon tagIcon(const QString &bar, const QString &key)
{
    struct Pictured
    {
        const char *bar;
        const char *key;
        const char *theme;
    };
    static constexpr Pictured pictured[] = {
        {"tbHtext", "b", "format-text-bold"},
        {"tbHtext", "i", "format-text-italic"},
        {"tbHtext", "u", "format-text-underline"},
        {"tbHtext", "strike", "format-text-strikethrough"},
        {"tbHtext", "big", "format-font-size-more"},
        {"tbHtext", "small", "format-font-size-less"},
        {"tbHtext", "sub", "format-text-subscript"},
        {"tbHtext", "sup", "format-text-superscript"},
        {"tbHform", "checkbox", nullptr},
        {"tbHform", "radio", nullptr},
    };
    for (const Pictured &p : pictured) {
        if (bar == QLatin1String(p.bar) && key == QLatin1String(p.key))
            return ToolIcons::themed(p.theme, key);
    }
    return {};
}

// A button with a picture shows only the picture; its tooltip names the tag.
void showPictureOnly(QToolBar *bar, QAction *action)
{
    if (auto *tb = qobject_cast<QToolButton *>(bar->widgetForAction(action)))
        tb->setToolButtonStyle(Qt::ToolButtonIconOnly);
}

// An ampersand on a button would mark a mnemonic; doubled it shows as itself.
QString buttonText(const QString &text)
{
    QString out = text;
    return out.replace(u'&', QStringLiteral("&&"));
}

} // namespace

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
            const QIcon icon = tagIcon(bar->objectName(), key);
            QAction *a =
                bar->addAction(icon, buttonText(b.label ? QString::fromLatin1(b.label) : tip));
            a->setObjectName(key);
            if (!icon.isNull())
                showPictureOnly(bar, a);
            a->setToolTip(tip);
            const TagTable::Command &command = TagTable::commandOf(b);
            QObject::connect(a, &QAction::triggered, bar, [command, activeEditor, bar, focus] {
                TagCommands::run(command, activeEditor, dialogParentOf(bar), focus);
            });
            if (b.key != std::string_view(TagTable::headingButtonKey))
                continue;
            // The heading levels drop down from the button; they leave the focus alone.
            auto *levels = new QMenu(bar);
            levels->setObjectName(QStringLiteral("mnuH"));
            for (const TagTable::Button &entry : TagTable::headingEntries()) {
                QAction *e = levels->addAction(TagTable::tooltip(entry));
                e->setObjectName(QString::fromLatin1(entry.key));
                const TagTable::Command &level = TagTable::commandOf(entry);
                QObject::connect(e, &QAction::triggered, bar, [level, activeEditor, bar] {
                    TagCommands::run(level, activeEditor, dialogParentOf(bar), Focus::Keep);
                });
            }
            a->setMenu(levels);
            if (auto *tb = qobject_cast<QToolButton *>(bar->widgetForAction(a)))
                tb->setPopupMode(QToolButton::MenuButtonPopup);
        }
        sstHTML->addTab(bar, TagTable::tabTitle(def));
    }
}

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

void fillHtmlMenu(QMenu *mHTML, EditorProvider documentEditor)
{
    if (!mHTML)
        return;
    QHash<QString, QMenu *> submenus;
    for (const TagTable::MenuItem &item : TagTable::menuItems()) {
        const QString name = QString::fromLatin1(item.name);
        QMenu *parent = item.parent ? submenus.value(QString::fromLatin1(item.parent)) : mHTML;
        if (!parent)
            continue;
        if (item.command.action == TagTable::Action::Submenu) {
            QMenu *sub = parent->addMenu(TagTable::caption(item));
            sub->setObjectName(name);
            sub->menuAction()->setObjectName(name);
            submenus.insert(name, sub);
            continue;
        }
        QAction *a = parent->addAction(TagTable::caption(item));
        a->setObjectName(name);
        const TagTable::Command &command = item.command;
        QObject::connect(a, &QAction::triggered, mHTML, [command, documentEditor, mHTML] {
            TagCommands::run(command, documentEditor, dialogParentOf(mHTML), Focus::Keep);
        });
    }
}

} // namespace TagToolbars
