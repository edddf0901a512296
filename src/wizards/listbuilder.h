#pragma once

#include <QString>

#include <span>

/// The HTML lists the list wizard writes: eight bullet and numbering types, the item lines and
/// the whole list.
namespace ListBuilder {

struct ListType
{
    const char *caption;  ///< the option's caption
    const char *startTag; ///< written over the selection
    bool ordered;         ///< OL (else UL)
};

/// The eight types in option order: circle, disc, square, then A, a, 1, I, i.
std::span<const ListType> types();
/// "disc", chosen when the wizard opens.
inline constexpr int DefaultType = 1;

/// One item line: three blanks, "<LI>", the text, "</LI>", CR LF (also for an empty text).
QString item(const QString &text);
/// The list of type `type` (an index into types()) around the item lines `items`, as they
/// stand: start tag, CR LF, the items, end tag, CR LF.
QString list(int type, const QString &items);

} // namespace ListBuilder
