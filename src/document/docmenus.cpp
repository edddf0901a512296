/*
 * Holds the document window's menu bar as two constant tables, the menus in bar order and the
 * items in display order. A window walks them once to build its menus and actions. Items refer to
 * their menu, and to each other, only by object name.
 */
#include "document/docmenus.h"

#include <array>

namespace {

// Shortcut helpers: ctrl(Qt::Key_S) gives Ctrl+S, and key(Qt::Key_F5) gives a bare key with no
// modifier.
constexpr QKeyCombination ctrl(Qt::Key k)
{
    return QKeyCombination(Qt::ControlModifier, k);
}
constexpr QKeyCombination key(Qt::Key k)
{
    return QKeyCombination(k);
}

// Captions use & to mark the access key, so "&Soubor" makes S the menu's key. "mHTML" has no rows
// in kItems; its commands are added when the window builds its menus.
constexpr std::array kMenus{
    MenuDef{"mFile", u"&Soubor"},     MenuDef{"mEdit", u"Úpr&avy"},
    MenuDef{"mFormat", u"&Formát"},   MenuDef{"mHTML", u"&HTML"},
    MenuDef{"mDocument", u"&Dokument"}, MenuDef{"mTools", u"Nás&troje"},
    MenuDef{"mWindows", u"&Okno"},    MenuDef{"mHelp", u"&Nápověda"},
};

using M = MenuItemDef;
// A separator row has no name and no caption. sep() leaves inSubmenu false, so a separator always
// lands in its main menu, as does the one after the help submenu rows.
constexpr M sep(const char *menu)
{
    return M{menu, nullptr, nullptr};
}

// Rows are positional aggregates in the order menu, name, caption, shortcut, checkable, submenu,
// inSubmenu; omitted fields keep their defaults. The builder appends each row to its menu in table
// order, so the order within a menu is its display order. A row marked inSubmenu goes into the
// submenu opened by the last submenu row: "mHeManuals" opens one, and the three rows after it fill
// it. Rows written with {}, true are checkable toggles, such as the panel switches and the split
// view.
constexpr std::array kItems{
    M{"mFile", "mFnew", u"&Nový", ctrl(Qt::Key_N)},
    M{"mFile", "mFopen", u"&Otevřít ...", ctrl(Qt::Key_O)},
    M{"mFile", "mFclose", u"&Zavřít", ctrl(Qt::Key_W)},
    M{"mFile", "mFcloseall", u"Zavřít vše"},
    sep("mFile"),
    M{"mFile", "mFsave", u"&Uložit", ctrl(Qt::Key_S)},
    M{"mFile", "mFsaveas", u"Uložit &jako ...", ctrl(Qt::Key_J)},
    M{"mFile", "mFsaveall", u"Uložit vše"},
    sep("mFile"),
    M{"mFile", "mFemail", u"Poslat jako &E-mail ..."},
    sep("mFile"),
    M{"mFile", "mFprintsetup", u"Nastavení tisku ..."},
    M{"mFile", "mFpreview", u"Náhled tisku ..."},
    M{"mFile", "mFprint", u"&Tisk ...", ctrl(Qt::Key_P)},
    sep("mFile"),
    M{"mFile", "mFexit", u"&Konec", ctrl(Qt::Key_F4)},

    M{"mEdit", "mEundo", u"&Zpět", ctrl(Qt::Key_Z)},
    M{"mEdit", "mEredo", u"Nazpět", ctrl(Qt::Key_Y)},
    sep("mEdit"),
    M{"mEdit", "mEcut", u"Vyjmou&t", ctrl(Qt::Key_X)},
    M{"mEdit", "mEcopy", u"&Kopírovat", ctrl(Qt::Key_C)},
    M{"mEdit", "mEpaste", u"&Vložit", ctrl(Qt::Key_V)},
    M{"mEdit", "mEpasteRTF", u"Vložit jako RTF"},
    sep("mEdit"),
    M{"mEdit", "mEselectall", u"Vybr&at vše", ctrl(Qt::Key_A)},
    M{"mEdit", "mEdatetime", u"Datum a čas", key(Qt::Key_F5)},
    M{"mEdit", "mEdocstart", u"Jdi na začátek"},
    M{"mEdit", "mEdocend", u"Jdi na konec"},
    sep("mEdit"),
    M{"mEdit", "mEsearch", u"&Hledání a nahrazování ...", ctrl(Qt::Key_F)},
    M{"mEdit", "mEsearchnext", u"Najít &další", key(Qt::Key_F3)},
    M{"mEdit", "mEreplacenext", u"Nah&radit další", key(Qt::Key_F4)},

    M{"mFormat", "mFoSymbols", u"Symboly ..."},
    sep("mFormat"),
    M{"mFormat", "mFoFont", u"Typ písma ...", ctrl(Qt::Key_D)},
    M{"mFormat", "mFoFontColor", u"Barva písma ..."},
    M{"mFormat", "mFoBold", u"Tučné", ctrl(Qt::Key_B)},
    M{"mFormat", "mFoItalic", u"Kurzíva", ctrl(Qt::Key_I)},
    M{"mFormat", "mFoUnderline", u"Podtržené", ctrl(Qt::Key_U)},
    M{"mFormat", "mFoStrike", u"Přeškrtnuté"},
    sep("mFormat"),
    M{"mFormat", "mFoLeft", u"Doleva", ctrl(Qt::Key_L)},
    M{"mFormat", "mFoCenter", u"Nastřed", ctrl(Qt::Key_E)},
    M{"mFormat", "mFoRight", u"Doprava", ctrl(Qt::Key_R)},
    M{"mFormat", "mFoBullets", u"Odrážky"},
    sep("mFormat"),
    M{"mFormat", "mFoUpper", u"VELKÁ PÍSMENA"},
    M{"mFormat", "mFoLower", u"malá písmena"},
    sep("mFormat"),
    M{"mFormat", "mFoImage", u"Obrázek ..."},
    M{"mFormat", "mFoOle", u"OLE Objekt ..."},

    M{"mDocument", "mDedit", u"Úprava", ctrl(Qt::Key_F2)},
    M{"mDocument", "mDview", u"WWW náhled", ctrl(Qt::Key_F12)},
    M{"mDocument", "mDrefresh", u"Obnovit"},
    M{"mDocument", "mDback", u"Zpět"},
    M{"mDocument", "mDbrowser", u"Web prohlížeč", key(Qt::Key_F12)},
    M{"mDocument", "mDscreenhalf", u"Rozdělit okno", {}, true},
    M{"mDocument", "mDstep", u"Krokování kódu", {}, true},
    sep("mDocument"),
    M{"mDocument", "mDcompression", u"Komprese HTML kódu"},
    M{"mDocument", "mDdecompression", u"Dekomprese HTML kódu"},
    sep("mDocument"),
    M{"mDocument", "mDftp", u"Orn FTP Klient ..."},

    M{"mTools", "mTformatTxt", u"Formátovací panel", {}, true},
    M{"mTools", "mThtml", u"HTML panel", {}, true},
    M{"mTools", "mTformatHtml", u"Wysywig panel", {}, true},
    M{"mTools", "mTatributte", u"Atributový panel", {}, true},
    M{"mTools", "mTwebhelp", u"Nápovědní panel", {}, true},
    sep("mTools"),
    M{"mTools", "mTconvert", u"Převod RTF na HTML", ctrl(Qt::Key_H)},
    sep("mTools"),
    M{"mTools", "mToptions", u"&Možnosti ..."},

    M{"mWindows", "mWnew", u"Nové okno"},
    sep("mWindows"),
    M{"mWindows", "mWcascade", u"Kaskádově"},
    M{"mWindows", "mWtileh", u"Pod sebou"},
    M{"mWindows", "mWtilev", u"Vedle sebe"},
    M{"mWindows", "mWicons", u"Podle ikony"},

    M{"mHelp", "mHetheme", u"Téma k programu ...", key(Qt::Key_F1)},
    M{"mHelp", "mHeManuals", u"Web manuály", {}, false, true},
    M{"mHelp", "mHeOnline", u"On-Line", {}, false, false, true},
    M{"mHelp", "mHECSS", u"CSS manuál", {}, false, false, true},
    M{"mHelp", "mHeHTML", u"HTML manuál", {}, false, false, true},
    sep("mHelp"),
    M{"mHelp", "mHeAbout", u"O programu ..."},
};

} // namespace

namespace DocMenus {
// Both spans view the static tables, so they stay valid for the whole run of the program.
std::span<const MenuDef> menus() { return kMenus; }
std::span<const MenuItemDef> items() { return kItems; }
} // namespace DocMenus
