/*
 * Turns the CSS wizard's tab fields into declaration text and frames it for the document or a
 * style sheet. Each declarations overload runs one tab through a fresh Writer; selector and the
 * rule functions then wrap the result, and joinStyleBlock or newStyleBlock give text that places a
 * rule in the document's head.
 */
#include "wizards/cssstyle.h"

#include "platform/cp1250.h"

namespace CssStyle {
namespace {

using namespace Qt::StringLiterals;

// Every declaration and rule ends with this exact pair, which styleAttribute relies on to flatten
// the text onto one line.
const QString kCrLf = QStringLiteral("\r\n");

// Collects declarations; `add` writes one only when its value is not empty.
class Writer
{
public:
    explicit Writer(bool important) : m_important(important) {}

    void add(QLatin1StringView property, const QString &value)
    {
        if (!value.isEmpty())
            put(property, value);
    }
    /// A value with a unit: written when the number is not empty.
    void add(QLatin1StringView property, const QString &number, const QString &unit)
    {
        // Only the number decides: "" with "px" writes nothing, "12" with "px" writes "12px".
        if (!number.isEmpty())
            put(property, number + unit);
    }
    /// A declaration whose text before the terminator is given whole.
    void raw(const QString &declaration)
    {
        // Used where the text already holds its colon; it still gets the same indent, "!important"
        // and terminator.
        m_out += "   "_L1 + declaration;
        end();
    }
    // Writes even an empty value, so callers that use put directly check the field first.
    void put(const QString &property, const QString &value)
    {
        m_out += "   "_L1 + property + ": "_L1 + value;
        end();
    }
    void end()
    {
        // The flag follows the value with no blank: "   color: red!important;" and CR LF.
        if (m_important)
            m_out += "!important"_L1;
        m_out += u';' + kCrLf;
    }
    QString text() const { return m_out; }

private:
    bool m_important;
    QString m_out;
};

QString url(const QString &scheme, const QString &address)
{
    return "url('"_L1 + scheme + address + "')"_L1;
}

// "side-" for a named side, nothing for the whole box.
QString sidePart(const QString &side)
{
    return side.isEmpty() ? QString() : side + u'-';
}

} // namespace

QString declarations(const Background &tab, bool important)
{
    Writer w(important);
    w.add("background-color"_L1, tab.color);
    // Position, repetition and attachment only make sense for a picture.
    if (!tab.url.isEmpty()) {
        w.put(QStringLiteral("background-image"), url(tab.scheme, tab.url));
        w.add("background-position"_L1, tab.position);
        w.add("background-repeat"_L1, tab.repeat);
        if (tab.fixed)
            w.put(QStringLiteral("background-attachment"), QStringLiteral("fixed"));
    }
    return w.text();
}

QString declarations(const Border &tab, bool important)
{
    Writer w(important);
    // Each row's side is prefixed on its own: colorSide "top" gives "border-top-color", an empty
    // side gives "border-color".
    if (!tab.color.isEmpty())
        w.put("border-"_L1 + sidePart(tab.colorSide) + "color"_L1, tab.color);
    if (!tab.style.isEmpty())
        w.put("border-"_L1 + sidePart(tab.styleSide) + "style"_L1, tab.style);
    if (!tab.widthKeyword.isEmpty() || !tab.widthNumber.isEmpty()) {
        // The two width fields empty each other, so normally one of them is written.
        QString declaration = "border-"_L1 + sidePart(tab.widthSide);
        if (!tab.widthKeyword.isEmpty())
            declaration += "width: "_L1 + tab.widthKeyword;
        if (!tab.widthNumber.isEmpty())
            declaration += "width: "_L1 + tab.widthNumber + tab.widthUnit;
        w.raw(declaration);
    }
    return w.text();
}

QString declarations(const Font &tab, bool important)
{
    Writer w(important);
    w.add("color"_L1, tab.color);
    // Without a generic family no font-family is written, whatever is ticked; families "Arial",
    // "Times New Roman" with "serif" give "Arial, Times New Roman, serif".
    if (!tab.generic.isEmpty()) {
        // Names with blanks go unquoted, as the fonts list shows them.
        QString families;
        for (const QString &name : tab.families)
            families += name + ", "_L1;
        w.put(QStringLiteral("font-family"), families + tab.generic);
    }
    w.add("font-size"_L1, tab.sizePoints, QStringLiteral("pt"));
    // Both size fields may write, giving two font-size declarations, points first.
    w.add("font-size"_L1, tab.sizeKeyword);
    w.add("font-style"_L1, tab.style);
    w.add("font-variant"_L1, tab.variant);
    w.add("font-weight"_L1, tab.weight);
    w.add("text-decoration"_L1, tab.decoration);
    w.add("text-transform"_L1, tab.transform);
    return w.text();
}

QString declarations(const Lists &tab, bool important)
{
    Writer w(important);
    // With picture, position and type all set, a single list-style shorthand replaces the three
    // declarations, type first: "disc inside url('b.gif')".
    if (!tab.url.isEmpty() && !tab.position.isEmpty() && !tab.type.isEmpty()) {
        w.put(QStringLiteral("list-style"),
              tab.type + u' ' + tab.position + u' ' + url(tab.scheme, tab.url));
        return w.text();
    }
    if (!tab.url.isEmpty())
        w.put(QStringLiteral("list-style-image"), url(tab.scheme, tab.url));
    w.add("list-style-position"_L1, tab.position);
    w.add("list-style-type"_L1, tab.type);
    return w.text();
}

QString declarations(const Spacing &tab, bool important)
{
    Writer w(important);
    auto box = [&w](QLatin1StringView property, const QString &side, const QString &number,
                    const QString &unit) {
        if (number.isEmpty())
            return;
        // Side "left", number "5" and unit "px" give "margin-left: 5px"; an empty number writes
        // nothing even with a side set.
        w.put(side.isEmpty() ? QString(property) : property + u'-' + side, number + unit);
    };
    box("margin"_L1, tab.marginSide, tab.margin, tab.marginUnit);
    box("padding"_L1, tab.paddingSide, tab.padding, tab.paddingUnit);
    return w.text();
}

QString declarations(const Text &tab, bool important)
{
    Writer w(important);
    w.add("letter-spacing"_L1, tab.letterSpacing, tab.letterSpacingUnit);
    w.add("line-height"_L1, tab.lineHeight, tab.lineHeightUnit);
    w.add("text-align"_L1, tab.align);
    w.add("text-indent"_L1, tab.indent, tab.indentUnit);
    w.add("vertical-align"_L1, tab.verticalAlign);
    w.add("word-spacing"_L1, tab.wordSpacing, tab.wordSpacingUnit);
    return w.text();
}

QString declarations(const Size &tab, bool important)
{
    Writer w(important);
    w.add("height"_L1, tab.height, tab.heightUnit);
    w.add("width"_L1, tab.width, tab.widthUnit);
    w.add("overflow"_L1, tab.overflow);
    return w.text();
}

QString declarations(const Other &tab, bool important)
{
    Writer w(important);
    w.add("clear"_L1, tab.clear);
    w.add("display"_L1, tab.display);
    w.add("float"_L1, tab.floating);
    w.add("position"_L1, tab.position);
    w.add("visibility"_L1, tab.visibility);
    w.add("z-index"_L1, tab.zIndex);
    // Written only with both a side and a size: "top:", "10" and "px" give "   top: 10px;".
    if (!tab.side.isEmpty() && !tab.size.isEmpty()) {
        // The side carries its own colon ("top:").
        w.raw(tab.side + u' ' + tab.size + tab.sizeUnit);
    }
    return w.text();
}

QString elementForPseudo(const QString &pseudo)
{
    static const QStringList links = {":active", ":focus", ":hover", ":link", ":visited"};
    static const QStringList firsts = {":first", ":first-child", ":first-letter", ":first-line"};
    // Matching is exact and case-sensitive; any other pseudo-class, an empty one included, gives
    // an empty element.
    if (links.contains(pseudo))
        return QStringLiteral("a");
    if (firsts.contains(pseudo))
        return QStringLiteral("p");
    return {};
}

QString selector(const QString &element, const QString &freeSelector, const QString &cssClass,
                 const QString &pseudo)
{
    // Parts join with no blanks: "a", "", "nav", ":hover" give "a.nav:hover".
    QString out = element + freeSelector;
    if (!cssClass.isEmpty())
        out += u'.' + cssClass;
    return out + pseudo;
}

QString styleAttribute(const QString &declarations)
{
    QString value = declarations;
    // Removing the indent before the line ends leaves one blank between declarations: "   color:
    // red;" CR LF "   width: 5px;" CR LF becomes "color: red; width: 5px; ".
    value.remove("   "_L1);
    value.replace(kCrLf, " "_L1);
    return " STYLE=\""_L1 + value + u'"';
}

QString classAttribute(const QString &cssClass)
{
    return " CLASS=\""_L1 + cssClass + u'"';
}

QString documentRule(const QString &selector, const QString &declarations)
{
    // Unlike sheetRule, a blank follows the closing brace before CR LF.
    return selector + " { "_L1 + kCrLf + declarations + " } "_L1 + kCrLf;
}

QString sheetRule(const QString &selector, const QString &declarations)
{
    return selector + " { "_L1 + kCrLf + declarations + " }"_L1 + kCrLf;
}

QString styleBlockEnd()
{
    // Closes the HTML comment that newStyleBlock opens with "<!--" right after the STYLE tag.
    return QStringLiteral("--></STYLE>");
}

QString joinStyleBlock(const QString &rule)
{
    // The end marker is written back after the rule, so replacing the old end leaves the block
    // closed.
    return rule + kCrLf + styleBlockEnd();
}

QString newStyleBlock(const QString &rule)
{
    // Ends with "</HEAD>" so the replaced end tag of the head comes back after the new block.
    return "<STYLE TYPE=\"text/css\"><!--"_L1 + kCrLf + rule + kCrLf + styleBlockEnd() + kCrLf +
           "</HEAD>"_L1;
}

SheetText readSheet(QByteArrayView bytes)
{
    // Only the three byte order mark bytes select UTF-8; any other input, invalid UTF-8 included,
    // decodes as windows-1250.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return {QString::fromUtf8(bytes.sliced(3)), true};
    return {Cp1250::decode(bytes), false};
}

} // namespace CssStyle
