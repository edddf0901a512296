/*
 * Builds CSS declarations from eight property tabs and turns them into a style attribute, a class
 * rule in the document's head, or a rule in a separate style sheet. Each tab's "&Použít" button
 * formats that tab's fields through CssStyle::declarations and writes them at the selection of the
 * declarations box rtbStyle, where they can also be edited by hand, and "&Vyčistit" resets the
 * tab. The two lower tabs read rtbStyle together with the selector fields: the style and class
 * buttons write into the document editor and close the dialog, while "&Do souboru" adds a rule to
 * the sheet box, which is opened from and saved to a .css file. ShowCssWizard builds the dialog
 * fresh for each call, so nothing typed outlives it.
 */
#include "wizards/frmwcss.h"

#include "document/richtextbox.h"
#include "platform/dialogs.h"
#include "platform/fieldwidgets.h"
#include "platform/services.h"
#include "wizards/bulletsample.h"
#include "wizards/colorfield.h"
#include "wizards/urlfieldgroup.h"
#include "wizards/urlfields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The empty first entry lets a unit be left blank; "%" must stay last, because borderUnits drops
// the last entry to take it out of the border width units.
const QStringList kUnits = {"", "in", "cm", "mm", "pt", "px", "pc", "em", "ex", "%"};
const QStringList kSides = {"", "bottom", "left", "right", "top"};
// Also the list showBorderSample checks against: only these names, and of them not "none", reach
// the sample's style sheet.
const QStringList kBorderStyles = {"dashed", "dotted", "double", "groove", "inset",
                                   "outset", "ridge",  "solid",  "none"};
// The numbering names here are the keys of showBulletSample's text samples; "none" has neither a
// picture nor a text there.
const QStringList kListTypes = {"circle",      "disc",        "square",
                                "decimal",     "lower-alpha", "lower-roman",
                                "upper-alpha", "upper-roman", "none"};
const QStringList kElements = {
    "a",        "abbr",       "acronym",  "address",  "applet",   "area",    "b",      "bdo",
    "big",      "blockquote", "body",     "br",       "button",   "caption", "center", "cite",
    "code",     "col",        "colgroup", "dd",       "del",      "dfn",     "dir",    "div",
    "dl",       "dt",         "em",       "fieldset", "font",     "form",    "frame",  "frameset",
    "h1",       "h2",         "h3",       "h4",       "h5",       "h6",      "head",   "hr",
    "html",     "i",          "iframe",   "img",      "input",    "ins",     "kbd",    "label",
    "legend",   "li",         "map",      "menu",     "noframes", "object",  "ol",     "optgroup",
    "option",   "p",          "pre",      "q",        "s",        "samp",    "select", "small",
    "span",     "strike",     "strong",   "sub",      "sup",      "table",   "tbody",  "td",
    "textarea", "tfoot",      "th",       "thead",    "tr",       "tt",      "u",      "ul",
    "var"};
// The empty entries split the list into groups and let the pseudo-class be left blank; picking one
// still runs ruleTab's pseudo-class handler, which empties the free selector.
const QStringList kPseudoClasses = {
    ":active", ":focus",       ":hover",        ":link",       ":visited", "",
    ":first",  ":first-child", ":first-letter", ":first-line", "",         ":after",
    ":before", ":lang",        ":left",         ":right"};

// Works on a copy, so kUnits keeps its "%" for every other unit box.
QStringList borderUnits()
{
    QStringList units = kUnits;
    units.removeLast(); // no "%" for a border width
    return units;
}

QLineEdit *lineEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

// start is the text the box shows first; clearTab resets the boxes to the same starting texts, so
// a change here must be matched there.
QComboBox *comboBox(QWidget *parent, const char *name, const QStringList &items,
                    const QString &start = {})
{
    return FieldWidgets::editableComboBox(QString::fromLatin1(name), items, start, parent);
}

// The tool tip, when given, names what the button writes, as "STYLE=" on the document buttons.
QPushButton *pushButton(QWidget *parent, const char *name, const QString &caption,
                        const QString &toolTip = {})
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(toolTip);
    // No default button: Enter in a field does nothing.
    b->setAutoDefault(false);
    return b;
}

// The tool tip carries the CSS property a row sets, while the text is the translated caption.
QLabel *label(QWidget *parent, const QString &text, const QString &toolTip = {})
{
    auto *l = new QLabel(text, parent);
    l->setToolTip(toolTip);
    return l;
}

// Shows `text` in a drop-down, selecting its list entry when it has one.
void showText(QComboBox *box, const QString &text)
{
    // findText gives -1 for a text not in the list, which leaves no entry selected, and
    // setEditText shows the text anyway; for "" in a list that starts with "", the empty entry is
    // selected.
    box->setCurrentIndex(box->findText(text));
    box->setEditText(text);
}

// Widgets side by side in one row of a form; the one at `stretching` takes the spare room.
QWidget *inRow(QWidget *parent, std::initializer_list<QWidget *> widgets, int stretching = 0)
{
    // Example: {label ".", txtClass} with stretching 1 lets txtClass take the width and keeps the
    // dot narrow; with the default 0 the first widget takes it.
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    // Zero margins so the row lines up with the form's single fields instead of being inset.
    layout->setContentsMargins(0, 0, 0, 0);
    int i = 0;
    for (QWidget *w : widgets)
        layout->addWidget(w, i++ == stretching ? 1 : 0);
    return row;
}

