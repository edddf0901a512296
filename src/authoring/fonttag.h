#pragma once

#include <QColor>
#include <QString>

class QFont;

/// What the font dialog gave for a FONT element: face, size in points, colour and styles.
struct FontTagChoice
{
    QString face;
    double pointSize = 0; ///< 0 or less: no SIZE attribute
    QColor color;         ///< black or invalid: no COLOR attribute
    bool bold = false;
    bool italic = false;
    bool strikeOut = false;
    bool underline = false;

    static FontTagChoice from(const QFont &font, const QColor &color);
};

/// Builds the FONT element that wraps a selection:
/// <FONT COLOR="#RRGGBB" FACE="name" SIZE="points"><B><I><STRIKE><U>S</U></STRIKE></I></B></FONT>,
/// each attribute and inner element only when chosen. SIZE is the point size itself (not a
/// step of the HTML scale), with a dot before a fraction.
namespace FontTag {
QString build(const FontTagChoice &choice, const QString &selected);
}
