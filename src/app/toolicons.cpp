#include "app/toolicons.h"

#include "app/toolbartables.h"

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace {

// Short labels for the drawn pictures: letters or symbols that say what the button does.
QString labelFor(const QString &key)
{
    static const QHash<QString, QString> labels{
        {"new", "\u2795"},      {"open", "\u21EA"},   {"save", "\u2B07"},
        {"saveas", "\u2B07\u2026"}, {"cut", "\u2702"}, {"copy", "\u2398"},
        {"paste", "\u2399"},    {"undo", "\u21B6"},   {"redo", "\u21B7"},
        {"search", "\u2315"},   {"searchnext", "\u2315\u2193"}, {"replacenext", "\u21C4"},
        {"print", "\u2399"},    {"preview", "\u25A4"}, {"help", "?"},
        {"exit", "\u23FB"},     {"files", "\u2630"},  {"color", "\u25D0"},
        {"edit", "\u270E"},     {"view", "\u25C9"},   {"refresh", "\u21BB"},
        {"previous", "\u2190"}, {"browser", "\u2609"}, {"screenhalf", "\u25EB"},
        {"step", "\u21E5"},     {"ok", "F"},          {"b", "B"},
        {"i", "I"},             {"u", "U"},           {"left", "\u2261"},
        {"center", "\u2263"},   {"right", "\u2261"},  {"bullets", "\u2022"},
        {"img", "\u25A3"},      {"ole", "\u25A7"},    {"a", "\u2693"},
        {"char", "\u03A9"},
    };
    return labels.value(key, key.left(2).toUpper());
}

} // namespace

namespace ToolIcons {

QIcon drawn(const QString &label, const QColor &accent)
{
    QIcon icon;
    for (int size : {16, 22, 32}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(accent.darker(130), 1));
        p.setBrush(accent.lighter(185));
        p.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size / 5.0, size / 5.0);
        QFont f;
        f.setBold(true);
        f.setPixelSize(label.size() > 1 ? size * 9 / 20 : size * 13 / 20);
        p.setFont(f);
        p.setPen(accent.darker(220));
        p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, label);
        icon.addPixmap(pm);
    }
    return icon;
}

QIcon icon(const ToolButtonDef &def)
{
    if (def.themeIcon && QIcon::hasThemeIcon(QString::fromLatin1(def.themeIcon)))
        return QIcon::fromTheme(QString::fromLatin1(def.themeIcon));
    const QString image = QString::fromLatin1(def.image ? def.image : def.key);
    return drawn(labelFor(image), QColor(0x3b, 0x6e, 0xa8));
}

} // namespace ToolIcons