// A property tab: labelled rows (the label's tool tip is the property and its colon) above
// the tab's two buttons.
class PropertyForm
{
public:
    // The layouts it creates are adopted by the tab's layout, so the tab owns them, and a
    // PropertyForm can go out of scope once its tab builder returns.
    explicit PropertyForm(QWidget *tab) : m_tab(tab)
    {
        // Rows on top, a stretch, then the buttons, so the buttons sit at the bottom of the tab
        // however many rows it has.
        auto *layout = new QVBoxLayout(tab);
        layout->addLayout(m_form);
        layout->addStretch();
        layout->addLayout(m_buttons);
        // The stretch goes in before addButtons adds the two buttons, which puts them at the right
        // end of their row.
        m_buttons->addStretch();
    }
    // An empty text and tool tip give a row with a blank label, as for the background-attachment
    // check box.
    void add(const QString &text, const QString &toolTip, QWidget *field)
    {
        m_form->addRow(label(m_tab, text, toolTip), field);
    }
    void add(const QString &text, const QString &toolTip, std::initializer_list<QWidget *> row)
    {
        add(text, toolTip, inRow(m_tab, row));
    }
    void addButtons(QPushButton *use, QPushButton *clear)
    {
        m_buttons->addWidget(use);
        m_buttons->addWidget(clear);
    }

private:
    QWidget *m_tab;
    // Built by member initialisers, which run before the constructor body hands both layouts to
    // the tab's layout.
    QFormLayout *m_form = new QFormLayout;
    QHBoxLayout *m_buttons = new QHBoxLayout;
};

// Empties `target` whenever `source` gets a non-empty text, so that at most one is written.
void emptiesWhenFilled(QComboBox *source, QLineEdit *target)
{
    // Clearing the target makes it emit its own change with an empty text, which the isEmpty guard
    // ignores, so a pair wired both ways never bounces back and empties the source as well.
    QObject::connect(source, &QComboBox::editTextChanged, target, [target](const QString &text) {
        if (!text.isEmpty())
            target->clear();
    });
}
// showText with an empty text rather than clear(), which on a combo box would remove all its
// entries.
void emptiesWhenFilled(QLineEdit *source, QComboBox *target)
{
    QObject::connect(source, &QLineEdit::textChanged, target, [target](const QString &text) {
        if (!text.isEmpty())
            showText(target, {});
    });
}
// Wired both ways, as for the two font-size boxes, this keeps at most one of two drop-downs
// filled.
void emptiesWhenFilled(QComboBox *source, QComboBox *target)
{
    QObject::connect(source, &QComboBox::editTextChanged, target, [target](const QString &text) {
        if (!text.isEmpty())
            showText(target, {});
    });
}

} // namespace

