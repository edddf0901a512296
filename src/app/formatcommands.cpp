/*
 * Implements the Format commands as free functions taking the main window and the document.
 * Text-mode commands change the editor's selection and then call formatted, which refreshes the
 * selection display and gives the focus back; changes of several properties run inside editAsOne
 * so they make one change. WWW-mode commands hand over to WebFormat, the picture dialog or the
 * wizard registry, and the colour command there only sets the active colour.
 */
#include "app/formatcommands.h"

#include "app/frmdoc.h"
#include "app/frmmdi.h"
#include "app/ruler.h"
#include "authoring/webformat.h"
#include "authoring/wizardregistry.h"
#include "document/casechange.h"
#include "document/richtextbox.h"
#include "options/frmimage.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "wizards/frmsymbols.h"

#include <QLocale>
#include <QTextCursor>

namespace FormatCommands {
namespace {

// A bullet's text stands this far to the right of the first-line marker.
constexpr int kBulletGap = 250;

// Character formats do not move the caret, so the toolbar, the font boxes and the swatch are
// brought up to date by hand.
void formatted(frmDoc &doc)
{
    doc.selectionUpdate();
    doc.rtbText->SetFocus();
}

// Bold, italic, underline, strike-through: a mixed selection takes the style.
void toggleStyle(frmDoc &doc, std::optional<bool> (RichTextBox::*get)() const,
                 void (RichTextBox::*set)(bool))
{
    // A nullopt reading, as for a selection that is only partly styled, counts as off, so the
    // selection takes the style; a selection that fully has it loses it.
    RichTextBox &b = *doc.rtbText;
    (b.*set)(!(b.*get)().value_or(false));
    formatted(doc);
}

void align(frmDoc &doc, RichTextBox::Alignment alignment)
{
    doc.rtbText->setSelAlignment(alignment);
    formatted(doc);
}

void changeCase(frmDoc &doc, CaseChange::Case to)
{
    RichTextBox &b = *doc.rtbText;
    const int start = b.SelStart();
    const int length = b.SelLength();
    // An empty selection has nothing to convert and gets no focus refresh either.
    if (length == 0)
        return;
    int end = 0;
    // Editor offsets are mapped to document positions, and convert returns where the converted
    // text ends, which can differ from the old end when a case form has another length.
    b.editAsOne([&] {
        QTextCursor range(b.document());
        range.setPosition(b.toDocPosition(start));
        range.setPosition(b.toDocPosition(start + length), QTextCursor::KeepAnchor);
        end = CaseChange::convert(range, to, QLocale());
    });
    // The converted text is selected again: start 10 and a new end offset of 15 select five
    // characters.
    b.select(start, b.fromDocPosition(end) - start);
    formatted(doc);
}

} // namespace

void FontColor(frmMDI &mdi, frmDoc &doc)
{
    // Cancelling the dialog leaves the text and both stored colours unchanged.
    const std::optional<QColor> color = Services::dialogs().color(&mdi, mdi.previousColor());
    if (!color)
        return;
    doc.rtbText->setSelColor(*color);
    // The choice becomes both the active colour and the one the next colour dialog opens with.
    mdi.setActiveColor(*color);
    mdi.setPreviousColor(*color);
    formatted(doc);
}

// The colour the font span writes; the text is not touched.
void WebColor(frmMDI &mdi, frmDoc &doc)
{
    if (const std::optional<QColor> color = Services::dialogs().color(&mdi, mdi.previousColor())) {
        mdi.setActiveColor(*color);
        mdi.setPreviousColor(*color);
    }
    // The focus goes back to the editor even when the dialog was cancelled.
    doc.rtbText->SetFocus();
}

void Bullets(frmMDI &, frmDoc &doc)
{
    RichTextBox &b = *doc.rtbText;
    // Bullets switch off only when the selection reads as having them; nullopt counts as off.
    const bool on = !b.SelBullet().value_or(false);
    // The marker is read before the edit: a first-line marker at 720 gives an indent of 720 and a
    // hanging indent of 970.
    const int marker = doc.ruler()->markers().left(IndentRuler::Marker::FirstLine);
    b.editAsOne([&] {
        b.setSelBullet(on);
        if (on) {
            b.setSelIndent(marker);
            b.setSelHangingIndent(marker + kBulletGap);
        }
    });
    formatted(doc);
}

void Bold(frmMDI &, frmDoc &doc)
{
    toggleStyle(doc, &RichTextBox::SelBold, &RichTextBox::setSelBold);
}

void Italic(frmMDI &, frmDoc &doc)
{
    toggleStyle(doc, &RichTextBox::SelItalic, &RichTextBox::setSelItalic);
}

void Underline(frmMDI &, frmDoc &doc)
{
    toggleStyle(doc, &RichTextBox::SelUnderline, &RichTextBox::setSelUnderline);
}

void AlignLeft(frmMDI &, frmDoc &doc)
{
    align(doc, RichTextBox::AlignLeft);
}

void AlignCenter(frmMDI &, frmDoc &doc)
{
    align(doc, RichTextBox::AlignCenter);
}

void AlignRight(frmMDI &, frmDoc &doc)
{
    align(doc, RichTextBox::AlignRight);
}

void Picture(frmMDI &mdi, frmDoc &doc)
{
    // The same picture dialog serves both modes; the last argument chooses rich text or HTML
    // insertion.
    frmImage::InsertPicture(&mdi, doc.rtbText, frmImage::RichText);
}

void CharacterMap(frmMDI &mdi, frmDoc &doc)
{
    frmSymbols::open(&mdi, doc.rtbText, mdi.fontBoxFamily());
}

void WebToggle(frmMDI &mdi, frmDoc &doc, WebFormat::Toggle toggle)
{
    // The span pairs the active colour and the font boxes' size and family with the editor's
    // configured font name and size.
    const AppSettings &s = mdi.settings();
    const WebFormat::FontSpan span{mdi.activeColor(), mdi.fontBoxSize(), mdi.fontBoxFamily(),
                                   s.editorFontName, double(s.editorFontSize)};
    // WebFormat's toggle memory is passed so the press can tell an open toggle from a closed one.
    WebFormat::press(toggle, *doc.rtbText, WebFormat::toggleMemory(), span);
    doc.rtbText->SetFocus();
}

void ListWizard(frmMDI &mdi, frmDoc &doc)
{
    // Wizards are looked up by name in the registry and opened on this editor.
    WizardRegistry::open(QStringLiteral("frmBullets"), &mdi, doc.rtbText);
}

void WebPicture(frmMDI &mdi, frmDoc &doc)
{
    frmImage::InsertPicture(&mdi, doc.rtbText, frmImage::Html);
}

void EntityPicker(frmMDI &mdi, frmDoc &doc)
{
    WizardRegistry::open(QStringLiteral("frmSymbolsHTML"), &mdi, doc.rtbText);
}

void FormatStrike(frmMDI &, frmDoc &doc)
{
    toggleStyle(doc, &RichTextBox::SelStrikeThru, &RichTextBox::setSelStrikeThru);
}

void FontDialog(frmMDI &mdi, frmDoc &doc)
{
    RichTextBox &b = *doc.rtbText;
    FontChoice initial;
    // The editor's font is the base; a name or size reading nullopt keeps the base, and style
    // flags reading nullopt start off, with black as the colour.
    initial.font = b.Font();
    if (const std::optional<QString> name = b.SelFontName())
        initial.font.setFamilies({*name});
    if (const std::optional<double> size = b.SelFontSize())
        initial.font.setPointSizeF(*size);
    initial.font.setBold(b.SelBold().value_or(false));
    initial.font.setItalic(b.SelItalic().value_or(false));
    initial.font.setUnderline(b.SelUnderline().value_or(false));
    initial.font.setStrikeOut(b.SelStrikeThru().value_or(false));
    initial.color = b.SelColor().value_or(QColor(Qt::black));
    const std::optional<FontChoice> chosen = Services::dialogs().font(&mdi, initial);
    if (!chosen)
        return;
    const QFont &f = chosen->font;
    // All seven properties are set in one edit, so one undo reverses the whole dialog.
    b.editAsOne([&] {
        b.setSelBold(f.bold());
        b.setSelItalic(f.italic());
        b.setSelFontName(f.family());
        b.setSelFontSize(f.pointSizeF());
        b.setSelStrikeThru(f.strikeOut());
        b.setSelUnderline(f.underline());
        b.setSelColor(chosen->color);
    });
    // The colour is remembered for the next dialog but, unlike FontColor, does not become the
    // active colour.
    mdi.setPreviousColor(chosen->color);
    // The selection update shows the font in the font boxes.
    formatted(doc);
}

void UpperCase(frmMDI &, frmDoc &doc)
{
    changeCase(doc, CaseChange::Case::Upper);
}

void LowerCase(frmMDI &, frmDoc &doc)
{
    changeCase(doc, CaseChange::Case::Lower);
}

} // namespace FormatCommands
