#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

/// What the CSS style wizard builds: the declarations of its eight property tabs, the rule
/// header, and the three ways the collected declarations leave the wizard (STYLE attribute,
/// CLASS attribute with a rule in the document's style block, rule for a style sheet).
///
/// A declaration is three blanks, the property, ": ", the value, "!important" when asked for,
/// ";" and CR LF. Each tab writes its declarations in a fixed order, each only when its field
/// (or field pair) is not empty; a value with a unit is the number directly followed by the
/// unit. Values are written as typed, never checked.
namespace CssStyle {

struct Background
{
    QString color{};
    QString scheme{}; ///< picture address: scheme box text
    QString url{};    ///< picture address: URL box text; the picture is written only with it
    QString position{};
    QString repeat{};
    bool fixed = false;
};

/// Each row has its side ("", "bottom", "left", "right", "top").
struct Border
{
    QString colorSide{}, color{};
    QString styleSide{}, style{};
    QString widthSide{}, widthKeyword{}, widthNumber{}, widthUnit{};
};

struct Font
{
    QString color{};
    QStringList families{}; ///< ticked fonts, in list order; written only with a generic family
    QString generic{};
    QString sizePoints{};
    QString sizeKeyword{};
    QString style{}, variant{}, weight{}, decoration{}, transform{};
};

struct Lists
{
    QString scheme{}, url{}; ///< bullet picture address
    QString position{};
    QString type{};
};

struct Spacing
{
    QString marginSide{}, margin{}, marginUnit{};
    QString paddingSide{}, padding{}, paddingUnit{};
};

struct Text
{
    QString letterSpacing{}, letterSpacingUnit{};
    QString lineHeight{}, lineHeightUnit{};
    QString align{};
    QString indent{}, indentUnit{};
    QString verticalAlign{};
    QString wordSpacing{}, wordSpacingUnit{};
};

struct Size
{
    QString height{}, heightUnit{};
    QString width{}, widthUnit{};
    QString overflow{};
};

struct Other
{
    QString clear{}, display{}, floating{}, position{}, visibility{}, zIndex{};
    QString side{}; ///< "top:" and the like, with its colon
    QString size{}, sizeUnit{};
};

QString declarations(const Background &tab, bool important);
QString declarations(const Border &tab, bool important);
QString declarations(const Font &tab, bool important);
QString declarations(const Lists &tab, bool important);
QString declarations(const Spacing &tab, bool important);
QString declarations(const Text &tab, bool important);
QString declarations(const Size &tab, bool important);
QString declarations(const Other &tab, bool important);

/// The element a pseudo-class goes with: "a" for the link states, "p" for the first-line
/// family, nothing for the others.
QString elementForPseudo(const QString &pseudo);
/// The selector of a rule: element, free selector, "." and the class when there is one,
/// pseudo-class.
QString selector(const QString &element, const QString &freeSelector, const QString &cssClass,
                 const QString &pseudo);

/// " STYLE=\"…\"" of the style box's text on one line: every run of three blanks deleted, every
/// CR LF a blank.
QString styleAttribute(const QString &declarations);
/// " CLASS=\"…\"", also for an empty class.
QString classAttribute(const QString &cssClass);
/// The rule for the document's style block: selector, " { ", CR LF, the declarations, " } ",
/// CR LF.
QString documentRule(const QString &selector, const QString &declarations);
/// The rule for a style sheet: selector, " { ", CR LF, the declarations, " }", CR LF.
QString sheetRule(const QString &selector, const QString &declarations);

/// The end of the document's style block, which a new rule goes in front of.
QString styleBlockEnd();
/// What replaces styleBlockEnd() to add `rule` to the existing style block.
QString joinStyleBlock(const QString &rule);
/// What replaces "</HEAD>" to give the head a style block holding `rule`.
QString newStyleBlock(const QString &rule);

/// The text of a style sheet file: windows-1250, or UTF-8 after a UTF-8 byte order mark
/// (which is not part of the text). Line ends stay as they are.
struct SheetText
{
    QString text{};
    bool utf8 = false;
};
SheetText readSheet(QByteArrayView bytes);

} // namespace CssStyle