// Without the close-button hint the window has no close box; the two "&Zrušit" buttons reject
// instead.
frmWcss::frmWcss(QWidget *parent, RichTextBox *editor)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint)
    , m_editor(editor)
{
    setObjectName(QStringLiteral("frmWcss"));
    setWindowTitle(tr(" Kaskádové styly - CSS"));
    setModal(true);

    tabProperties = new QTabWidget(this);
    tabProperties->setObjectName(QStringLiteral("tabProperties"));
    // The builders run left to right as the braced list is evaluated; each fills its own cmdUse
    // and cmdClear slots, which the loop below reads.
    const std::pair<QWidget *, QString> tabs[] = {
        {backgroundTab(), tr("Pozadí")}, {borderTab(), tr("Ohraničení")}, {fontTab(), tr("Písmo")},
        {listsTab(), tr("Seznamy")},     {spacingTab(), tr("Odsazení")},  {textTab(), tr("Text")},
        {sizeTab(), tr("Velikost")},     {otherTab(), tr("Jiné")}};
    for (const auto &[tab, title] : tabs)
        tabProperties->addTab(tab, title);

    // rtbStyle, the box the property tabs write into, is made by ruleTab here, so the Use buttons
    // only reach it when clicked, after construction.
    tabRule = new QTabWidget(this);
    tabRule->setObjectName(QStringLiteral("tabRule"));
    tabRule->addTab(ruleTab(), tr("Kaskádový styl"));
    tabRule->addTab(sheetTab(), tr("Do souboru"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabProperties);
    layout->addWidget(tabRule, 1);
    // The dialog takes the layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Must follow the tab builders: it reads cmdUse and cmdClear for every Tab value below
    // TabCount, and each builder must have filled its two slots by then.
    for (int i = 0; i < TabCount; ++i) {
        const Tab tab = Tab(i);
        // tab is captured by value, so each pair of buttons keeps its own tab after the loop moves
        // on.
        connect(cmdUse[i], &QPushButton::clicked, this, [this, tab] {
            // Nothing to write leaves the style box, and any text selected in it, alone.
            const QString text = declarations(tab);
            if (!text.isEmpty())
                rtbStyle->setSelText(text);
        });
        connect(cmdClear[i], &QPushButton::clicked, this, [this, tab] { clearTab(tab); });
    }
}

// Made without a parent; addTab in the constructor reparents it to tabProperties, as for every tab
// builder here.
QWidget *frmWcss::backgroundTab()
{
    auto *tab = new QWidget;
    PropertyForm form(tab);
    UrlFieldGroup::Setup setup;
    setup.schemes = UrlFields::webSchemes();
    setup.fileTitle = QStringLiteral("background-image: url");
    setup.filter = UrlFields::Filter::Picture;
    // The group's URL box is captured by the colour callbacks below to empty the picture address.
    backgroundUrl = new UrlFieldGroup(setup, tab);
    QComboBox *url = backgroundUrl->url();
    txtBackgroundColor = lineEdit(tab, "txtBackgroundColor");
    // A colour and a picture exclude each other; also the same colour chosen again, which
    // changes no text, empties the picture.
    cmdBackgroundColor = ColorField::button(tab, "cmdBackgroundColor", txtBackgroundColor,
                                            [url] { url->setEditText({}); });
    form.add(tr("Barva pozadí:"), QStringLiteral("background-color:"),
             {txtBackgroundColor, cmdBackgroundColor});
    form.add(tr("Obrázek v pozadí:"), QStringLiteral("background-image:"), backgroundUrl);
    cboBackgroundRepeat =
        comboBox(tab, "cboBackgroundRepeat", {"", "no-repeat", "repeat", "repeat-x", "repeat-y"});
    form.add(tr("Opakování obrázku:"), QStringLiteral("background-repeat:"), cboBackgroundRepeat);
    cboBackgroundPosition =
        comboBox(tab, "cboBackgroundPosition", {"", "bottom", "center", "left", "right", "top"});
    form.add(tr("Pozice načítání obrázku:"), QStringLiteral("background-position:"),
             cboBackgroundPosition);
    chkBackgroundAttachment = new QCheckBox(tr("Fixovat obrázek v pozadí"), tab);
    chkBackgroundAttachment->setObjectName(QStringLiteral("chkBackgroundAttachment"));
    chkBackgroundAttachment->setToolTip(QStringLiteral("background-attachment: fixed;"));
    form.add({}, {}, chkBackgroundAttachment);
    cmdUse[Background] = pushButton(tab, "cmdUseBackground", tr("&Použít"));
    cmdClear[Background] = pushButton(tab, "cmdClearBackground", tr("&Vyčistit"));
    form.addButtons(cmdUse[Background], cmdClear[Background]);

    // Typing or choosing a colour empties the picture address; emptying the colour leaves the
    // address as it is.
    connect(txtBackgroundColor, &QLineEdit::textChanged, this, [url](const QString &text) {
        if (!text.isEmpty())
            url->setEditText({});
    });
    // Choosing a picture file empties the colour.
    connect(backgroundUrl, &UrlFieldGroup::fileChosen, txtBackgroundColor, &QLineEdit::clear);
    // Picking an entry from the address list empties the colour too; the picked index is not
    // needed.
    FieldWidgets::onPick(url, txtBackgroundColor, [this](int) { txtBackgroundColor->clear(); });
    // A key pressed in the address counts only when the address then has text, so erasing it by
    // hand keeps the colour.
    connect(backgroundUrl, &UrlFieldGroup::urlKeyPressed, this, [this, url] {
        if (!url->currentText().isEmpty())
            txtBackgroundColor->clear();
    });
    return tab;
}

// Each of the three rows reads side box, part label and part fields, so a side left blank and a
// side chosen share one row.
QWidget *frmWcss::borderTab()
{
    auto *tab = new QWidget;
    PropertyForm form(tab);
    // Each row: "Ohraničení-", the side, the part label, the part's fields.
    auto sideRow = [&](const char *sideName, const QString &part, const QString &partTip,
                       QComboBox *&side, std::initializer_list<QWidget *> fields) {
        side = comboBox(tab, sideName, kSides);
        // The side box and part label first, then the part's fields appended, and a stretch after
        // them keeps the row at the left.
        QList<QWidget *> widgets{side, label(tab, part, partTip)};
        widgets.append(fields);
        auto *row = new QWidget(tab);
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        for (QWidget *w : widgets)
            layout->addWidget(w);
        layout->addStretch();
        form.add(tr("Ohraničení-"), QStringLiteral("border-"), row);
    };
    txtBorderColor = lineEdit(tab, "txtBorderColor");
    cmdBorderColor = ColorField::button(tab, "cmdBorderColor", txtBorderColor);
    sideRow("cboBorderColor", tr("-barva:"), QStringLiteral("-color:"), cboBorderColor,
            {txtBorderColor, cmdBorderColor});
    cboBorderStyleC = comboBox(tab, "cboBorderStyleC", kBorderStyles);
    picBorderStyle = new QLabel(tab);
    picBorderStyle->setObjectName(QStringLiteral("picBorderStyle"));
    // A fixed frame for the style sample, so the rows do not move as the sample's border changes.
    picBorderStyle->setFixedSize(44, 24);
    sideRow("cboBorderStyle", tr("-styl:"), QStringLiteral("-style:"), cboBorderStyle,
            {cboBorderStyleC, picBorderStyle});
    cboBorderWidthC = comboBox(tab, "cboBorderWidthC", {"", "medium", "thick", "thin"});
    txtBorderWidthC = lineEdit(tab, "txtBorderWidthC");
    txtBorderWidthC->setMaximumWidth(60);
    // Width units start at "px" and, unlike the other unit boxes, offer no "%".
    cboBorderWidthCt = comboBox(tab, "cboBorderWidthCt", borderUnits(), QStringLiteral("px"));
    sideRow("cboBorderWidth", tr("-šířka:"), QStringLiteral("-width:"), cboBorderWidth,
            {cboBorderWidthC, txtBorderWidthC, cboBorderWidthCt});
    cmdUse[Border] = pushButton(tab, "cmdUseBorder", tr("&Použít"));
    cmdClear[Border] = pushButton(tab, "cmdClearBorder", tr("&Vyčistit"));
    form.addButtons(cmdUse[Border], cmdClear[Border]);

    // Starts blank: "" is not in kBorderStyles, so the sample has no style sheet until a style is
    // picked.
    showBorderSample({});
    // The sample follows the text of the entry at the picked index.
    FieldWidgets::onPick(cboBorderStyleC, this,
                         [this](int index) { showBorderSample(cboBorderStyleC->itemText(index)); });
    // A number and a keyword width exclude each other; the unit box is left as it is either way.
    emptiesWhenFilled(cboBorderWidthC, txtBorderWidthC);
    emptiesWhenFilled(txtBorderWidthC, cboBorderWidthC);
    return tab;
}

// The generic family box and the ticked installed families both go to CssStyle::Font, which
// receives them side by side.
QWidget *frmWcss::fontTab()
{
    auto *tab = new QWidget;
    PropertyForm form(tab);
    cboFontFamily =
        comboBox(tab, "cboFontFamily", {"cursive", "fantasy", "monospace", "sans-serif", "serif"},
                 QStringLiteral("sans-serif"));
    lstFontFamily = new QListWidget(tab);
    lstFontFamily->setObjectName(QStringLiteral("lstFontFamily"));
    lstFontFamily->setFixedHeight(96);
    // Installed families sorted ignoring case, each an unticked check item; declarations collects
    // the ticked ones in this order.
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    for (const QString &name : std::as_const(families)) {
        auto *item = new QListWidgetItem(name, lstFontFamily);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    auto *family = new QWidget(tab);
    auto *familyLayout = new QVBoxLayout(family);
    familyLayout->setContentsMargins(0, 0, 0, 0);
    familyLayout->addWidget(cboFontFamily);
    familyLayout->addWidget(lstFontFamily);
    form.add(tr("Typ písma:"), QStringLiteral("font-family:"), family);
    // Sizes in points, marked by the "pt" label, beside the keyword sizes of cboFontSize2; the two
    // exclude each other below.
    cboFontSize = comboBox(tab, "cboFontSize",
                           {"", "8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24",
                            "26", "28", "36", "48", "72"});
    cboFontSize2 = comboBox(tab, "cboFontSize2",
                            {"", "xx-small", "x-small", "small", "medium", "large", "x-large",
                             "xx-large", "larger", "smaller"});
    form.add(tr("Velikost písma:"), QStringLiteral("font-size:"),
             {cboFontSize, label(tab, QStringLiteral("pt")), cboFontSize2});
    txtColor = lineEdit(tab, "txtColor");
    cmdColor = ColorField::button(tab, "cmdColor", txtColor);
    form.add(tr("Barva:"), QStringLiteral("color:"), {txtColor, cmdColor});
    cboFontWeight = comboBox(tab, "cboFontWeight",
                             {"", "bold", "bolder", "lighter", "normal", "100", "200", "300", "400",
                              "500", "600", "700", "800", "900"});
    form.add(tr("Tučné:"), QStringLiteral("font-weight:"), cboFontWeight);
    cboFontStyle = comboBox(tab, "cboFontStyle", {"", "italic", "oblique", "normal"});
    form.add(tr("Kurzíva:"), QStringLiteral("font-style:"), cboFontStyle);
    cboTextDecoration = comboBox(tab, "cboTextDecoration",
                                 {"", "blink", "line-through", "overline", "underline", "none"});
    form.add(tr("Dekorativní:"), QStringLiteral("text-decoration:"), cboTextDecoration);
    cboFontVariant = comboBox(tab, "cboFontVariant", {"", "small-caps", "normal"});
    form.add(tr("Velká písmena:"), QStringLiteral("font-variant:"), cboFontVariant);
    cboTextTransform =
        comboBox(tab, "cboTextTransform", {"", "capitalize", "lowercase", "uppercase", "none"});
    form.add(tr("Transformování:"), QStringLiteral("text-transform:"), cboTextTransform);
    cmdUse[Font] = pushButton(tab, "cmdUseFont", tr("&Použít"));
    cmdClear[Font] = pushButton(tab, "cmdClearFont", tr("&Vyčistit"));
    form.addButtons(cmdUse[Font], cmdClear[Font]);

    // Wired both ways, so typing into either size box empties the other.
    emptiesWhenFilled(cboFontSize, cboFontSize2);
    emptiesWhenFilled(cboFontSize2, cboFontSize);
    return tab;
}

QWidget *frmWcss::listsTab()
{
    auto *tab = new QWidget;
    PropertyForm form(tab);
    UrlFieldGroup::Setup setup;
    setup.schemes = UrlFields::webSchemes();
    setup.fileTitle = QStringLiteral("list-style-image: url");
    setup.filter = UrlFields::Filter::Picture;
    setup.schemeName = QStringLiteral("cboLhref");
    setup.urlName = QStringLiteral("cboLurl");
    setup.fileName = QStringLiteral("cmdLfile");
    // The bullet picture completes only when an entry is picked from its list.
    setup.completeWhileTyping = false;
    listUrl = new UrlFieldGroup(setup, tab);
    form.add(tr("Odrážka jako obrázek:"), QStringLiteral("list-style-image:"), listUrl);
    cboListPosition = comboBox(tab, "cboListPosition", {"", "inside", "outside"});
    form.add(tr("Pozice odrážky:"), QStringLiteral("list-style-position:"), cboListPosition);
    cboListType = comboBox(tab, "cboListType", kListTypes, QStringLiteral("disc"));
    picListType = new QLabel(tab);
    picListType->setObjectName(QStringLiteral("picListType"));
    picListType->setMinimumWidth(110);
    form.add(tr("Typ odrážky:"), QStringLiteral("list-style-type:"), {cboListType, picListType});
    cmdUse[Lists] = pushButton(tab, "cmdUseLists", tr("&Použít"));
    cmdClear[Lists] = pushButton(tab, "cmdClearLists", tr("&Vyčistit"));
    form.addButtons(cmdUse[Lists], cmdClear[Lists]);

    // Matches the box's starting "disc", so the sample is right before any pick; clearTab resets
    // both together the same way.
    showBulletSample(QStringLiteral("disc"));
    FieldWidgets::onPick(cboListType, this,
                         [this](int index) { showBulletSample(cboListType->itemText(index)); });
    return tab;
}

QWidget *frmWcss::spacingTab()
{
    auto *tab = new QWidget;
    PropertyForm form(tab);
    // Margin and padding share this lambda: side, a "Rozměr:" label, number and a unit starting at
    // "px", filled into the members through the reference parameters.
    auto spacingRow = [&](const QString &text, const QString &toolTip, const char *sideName,
                          const char *numberName, const char *unitName, QComboBox *&side,
                          QLineEdit *&number, QComboBox *&unit) {
        side = comboBox(tab, sideName, kSides);
        number = lineEdit(tab, numberName);
        unit = comboBox(tab, unitName, kUnits, QStringLiteral("px"));
        form.add(text, toolTip, {side, label(tab, tr("Rozměr:")), number, unit});
    };
    spacingRow(tr("Vnější odsazení:"), QStringLiteral("margin:"), "cboMargin", "txtMargin",
               "cboMargin2", cboMargin, txtMargin, cboMargin2);
    spacingRow(tr("Vnitřní odsazení:"), QStringLiteral("padding:"), "cboPadding", "txtPadding",
               "cboPadding2", cboPadding, txtPadding, cboPadding2);
    cmdUse[Spacing] = pushButton(tab, "cmdUseSpacing", tr("&Použít"));
    cmdClear[Spacing] = pushButton(tab, "cmdClearSpacing", tr("&Vyčistit"));
    form.addButtons(cmdUse[Spacing], cmdClear[Spacing]);
    return tab;
}

QWidget *frmWcss::textTab()
{
    auto *tab = new QWidget;
    PropertyForm form(tab);
    // The starting unit varies by row: "pt" for letter and word spacing and line height, "mm" for
    // the first-line indent; clearTab resets to the same units.
    auto sizeRow = [&](const QString &text, const QString &toolTip, const char *numberName,
                       const char *unitName, const QString &start, QLineEdit *&number,
                       QComboBox *&unit) {
        number = lineEdit(tab, numberName);
        unit = comboBox(tab, unitName, kUnits, start);
        form.add(text, toolTip, {number, unit});
    };
    const QString pt = QStringLiteral("pt");
    sizeRow(tr("Odsazení písmen:"), QStringLiteral("letter-spacing:"), "txtLetterSpacing",
            "cboLetterSpacing", pt, txtLetterSpacing, cboLetterSpacing);
    sizeRow(tr("Odsazení slov:"), QStringLiteral("word-spacing:"), "txtWordSpacing",
            "cboWordSpacing", pt, txtWordSpacing, cboWordSpacing);
    cboTextAlign = comboBox(tab, "cboTextAlign", {"", "center", "justify", "left", "right"});
    form.add(tr("Horizontální zarovnání:"), QStringLiteral("text-align:"), cboTextAlign);
    cboVerticalAlign = comboBox(tab, "cboVerticalAlign",
                                {"", "auto", "baseline", "bottom", "middle", "text-bottom",
                                 "text-top", "top", "sub", "super"});
    form.add(tr("Vertikální zarovnání / horní a dolní index:"), QStringLiteral("vertical-align:"),
             cboVerticalAlign);
    sizeRow(tr("Odsazení 1 řádku:"), QStringLiteral("text-indent:"), "txtTextIndent",
            "cboTextIndent", QStringLiteral("mm"), txtTextIndent, cboTextIndent);
    sizeRow(tr("Výška řádku:"), QStringLiteral("line-height:"), "txtLineHeight", "cboLineHeight",
            pt, txtLineHeight, cboLineHeight);
    cmdUse[Text] = pushButton(tab, "cmdUseText", tr("&Použít"));
    cmdClear[Text] = pushButton(tab, "cmdClearText", tr("&Vyčistit"));
    form.addButtons(cmdUse[Text], cmdClear[Text]);
    return tab;
}

QWidget *frmWcss::sizeTab()
{
    auto *tab = new QWidget;
    PropertyForm form(tab);
    const QString px = QStringLiteral("px");
    txtHeight = lineEdit(tab, "txtHeight");
    cboHeight = comboBox(tab, "cboHeight", kUnits, px);
    form.add(tr("Výška:"), QStringLiteral("height:"), {txtHeight, cboHeight});
    txtWidth = lineEdit(tab, "txtWidth");
    cboWidth = comboBox(tab, "cboWidth", kUnits, px);
    form.add(tr("Šířka:"), QStringLiteral("width:"), {txtWidth, cboWidth});
    cboOverflow = comboBox(tab, "cboOverflow", {"", "auto", "hidden", "scroll", "visible"});
    form.add(tr("Chování obsahu:"), QStringLiteral("overflow:"), cboOverflow);
    cmdUse[Size] = pushButton(tab, "cmdUseSize", tr("&Použít"));
    cmdClear[Size] = pushButton(tab, "cmdClearSize", tr("&Vyčistit"));
    form.addButtons(cmdUse[Size], cmdClear[Size]);
    return tab;
}

QWidget *frmWcss::otherTab()
{
    auto *tab = new QWidget;
    PropertyForm form(tab);
    cboClear = comboBox(tab, "cboClear", {"", "both", "left", "right", "none"});
    form.add(tr("Přiléhaní k okraji:"), QStringLiteral("clear:"), cboClear);
    cboDisplay = comboBox(tab, "cboDisplay", {"", "block", "inline", "list-item", "none"});
    form.add(tr("Vyobrazení:"), QStringLiteral("display:"), cboDisplay);
    cboFloat = comboBox(tab, "cboFloat", {"", "left", "right", "none"});
    form.add(tr("Zarovnat plovoucí tág:"), {}, cboFloat);
    cboPosition = comboBox(tab, "cboPosition", {"", "absolute", "fixed", "relative", "static"});
    form.add(tr("Pozice:"), QStringLiteral("position:"), cboPosition);
    cboVisibility =
        comboBox(tab, "cboVisibility", {"", "collapse", "hidden", "inherit", "visible"});
    form.add(tr("Viditelnost:"), QStringLiteral("visibility:"), cboVisibility);
    txtZindex = lineEdit(tab, "txtZindex");
    form.add(tr("Vrstva:"), QStringLiteral("z-index:"), txtZindex);
    // The side, number and unit of the position go to CssStyle::Other together; the side entries
    // carry their own colons.
    cboSize = comboBox(tab, "cboSize", {"", "bottom:", "left:", "right:", "top:"});
    txtSize = lineEdit(tab, "txtSize");
    cboSize2 = comboBox(tab, "cboSize2", kUnits, QStringLiteral("px"));
    form.add(tr("Umístění:"), {}, {cboSize, txtSize, cboSize2});
    cmdUse[Other] = pushButton(tab, "cmdUseOther", tr("&Použít"));
    cmdClear[Other] = pushButton(tab, "cmdClearOther", tr("&Vyčistit"));
    form.addButtons(cmdUse[Other], cmdClear[Other]);
    return tab;
}

// rtbStyle holds the declarations the property tabs write; the header fields give the selector,
// class and pseudo-class that the output buttons combine with them.
QWidget *frmWcss::ruleTab()
{
    auto *tab = new QWidget;
    cboSelector = comboBox(tab, "cboSelector", kElements);
    txtSelector = lineEdit(tab, "txtSelector");
    txtClass = lineEdit(tab, "txtClass");
    cboPseudo = comboBox(tab, "cboPseudo", kPseudoClasses);
    chkImportant = new QCheckBox(tr("Nejvyšší důležitost"), tab);
    chkImportant->setObjectName(QStringLiteral("chkImportant"));
    chkImportant->setToolTip(QStringLiteral("!important"));
    rtbStyle = new RichTextBox(tab);
    rtbStyle->setObjectName(QStringLiteral("rtbStyle"));
    rtbStyle->setMinimumHeight(110);
    cmdToFile = pushButton(tab, "cmdToFile", tr("&Do souboru"));
    cmdAsStyle = pushButton(tab, "cmdAsStyle", tr("Jako &Styl CSS"), QStringLiteral("STYLE="));
    cmdAsClass = pushButton(tab, "cmdAsClass", tr("Jako &Třída CSS"), QStringLiteral("STYLE="));
    cmdCancel = pushButton(tab, "cmdCancel", tr("&Zrušit"));

    auto *header = new QFormLayout;
    // The label's tool tip shows selector examples, a single element or a comma list.
    header->addRow(label(tab, tr("Selektor:"), tr("b nebo b, strong, big")),
                   inRow(tab, {cboSelector, txtSelector}));
    header->addRow(label(tab, tr("Třída CSS:")),
                   inRow(tab, {label(tab, QStringLiteral(".")), txtClass}, 1));
    header->addRow(label(tab, tr("Pseudo-Třída:")), cboPseudo);
    header->addRow(nullptr, chkImportant);
    auto *style = new QHBoxLayout;
    // The braces stand at the top and bottom of the declarations box, framing it like a rule.
    style->addWidget(label(tab, QStringLiteral("{")), 0, Qt::AlignTop);
    style->addWidget(rtbStyle, 1);
    style->addWidget(label(tab, QStringLiteral("}")), 0, Qt::AlignBottom);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {cmdToFile, cmdAsStyle, cmdAsClass, cmdCancel})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *left = new QVBoxLayout;
    left->addLayout(header);
    left->addLayout(style, 1);
    auto *layout = new QHBoxLayout(tab);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);

    // The element list and the free selector exclude each other; a pseudo-class brings the
    // element it belongs to.
    FieldWidgets::onPick(cboSelector, this, [this](int index) {
        // Only a non-empty entry empties the free selector, so picking the blank entry keeps what
        // was typed.
        if (!cboSelector->itemText(index).isEmpty())
            txtSelector->clear();
    });
    // Together with the pick above, this keeps at most one of the element box and the free
    // selector filled.
    emptiesWhenFilled(txtSelector, cboSelector);
    // When elementForPseudo gives no element, the second showText leaves the element box blank.
    FieldWidgets::onPick(cboPseudo, this, [this](int index) {
        showText(cboSelector, {});
        showText(cboSelector, CssStyle::elementForPseudo(cboPseudo->itemText(index)));
        txtSelector->clear();
    });

    // Output needs declarations; the box may also be emptied by hand.
    for (QPushButton *b : {cmdToFile, cmdAsStyle, cmdAsClass})
        b->setEnabled(false);
    // Re-checked on every change of the box, so the buttons follow both the Use buttons' writes
    // and edits by hand.
    connect(rtbStyle, &RichTextBox::Change, this, [this] {
        const bool any = rtbStyle->TextLength() > 0;
        for (QPushButton *b : {cmdToFile, cmdAsStyle, cmdAsClass})
            b->setEnabled(any);
    });
    connect(cmdToFile, &QPushButton::clicked, this, &frmWcss::toFile);
    connect(cmdAsStyle, &QPushButton::clicked, this, &frmWcss::asStyle);
    connect(cmdAsClass, &QPushButton::clicked, this, &frmWcss::asClass);
    connect(cmdCancel, &QPushButton::clicked, this, &frmWcss::reject);
    return tab;
}

