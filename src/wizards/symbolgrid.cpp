/*
 * Maps between code page codes and cells of the symbol grid, and describes the character of a
 * code.
 */
#include "wizards/symbolgrid.h"

#include "platform/cp1250.h"

namespace SymbolGrid {

int column(int code)
{
    // Example: code 236 is cell 203, so column 11 and row 8.
    return (code - FirstCode) % Columns;
}

int row(int code)
{
    return (code - FirstCode) / Columns;
}

int codeAt(int column, int row)
{
    if (column < 0 || column >= Columns || row < 0)
        return -1;
    const int code = FirstCode + row * Columns + column;
    // Cells past 255 in the last row are empty: (6, 9) is 255, while (7, 9) gives -1.
    return code <= LastCode ? code : -1;
}

QChar character(int code)
{
    const char byte = char(code);
    return Cp1250::decode(QByteArrayView(&byte, 1)).at(0);
}

QString infoLine(int code)
{
    return QStringLiteral("ASCII: %1 Unicode: %2").arg(code).arg(character(code).unicode());
}

QString htmlReference(int code)
{
    return QStringLiteral("&#%1;").arg(character(code).unicode());
}

} // namespace SymbolGrid
