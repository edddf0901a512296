/*
 * Runs the tag table's commands on the editor that the provider gives at the moment of writing.
 * Every text change goes through writeOverSelection, which reads the current selection, hands it
 * to a builder and assigns the result back. run picks the path by the command's action; the colour
 * and font paths write only when their dialog is accepted.
 */
#include "authoring/tagcommands.h"

#include "authoring/colorcode.h"
#include "authoring/fonttag.h"
#include "authoring/wizardregistry.h"
#include "document/richtextbox.h"
#include "platform/dialogs.h"
#include "platform/services.h"

#include <QApplication>

namespace TagCommands {
namespace {

// An empty provider counts as no editor.
RichTextBox *editorOf(const EditorProvider &provider)
{
    return provider ? provider() : nullptr;
}

void writeOverSelection(const EditorProvider &provider,
                        const std::function<QString(const QString &)> &build)
{
    RichTextBox *editor = editorOf(provider);
    // Without an editor the builder is not called, so nothing is built or written.
    if (!editor)
        return;
    // Always the selection of this moment, whatever changed it since the last command.
    const QString selected = editor->SelText();
    editor->setSelText(build(selected));
}

} // namespace

void run(const TagTable::Command &command, const EditorProvider &editor, QWidget *dialogParent,
         Focus focus)
{
    using TagTable::Action;
    switch (command.action) {
    case Action::Wrap:
    case Action::Prefix:
    case Action::Replace:
        writeOverSelection(editor, [&](const QString &s) { return TagTable::build(command, s); });
        break;
    case Action::Dialog:
        WizardRegistry::open(QString::fromLatin1(command.dialog), dialogParent, editorOf(editor));
        break;
    case Action::ColorCode:
        InsertColorCode(dialogParent, editor);
        break;
    case Action::FontTag:
        InsertFontTag(dialogParent, editor);
        break;
    // A submenu has nothing to run, and returning here also skips the focus change below.
    case Action::Submenu:
        return;
    }
    if (focus == Focus::ToEditor) {
        if (RichTextBox *e = editorOf(editor))
            e->SetFocus();
    }
}

void runAttribute(const TagTable::AttributeButton &button, const EditorProvider &editor)
{
    writeOverSelection(editor, [&](const QString &s) { return TagTable::build(button, s); });
    if (RichTextBox *e = editorOf(editor))
        e->SetFocus();
}

bool runMenuItem(QAnyStringView name, const EditorProvider &editor, QWidget *dialogParent)
{
    const TagTable::MenuItem *item = TagTable::menuItem(name);
    // Submenu rows give false just as unknown names do.
    if (!item || item->command.action == TagTable::Action::Submenu)
        return false;
    run(item->command, editor, dialogParent, Focus::Keep);
    return true;
}

void InsertColorCode(QWidget *parent, const EditorProvider &editor)
{
    // Qt's colour dialog always shows the custom colours, so the toolbar's and the menu's
    // dialogs look alike.
    const std::optional<QColor> color = Services::dialogs().color(parent, QColor(Qt::black));
    if (!color)
        return;
    // The builder ignores the selection, so the colour code replaces it.
    writeOverSelection(editor, [&](const QString &) { return ColorToHtml(*color); });
}

void InsertFontTag(QWidget *parent, const EditorProvider &editor)
{
    FontChoice initial;
    // The dialog starts from the application's font.
    initial.font = QApplication::font();
    const std::optional<FontChoice> chosen = Services::dialogs().font(parent, initial);
    if (!chosen)
        return;
    const FontTagChoice choice = FontTagChoice::from(chosen->font, chosen->color);
    // One assignment, so that the element is one edit and one undo step.
    writeOverSelection(editor, [&](const QString &s) { return FontTag::build(choice, s); });
}

} // namespace TagCommands
