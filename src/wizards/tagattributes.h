#pragma once

#include <QLatin1StringView>
#include <QString>

#include <initializer_list>
#include <utility>

/// The attribute text the wizards write: a blank, the name in capitals, "=" and the value in
/// double quotes, only when the value is not empty. Values go in as typed, never escaped.
namespace TagAttributes {

using Attribute = std::pair<QLatin1StringView, QString>;

/// " NAME=\"value\"", or nothing for an empty value.
QString one(QLatin1StringView name, const QString &value);
/// The attributes in the order given, each only when its value is not empty.
QString list(std::initializer_list<Attribute> attributes);

} // namespace TagAttributes