QWidget *frmWcss::sheetTab()
{
    auto *tab = new QWidget;
    rtbCss = new RichTextBox(tab);
    rtbCss->setObjectName(QStringLiteral("rtbCss"));
    // A new sheet is written as windows-1250 without a byte order mark and with CRLF line ends;
    // openSheet and saveSheet change this format as a file requires.
    rtbCss->setTextFormat({TextEncoding::Windows1250, false, TextFileFormat::LineEnd::CRLF});
    cmdOpen = pushButton(tab, "cmdOpen", tr("&Otevřít ..."));
    cmdSave = pushButton(tab, "cmdSave", tr("&Uložit"));
    cmdCancel2 = pushButton(tab, "cmdCancel2", tr("&Zrušit"));
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {cmdOpen, cmdSave, cmdCancel2})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(tab);
    layout->addWidget(rtbCss, 1);
    layout->addLayout(buttons);
    connect(cmdOpen, &QPushButton::clicked, this, &frmWcss::openSheet);
    connect(cmdSave, &QPushButton::clicked, this, &frmWcss::saveSheet);
    connect(cmdCancel2, &QPushButton::clicked, this, &frmWcss::reject);
    return tab;
}

// Each case copies its tab's current texts into the matching CssStyle structure in field order and
// lets CssStyle::declarations format them; an empty result is ignored by the Use button.
QString frmWcss::declarations(Tab tab) const
{
    // Read at each click from the rule tab, so one tick applies to every declaration the call
    // writes.
    const bool important = chkImportant->isChecked();
    switch (tab) {
    case Background:
        return CssStyle::declarations(
            CssStyle::Background{txtBackgroundColor->text(), backgroundUrl->schemeText(),
                                 backgroundUrl->urlText(), cboBackgroundPosition->currentText(),
                                 cboBackgroundRepeat->currentText(),
                                 chkBackgroundAttachment->isChecked()},
            important);
    case Border:
        return CssStyle::declarations(
            CssStyle::Border{cboBorderColor->currentText(), txtBorderColor->text(),
                             cboBorderStyle->currentText(), cboBorderStyleC->currentText(),
                             cboBorderWidth->currentText(), cboBorderWidthC->currentText(),
                             txtBorderWidthC->text(), cboBorderWidthCt->currentText()},
            important);
    case Font: {
        // Ticked families are collected in list order, which is the sorted order of fontTab.
        QStringList ticked;
        for (int i = 0; i < lstFontFamily->count(); ++i) {
            if (lstFontFamily->item(i)->checkState() == Qt::Checked)
                ticked << lstFontFamily->item(i)->text();
        }
        return CssStyle::declarations(
            CssStyle::Font{txtColor->text(), ticked, cboFontFamily->currentText(),
                           cboFontSize->currentText(), cboFontSize2->currentText(),
                           cboFontStyle->currentText(), cboFontVariant->currentText(),
                           cboFontWeight->currentText(), cboTextDecoration->currentText(),
                           cboTextTransform->currentText()},
            important);
    }
    case Lists:
        return CssStyle::declarations(CssStyle::Lists{listUrl->schemeText(), listUrl->urlText(),
                                                      cboListPosition->currentText(),
                                                      cboListType->currentText()},
                                      important);
    case Spacing:
        return CssStyle::declarations(
            CssStyle::Spacing{cboMargin->currentText(), txtMargin->text(),
                              cboMargin2->currentText(), cboPadding->currentText(),
                              txtPadding->text(), cboPadding2->currentText()},
            important);
    case Text:
        return CssStyle::declarations(
            CssStyle::Text{txtLetterSpacing->text(), cboLetterSpacing->currentText(),
                           txtLineHeight->text(), cboLineHeight->currentText(),
                           cboTextAlign->currentText(), txtTextIndent->text(),
                           cboTextIndent->currentText(), cboVerticalAlign->currentText(),
                           txtWordSpacing->text(), cboWordSpacing->currentText()},
            important);
    case Size:
        return CssStyle::declarations(CssStyle::Size{txtHeight->text(), cboHeight->currentText(),
                                                     txtWidth->text(), cboWidth->currentText(),
                                                     cboOverflow->currentText()},
                                      important);
    case Other:
        return CssStyle::declarations(
            CssStyle::Other{cboClear->currentText(), cboDisplay->currentText(),
                            cboFloat->currentText(), cboPosition->currentText(),
                            cboVisibility->currentText(), txtZindex->text(), cboSize->currentText(),
                            txtSize->text(), cboSize2->currentText()},
            important);
    // Not a tab; falls through to the empty result below.
    case TabCount:
        break;
    }
    return {};
}

