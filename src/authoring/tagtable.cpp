/*
 * Holds the static tables behind the tag menu, the tag toolbars and the attribute toolbar,
 * together with lookups by name and the text builders. The menu is one flat array whose rows name
 * their parent row (null at top level), and rows with a Submenu command are those parents. A
 * toolbar button either names a menu item (made by same) or carries its own Command (made by own),
 * and commandOf resolves which applies. Captions, tab titles and tooltips are marked with N for
 * translation and translated only when read; build turns a Command plus the selected text into the
 * text that replaces the selection.
 */
#include "authoring/tagtable.h"

#include <QCoreApplication>

#include <array>

// QT_TRANSLATE_NOOP only marks the text for extraction under the context "TagTable" and yields it
// unchanged, so the tables can stay constexpr; translated() looks texts up under that same
// context.
#define N(text) QT_TRANSLATE_NOOP("TagTable", text)

namespace TagTable {
namespace {

// The before text goes in front of the selection and the after text behind it.
constexpr Command wrap(const char *before, const char *after)
{
    return {Action::Wrap, before, after, nullptr};
}
// An empty after text lets build treat Prefix like Wrap: "<BR>" with the selection "Hi" gives
// "<BR>Hi".
constexpr Command prefix(const char *before)
{
    return {Action::Prefix, before, "", nullptr};
}
// The text replaces the selection, which is dropped.
constexpr Command replace(const char *text)
{
    return {Action::Replace, text, "", nullptr};
}
// The key is what run hands to WizardRegistry::open; no text is built.
constexpr Command dialog(const char *key)
{
    return {Action::Dialog, "", "", key};
}
// These carry no text; run sends them to the colour and font dialogs.
constexpr Command colorCode{Action::ColorCode, "", "", nullptr};
constexpr Command fontTag{Action::FontTag, "", "", nullptr};
// A Submenu row only groups other rows; run and runMenuItem do nothing with it.
constexpr Command submenu{Action::Submenu, "", "", nullptr};
// The command of a button made by same; commandOf returns it only when the named menu item is
// missing.
constexpr Command none{};

// Pieces shared by several rows.
#define AREA R"(   <AREA HREF="" COORDS="0,0,10,10" SHAPE="rect">)"
// AREA, PARAM and CRLF are macros rather than constants, so they join neighbouring string literals
// into one literal at compile time; they are undefined again after the tables, and CRLF gives
// inserted lines a carriage return and line feed.
#define PARAM R"(   <PARAM NAME="" VALUE="">)"
#define CRLF "\r\n"

// Each row holds the name that lookups use, its parent's name, the caption and the command.
// menuItem returns the first row of a name, so names must stay unique: the two list items with the
// same caption and command are mHli and mHli2. Headings hang under mHh, inside mHtext, and the map
// rows under mHimgmap, inside mHlinks.
constexpr std::array kMenu{
    // Top level
    MenuItem{"mHsymbols", nullptr, N("HTML Symboly ..."), dialog("frmSymbolsHTML")},
    MenuItem{"mHcolors", nullptr, N("HTML Barvy ..."), colorCode},
    MenuItem{"mHtext", nullptr, N("Text"), submenu},
    MenuItem{"mHlinks", nullptr, N("Odkazy"), submenu},
    MenuItem{"mHlists", nullptr, N("Seznamy"), submenu},
    MenuItem{"mHtables", nullptr, N("Tabulka"), submenu},
    MenuItem{"mHforms", nullptr, N("Formuláře"), submenu},
    MenuItem{"mHhtmls", nullptr, N("HTML"), submenu},
    MenuItem{"mHFrames", nullptr, N("Rámy"), submenu},
    MenuItem{"mHothers", nullptr, N("Ostatní"), submenu},
    MenuItem{"mHhr", nullptr, N("Vodorovná čára"), dialog("frmWhr")},
    MenuItem{"mHimg", nullptr, N("Obrázek ..."), dialog("frmWimg")},
    MenuItem{"mHcomment", nullptr, N("<!-- komentář -->"), wrap("<!-- ", " -->")},

    // Text
    MenuItem{"mHbr", "mHtext", N("Konec řádku"), prefix("<BR>")},
    MenuItem{"mHp", "mHtext", N("Odstavec"), wrap("<P>", "</P>")},
    MenuItem{"mHdiv", "mHtext", N("Rozdělení stránky"), wrap("<DIV>", "</DIV>")},
    MenuItem{"mHblockquote", "mHtext", N("Odsazená citace"), wrap("<BLOCKQUOTE>", "</BLOCKQUOTE>")},
    MenuItem{"mHb", "mHtext", N("Tučné"), wrap("<B>", "</B>")},
    MenuItem{"mHi", "mHtext", N("Kurzíva"), wrap("<I>", "</I>")},
    MenuItem{"mHu", "mHtext", N("Podtržené"), wrap("<U>", "</U>")},
    MenuItem{"mHstrike", "mHtext", N("Přeškrtnuté"), wrap("<STRIKE>", "</STRIKE>")},
    MenuItem{"mHfont", "mHtext", N("Písmo ..."), fontTag},
    MenuItem{"mHh", "mHtext", N("Nadpis"), submenu},
    MenuItem{"mHbig", "mHtext", N("O bod větší"), wrap("<BIG>", "</BIG>")},
    MenuItem{"mHsmall", "mHtext", N("O bod menší"), wrap("<SMALL>", "</SMALL>")},
    MenuItem{"mHsub", "mHtext", N("Dolní index"), wrap("<SUB>", "</SUB>")},
    MenuItem{"mHsup", "mHtext", N("Horní index"), wrap("<SUP>", "</SUP>")},
    MenuItem{"mHpre", "mHtext", N("Přednadstavený (PRE)"), wrap("<PRE>", "</PRE>")},
    MenuItem{"mHacronym", "mHtext", N("ACRONYM"), wrap(R"(<ACRONYM TITLE="">)", "</ACRONYM>")},
    MenuItem{"mHaddress", "mHtext", N("Adresa (Index)"), wrap("<ADDRESS>", "</ADDRESS>")},
    MenuItem{"mHcite", "mHtext", N("Citace"), wrap("<CITE>", "</CITE>")},
    MenuItem{"mHcode", "mHtext", N("Ukázka kódu"), wrap("<CODE>", "</CODE>")},
    MenuItem{"mHvar", "mHtext", N("Proměnná"), wrap("<VAR>", "</VAR>")},
    MenuItem{"mHtt", "mHtext", N("Psací stroj (TT)"), wrap("<TT>", "</TT>")},
    MenuItem{"mHdel", "mHtext", N("Odstraněné (DEL)"), wrap("<DEL>", "</DEL>")},
    MenuItem{"mHins", "mHtext", N("Nově vložené (INS)"), wrap("<INS>", "</INS>")},

    MenuItem{"mHh1", "mHh", N("Největší"), wrap("<H1>", "</H1>")},
    MenuItem{"mHh2", "mHh", N("Nadpis 2"), wrap("<H2>", "</H2>")},
    MenuItem{"mHh3", "mHh", N("Nadpis 3"), wrap("<H3>", "</H3>")},
    MenuItem{"mHh4", "mHh", N("Nadpis 4"), wrap("<H4>", "</H4>")},
    MenuItem{"mHh5", "mHh", N("Nadpis 5"), wrap("<H5>", "</H5>")},
    MenuItem{"mHh6", "mHh", N("Nejmenší"), wrap("<H6>", "</H6>")},

    // Links
    MenuItem{"mHa", "mHlinks", N("Hypertextový odkaz"), wrap(R"(<A HREF="">)", "</A>")},
    MenuItem{"mHanchor", "mHlinks", N("Kotva"), wrap(R"(<A NAME="">)", "</A>")},
    MenuItem{"mHimgmap", "mHlinks", N("Obrazová mapa"), submenu},
    // The whole map goes in front of the selection.
    MenuItem{"mHmap", "mHimgmap", N("Mapa"), prefix(R"(<MAP NAME="">)" CRLF AREA CRLF "</MAP>")},
    MenuItem{"mHarea", "mHimgmap", N("Oblast"), prefix(AREA)},

    // Lists
    MenuItem{"mHdldtdd", "mHlists", N("Bez odrážkové"), submenu},
    MenuItem{"mHolli", "mHlists", N("Číslované"), submenu},
    MenuItem{"mHulli", "mHlists", N("Odrážkové"), submenu},
    MenuItem{"mHdl", "mHdldtdd", N("Seznam"),
             wrap("<DL>" CRLF "<DT></DT>" CRLF "   <DD>", "</DD>" CRLF "</DL>")},
    MenuItem{"mHdt", "mHdldtdd", N("Pojem"), wrap("<DT>", "</DT>")},
    MenuItem{"mHdd", "mHdldtdd", N("Vysvětlení pojmu"), wrap("   <DD>", "</DD>")},
    MenuItem{"mHol", "mHolli", N("Seznam"), wrap("<OL>" CRLF "   <LI>", "</LI>" CRLF "</OL>")},
    MenuItem{"mHli", "mHolli", N("Odrážka"), wrap("   <LI>", "</LI>")},
    MenuItem{"mHul", "mHulli", N("Seznam"), wrap("<UL>" CRLF "   <LI>", "</LI>" CRLF "</UL>")},
    MenuItem{"mHli2", "mHulli", N("Odrážka"), wrap("   <LI>", "</LI>")},

    // Table
    MenuItem{"mHtable", "mHtables", N("Tabulka"), dialog("frmWtable")},
    MenuItem{"mHrows", "mHtables", N("Řádky"), submenu},
    MenuItem{"mHcells", "mHtables", N("Buňky"), submenu},
    MenuItem{"mHcols", "mHtables", N("Sloupce"), submenu},
    MenuItem{"mHcaption", "mHtables", N("Nadpis"), wrap("<CAPTION>", "</CAPTION>")},
    MenuItem{"mHtr", "mHrows", N("Řádek"), wrap("<TR>" CRLF, CRLF "</TR>")},
    MenuItem{"mHThead", "mHrows", N("Hlavička tabulky (THEAD)"),
             wrap(R"(<THEAD ALIGN="" VALIGN="">)" CRLF, CRLF "</THEAD>")},
    MenuItem{"mHtbody", "mHrows", N("Tělo tabulky (TBODY)"),
             wrap(R"(<TBODY ALIGN="" VALIGN="">)" CRLF, CRLF "</TBODY>")},
    MenuItem{"mHtfoot", "mHrows", N("Pata tabulky (TFOOT)"),
             wrap(R"(<TFOOT ALIGN="" VALIGN="">)" CRLF, CRLF "</TFOOT>")},
    MenuItem{"mHtd", "mHcells", N("Buňka"), wrap("   <TD>", "</TD>")},
    MenuItem{"mHth", "mHcells", N("Hlavičková buňka"), wrap("   <TH>", "</TH>")},
    MenuItem{"mHcolgroup", "mHcols", N("Skupina sloupců"),
             wrap(R"(<COLGROUP ALIGN="" VALIGN="" WIDTH="">)", "</COLGROUP>")},
    MenuItem{"mHcol", "mHcols", N("Sloupec"), prefix(R"(   <COL ALIGN="" VALIGN="" WIDTH="">)")},

    // Forms
    MenuItem{"mHform", "mHforms", N("Formulář"), dialog("frmWforms")},
    MenuItem{"mHbutton", "mHforms", N("Tlačítko"),
             wrap(R"(<BUTTON NAME="" TYPE="button" VALUE="">)", "</BUTTON>")},
    MenuItem{"mHfields", "mHforms", N("Vstupní pole"), submenu},
    MenuItem{"mHselects", "mHforms", N("Roletky"), submenu},
    MenuItem{"mHtextarea", "mHforms", N("Víceřádkové pole"),
             wrap(R"(<TEXTAREA NAME="" COLS="35" ROWS="5">)", "</TEXTAREA>")},
    MenuItem{"mHfieldset", "mHforms", N("Rámeček"),
             wrap("<FIELDSET>" CRLF "   <LEGEND></LEGEND>" CRLF, "</FIELDSET>")},
    MenuItem{"mHlabel", "mHforms", N("Štítek"), wrap(R"(<LABEL ACCESSKEY="" FOR="">)", "</LABEL>")},
    MenuItem{"mHitext", "mHfields", N("Text"), replace(R"(<INPUT TYPE="text" NAME="">)")},
    MenuItem{"mHipassword", "mHfields", N("Heslo"), replace(R"(<INPUT TYPE="password" NAME="">)")},
    MenuItem{"mHicheckbox", "mHfields", N("Zatržíko"),
             replace(R"(<INPUT TYPE="checkbox" NAME="" VALUE="">)")},
    MenuItem{"mHiradio", "mHfields", N("Přepínač"),
             replace(R"(<INPUT TYPE="radio" NAME="" VALUE="">)")},
    MenuItem{"mHibutton", "mHfields", N("Tlačítko"),
             replace(R"(<INPUT TYPE="button" NAME="" VALUE="">)")},
    MenuItem{"mHisubmit", "mHfields", N("Odeslat"), replace(R"(<INPUT TYPE="submit" VALUE="">)")},
    MenuItem{"mHireset", "mHfields", N("Vymazat"),
             replace(R"(<INPUT TYPE="reset" NAME="" VALUE="">)")},
    MenuItem{"mHifile", "mHfields", N("Soubor"),
             replace(R"(<INPUT TYPE="file" ACCEPT="" NAME="" VALUE="">)")},
    MenuItem{"mHihidden", "mHfields", N("Neviditelné"),
             replace(R"(<INPUT TYPE="hidden" NAME="" VALUE="">)")},
    MenuItem{"mHselect", "mHselects", N("Roletka"),
             wrap(R"(<SELECT NAME="" SIZE="" MULTIPLE>)" CRLF R"(   <OPTION VALUE="">)",
                  "</OPTION>" CRLF "</SELECT>")},
    MenuItem{"mHoption", "mHselects", N("Položka"), wrap(R"(   <OPTION VALUE="">)", "</OPTION>")},
    MenuItem{"mHoptgroup", "mHselects", N("Skupina položek"),
             wrap(R"(<OPTGROUP LABEL="">)", "</OPTGROUP>")},

    // HTML
    MenuItem{"mHhtml", "mHhtmls", N("HTML"), dialog("frmWhtml")},
    MenuItem{"mHbase", "mHhtmls", N("Základní adresa"), dialog("frmWbase")},
    MenuItem{"mHlink", "mHhtmls", N("Spojení"), dialog("frmWlink")},
    MenuItem{"mHmeta", "mHhtmls", N("Meta informace"), dialog("frmWmeta")},
    MenuItem{"mHbody", "mHhtmls", N("Tělo dokumentu"), dialog("frmWbody")},

    // Frames; the NOFRAMES line is indented by two blanks.
    MenuItem{"mHframeset", "mHFrames", N("Hlavní rám"),
             wrap(R"(<FRAMESET COLS="" ROWS="">)",
                  CRLF R"(  <NOFRAMES>Your web browser support not FRAMES.<BR>You click )"
                       R"(<A HREF="">here</A>.</NOFRAMES>)" CRLF "</FRAMESET>")},
    MenuItem{"mHframe", "mHFrames", N("Rámeček v rámu"),
             prefix(R"(<FRAME FRAMEBORDER="1" MARGINHEIGHT="0" MARGINWIDTH="0" NORESIZE )"
                    R"(SCROLLING="auto" NAME="" SRC="">)")},
    MenuItem{"mHiframe", "mHFrames", N("Plovoucí rám"),
             wrap(R"(<IFRAME FRAMEBORDER="1" MARGINHEIGHT="0" MARGINWIDTH="0" )"
                  R"(SCROLLING="auto" NAME="" SRC="" HEIGHT="" WIDTH="">)",
                  "</IFRAME>")},

    // Other
    MenuItem{"mHapplet", "mHothers", N("Applet (Java)"),
             wrap(R"(<APPLET CODE="" CODEBASE="" NAME="" HEIGHT="" WIDTH="">)" CRLF PARAM CRLF,
                  "</APPLET>")},
    MenuItem{"mHobject", "mHothers", N("Objekt"),
             wrap(R"(<OBJECT CODETYPE="" CLASSID="" CODEBASE="" NAME="" HEIGHT="" WIDTH="">)" CRLF
                      PARAM CRLF,
                  "</OBJECT>")},
    MenuItem{"mHparam", "mHothers", N("Parametr"), prefix(PARAM)},
    MenuItem{"mHscript", "mHothers", N("Script"),
             wrap(R"(<SCRIPT SRC="" TYPE="text/javascript" LANGUAGE="javascript"><!--)",
                  "--></SCRIPT>")},
    MenuItem{"mHstyle", "mHothers", N("CSS styl"), dialog("frmWcss")},
    MenuItem{"mHspan", "mHothers", N("Univerzální tag"), wrap("<SPAN>", "</SPAN>")},
    MenuItem{"mHembed", "mHothers", N("Aplikace"),
             wrap(R"(<EMBED SRC="" HEIGHT="" WIDTH="">)",
                  CRLF "<NOEMBED>Your Web browser not support HTML tag EMBED. You install Web "
                       "browser Internet Explorer or Netscape.</NOEMBED>" CRLF "</EMBED>")},
};

// Toolbar buttons that do what a menu item does name it; the others carry their own command
// (the differences between menu and toolbar are deliberate).
constexpr Button same(const char *key, const char *tooltip, const char *menuItem,
                      const char *label = nullptr)
{
    // sameAs names the menu item whose command the button runs.
    return {key, tooltip, menuItem, none, label};
}
constexpr Button own(const char *key, const char *tooltip, Command command,
                     const char *label = nullptr)
{
    // With no sameAs, commandOf returns the button's own command.
    return {key, tooltip, nullptr, command, label};
}

// Most tooltips here are tag names not marked with N; tooltip() still passes them through
// translate, which gives a text back unchanged when it has no translation. Only the symbol and
// colour buttons have marked tooltips.
constexpr std::array kHtml{
    own("html", "<HTML>", dialog("frmWhtml")),
    own("base", "<BASE>", dialog("frmWbase")),
    own("link", "<LINK>", dialog("frmWlink")),
    own("meta", "<META>", dialog("frmWmeta")),
    own("body", "<BODY>", dialog("frmWbody")),
    own("a", "<A>", dialog("frmWa")), // the menu item mHa writes the A template instead
    own("img", "<IMG>", dialog("frmWimg")),
    own("table", "<TABLE>", dialog("frmWtable")),
    own("hr", "<HR>", dialog("frmWhr")),
    same("comment", "<!-- comment -->", "mHcomment"),
    own("char", N("HTML Symboly"), dialog("frmSymbolsHTML")),
    own("color", N("HTML Barvy"), colorCode),
};

// The font button carries the same fontTag command as mHfont instead of naming that item.
constexpr std::array kText{
    same("br", "<BR>", "mHbr"),
    same("p", "<P>", "mHp"),
    same("div", "<DIV>", "mHdiv"),
    same("blockquote", "<BLOCKQUOTE>", "mHblockquote"),
    own("font", "<FONT>", fontTag),
    same("h", "<H>", "mHh1"), // always H1; the other levels are in its drop-down menu
    same("b", "<B>", "mHb"),
    same("i", "<I>", "mHi"),
    same("u", "<U>", "mHu"),
    same("strike", "<STRIKE>", "mHstrike"),
    same("big", "<BIG>", "mHbig"),
    same("small", "<SMALL>", "mHsmall"),
    same("sub", "<SUB>", "mHsub"),
    same("sup", "<SUP>", "mHsup"),
    own("acronym", "<ACRONYM>", wrap("<ACRONYM>", "</ACRONYM>")), // no TITLE, unlike the menu
    same("address", "<ADDRESS>", "mHaddress"),
    same("pre", "<PRE>", "mHpre"),
    same("tt", "<TT>", "mHtt"),
};

// The entries of the heading button's drop-down menu, looked up by headingEntry, each naming one
// of the menu's heading items.
constexpr std::array kHeadings{
    same("h1", "<H1>", "mHh1"), same("h2", "<H2>", "mHh2"), same("h3", "<H3>", "mHh3"),
    same("h4", "<H4>", "mHh4"), same("h5", "<H5>", "mHh5"), same("h6", "<H6>", "mHh6"),
};

// The li button names mHli, the item under mHolli; mHli2 writes the same text, so the output does
// not depend on which one is named.
constexpr std::array kList{
    same("dl", "<DL>", "mHdl"), same("dt", "<DT>", "mHdt"), same("dd", "<DD>", "mHdd"),
    same("ul", "<UL>", "mHul"), same("ol", "<OL>", "mHol"), same("li", "<LI>", "mHli"),
};

// The INPUT buttons show their type only, so that the tab fits a narrow window.
constexpr std::array kForm{
    own("form", "<FORM>", dialog("frmWforms")),
    same("text", R"(<INPUT TYPE="text">)", "mHitext", "text"),
    same("password", R"(<INPUT TYPE="password">)", "mHipassword", "password"),
    same("checkbox", R"(<INPUT TYPE="checkbox">)", "mHicheckbox", "checkbox"),
    same("radio", R"(<INPUT TYPE="radio">)", "mHiradio", "radio"),
    same("button", R"(<INPUT TYPE="button">)", "mHibutton", "button"),
    same("submit", R"(<INPUT TYPE="submit">)", "mHisubmit", "submit"),
    own("reset", R"(<INPUT TYPE="reset">)", replace(R"(<INPUT TYPE="reset" VALUE="">)"),
        "reset"), // no NAME, unlike the menu
    own("image", R"(<INPUT TYPE="image">)", replace(R"(<INPUT TYPE="image" NAME="" SRC="">)"),
        "image"),
    same("file", R"(<INPUT TYPE="file">)", "mHifile", "file"),
    same("hidden", R"(<INPUT TYPE="hidden">)", "mHihidden", "hidden"),
    same("select", "<SELECT>", "mHselect"),
    same("option", "<OPTION>", "mHoption"),
    same("textarea", "<TEXTAREA>", "mHtextarea"),
    same("fieldset", "<FIELDSET>", "mHfieldset"),
    same("label", "<LABEL>", "mHlabel"),
};

// The table button opens the same dialog as mHtable, but through its own command.
constexpr std::array kTable{
    own("table", "<TABLE>", dialog("frmWtable")),
    same("tr", "<TR>", "mHtr"),
    same("td", "<TD>", "mHtd"),
    same("th", "<TH>", "mHth"),
    same("thead", "<THEAD>", "mHThead"),
    same("tbody", "<TBODY>", "mHtbody"),
    same("tfoot", "<TFOOT>", "mHtfoot"),
    same("colgroup", "<COLGROUP>", "mHcolgroup"),
    own("col", "<COL>", prefix(R"(<COL ALIGN="" VALIGN="" WIDTH="">)")), // no leading blanks
    same("caption", "<CAPTION>", "mHcaption"),
};

// All three frame buttons run the menu's commands.
constexpr std::array kFrame{
    same("frameset", "<FRAMESET>", "mHframeset"),
    same("frame", "<FRAME>", "mHframe"),
    same("iframe", "<IFRAME>", "mHiframe"),
};

// The style button opens the same dialog as mHstyle through its own command.
constexpr std::array kOther{
    same("applet", "<APPLET>", "mHapplet"),
    same("object", "<OBJECT>", "mHobject"),
    same("param", "<PARAM>", "mHparam"),
    same("script", "<SCRIPT>", "mHscript"),
    own("style", "<STYLE>", dialog("frmWcss")),
    same("embed", "<EMBED>", "mHembed"),
    // Unlike the menu item, the selection goes inside the map, after the area line.
    own("map", "<MAP><AREA>", wrap(R"(<MAP NAME="">)" CRLF AREA, CRLF "</MAP>")),
};

// Each toolbar has the name that toolbar() matches exactly, a tab title marked for translation, a
// flag and its buttons; the first name starts with "tlbH" while the others start with "tbH".
const std::array kToolbars{
    Toolbar{"tlbHhtml", N("HTML"), false, kHtml},    Toolbar{"tbHtext", N("Text"), true, kText},
    Toolbar{"tbHlist", N("Seznam"), true, kList},    Toolbar{"tbHform", N("Formulář"), true, kForm},
    Toolbar{"tbHtable", N("Tabulka"), true, kTable}, Toolbar{"tbHframe", N("Rám"), true, kFrame},
    Toolbar{"tbHother", N("Ostatní"), true, kOther},
};

// Each row gives the key and the text before the selection, and some rows also give the text after
// it, a tooltip and a label. The attribute texts start with a blank so that, written after a tag
// name, they give for example <TD ALIGN="left">. With no tooltip, tooltip() shows the before text
// trimmed, such as ALIGN="left". The "ltgt" row wraps the selection: "x" becomes "&lt;x&gt;".
constexpr std::array kAttributes{
    AttributeButton{"justify", R"( ALIGN="justify")"},
    AttributeButton{"left", R"( ALIGN="left")"},
    AttributeButton{"center", R"( ALIGN="center")"},
    AttributeButton{"right", R"( ALIGN="right")"},
    AttributeButton{"top", R"( VALIGN="top")"},
    AttributeButton{"middle", R"( VALIGN="middle")"},
    AttributeButton{"bottom", R"( VALIGN="bottom")"},
    AttributeButton{"color", R"( COLOR="")"},
    AttributeButton{"bgcolor", R"( BGCOLOR="")"},
    AttributeButton{"width", R"( WIDTH="")"},
    AttributeButton{"height", R"( HEIGHT="")"},
    AttributeButton{"border", R"( BORDER="")"},
    AttributeButton{"class", R"( CLASS="")"},
    AttributeButton{"style", R"( STYLE="")"},
    AttributeButton{"id", R"( ID="")"},
    AttributeButton{"name", R"( NAME="")"},
    AttributeButton{"title", R"( TITLE="")"},
    // An entity button shows the character the entity stands for.
    AttributeButton{"lt", "&lt;", "", nullptr, "<"},
    AttributeButton{"gt", "&gt;", "", nullptr, ">"},
    AttributeButton{"ltgt", "&lt;", "&gt;", "&lt; .. &gt;", "< >"},
    AttributeButton{"nbsp", "&nbsp;", "", nullptr, "\u2423"},
    AttributeButton{"amp", "&amp;", "", nullptr, "&"},
    AttributeButton{"copy", "&copy;", "", nullptr, "\u00A9"},
    AttributeButton{"reg", "&reg;", "", nullptr, "\u00AE"},
    AttributeButton{"quot", "&quot;", "", nullptr, "\""},
};

#undef AREA
#undef PARAM
#undef CRLF

QString translated(const char *text)
{
    // Looks the text up under the context that N marked it with.
    return QCoreApplication::translate("TagTable", text);
}

// A linear scan that returns the first row whose Latin-1 key equals key, or null.
template<typename Row> const Row *findByKey(std::span<const Row> rows, QAnyStringView key)
{
    for (const Row &row : rows) {
        if (key == QLatin1String(row.key))
            return &row;
    }
    return nullptr;
}

} // namespace

// The spans point into namespace-scope arrays, so they stay valid for the whole program.
std::span<const MenuItem> menuItems()
{
    return kMenu;
}
std::span<const Toolbar> toolbars()
{
    return kToolbars;
}
std::span<const Button> headingEntries()
{
    return kHeadings;
}
std::span<const AttributeButton> attributeButtons()
{
    return kAttributes;
}

// The same linear, first-match scan as findByKey, over the menu's names; null for an unknown name.
const MenuItem *menuItem(QAnyStringView name)
{
    for (const MenuItem &item : kMenu) {
        if (name == QLatin1String(item.name))
            return &item;
    }
    return nullptr;
}

const Toolbar *toolbar(QAnyStringView name)
{
    // Names are compared exactly, letter case included.
    for (const Toolbar &bar : kToolbars) {
        if (name == QLatin1String(bar.name))
            return &bar;
    }
    return nullptr;
}

// Searches only the given toolbar, so the same key (such as "table") may appear on several
// toolbars.
const Button *button(const Toolbar &bar, QAnyStringView key)
{
    return findByKey(bar.buttons, key);
}

// Only the heading drop-down is searched, so the text toolbar's "h" key is not found here.
const Button *headingEntry(QAnyStringView key)
{
    return findByKey(std::span<const Button>(kHeadings), key);
}

const AttributeButton *attributeButton(QAnyStringView key)
{
    return findByKey(std::span<const AttributeButton>(kAttributes), key);
}

// Example: button "b" names mHb and gets wrap("<B>", "</B>"); a name missing from the menu falls
// back to the button's own command, which is none.
const Command &commandOf(const Button &button)
{
    if (!button.sameAs)
        return button.command;
    const MenuItem *item = menuItem(QLatin1String(button.sameAs));
    return item ? item->command : button.command;
}

// Example: mHp with the selection "Hi" gives "<P>Hi</P>"; a Replace row such as mHitext gives its
// INPUT text whatever is selected.
QString build(const Command &command, const QString &selected)
{
    switch (command.action) {
    case Action::Wrap:
    case Action::Prefix:
        return QLatin1String(command.before) + selected + QLatin1String(command.after);
    case Action::Replace:
        return QString::fromLatin1(command.before);
    case Action::Dialog:
    case Action::ColorCode:
    case Action::FontTag:
    case Action::Submenu:
        // Actions that open dialogs or group rows have no text of their own, so they give an empty
        // string; run never calls build for them.
        break;
    }
    return {};
}

QString build(const AttributeButton &button, const QString &selected)
{
    // Attribute buttons always wrap: before, then the selection, then after.
    return QLatin1String(button.before) + selected + QLatin1String(button.after);
}

// An explicit tooltip is shown as written, or else the before text without its leading blank;
// neither is translated.
QString tooltip(const AttributeButton &button)
{
    if (button.tooltip)
        return QString::fromLatin1(button.tooltip);
    return QString::fromLatin1(button.before).trimmed();
}

QString caption(const MenuItem &item)
{
    // Translated on each call, so the text follows the translator installed at that moment.
    return translated(item.caption);
}

QString tooltip(const Button &button)
{
    return translated(button.tooltip);
}

QString tabTitle(const Toolbar &bar)
{
    return translated(bar.tab);
}

} // namespace TagTable
