#pragma once

#include "authoring/htmlvocabulary.h"

#include <QString>
#include <QStringList>

/// The vocabulary of the CSS code assistant: the property list, each property's values and
/// the rule that turns a value into the section of its help text. Properties carry their
/// colon ("color:"); an empty entry in a value list only separates groups and writes nothing.
namespace CssVocabulary {

/// The 119 properties of the property popup, in list order.
const QStringList &properties();

/// The value list of a property as chosen (with its colon); not ready for a property without
/// values (z-index:, quotes: ...) or a text that is no property.
AssistList FillCssValueList(QStringView property);

/// The fixed runs shared by several lists.
void AddCssColors(QStringList &list);
void AddFontFamilies(QStringList &list);
void AddCssUnits(QStringList &list);
void AddBorderStyles(QStringList &list);

/// The help section of a value chosen for `property`: a digit is appended where one value
/// means different things under different properties ("left" under float: is "left4").
QString valueHelpSection(QStringView entry, QStringView property);

} // namespace CssVocabulary
