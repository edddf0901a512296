/*
 * Parses settings text into numbers, integers and booleans, giving nullopt for text that does not
 * convert. toNumber trims, tries two locales and rejects infinity and NaN; the others build on it.
 */
#include "app/valueconvert.h"

#include <QLocale>

#include <cmath>

namespace ValueConvert {

std::optional<double> toNumber(QStringView text)
{
    const QStringView t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    // The C locale comes first so "2.5" reads the same on every system.
    double v = QLocale::c().toDouble(t, &ok);
    if (!ok)
        v = QLocale::system().toDouble(t, &ok); // "2,5" on a Czech system
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

long long roundHalfEven(double value)
{
    return static_cast<long long>(std::nearbyint(value)); // default rounding mode: to even
}

std::optional<int> toInt(QStringView text, int minimum, int maximum)
{
    const std::optional<double> v = toNumber(text);
    // Values more than half a unit outside the range are refused before rounding, which keeps huge
    // values away from the cast. 2.5 rounds to 2, 3.5 to 4.
    if (!v || *v < double(minimum) - 0.5 || *v > double(maximum) + 0.5)
        return std::nullopt;
    const long long r = roundHalfEven(*v);
    // Exactly half outside can still round out of range: with minimum 1, 0.5 rounds to 0 and is
    // refused.
    if (r < minimum || r > maximum)
        return std::nullopt;
    return int(r);
}

std::optional<bool> toBool(QStringView text)
{
    const QStringView t = text.trimmed();
    if (t.compare(u"true", Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(u"false", Qt::CaseInsensitive) == 0)
        return false;
    if (const std::optional<double> v = toNumber(t))
        return *v != 0.0;
    return std::nullopt;
}

QString fromBool(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace ValueConvert
