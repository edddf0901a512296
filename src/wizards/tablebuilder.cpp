/*
 * Builds the HTML text of the table wizard from the field structs. `toggleRow` and `toggleCell`
 * flip the open flags and return either a start tag with attributes or the matching end tag, so
 * their output depends on the order of calls. `table` is static and uses none of that state: it
 * wraps the work area's text in TABLE tags.
 */
#include "wizards/tablebuilder.h"

#include "wizards/wizardtext.h"

#include <initializer_list>
#include <utility>

namespace {
using namespace Qt::StringLiterals;
using WizardText::crlf;

// The attributes in the order given, each only when its value is not empty.
QString attributes(std::initializer_list<std::pair<const char *, QString>> list)
{
    QString out;
    // Pairs are appended in list order, so the attribute order inside a tag is the order written
    // at each call site.
    for (const auto &[name, value] : list)
        WizardText::appendAttribute(out, name, value);
    return out;
}

} // namespace

QString TableBuilder::toggleRow(const TableRowFields &row)
{
    // The flag alone decides the direction; when a row is closed, the row fields passed in are
    // ignored.
    if (!m_rowOpen) {
        m_rowOpen = true;
        return "<TR"_L1 +
               attributes({{"ALIGN", row.align},
                           {"VALIGN", row.valign},
                           {"BGCOLOR", row.bgColor},
                           {"CLASS", row.cssClass},
                           {"STYLE", row.style}}) +
               u'>' + crlf;
    }
    m_rowOpen = false;
    // The widest row survives each close: rows closing 3, 5 and 2 cells leave totalCells at 5 and
    // cells at 0.
    m_totalCells = std::max(m_totalCells, m_cells);
    m_cells = 0;
    return "</TR>"_L1 + crlf;
}

QString TableBuilder::toggleCell(Cell cell, const TableCellFields &fields, const QString &content)
{
    const QLatin1StringView name = cell == Cell::Data ? "TD"_L1 : "TH"_L1;
    // This is a reference into the flag array, so the assignments below change only the state of
    // this kind of cell.
    bool &open = m_cellOpen[index(cell)];
    if (!open) {
        open = true;
        return "   <"_L1 + name +
               attributes({{"ALIGN", fields.align},
                           {"VALIGN", fields.valign},
                           {"CHAR", fields.alignChar},
                           {"CHAROFF", fields.charOff},
                           {"COLSPAN", fields.colspan},
                           {"ROWSPAN", fields.rowspan},
                           {"HEIGHT", fields.height},
                           {"WIDTH", fields.width},
                           {"BGCOLOR", fields.bgColor},
                           {"CLASS", fields.cssClass},
                           {"STYLE", fields.style}}) +
               u'>';
    }
    open = false;
    ++m_cells;
    // The start tag returned at open has no line end, so a closed cell sits on one line, e.g. "
    // <TD>x</TD>" CR LF for content "x".
    return content + "</"_L1 + name + u'>' + crlf;
}

QString TableBuilder::table(const TableFields &fields, const QString &workArea,
                            const QString &selected)
{
    QString out = "<TABLE"_L1 +
                  attributes({{"ALIGN", fields.align},
                              {"BORDER", fields.border},
                              {"HEIGHT", fields.height},
                              {"WIDTH", fields.width},
                              {"CELLPADDING", fields.cellPadding},
                              {"CELLSPACING", fields.cellSpacing},
                              {"FRAME", fields.frame},
                              {"RULES", fields.rules},
                              {"BGCOLOR", fields.bgColor},
                              {"CLASS", fields.cssClass},
                              {"STYLE", fields.style}}) +
                  u'>' + crlf;
    // The CAPTION element is written only when caption text is given; a caption alignment without
    // a caption is dropped.
    if (!fields.caption.isEmpty()) {
        out += "<CAPTION"_L1 + attributes({{"ALIGN", fields.captionAlign}}) + u'>' +
               fields.caption + "</CAPTION>"_L1 + crlf;
    }
    // An empty work area still gives a body of one row holding one empty data cell, with the same
    // CR LF ends and three-blank indent the toggles use.
    if (workArea.isEmpty())
        out += "<TR>\r\n   <TD></TD>\r\n</TR>\r\n"_L1;
    else
        out += workArea;
    // The selected text follows the end tag, so the table goes in front of what was selected and
    // that text is kept.
    out += "</TABLE>"_L1 + selected;
    return out;
}
