/*
 * Builds the BODY wizard: a background-picture URL row, five colour rows each with a text field
 * and a button, the CSS rows, and a BodyPreview in the side column. A colour button opens the
 * colour dialog at the preview's current colour, then sets both the preview and its field to the
 * HTML form of the chosen colour; a chosen picture file is drawn as tiles. Colour and picture
 * exclude each other: a background colour empties the picture address and hides the tiles, and a
 * picture empties the colour field. apply packs all fields into BodyElement::Fields and writes the
 * built element through writeAtEndTag.
 */
#include "wizards/frmwbody.h"

#include "authoring/colorcode.h"
#include "document/richtextbox.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "wizards/urlfieldgroup.h"

#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The preview is laid out in twips, 15 to a pixel.
constexpr int pixels(int twips)
{
    // Integer division truncates; the sizes used here divide evenly: 3855 twips give 257 pixels,
    // 2535 give 169 and 960 give 64.
    return twips / 15;
}

} // namespace

BodyPreview::BodyPreview(QWidget *parent) : QWidget(parent)
{
    // A fixed box of 257 by 169 pixels.
    setFixedSize(pixels(3855), pixels(2535));
}

void BodyPreview::setBackground(const QColor &color)
{
    m_background = color;
    update();
}

void BodyPreview::setTextColor(Sample sample, const QColor &color)
{
    m_text[sample] = color;
    update();
}

void BodyPreview::setTile(const QPixmap &picture)
{
    m_tile = picture;
    update();
}

void BodyPreview::setTilesShown(bool shown)
{
    m_tilesShown = shown;
    update();
}

void BodyPreview::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Background first, then tiles, then the sample texts, then the frame, so each later step is
    // drawn over the earlier ones.
    p.fillRect(rect(), m_background);
    if (m_tilesShown && !m_tile.isNull()) {
        // Tiles are 64 pixels square, four to a row: four columns fill 256 of the 257 pixels, and
        // three rows reach 192, so the third row is cut off at 169.
        const int side = pixels(960);
        for (int i = 0; i < TileCount; ++i)
            p.drawPixmap(QRect((i % 4) * side, (i / 4) * side, side, side), m_tile);
    }
    const QString samples[] = {tr("Odkaz Alink"), tr("Odkaz Link"), tr("Odkaz Vlink"),
                               tr("Standardní Text")};
    const int ascent = fontMetrics().ascent();
    for (int i = 0; i < 4; ++i) {
        p.setPen(m_text[size_t(i)]);
        // Lines start 24 pixels in and lie 32 pixels apart from y = 32; adding the ascent puts the
        // top of each text, not its baseline, at that height, so the fourth sample's top sits at
        // 128.
        p.drawText(pixels(360), pixels(480 * (i + 1)) + ascent, samples[i]);
    }
    p.setPen(palette().color(QPalette::Mid));
    // The -1 adjustment keeps the right and bottom edges of the frame inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

frmWbody::frmWbody(QWidget *parent)
    : WizardDialog(QStringLiteral("frmWbody"), QStringLiteral(" BODY"), parent)
{
    url = addUrlRow(tr("Obrázek v pozadí:"), QStringLiteral("Background="),
                    {UrlFields::webSchemes(), QStringLiteral("BOBY background=url"),
                     UrlFields::Filter::Picture});
    // The lambda fills the member pointers through its reference parameters, so each txt and cmd
    // field is set once the call returns.
    auto colorRow = [this](const char *field, const char *button, const QString &label,
                           const QString &toolTip, QLineEdit *&txt, QPushButton *&cmd) {
        txt = lineEdit(field);
        cmd = ellipsisButton(button);
        addRow(label, toolTip, withButton(txt, cmd));
    };
    colorRow("txtBgcolor", "cmdBgColor", tr("Barva v pozadí:"), QStringLiteral("Bgcolor="),
             txtBgcolor, cmdBgColor);
    colorRow("txtAlink", "cmdAlink", tr("Odkaz aktivovaný:"), QStringLiteral("Alink="), txtAlink,
             cmdAlink);
    colorRow("txtLink", "cmdLink", tr("Barva odkazu:"), QStringLiteral("Link="), txtLink, cmdLink);
    colorRow("txtVlink", "cmdVlink", tr("Odkaz již použitý:"), QStringLiteral("Vlink="), txtVlink,
             cmdVlink);
    colorRow("txtText", "cmdText", tr("Barva textu:"), QStringLiteral("Text="), txtText, cmdText);
    std::tie(txtClass, txtStyle) = addCssRows();

    picBody = new BodyPreview(this);
    picBody->setObjectName(QStringLiteral("picBody"));
    sideColumn()->addWidget(picBody);
    sideColumn()->addStretch();

    connect(cmdBgColor, &QPushButton::clicked, this, &frmWbody::chooseBackground);
    connect(cmdAlink, &QPushButton::clicked, this,
            [this] { chooseTextColor(BodyPreview::Alink, txtAlink); });
    connect(cmdLink, &QPushButton::clicked, this,
            [this] { chooseTextColor(BodyPreview::Link, txtLink); });
    connect(cmdVlink, &QPushButton::clicked, this,
            [this] { chooseTextColor(BodyPreview::Vlink, txtVlink); });
    connect(cmdText, &QPushButton::clicked, this,
            [this] { chooseTextColor(BodyPreview::Text, txtText); });
    // The group reports the chosen file's path, which showPicture tries to load for the tiles.
    connect(url, &UrlFieldGroup::fileChosen, this, &frmWbody::showPicture);
}

void frmWbody::UrlControlText(const QString &text)
{
    url->UrlControlText(text);
}

BodyElement::Fields frmWbody::fields() const
{
    return {url->schemeText(), url->urlText(),   txtBgcolor->text(),
            txtAlink->text(),  txtLink->text(),  txtVlink->text(),
            txtText->text(),   txtClass->text(), txtStyle->text()};
}

void frmWbody::apply(RichTextBox *editor)
{
    writeAtEndTag(editor, BodyElement::build(fields(), editor->SelText()));
}

void frmWbody::chooseBackground()
{
    // A cancelled dialog gives no value and leaves preview and fields unchanged.
    const std::optional<QColor> color = Services::dialogs().color(this, picBody->background());
    if (!color)
        return;
    // A colour replaces the background picture, in the preview and in the fields.
    picBody->setBackground(*color);
    txtBgcolor->setText(ColorToHtml(*color));
    url->setUrlText(QString());
    picBody->setTilesShown(false);
}

void frmWbody::chooseTextColor(BodyPreview::Sample sample, QLineEdit *field)
{
    // The dialog starts from the sample's current colour, white until one is chosen.
    const std::optional<QColor> color = Services::dialogs().color(this, picBody->textColor(sample));
    if (!color)
        return;
    picBody->setTextColor(sample, *color);
    field->setText(ColorToHtml(*color));
}

void frmWbody::showPicture(const QString &path)
{
    // A picture replaces the background colour; the preview keeps its painted background.
    txtBgcolor->clear();
    // A path that cannot be previewed has already emptied the colour field; the preview keeps its
    // previous tile and its shown state.
    if (!WizardText::isPreviewPicture(path))
        return;
    QImage picture;
    // A file that fails to load likewise leaves the preview as it was.
    if (!picture.load(path))
        return;
    picBody->setTile(QPixmap::fromImage(picture));
    picBody->setTilesShown(true);
}
