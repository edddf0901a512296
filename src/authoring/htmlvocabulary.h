#pragma once

#include <QString>
#include <QStringList>

/// What a code assistant list offers: its entries in list order, which entry starts
/// highlighted, and whether the list is ready at all. A list that is not ready (an unknown tag,
/// a free-text attribute, a property without values) opens no popup.
struct AssistList
{
    QStringList entries;
    int highlighted = -1; ///< index of the entry highlighted when the list is shown
    bool ready = false;
};

/// The vocabulary of the HTML code assistant: the tag list, each tag's attributes, each
/// attribute's values, and the rules that turn an entry into the section of its help text.
/// Attribute names and values are kept in lower case as they are written into documents; tag
/// names in upper case. Entries ending in "=" take a value, others are bare attributes.
namespace HtmlVocabulary {

/// The names of the screen fonts, in the system's order (needs a QGuiApplication).
QStringList screenFontFamilies();
using FontSource = QStringList (*)();

/// The 82 tag names of the tag popup, in list order.
const QStringList &tags();
/// True for the twelve elements that get no end tag ("BR", "!DOCTYPE" ...).
bool isEmptyElement(QStringView tag);

/// The attribute list of an upper-case tag name; not ready for NOSCRIPT and unknown names.
AssistList FillAttributeList(QStringView tag);

/// The value list of a value key (see valueKey); not ready for free-text attributes such as
/// href=. The face= list comes from `fonts`, which is asked only for that key.
AssistList FillValueList(QStringView key, FontSource fonts = &screenFontFamilies);

/// The fixed runs shared by several lists.
void AddCommonAttributes(QStringList &list);
void AddMimeTypes(QStringList &list);
void AddCharsets(QStringList &list);
void AddLanguageCodes(QStringList &list);
void AddLinkTypes(QStringList &list);

/// The key of the value list that follows the attribute `entry` chosen inside `tag`: type=
/// and META's name= get numbered keys because their values differ by tag.
QString valueKey(QStringView entry, QStringView tag);

/// The help section of an attribute entry under `tag`. Its numbering is not that of
/// valueKey: type= of INPUT is "type=3" here and "type=4" there.
QString attributeHelpSection(QStringView entry, QStringView tag);

/// The help section of a value entry chosen for the value key `key` inside `tag`. "A" and
/// "I" always get a suffix, since INI section names do not tell case apart.
QString valueHelpSection(QStringView entry, QStringView key, QStringView tag);

} // namespace HtmlVocabulary
