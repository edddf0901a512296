/*
 * Formats tag attributes as text for the wizards; `list` joins the output of `one` for each pair,
 * in the given order.
 */
#include "wizards/tagattributes.h"

namespace TagAttributes {

QString one(QLatin1StringView name, const QString &value)
{
    if (value.isEmpty())
        return {};
    return u' ' + name + QStringLiteral("=\"") + value + u'"';
}

QString list(std::initializer_list<Attribute> attributes)
{
    QString out;
    for (const Attribute &a : attributes)
        out += one(a.first, a.second);
    return out;
}

} // namespace TagAttributes