// Puts the tab's fields back to the texts they were built with (empty, "px", "pt", "mm",
// "sans-serif", "disc"), so the builders and this switch must stay in step.
void frmWcss::clearTab(Tab tab)
{
    const QString px = QStringLiteral("px");
    const QString pt = QStringLiteral("pt");
    switch (tab) {
    case Background:
        // The scheme box keeps its text.
        txtBackgroundColor->clear();
        backgroundUrl->url()->setEditText({});
        // showText with "" rather than clear(), which would remove the entries themselves.
        showText(cboBackgroundRepeat, {});
        showText(cboBackgroundPosition, {});
        chkBackgroundAttachment->setChecked(false);
        break;
    case Border:
        // The sides and the style sample stay.
        txtBorderColor->clear();
        showText(cboBorderStyleC, {});
        showText(cboBorderWidthC, {});
        txtBorderWidthC->clear();
        showText(cboBorderWidthCt, px);
        break;
    case Font:
        // The ticks in the font list stay.
        showText(cboFontFamily, QStringLiteral("sans-serif"));
        for (QComboBox *box : {cboFontSize, cboFontSize2, cboFontVariant, cboTextTransform,
                               cboFontWeight, cboFontStyle, cboTextDecoration})
            showText(box, {});
        txtColor->clear();
        break;
    case Lists:
        listUrl->url()->setEditText({});
        showText(cboListPosition, {});
        // The sample is set directly so that it matches the reset box.
        showText(cboListType, QStringLiteral("disc"));
        showBulletSample(QStringLiteral("disc"));
        break;
    case Spacing:
        showText(cboMargin, {});
        showText(cboPadding, {});
        txtMargin->clear();
        txtPadding->clear();
        showText(cboMargin2, px);
        showText(cboPadding2, px);
        break;
    case Text:
        for (QLineEdit *number : {txtLetterSpacing, txtWordSpacing, txtLineHeight, txtTextIndent})
            number->clear();
        showText(cboTextAlign, {});
        showText(cboVerticalAlign, {});
        showText(cboLetterSpacing, pt);
        showText(cboWordSpacing, pt);
        showText(cboLineHeight, pt);
        showText(cboTextIndent, QStringLiteral("mm"));
        break;
    case Size:
        txtHeight->clear();
        txtWidth->clear();
        showText(cboOverflow, {});
        showText(cboHeight, px);
        showText(cboWidth, px);
        break;
    case Other:
        for (QComboBox *box : {cboClear, cboDisplay, cboFloat, cboPosition, cboVisibility, cboSize})
            showText(box, {});
        txtZindex->clear();
        txtSize->clear();
        showText(cboSize2, px);
        break;
    case TabCount:
        break;
    }
}

