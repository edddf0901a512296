/*
 * Draws a list bullet sample as a black shape on a transparent square pixmap; an unknown type
 * gives a null pixmap.
 */
#include "wizards/bulletsample.h"

#include <QPainter>

namespace BulletSample {

QPixmap picture(const QString &type, int size)
{
    const bool circle = type == u"circle";
    const bool disc = type == u"disc";
    const bool square = type == u"square";
    if (!circle && !disc && !square)
        return {};
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The 2.5 inset keeps the 1.2-wide pen inside the pixmap: size 12 gives a 7 by 7 box.
    const QRectF box(2.5, 2.5, size - 5, size - 5);
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(circle ? QBrush(Qt::NoBrush) : QBrush(Qt::black));
    if (square)
        p.drawRect(box);
    else
        p.drawEllipse(box);
    return pixmap;
}

} // namespace BulletSample
