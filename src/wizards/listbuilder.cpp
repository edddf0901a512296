/*
 * Holds the eight list types and writes the LI lines and the UL or OL element around them, with CR
 * LF line ends.
 */
#include "wizards/listbuilder.h"

namespace ListBuilder {
namespace {

using namespace Qt::StringLiterals;

constexpr ListType kTypes[] = {
    {"circle", "<UL TYPE=\"circle\">", false},    {"disc", "<UL TYPE=\"disc\">", false},
    {"square", "<UL TYPE=\"square\">", false},    {"A, B, C, ...", "<OL TYPE=\"A\">", true},
    {"a, b, c, ...", "<OL TYPE=\"a\">", true},    {"1, 2, 3, ...", "<OL TYPE=\"1\">", true},
    {"I, II, III, ...", "<OL TYPE=\"I\">", true}, {"i, ii, iii, ...", "<OL TYPE=\"i\">", true},
};

} // namespace

std::span<const ListType> types()
{
    return kTypes;
}

QString item(const QString &text)
{
    return "   <LI>"_L1 + text + "</LI>\r\n"_L1;
}

QString list(int type, const QString &items)
{
    // An out-of-range type is clamped, not refused: -1 gives circle and 20 gives the lower-case
    // Roman type.
    const ListType &t = kTypes[std::clamp(type, 0, int(std::size(kTypes)) - 1)];
    return QLatin1StringView(t.startTag) + "\r\n"_L1 + items +
           (t.ordered ? "</OL>\r\n"_L1 : "</UL>\r\n"_L1);
}

} // namespace ListBuilder
