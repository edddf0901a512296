/*
 * Holds the three toolbar layouts as constant ToolButtonDef arrays, in left-to-right order, and
 * hands each out as a read-only span. The arrays live for the whole program, so the spans stay
 * valid after the calls return. An entry with a null image uses the picture named by its key. An
 * entry with a null theme icon is left with only its drawn picture.
 */
#include "app/toolbartables.h"

#include <array>

namespace {
using S = ToolButtonDef::Style;
// One shared separator entry, copied to each gap between button groups. Only its key and style are
// set; every text and picture field is null.
constexpr ToolButtonDef sep{"separator", S::Separator, nullptr, nullptr, nullptr};

// The 21 positions of the main toolbar, five of them separators. std::array deduces its size from
// the initialisers, so adding or removing an entry changes the count the header states.
constexpr std::array kMain{
    ToolButtonDef{"new", S::Plain, u"Nový (Ctrl+N)", nullptr, "document-new"},
    ToolButtonDef{"open", S::Plain, u"Otevřít ... (Ctrl+O)", nullptr, "document-open"},
    ToolButtonDef{"save", S::Plain, u"Uložit (Ctrl+S)", nullptr, "document-save"},
    ToolButtonDef{"saveas", S::Plain, u"Uložit jako ... (Ctrl+J)", nullptr, "document-save-as"},
    sep,
    ToolButtonDef{"cut", S::Plain, u"Vyjmout (Ctrl+X)", nullptr, "edit-cut"},
    ToolButtonDef{"copy", S::Plain, u"Kopírovat (Ctrl+C)", nullptr, "edit-copy"},
    ToolButtonDef{"paste", S::Plain, u"Vložit (Ctrl+V)", nullptr, "edit-paste"},
    sep,
    ToolButtonDef{"undo", S::Plain, u"Zpět (Ctrl+Z)", nullptr, "edit-undo"},
    ToolButtonDef{"redo", S::Plain, u"Nazpět (Ctrl+Y)", nullptr, "edit-redo"},
    sep,
    ToolButtonDef{"search", S::Plain, u"Hledat a nahrazovat (Ctrl+F)", nullptr, "edit-find-replace"},
    ToolButtonDef{"searchnext", S::Plain, u"Hledat další (F3)", nullptr, "go-down-search"},
    ToolButtonDef{"replacenext", S::Plain, u"Nahrazovat další (F4)", nullptr, nullptr},
    sep,
    ToolButtonDef{"print", S::Plain, u"Tisk ... (Ctrl+P)", nullptr, "document-print"},
    ToolButtonDef{"preview", S::Plain, u"Náhled tisku ...", nullptr, "document-print-preview"},
    sep,
    ToolButtonDef{"help", S::Plain, u"Nápověda (F1)", nullptr, "help-contents"},
    ToolButtonDef{"exit", S::Plain, u"Konec (Ctrl+F4)", nullptr, "application-exit"},
};

// The 14 positions of the status toolbar. "back" names the picture "previous" instead of using its
// own key. "screenhalf" and "step" have no theme icon, so they depend entirely on their drawn
// pictures.
constexpr std::array kStatus{
    ToolButtonDef{"files", S::Check, u"Soubory", nullptr, "folder"},
    ToolButtonDef{"color", S::Check, u"Panel barev", nullptr, "color-select"},
    sep,
    ToolButtonDef{"edit", S::Check, u"Úprava (Ctrl+F2)", nullptr, "accessories-text-editor"},
    sep,
    ToolButtonDef{"view", S::Check, u"WWW náhled (Ctrl+F12)", nullptr, "text-html"},
    ToolButtonDef{"refresh", S::Plain, u"Obnovit", nullptr, "view-refresh"},
    ToolButtonDef{"back", S::Plain, u"Zpět", "previous", "go-previous"},
    sep,
    ToolButtonDef{"browser", S::Plain, u"WWW prohlížeč (F12)", nullptr, "web-browser"},
    sep,
    ToolButtonDef{"screenhalf", S::Check, u"Rozdělit okno", nullptr, nullptr},
    sep,
    ToolButtonDef{"step", S::Check, u"Krokování kódu", nullptr, nullptr},
};

// The 18 positions of the format toolbar. The first is a placeholder whose fields, apart from key
// and style, are all null. The text colour button needs the image "textcolor" because, in the
// picture table, the name "color" draws the palette.
constexpr std::array kFormat{
    ToolButtonDef{"fontbox", S::Placeholder, nullptr, nullptr, nullptr},
    // The status toolbar's "color" is the palette; this one colours the text.
    ToolButtonDef{"color", S::Plain, u"Barva textu", "textcolor", "format-text-color"},
    ToolButtonDef{"ok", S::Check, u"Písmo", nullptr, "preferences-desktop-font"},
    sep,
    ToolButtonDef{"b", S::Check, u"Tučné (Ctrl+B)", nullptr, "format-text-bold"},
    ToolButtonDef{"i", S::Check, u"Kurzíva (Ctrl+I)", nullptr, "format-text-italic"},
    ToolButtonDef{"u", S::Check, u"Podtržené (Ctrl+U)", nullptr, "format-text-underline"},
    sep,
    ToolButtonDef{"left", S::Check, u"Doleva (Ctrl+L)", nullptr, "format-justify-left"},
    ToolButtonDef{"center", S::Check, u"Nastřed (Ctrl+M)", nullptr, "format-justify-center"},
    ToolButtonDef{"right", S::Check, u"Doprava (Ctrl+R)", nullptr, "format-justify-right"},
    ToolButtonDef{"bullets", S::Check, u"Odrážky", nullptr, "format-list-unordered"},
    sep,
    ToolButtonDef{"img", S::Plain, u"Obrázek ...", nullptr, "insert-image"},
    ToolButtonDef{"ole", S::Plain, u"OLE objekt ...", nullptr, "insert-object"},
    sep,
    ToolButtonDef{"a", S::Check, u"Vložit odkaz ...", nullptr, "insert-link"},
    ToolButtonDef{"char", S::Plain, u"Symboly ...", nullptr, "accessories-character-map"},
};
} // namespace

namespace ToolbarTables {
// Each span covers a whole array, separators and placeholder included; callers resolve the null
// images and theme icons themselves.
std::span<const ToolButtonDef> mainButtons() { return kMain; }
std::span<const ToolButtonDef> statusButtons() { return kStatus; }
std::span<const ToolButtonDef> formatButtons() { return kFormat; }
} // namespace ToolbarTables