void frmWcss::showBorderSample(const QString &style)
{
    // A small box drawn with the style itself; "none" and unknown texts show nothing.
    const bool known = kBorderStyles.contains(style) && style != u"none";
    // Example: "ridge" gives "border: 4px ridge #505050" on a white box; an empty style sheet
    // drops the sample's border.
    picBorderStyle->setStyleSheet(
        known ? QStringLiteral("QLabel { border: 4px %1 #505050; background: white; }").arg(style)
              : QString());
}

// Bullet types may have a picture; the numberings fall back to their text in the table, and "none"
// or any other text gets value()'s empty string.
void frmWcss::showBulletSample(const QString &type)
{
    static const QHash<QString, QString> numberings = {{"decimal", "1, 2, 3, 4 ..."},
                                                       {"lower-alpha", "a, b, c, d ..."},
                                                       {"lower-roman", "i, ii, iii, iv ..."},
                                                       {"upper-alpha", "A, B, C, D ..."},
                                                       {"upper-roman", "I, II, III, IV ..."}};
    const QPixmap picture = BulletSample::picture(type);
    // setText replaces a pixmap shown before, so going from a bullet to a numbering drops the
    // picture, and an empty text leaves the label blank.
    if (!picture.isNull())
        picListType->setPixmap(picture);
    else
        picListType->setText(numberings.value(type));
}

