#pragma once

#include <QString>

/// Fields of the table's own tab.
struct TableFields
{
    QString caption{};
    QString captionAlign{};
    QString align{};
    QString border{};
    QString height{};
    QString width{};
    QString cellPadding{};
    QString cellSpacing{};
    QString frame{};
    QString rules{};
    QString bgColor{};
    QString cssClass{};
    QString style{};
};

/// Fields of the row tab.
struct TableRowFields
{
    QString align{};
    QString valign{};
    QString cssClass{};
    QString style{};
    QString bgColor{};
};

/// Fields of the cell tab, shared by data and header cells.
struct TableCellFields
{
    QString align{};
    QString valign{};
    QString alignChar{};
    QString charOff{};
    QString colspan{};
    QString rowspan{};
    QString height{};
    QString width{};
    QString cssClass{};
    QString style{};
    QString bgColor{};
};

/// The table wizard's body builder: three toggles that open and close rows, data cells and
/// header cells, each with its own open flag, and the two cell counters. Every toggle gives
/// the text to write at the caret of the work area; the work area itself belongs to the dialog
/// (the user may edit it), so apply takes its text as it stands.
///
/// Closing a row does not close a cell still open: its flag stays set, and its next toggle
/// after a new row is opened closes it there. The data and header toggles are independent.
class TableBuilder
{
public:
    enum class Cell { Data, Header };

    bool rowOpen() const { return m_rowOpen; }
    bool cellOpen(Cell cell) const { return m_cellOpen[index(cell)]; }
    /// The cell toggles can be used only while a row is open.
    bool cellsEnabled() const { return m_rowOpen; }
    /// Cells closed in the current row.
    int cells() const { return m_cells; }
    /// The most cells closed in any one row so far.
    int totalCells() const { return m_totalCells; }

    /// Opens a row ("<TR…>" CR LF) or closes it ("</TR>" CR LF, counters updated).
    QString toggleRow(const TableRowFields &row);
    /// Opens a cell (three blanks, "<TD…>", no line end) or closes it with `content`
    /// ("content</TD>" CR LF, one more cell in the row).
    QString toggleCell(Cell cell, const TableCellFields &fields, const QString &content);

    /// The whole table written over the selection: the TABLE start tag, the caption when
    /// given, the work area's text (a one-row one-cell body when it is empty; rows and cells
    /// left open stay open) and "</TABLE>" followed by the selected text.
    static QString table(const TableFields &fields, const QString &workArea,
                         const QString &selected);

private:
    static int index(Cell cell) { return cell == Cell::Data ? 0 : 1; }

    bool m_rowOpen = false;
    bool m_cellOpen[2] = {false, false};
    int m_cells = 0;
    int m_totalCells = 0;
};
