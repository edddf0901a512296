/*
 * Builds the horizontal rule wizard: attribute rows in the field grid and, beside them, a
 * RulePreview that draws the rule. The preview keeps the drawing, the two line colours and the
 * shadow switch, and each setter repaints it. Picking a thickness, toggling the shadow check box
 * or choosing a colour through the colour dialog updates the preview; typing in the width or
 * colour fields does not. fields() gathers the current texts into an HrFields record, and apply()
 * passes it, with the editor's selection, to PageElements::hr and writes the result over the
 * selection.
 */
#include "wizards/frmwhr.h"

#include "authoring/colorcode.h"
#include "document/richtextbox.h"
#include "platform/dialogs.h"
#include "platform/fieldwidgets.h"
#include "platform/services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The drawing is laid out in twips, 15 to a pixel.
constexpr int pixels(int twips)
{
    // Integer division truncates. For example, 2655 twips become 177 pixels and 975 become 65,
    // while any value under 15 becomes 0.
    return twips / 15;
}

} // namespace

// Both line colours start from the palette. Only setLine1Color changes the rule's colour; nothing
// in this file changes the shadow colour after construction.
RulePreview::RulePreview(QWidget *parent)
    : QWidget(parent)
    , m_line1(palette().color(QPalette::Dark))
    , m_line2(palette().color(QPalette::Midlight))
{
    // The preview is fixed at 177 by 65 pixels.
    setFixedSize(pixels(2655), pixels(975));
}

void RulePreview::setDrawing(const PageElements::RuleDrawing &drawing)
{
    // Each setter stores its value and then calls update(). update() only schedules a repaint, so
    // several changes in a row give one paint.
    m_drawing = drawing;
    update();
}

void RulePreview::setLine1Color(const QColor &color)
{
    m_line1 = color;
    update();
}

void RulePreview::setLine2Visible(bool visible)
{
    m_line2Visible = visible;
    update();
}

void RulePreview::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(palette().color(QPalette::Mid));
    // The frame rectangle is shrunk by one pixel on the right and bottom so that its outline falls
    // inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    // One thickness is the pen width for both lines. FlatCap ends each line exactly at its x,
    // without the half-width extension that a square cap would add.
    const int thickness = m_drawing.thickness;
    // The shadow first, so that the rule covers it where they meet.
    if (m_line2Visible) {
        p.setPen(QPen(m_line2, thickness, Qt::SolidLine, Qt::FlatCap));
        const int y = pixels(m_drawing.line2Y);
        // The shadow runs from x 20 to 156 pixels, and the rule below runs from 16 to 152, so the
        // shadow sits 4 pixels further right.
        p.drawLine(pixels(300), y, pixels(2340), y);
    }
    p.setPen(QPen(m_line1, thickness, Qt::SolidLine, Qt::FlatCap));
    // line1Y is a static member of RuleDrawing, so the rule's height never changes; only the
    // shadow's line2Y comes from the stored drawing.
    const int y = pixels(PageElements::RuleDrawing::line1Y);
    p.drawLine(pixels(240), y, pixels(2280), y);
}

frmWhr::frmWhr(QWidget *parent)
    : WizardDialog(QStringLiteral("frmWhr"), QStringLiteral(" HR"), parent)
{
    cboAlign = comboBox("cboAlign", PageElements::hrAlignments());
    addRow(tr("Zarovnání:"), QStringLiteral("Align="), cboAlign);
    cboSize = comboBox("cboSize", PageElements::hrSizes());
    addRow(tr("Tloušťka čáry:"), QStringLiteral("Size="), cboSize);
    txtWidth = lineEdit("txtWidth");
    addRow(tr("Šířka čáry:"), QStringLiteral("Width="), txtWidth);
    // addCssRows returns the class and style line edits as a pair, which std::tie stores into the
    // two members.
    std::tie(txtClass, txtStyle) = addCssRows();
    txtColor = lineEdit("txtColor");
    cmdColor = ellipsisButton("cmdColor");
    addRow(tr("Pouze IE, barva čáry:"), QString(), withButton(txtColor, cmdColor));
    chkNoshade = checkBox("chkNoshade", tr("Vypnutí stínu"), QStringLiteral("Noshade"));
    // rowCount() is the first free row, so the check box goes below every added row, in the field
    // column, with no label.
    fieldGrid()->addWidget(chkNoshade, fieldGrid()->rowCount(), 1);

    picRule = new RulePreview(this);
    picRule->setObjectName(QStringLiteral("picRule"));
    sideColumn()->addWidget(picRule);
    // The stretch under the preview keeps it at the top of the side column.
    sideColumn()->addStretch();

    // Only a pick redraws; a typed thickness does not.
    FieldWidgets::onPick(cboSize, this, [this](int index) {
        // sizePicked receives the current drawing, the picked index and that item's text, and
        // returns the drawing to show next.
        picRule->setDrawing(
            PageElements::sizePicked(picRule->drawing(), index, cboSize->itemText(index)));
    });
    // A checked Noshade hides the shadow line. Using picRule as the context object ties this
    // connection to the preview's lifetime.
    connect(chkNoshade, &QCheckBox::toggled, picRule,
            [this](bool on) { picRule->setLine2Visible(!on); });
    connect(cmdColor, &QPushButton::clicked, this, &frmWhr::chooseColor);
}

PageElements::HrFields frmWhr::fields() const
{
    PageElements::HrFields f;
    f.align = cboAlign->currentText();
    f.color = txtColor->text();
    f.noshade = chkNoshade->isChecked();
    f.size = cboSize->currentText();
    f.width = txtWidth->text();
    f.cssClass = txtClass->text();
    f.style = txtStyle->text();
    return f;
}

void frmWhr::apply(RichTextBox *editor)
{
    // The selection is read before the write, so the HR text is built around what was selected and
    // then replaces it.
    writeOverSelection(editor, PageElements::hr(fields(), editor->SelText()));
}

void frmWhr::chooseColor()
{
    // The dialog opens at the rule's current colour. An empty result means the dialog was
    // cancelled, and nothing changes.
    const std::optional<QColor> color = Services::dialogs().color(this, picRule->line1Color());
    if (!color)
        return;
    picRule->setLine1Color(*color);
    // The drawing and the text field take the same colour; ColorToHtml gives the text field its
    // HTML form.
    txtColor->setText(ColorToHtml(*color));
}
