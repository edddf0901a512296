/*
 * Builds the palette panel around the image that ColorCode::paletteImage gives, with a preview
 * strip and two buttons laid over a label that shows that image, and watches the label through an
 * event filter. Moving the pointer over the picture reads the pixel under it into the strip and
 * the tooltip. Releasing a button on it emits colorPicked. The two buttons slide the label up and
 * down by kScrollStep.
 */
#include "app/colorpanel.h"

#include "authoring/colorcode.h"

#include <QMouseEvent>
#include <QPushButton>

ColorPanel::ColorPanel(QWidget *parent) : QWidget(parent), m_image(ColorCode::paletteImage())
{
    setObjectName(QStringLiteral("picColor"));
    setFixedWidth(m_image.width() + 7); // 1155 twips
    picCol = new QLabel(this);
    picCol->setObjectName(QStringLiteral("picCol"));
    picCol->setGeometry(2, 0, m_image.width() + 3, 17);
    preview(Qt::black);
    cmdColUp = new QPushButton(QStringLiteral("\u25B2"), this);
    cmdColUp->setObjectName(QStringLiteral("cmdColUp"));
    cmdColUp->setGeometry(2, 17, 37, 17);
    cmdColDown = new QPushButton(QStringLiteral("\u25BC"), this);
    cmdColDown->setObjectName(QStringLiteral("cmdColDown"));
    cmdColDown->setGeometry(39, 17, 37, 17);
    // With no focus, pressing the buttons leaves the keyboard focus where it was.
    for (QPushButton *b : {cmdColUp, cmdColDown})
        b->setFocusPolicy(Qt::NoFocus);
    picPalette = new QLabel(this);
    picPalette->setObjectName(QStringLiteral("picPalette"));
    picPalette->setPixmap(QPixmap::fromImage(m_image));
    picPalette->setGeometry(3, kPaletteTop, m_image.width(), m_image.height());
    // Needed so MouseMove arrives while no button is held, which is what drives the hover preview.
    picPalette->setMouseTracking(true);
    picPalette->installEventFilter(this);
    // The picture label is made last and would cover the strip and the buttons; raising them keeps
    // them above it while it scrolls.
    picCol->raise();
    cmdColUp->raise();
    cmdColDown->raise();
    connect(cmdColUp, &QPushButton::clicked, this, &ColorPanel::scrollUp);
    connect(cmdColDown, &QPushButton::clicked, this, &ColorPanel::scrollDown);
}

QSize ColorPanel::sizeHint() const
{
    return {width(), kPaletteTop + m_image.height()};
}

QColor ColorPanel::colorAt(const QPoint &pos) const
{
    // A point outside the image gives black.
    if (!m_image.rect().contains(pos))
        return QColor(0, 0, 0);
    return QColor(m_image.pixel(pos));
}

void ColorPanel::preview(const QColor &color)
{
    picCol->setStyleSheet(QStringLiteral("background-color: %1;").arg(color.name()));
}

void ColorPanel::scrollUp()
{
    // Moves up while the picture's bottom is still below the panel's bottom; the last step can
    // carry it past that line.
    if (picPalette->y() > height() - m_image.height())
        picPalette->move(picPalette->x(), picPalette->y() - kScrollStep);
}

void ColorPanel::scrollDown()
{
    if (picPalette->y() < kPaletteTop)
        picPalette->move(picPalette->x(), picPalette->y() + kScrollStep);
}

bool ColorPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == picPalette) {
        if (event->type() == QEvent::MouseMove) {
            // The position is in the watched label's coordinates, and the label sits at the
            // image's size, so it indexes the image directly.
            const QColor c = colorAt(static_cast<QMouseEvent *>(event)->position().toPoint());
            preview(c);
            picPalette->setToolTip(m_textMode ? ColorCode::rgbText(c) : ColorToHtml(c));
        } else if (event->type() == QEvent::MouseButtonRelease) {
            emit colorPicked(colorAt(static_cast<QMouseEvent *>(event)->position().toPoint()));
        }
    }
    return QWidget::eventFilter(watched, event);
}
