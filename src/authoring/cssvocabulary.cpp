/*
 * Answers the CSS code assistant's lookups: the property list, the values offered after a
 * property, and the help section a chosen value maps to. Value lists are kept in rows that share
 * one entry list among several properties. valueList flattens these rows once into a hash keyed by
 * property text, colon included. FillCssValueList then walks a found list and expands each marker
 * into a fixed run from the Add functions, keeping every other entry as it stands, empty group
 * gaps included. valueHelpSection works apart from the lists, scanning a table of value and
 * property pairs for a numbered section.
 */
#include "authoring/cssvocabulary.h"

#include <QHash>

namespace {

// Marks in the value table that stand for a fixed run of entries; "" is a group separator.
const QString kColours = QStringLiteral("@colours");
// Markers are recognised only by equal text in FillCssValueList, so a real value spelled like one
// would be expanded too; each marker is used as a whole entry, never inside one.
const QString kUnits = QStringLiteral("@units");
const QString kBorderStyles = QStringLiteral("@borders");
const QString kFontFamilies = QStringLiteral("@fonts");
// kGap is an empty QString; it matches no marker, so FillCssValueList appends it unchanged and the
// gap reaches the popup as an empty entry.
const QString kGap;

// One row of the value table: every property it names gets the same entry list, so related
// properties such as the border colours and color: share one definition.
struct Row
{
    QStringList properties; // the properties sharing this list
    // Literal values, markers and kGap, in the order the popup shows them; a value may repeat, as
    // normal does under font:, and is kept each time.
    QStringList entries;
};

// The list marker types, offered under list-style: and list-style-type: alike.
const QStringList kListTypes{"circle",
                             "disc",
                             "square",
                             "decimal",
                             "lower-roman",
                             "upper-roman",
                             "lower-alpha",
                             "upper-alpha",
                             "none",
                             "decimal-leading-zero",
                             "lower-greek",
                             "lower-latin",
                             "upper-latin",
                             "hebrew",
                             "armenian",
                             "georgian",
                             "cjk-ideographic",
                             "hiragana",
                             "katakana",
                             "hiragana-iroha",
                             "katakana-iroha"};

// Builds the table on the first call as a function-local static, which C++ initialises once even
// with concurrent callers, and hands out the same reference afterwards.
const QList<Row> &valueRows()
{
    // Row order does not matter for lookups, but a property named in two rows would keep only the
    // later row's list, since valueList inserts row by row and QHash::insert replaces an existing
    // key.
    static const QList<Row> rows{
        {{"azimuth:"},
         {"-360deg",      "-270deg",    "-180deg",   "-90deg", "0deg",      "90deg",
          "180deg",       "270deg",     "360deg",    "behind", "center",    "center-left",
          "center-right", "far-left",   "far-right", "left",   "left-side", "leftwards",
          "right",        "right-side", "rightwards"}},
        {{"background:"},
         {kColours, kGap, "url('')", kGap, "repeat", "repeat-x", "repeat-y", "no-repeat", kGap,
          "fixed", "scroll", kGap, kUnits, "%", "bottom", "center", "left", "right", "top"}},
        {{"background-attachment:"}, {"fixed", "scroll"}},
        {{"background-color:", "border-bottom-color:", "border-left-color:", "border-right-color:",
          "border-top-color:", "color:"},
         {kColours}},
        {{"background-image:", "cue:", "cue-after:", "cue-before:"}, {"url('')"}},
        {{"background-position:"}, {kUnits, "%", "bottom", "center", "left", "right", "top"}},
        {{"background-repeat:"}, {"repeat", "repeat-x", "repeat-y", "no-repeat"}},
        {{"border:", "border-bottom:", "border-left:", "border-right:", "border-top:"},
         {kUnits, kGap, kBorderStyles, kGap, kColours}},
        {{"border-bottom-style:", "border-left-style:", "border-right-style:", "border-style:",
          "border-top-style:", "outline-style:"},
         {kBorderStyles}},
        {{"border-bottom-width:", "border-left-width:", "border-right-width:", "border-top-width:",
          "border-width:", "outline-width:"},
         {kUnits, "medium", "thick", "thin"}},
        {{"border-collapse:"}, {"collapse", "separate"}},
        {{"border-color:"}, {kColours, "transparent"}},
        {{"border-spacing:", "margin:", "padding:"}, {kUnits}},
        {{"bottom:", "height:", "left:", "margin-bottom:", "margin-left:", "margin-right:",
          "margin-top:", "right:", "top:", "width:"},
         {kUnits, "%", "auto"}},
        {{"caption-side:"}, {"bottom", "left", "right", "top"}},
        {{"clear:"}, {"both", "left", "none", "right"}},
        {{"clip:"}, {"auto", "rect(0pt, 0pt, 0pt, 0pt)", "where(0pt, 0pt, 0pt, 0pt)"}},
        {{"cursor:"},
         {"auto", "crosshair", "default", "hand", "help", "move", "pointer", "text", "wait",
          "e-resize", "ne-resize", "nw-resize", "n-resize", "se-resize", "sw-resize", "s-resize",
          "w-resize", "url('')"}},
        {{"direction:"}, {"inherit", "ltr", "rtl"}},
        {{"display:"},
         {"block", "inline", "list-item", "none", "inline-table", "compact", "marker", "run-in",
          "table", "table-caption", "table-cell", "table-column", "table-column-group",
          "table-footer-group", "table-header-group", "table-row", "table-row-group"}},
        {{"elevation:"}, {"-90deg", "0deg", "90deg", "above", "below", "higher", "level", "lower"}},
        {{"empty-cells:"}, {"hide", "show"}},
        {{"float:"}, {"left", "none", "right"}},
        {{"font:"},
         {"italic",  "normal",    "oblique",     kGap,      "normal",  "small-caps", kGap,
          "normal",  "bold",      "bolder",      "lighter", "100",     "200",        "300",
          "400",     "500",       "600",         "700",     "800",     "900",        kGap,
          kUnits,    "%",         "xx-small",    "x-small", "small",   "medium",     "large",
          "x-large", "xx -large", "larger",      "smaller", "/",       kUnits,       "%",
          "normal",  kGap,        kFontFamilies, "cursive", "fantasy", "monospace",  "sans-serif",
          "serif"}},
        {{"font-family:"},
         {kFontFamilies, "cursive", "fantasy", "monospace", "sans-serif", "serif"}},
        {{"font-size:"},
         {kUnits, "%", "xx-small", "x-small", "small", "medium", "large", "x-large", "xx-large",
          "larger", "smaller"}},
        {{"font-size-adjust:"}, {kUnits, "none"}},
        {{"font-stretch:"},
         {"ultra-condensed", "extra-condensed", "condensed", "semi-condensed", "normal",
          "semi-expanded", "expanded", "extra-expanded", "ultra-expanded", "wider", "narrower"}},
        {{"font-style:"}, {"italic", "normal", "oblique"}},
        {{"font-variant:"}, {"normal", "small-caps"}},
        {{"font-weight:"},
         {"normal", "bold", "bolder", "lighter", "100", "200", "300", "400", "500", "600", "700",
          "800", "900"}},
        {{"letter-spacing:", "word-spacing:"}, {kUnits, "normal"}},
        {{"line-height:"}, {kUnits, "%", "normal"}},
        {{"list-style:"},
         kListTypes + QStringList{kGap, "inside", "outside", kGap, "url('')", "none"}},
        {{"list-style-image:"}, {"url('')", "none"}},
        {{"list-style-position:"}, {"inside", "outside"}},
        {{"list-style-type:"}, kListTypes},
        {{"marker-offset:"}, {kUnits, "auto"}},
        {{"marks:"}, {"crop", "cross", "none"}},
        {{"max-height:", "max-width:", "min-height:", "min-width:"}, {kUnits, "%", "none"}},
        {{"outline:"},
         {kBorderStyles, kGap, kUnits, "medium", "thick", "thin", kGap, "invert", kColours}},
        {{"outline-color:"}, {"invert", kColours}},
        {{"overflow:"}, {"auto", "hidden", "scroll", "visible"}},
        {{"padding-bottom:", "padding-left:", "padding-right:", "padding-top:", "text-indent:"},
         {kUnits, "%"}},
        {{"page-break-after:", "page-break-before:"}, {"auto", "always", "avoid", "left", "right"}},
        {{"page-break-inside:"}, {"auto", "avoid"}},
        {{"pause:", "pause-after:", "pause-before:"}, {"ms", "s", "%"}},
        {{"pitch:"}, {"Hz", "kHz", "x-low", "low", "medium", "high", "x-high"}},
        {{"play-during:"}, {"url('')", "url('') mix", "url('') repeat"}},
        {{"position:"}, {"absolute", "fixed", "relative", "static"}},
        {{"size:"}, {kUnits, "auto", "landscape", "portrait"}},
        {{"speak:"}, {"none", "normal", "spell-out"}},
        {{"speak-header:"}, {"always", "once"}},
        {{"speak-numeral:"}, {"continuous", "digits"}},
        {{"speak-puctuation:"}, {"code", "none"}},
        {{"speech-rate:"}, {"x-slow", "slow", "medium", "fast", "x-fast", "faster", "slower"}},
        {{"table-layout:"}, {"auto", "fixed"}},
        {{"text-align:"}, {"center", "justify", "left", "right"}},
        {{"text-decoration:"}, {"line-through", "overline", "underline", "none"}},
        {{"text-shadow:"}, {kColours, kGap, kUnits}},
        {{"text-transform:"}, {"capitalize", "lowercase", "uppercase", "none"}},
        {{"unicode-bidi:"}, {"bidi-override", "embed", "normal"}},
        {{"vertical-align:"},
         {"baseline", "bottom", "middle", "text-bottom", "text-top", "top", "sub", "super"}},
        {{"visibility:"}, {"collapse", "hidden", "visible", "inherit"}},
        {{"voice-family:"}, {"male", "female", "child", "comedian", "carlos", "romeo", "julie"}},
        {{"volume:"}, {"%", "silent", "x-soft", "soft", "medium", "loud", "x-loud"}},
        {{"white-spacing:"}, {"normal", "nowrap", "pre"}},
    };
    return rows;
}

// Looks a property up by its exact text, colon and case included: "color:" finds the colour row,
// while "color" or "Color:" finds nothing and gives nullptr.
const QStringList *valueList(QStringView property)
{
    // Flattened once, on the first lookup, from valueRows; the hash is never changed afterwards.
    static const QHash<QString, QStringList> lists = [] {
        QHash<QString, QStringList> byProperty;
        for (const Row &row : valueRows()) {
            // Each property of a row gets its own hash entry holding the row's list; QStringList
            // is implicitly shared, so these copies share their data.
            for (const QString &p : row.properties)
                byProperty.insert(p, row.entries);
        }
        return byProperty;
    }();
    // The hash is keyed by QString, so the view is turned into one for the search.
    const auto it = lists.constFind(property.toString());
    // The pointer aims into the static hash, which is not modified after it is built, so it stays
    // valid for the rest of the program.
    return it == lists.cend() ? nullptr : &*it;
}

// A value that means different things under different properties, the properties that file
// its help under a numbered section, and that number.
struct SectionRule
{
    // Compared with the chosen entry as exact, case-sensitive text.
    const char *entry;
    // Each name carries its colon, as properties do throughout, so a property passed without one
    // matches no rule.
    const char *properties; // blank-separated
    // Appended as a single character after the value; the table uses 1 to 9.
    char digit;
};

// Scanned top to bottom by valueHelpSection, and the first matching rule wins, so a repeated value
// and property pair would only ever give the first digit. Example: "none" chosen under display:
// matches the rule with '2' and gives the section "none2"; "none" under float: gives "none3".
constexpr SectionRule kSections[]{
    {"always", "speak-header:", '1'},
    {"auto", "cursor:", '1'},
    {"auto", "overflow:", '2'},
    {"auto", "table-layout:", '3'},
    {"bottom", "caption-side:", '1'},
    {"bottom", "vertical-align:", '2'},
    {"center", "background: background-position:", '1'},
    {"center", "text-align:", '2'},
    {"collapse", "visibility:", '1'},
    {"fixed", "position:", '1'},
    {"fixed", "table-layout:", '2'},
    {"hidden", "visibility:", '1'},
    {"inherit", "visibility:", '1'},
    {"left", "background: background-position:", '1'},
    {"left", "caption-side:", '2'},
    {"left", "clear:", '3'},
    {"left", "float:", '4'},
    {"left", "page-break-after: page-break-before:", '5'},
    {"left", "text-align:", '6'},
    {"medium", "font: font-size:", '1'},
    {"medium", "pitch:", '2'},
    {"medium", "speech-rate:", '3'},
    {"medium", "volume:", '4'},
    {"none", "clear:", '1'},
    {"none", "display:", '2'},
    {"none", "float:", '3'},
    {"none", "list-style: list-style-image: list-style-type:", '4'},
    {"none", "marks: max-height: max-width: min-height: min-width:", '5'},
    {"none", "speak:", '6'},
    {"none", "speak-puctuation:", '7'},
    {"none", "text-decoration:", '8'},
    {"none", "text-transform:", '9'},
    {"normal", "font-weight:", '1'},
    {"normal", "letter-spacing: line-height: unicode-bidi: word-spacing:", '2'},
    {"normal", "speak:", '3'},
    {"normal", "white-spacing:", '4'},
    {"right", "background: background-position:", '1'},
    {"right", "caption-side:", '2'},
    {"right", "clear:", '3'},
    {"right", "float:", '4'},
    {"right", "page-break-after: page-break-before:", '5'},
    {"right", "text-align:", '6'},
    {"scroll", "overflow:", '1'},
    {"top", "caption-side:", '1'},
    {"top", "vertical-align:", '2'},
    {"visible", "visibility:", '1'},
};

} // namespace

