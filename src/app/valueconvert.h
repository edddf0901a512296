#pragma once

#include <QString>
#include <QStringView>

#include <optional>

/// Conversions of settings text as the old runtime did them, so that hand-edited settings
/// files keep working: leading and trailing blanks are ignored, booleans accept "True" and
/// "False" in any case and numbers (0 is false, anything else true), numbers round halves to
/// the even neighbour. A text that does not convert gives nullopt and the caller keeps its
/// previous value.
namespace ValueConvert {

std::optional<double> toNumber(QStringView text);
std::optional<int> toInt(QStringView text, int minimum, int maximum);
std::optional<bool> toBool(QStringView text);

/// "True" or "False".
QString fromBool(bool value);

/// Round half to even, as the old runtime's integer conversion did.
long long roundHalfEven(double value);

} // namespace ValueConvert
