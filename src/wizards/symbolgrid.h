#pragma once

#include <QPoint>
#include <QString>

/// The grid of the symbol pickers: one cell for each printable code 33 to 255 of the program's
/// single-byte code page (windows-1250), 24 to a row, so ten rows of which the last holds 7.
namespace SymbolGrid {

inline constexpr int FirstCode = 33;
inline constexpr int LastCode = 255;
inline constexpr int CellCount = LastCode - FirstCode + 1;
inline constexpr int Columns = 24;
inline constexpr int Rows = (CellCount + Columns - 1) / Columns;
inline constexpr int CellTwips = 375;

int column(int code);
int row(int code);
/// The code of the cell at (column, row); -1 where there is none.
int codeAt(int column, int row);

/// The character of a code; the five codes the code page leaves undefined give the C1
/// control of the same number.
QChar character(int code);
/// "ASCII: 236 Unicode: 283": the code and the character's Unicode code point.
QString infoLine(int code);
/// The numeric character reference a browser reads as the cell's character: "&#", the
/// Unicode code point and ";" (code 236, ě, gives "&#283;").
QString htmlReference(int code);

} // namespace SymbolGrid