namespace CssVocabulary {

// Built once on first call and independent of the value table: several properties here, such as
// orphans: and widows:, have no value row.
const QStringList &properties()
{
    static const QStringList list{
        "azimuth:",
        "background:",
        "background-attachment:",
        "background-color:",
        "background-image:",
        "background-position:",
        "background-repeat:",
        "border:",
        "border-bottom:",
        "border-bottom-color:",
        "border-bottom-style:",
        "border-bottom-width:",
        "border-collapse:",
        "border-color:",
        "border-left:",
        "border-left-color:",
        "border-left-style:",
        "border-left-width:",
        "border-right:",
        "border-right-color:",
        "border-right-style:",
        "border-right-width:",
        "border-spacing:",
        "border-style:",
        "border-top:",
        "border-top-color:",
        "border-top-style:",
        "border-top-width:",
        "border-width:",
        "bottom:",
        "caption-side:",
        "clear:",
        "clip:",
        "color:",
        "cue:",
        "cue-after:",
        "cue-before:",
        "cursor:",
        "direction:",
        "display:",
        "elevation:",
        "empty-cells:",
        "float:",
        "font:",
        "font-family:",
        "font-size:",
        "font-size-adjust:",
        "font-stretch:",
        "font-style:",
        "font-variant:",
        "font-weight:",
        "height:",
        "left:",
        "letter-spacing:",
        "line-height:",
        "list-style:",
        "list-style-image:",
        "list-style-position:",
        "list-style-type:",
        "margin:",
        "margin-bottom:",
        "margin-left:",
        "margin-right:",
        "margin-top:",
        "marker-offset:",
        "marks:",
        "max-height:",
        "max-width:",
        "min-height:",
        "min-width:",
        "orphans:",
        "outline:",
        "outline-color:",
        "outline-style:",
        "outline-width:",
        "overflow:",
        "padding:",
        "padding-bottom:",
        "padding-left:",
        "padding-right:",
        "padding-top:",
        "page:",
        "page-break-after:",
        "page-break-before:",
        "page-break-inside:",
        "pause:",
        "pause-after:",
        "pause-before:",
        "pitch:",
        "pitch-range:",
        "play-during:",
        "position:",
        "quotes:",
        "richness:",
        "right:",
        "size:",
        "speak:",
        "speak-header:",
        "speak-numeral:",
        "speak-puctuation:",
        "speech-rate:",
        "stress:",
        "table-layout:",
        "text-align:",
        "text-decoration:",
        "text-indent:",
        "text-shadow:",
        "text-transform:",
        "top:",
        "unicode-bidi:",
        "vertical-align:",
        "visibility:",
        "voice-family:",
        "volume:",
        "white-spacing:",
        "widows:",
        "width:",
        "word-spacing:",
        "z-index:",
    };
    return list;
}

// Finds the property's list through valueList and rebuilds it entry by entry, expanding each
// marker in place. Example: border: holds kUnits, kGap, kBorderStyles, kGap, kColours and comes
// out as 8 units, an empty entry, 9 border styles, another empty entry and 16 colour codes, 35
// entries in all.
AssistList FillCssValueList(QStringView property)
{
    // Returned untouched when valueList finds nothing.
    AssistList result;
    const QStringList *entries = valueList(property);
    if (!entries)
        return result;
    // Ready as soon as a list is found, before any entry is added.
    result.ready = true;
    for (const QString &e : *entries) {
        // Markers are matched by whole-text equality; everything else, kGap included, falls
        // through to the plain append.
        if (e == kColours)
            AddCssColors(result.entries);
        else if (e == kUnits)
            AddCssUnits(result.entries);
        else if (e == kBorderStyles)
            AddBorderStyles(result.entries);
        else if (e == kFontFamilies)
            AddFontFamilies(result.entries);
        else
            result.entries.append(e);
    }
    return result;
}

// Appends rather than replaces sixteen colour codes in the upper-case "#RRGGBB" form that
// ColorToHtml also writes, so calling it twice on one list repeats them.
void AddCssColors(QStringList &list)
{
    list +=
        {"#00FFFF", "#000000", "#0000FF", "#FF00FF", "#808080", "#008000", "#00FF00", "#800000",
         "#000080", "#808000", "#800080", "#FF0000", "#C0C0C0", "#008080", "#FFFF00", "#FFFFFF"};
}

// Each name ends up quoted and followed by a comma: Arial becomes 'Arial', ready for another
// family to follow in the same declaration.
void AddFontFamilies(QStringList &list)
{
    // A static array of plain C strings, converted to QString only when appended.
    static const char *const families[]{
        "Arial",
        "Arial Baltic",
        "Arial CE",
        "Arial CYR",
        "Arial Greek",
        "Arial Hebrew",
        "Arial TUR",
        "Bedini",
        "Bitstream Cyberbit",
        "Bitstream Vera Sans Mono",
        "Bitstream Vera Sans",
        "Bitstream Vera Serif",
        "Bodoni",
        "Critter",
        "Corsiva",
        "Courier",
        "Courier New",
        "Courier New Baltic",
        "Courier New CE",
        "Courier New CYR",
        "Courier New Greek",
        "Courier New TUR",
        "ER Architekt",
        "Everson Mono",
        "Helvetica",
        "Helvetica Cyrillic",
        "Helvetica Greek",
        "Lucida Console",
        "Lucida Sans Unicode",
        "Monotype Urdu 507",
        "MS Serif",
        "MS Sans Serif",
        "Osaka Monospaced",
        "Ryumin Light-KL",
        "Sanvito",
        "Shin Go",
        "Studz",
        "Tahoma",
        "Times News Roman",
        "Times News Roman Baltic",
        "Times News Roman CE",
        "Times News Roman CYR",
        "Times News Roman Greek",
        "Times News Roman TUR",
        "Verdana",
        "Western",
        "Zapf -Chancery",
    };
    // Written as they stand in a font-family: list, quoted and followed by a comma.
    for (const char *family : families)
        list.append(u'\'' + QString::fromLatin1(family) + QStringLiteral("',"));
}

// Appends the eight length units with no number in front; "%" is not among them, so each row that
// allows percentages lists it after kUnits itself.
void AddCssUnits(QStringList &list)
{
    list += {"cm", "mm", "in", "pt", "px", "pc", "em", "ex"};
}

// Appends nine border style keywords, none among them, after whatever the list already holds.
void AddBorderStyles(QStringList &list)
{
    list += {"dashed", "dotted", "double", "groove", "inset", "none", "outset", "ridge", "solid"};
}

// Goes through kSections in order. For each rule whose value equals the entry, it splits the
// rule's properties at blanks and looks for the property among them. Example: "left" under float:
// passes the rules with '1' to '3', whose properties differ, and stops at the one with '4', giving
// "left4".
QString valueHelpSection(QStringView entry, QStringView property)
{
    for (const SectionRule &r : kSections) {
        // The properties string is split again for every rule whose value matches, and the
        // comparison is exact, so case and colon must agree.
        if (entry == QLatin1StringView(r.entry) &&
            QString::fromLatin1(r.properties).split(u' ').contains(property))
            return entry.toString() + QChar::fromLatin1(r.digit);
    }
    // No rule for this pair: the section is the value itself, so "auto" under width: stays "auto".
    return entry.toString();
}

} // namespace CssVocabulary