// Shared by asClass and toFile, so the document rule and the sheet rule build their selector from
// the same four header fields.
QString frmWcss::selectorText() const
{
    return CssStyle::selector(cboSelector->currentText(), txtSelector->text(), txtClass->text(),
                              cboPseudo->currentText());
}

// The QPointer reads null once the editor has been destroyed, and the dialog then closes without
// writing.
void frmWcss::asStyle()
{
    if (RichTextBox *doc = m_editor)
        doc->setSelText(CssStyle::styleAttribute(rtbStyle->Text()));
    accept();
}

// Writes the class attribute at the selection, then puts the rule either into an existing style
// block or, failing that, into a new block before "</HEAD>"; with neither, only the attribute is
// written.
void frmWcss::asClass()
{
    if (RichTextBox *doc = m_editor) {
        // Built before the edit, while the selection still lies where the attribute is to go.
        const QString rule = CssStyle::documentRule(selectorText(), rtbStyle->Text());
        // The attribute at the selection and the rule in the head are one undo step.
        doc->editAsOne([&] {
            doc->setSelText(CssStyle::classAttribute(txtClass->text()));
            // The style block end is searched first, so a second class rule joins the block made
            // by the first.
            if (doc->Find(CssStyle::styleBlockEnd(), true) >= 0)
                doc->setSelText(CssStyle::joinStyleBlock(rule));
            else if (doc->Find(QStringLiteral("</HEAD>"), true) >= 0)
                doc->setSelText(CssStyle::newStyleBlock(rule));
        });
    }
    accept();
}

