/*
 * Embeds Qt's font chooser in a dialog together with a colour combo box whose entries carry their
 * QColor as item data, under OK and Cancel. setChoice() pushes a font and colour in, adding an
 * entry when no listed colour matches, and choice() reads back the chooser's font and the selected
 * entry's colour.
 */
#include "platform/fontdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

// A 24 by 14 colour sample with a grey frame; the rectangle is shrunk by one pixel on the right
// and bottom so that the frame stays inside the pixmap.
QIcon swatch(const QColor &color)
{
    QPixmap pm(24, 14);
    pm.fill(color);
    QPainter p(&pm);
    p.setPen(Qt::gray);
    p.drawRect(pm.rect().adjusted(0, 0, -1, -1));
    return QIcon(pm);
}

} // namespace

FontDialog::FontDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FontDialog"));
    setWindowTitle(tr("Písmo"));

    m_fonts = new QFontDialog(this);
    m_fonts->setObjectName(QStringLiteral("fontChooser"));
    // NoButtons because this dialog supplies its own OK and Cancel; the Qt::Widget flag keeps the
    // chooser inside this dialog's layout instead of opening it as a window of its own.
    m_fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    m_fonts->setWindowFlags(Qt::Widget);

    m_color = new QComboBox(this);
    m_color->setObjectName(QStringLiteral("cboColor"));
    const struct
    {
        QRgb rgb;
        const char *name;
    } basics[] = {
        {0x000000, QT_TR_NOOP("Černá")},           {0x800000, QT_TR_NOOP("Kaštanová")},
        {0x008000, QT_TR_NOOP("Zelená")},          {0x808000, QT_TR_NOOP("Olivová")},
        {0x000080, QT_TR_NOOP("Námořnická modř")}, {0x800080, QT_TR_NOOP("Nachová")},
        {0x008080, QT_TR_NOOP("Šedozelená")},      {0x808080, QT_TR_NOOP("Šedá")},
        {0xC0C0C0, QT_TR_NOOP("Stříbrná")},        {0xFF0000, QT_TR_NOOP("Červená")},
        {0x00FF00, QT_TR_NOOP("Limetková")},       {0xFFFF00, QT_TR_NOOP("Žlutá")},
        {0x0000FF, QT_TR_NOOP("Modrá")},           {0xFF00FF, QT_TR_NOOP("Fuchsiová")},
        {0x00FFFF, QT_TR_NOOP("Azurová")},         {0xFFFFFF, QT_TR_NOOP("Bílá")},
    };
    for (const auto &c : basics)
        addColor(QColor(c.rgb), tr(c.name));

    auto *colorRow = new QHBoxLayout;
    auto *colorLabel = new QLabel(tr("&Barva:"), this);
    colorLabel->setBuddy(m_color);
    colorRow->addWidget(colorLabel);
    colorRow->addWidget(m_color);
    colorRow->addStretch(1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_fonts);
    layout->addLayout(colorRow);
    layout->addWidget(buttons);
}

int FontDialog::addColor(const QColor &color, const QString &name)
{
    // The item data holds the colour that setChoice() matches against and choice() returns.
    m_color->addItem(swatch(color), name, color);
    return m_color->count() - 1;
}

void FontDialog::setChoice(const FontChoice &choice)
{
    // Without a style name the chooser looks for a style called "Normal" and falls back to the
    // first style of the family, which may be an oblique one; the matched face's own style
    // name selects the style the font really has.
    QFont font = choice.font;
    if (font.styleName().isEmpty())
        font.setStyleName(QFontInfo(font).styleName());
    m_fonts->setCurrentFont(font);
    const QColor color = choice.color.isValid() ? choice.color : QColor(Qt::black);
    int index = -1;
    for (int i = 0; i < m_color->count(); ++i) {
        // Compared by rgb(), so alpha is ignored; an entry added earlier by the fallback below is
        // found here again, so repeated calls with the same colour add it only once.
        if (m_color->itemData(i).value<QColor>().rgb() == color.rgb()) {
            index = i;
            break;
        }
    }
    if (index < 0)
        index = addColor(color, color.name(QColor::HexRgb).toUpper());
    m_color->setCurrentIndex(index);
}

FontChoice FontDialog::choice() const
{
    return {m_fonts->currentFont(), m_color->currentData().value<QColor>()};
}
