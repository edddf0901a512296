#pragma once

#include <QString>
#include <QStringList>

#include <optional>

/// The text of the IMG, HR and HTML wizards from their fields, and the HR wizard's drawing.
/// `saved` is the text selected in the document when the wizard applied.
namespace PageElements {

struct ImgFields
{
    QString scheme, url; ///< SRC: the scheme followed by the URL
    QString alt, align, border, height, width, hspace, vspace;
    QString cssClass, style;
    bool ismap = false;
    QString usemap;
};

/// The saved selection followed by the IMG element; nothing when the URL is empty.
std::optional<QString> img(const ImgFields &fields, const QString &saved);

struct HrFields
{
    QString align, color;
    bool noshade = false;
    QString size, width, cssClass, style;
};

/// The HR element in front of the saved selection; written even when every field is empty.
QString hr(const HrFields &fields, const QString &saved);

/// The page skeleton: document type, head with title and generator lines, the saved
/// selection and "</HTML>". No BODY element.
QString html(const QString &documentType, const QString &title, const QString &saved);

/// The document types the HTML wizard offers (10 entries).
QStringList documentTypes();
/// The document type chosen when the HTML wizard is loaded: HTML 4.01 Transitional.
inline constexpr int defaultDocumentType = 8;

QStringList imgAlignments(); ///< "", "bottom", "left", "middle", "right", "top"
QStringList imgBorders();    ///< "0" to "10"
QStringList hrAlignments();  ///< "", "center", "left", "right"
QStringList hrSizes();       ///< "0" to "15"

/// The HR wizard's drawing of the rule, in twips: two horizontal lines, the lower one a
/// shadow that follows the thickness.
struct RuleDrawing
{
    static constexpr int line1Y = 240;
    int line2Y = 260;
    int thickness = 1; ///< pixels, both lines
};

/// The drawing after the size entry `index` with the text `text` was picked: "0" or an empty
/// text makes both lines one pixel thick where they are; a number makes them that thick and
/// moves the lower line below the upper one by a distance that grows with the index.
RuleDrawing sizePicked(RuleDrawing drawing, int index, const QString &text);

} // namespace PageElements