// Adds the rule at the sheet box's selection, then empties the rule form and the declarations so
// the next rule starts blank; the property tabs keep their fields.
void frmWcss::toFile()
{
    rtbCss->setSelText(CssStyle::sheetRule(selectorText(), rtbStyle->Text()));
    showText(cboSelector, {});
    txtSelector->clear();
    txtClass->clear();
    showText(cboPseudo, {});
    rtbStyle->setText({});
    chkImportant->setChecked(false);
}

void frmWcss::openSheet()
{
    FileDialogRequest request;
    request.filters = {QStringLiteral("CSS Soubor (*.css)")};
    const std::optional<FileDialogResult> chosen = Services::dialogs().openFile(this, request);
    // A cancelled dialog, an empty path, a file that will not open or a failed read each return
    // and leave the sheet box as it was.
    if (!chosen || chosen->path.isEmpty())
        return;
    QFile file(chosen->path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return;
    // readSheet decides the encoding from the bytes; the box's format then follows it, so a later
    // save writes the sheet back in the encoding it was read in.
    const CssStyle::SheetText sheet = CssStyle::readSheet(bytes);
    rtbCss->setText(sheet.text);
    rtbCss->setTextFormat({sheet.utf8 ? TextEncoding::Utf8 : TextEncoding::Windows1250, sheet.utf8,
                           TextFileFormat::LineEnd::CRLF});
}

void frmWcss::saveSheet()
{
    FileDialogRequest request;
    request.filters = {QStringLiteral("CSS Soubor (*.css)")};
    // The dialog asks before replacing an existing file.
    request.confirmOverwrite = true;
    const std::optional<FileDialogResult> chosen = Services::dialogs().saveFile(this, request);
    if (!chosen || chosen->path.isEmpty())
        return;
    // Saved under exactly the name given, through a temporary file that replaces the old one
    // only when complete.
    QString error;
    // SaveFile fills error when it fails; only the Unencodable result leads to the UTF-8 retry.
    RichTextBox::SaveResult result = rtbCss->SaveFile(chosen->path, RichTextBox::rtfText, &error);
    if (result == RichTextBox::SaveResult::Unencodable) {
        // Characters windows-1250 cannot hold are kept by saving as UTF-8 with its byte order
        // mark, which browsers and this wizard read back as UTF-8.
        rtbCss->setTextFormat({TextEncoding::Utf8, true, TextFileFormat::LineEnd::CRLF});
        // The format stays UTF-8 with a byte order mark afterwards, so later saves of this sheet
        // need no retry.
        result = rtbCss->SaveFile(chosen->path, RichTextBox::rtfText, &error);
    }
    // A sheet that was not written must not pass for saved: it lives only in this wizard.
    if (result != RichTextBox::SaveResult::Ok)
        Services::dialogs().message(this, error, Dialogs::Icon::Warning);
}

// A fresh dialog on the stack for each call; exec blocks until it closes, and everything typed is
// gone afterwards.
void ShowCssWizard(QWidget *parent, RichTextBox *editor)
{
    frmWcss dialog(parent, editor);
    dialog.exec();
}
