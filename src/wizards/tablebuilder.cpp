#include "wizards/tablebuilder.h"

#include "wizards/wizardtext.h"

#include <initializer_list>
#include <utility>

namespace {
using namespace Qt::StringLiterals;
using WizardText::crlf;

// The attributes in the order given, each only when its value is not empty.
QString attributes(std::initializer_list<std::pair<QLatin1StringView, QString>> list)
{
    QString out;
    for (const auto &[name, value] : list)
        WizardText::appendAttribute(out, name, value);
    return out;
}

} // namespace

QString TableBuilder::toggleRow(const TableRowFields &row)
{
    if (!m_rowOpen) {
        m_rowOpen = true;
        return "<TR"_L1 +
               attributes({{"ALIGN"_L1, row.align},
                           {"VALIGN"_L1, row.valign},
                           {"BGCOLOR"_L1, row.bgColor},
                           {"CLASS"_L1, row.cssClass},
                           {"STYLE"_L1, row.style}}) +
               u'>' + crlf;
    }
    m_rowOpen = false;
    m_totalCells = std::max(m_totalCells, m_cells);
    m_cells = 0;
    return "</TR>"_L1 + crlf;
}

QString TableBuilder::toggleCell(Cell cell, const TableCellFields &fields, const QString &content)
{
    const QLatin1StringView name = cell == Cell::Data ? "TD"_L1 : "TH"_L1;
    bool &open = m_cellOpen[index(cell)];
    if (!open) {
        open = true;
        return "   <"_L1 + name +
               attributes({{"ALIGN"_L1, fields.align},
                           {"VALIGN"_L1, fields.valign},
                           {"CHAR"_L1, fields.alignChar},
                           {"CHAROFF"_L1, fields.charOff},
                           {"COLSPAN"_L1, fields.colspan},
                           {"ROWSPAN"_L1, fields.rowspan},
                           {"HEIGHT"_L1, fields.height},
                           {"WIDTH"_L1, fields.width},
                           {"BGCOLOR"_L1, fields.bgColor},
                           {"CLASS"_L1, fields.cssClass},
                           {"STYLE"_L1, fields.style}}) +
               u'>';
    }
    open = false;
    ++m_cells;
    return content + "</"_L1 + name + u'>' + crlf;
}

QString TableBuilder::table(const TableFields &fields, const QString &workArea,
                            const QString &selected)
{
    QString out = "<TABLE"_L1 +
                  attributes({{"ALIGN"_L1, fields.align},
                              {"BORDER"_L1, fields.border},
                              {"HEIGHT"_L1, fields.height},
                              {"WIDTH"_L1, fields.width},
                              {"CELLPADDING"_L1, fields.cellPadding},
                              {"CELLSPACING"_L1, fields.cellSpacing},
                              {"FRAME"_L1, fields.frame},
                              {"RULES"_L1, fields.rules},
                              {"BGCOLOR"_L1, fields.bgColor},
                              {"CLASS"_L1, fields.cssClass},
                              {"STYLE"_L1, fields.style}}) +
                  u'>' + crlf;
    if (!fields.caption.isEmpty()) {
        out += "<CAPTION"_L1 + attributes({{"ALIGN"_L1, fields.captionAlign}}) + u'>' +
               fields.caption + "</CAPTION>"_L1 + crlf;
    }
    if (workArea.isEmpty())
        out += "<TR>\r\n   <TD></TD>\r\n</TR>\r\n"_L1;
    else
        out += workArea;
    out += "</TABLE>"_L1 + selected;
    return out;
}
