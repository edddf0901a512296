/*
 * Maps the options dialog's profile to the settings file. The field table links each box name and
 * label to a settings key. read returns the texts in table order, and apply writes back only
 * values that are not empty. Both depend on the same table order, so a row's position in the table
 * is its index in Values::texts. fontSize is the single check for a font size, used both for the
 * dialog's sample and when the size is stored.
 */
#include "options/userprofile.h"

#include "platform/inifile.h"

#include <QtGlobal>

#include <algorithm>
#include <array>

namespace UserProfile {
namespace {

// The row order sets the dialog's layout order and the index of each text in Values.
const std::array kFields{
    Field{"txtFirm", QT_TRANSLATE_NOOP("frmOptions", "Jméno firmy:"), Keys::MyFirmName},
    Field{"txtName", QT_TRANSLATE_NOOP("frmOptions", "Jméno a příjmení:"), Keys::MyName},
    Field{"txtStreet", QT_TRANSLATE_NOOP("frmOptions", "Ulice č.p.:"), Keys::MyStreet},
    Field{"txtCity", QT_TRANSLATE_NOOP("frmOptions", "Město:"), Keys::MyCity},
    Field{"txtZipCode", QT_TRANSLATE_NOOP("frmOptions", "PSČ:"), Keys::MyZipCode},
    Field{"txtState", QT_TRANSLATE_NOOP("frmOptions", "Stát/Země:"), Keys::MyState},
    Field{"txtTelephone", QT_TRANSLATE_NOOP("frmOptions", "Telefon:"), Keys::MyTelephone},
    Field{"txtEmail", QT_TRANSLATE_NOOP("frmOptions", "E-mail:"), Keys::MyEmail},
    Field{"txtAuthor1", "1:", Keys::UserNames[0]},
    Field{"txtAuthor2", "2:", Keys::UserNames[1]},
    Field{"txtAuthor3", "3:", Keys::UserNames[2]},
    Field{"txtAuthor4", "4:", Keys::UserNames[3]},
    Field{"txtAuthor5", "5:", Keys::UserNames[4]},
    Field{"txtCopyright", QT_TRANSLATE_NOOP("frmOptions", "Copyright (Autorské práva):"),
          Keys::Copyright},
};

} // namespace

std::span<const Field> fields()
{
    return kFields;
}

std::optional<int> fontSize(QStringView text)
{
    // Allowing at most four digits keeps toInt from overflowing. " 12 " gives 12, while "0",
    // "+12", "1 2" and "12.5" give nullopt.
    const QStringView digits = text.trimmed();
    // Digits only: no sign, no decimal part, no thousands separator.
    if (digits.isEmpty() || digits.size() > 4 ||
        !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    const int size = digits.toInt();
    if (size < 1 || size > MaxFontSize)
        return std::nullopt;
    return size;
}

Values read(const IniFile &ini)
{
    Values v;
    v.fontName = readKey(ini, Keys::FontName);
    v.fontSize = readKey(ini, Keys::FontSize);
    // One text per table row, in row order.
    for (const Field &f : kFields)
        v.texts << readKey(ini, f.key);
    return v;
}

Applied apply(const Values &values, IniFile &ini)
{
    Applied applied;
    // An empty name keeps the stored name and is not reported as applied.
    if (!values.fontName.isEmpty()) {
        writeKey(ini, Keys::FontName, values.fontName);
        applied.fontName = values.fontName;
    }
    // An empty size is skipped silently. Text that is not a valid size, such as "abc", writes
    // nothing and sets fontSizeRefused.
    if (!values.fontSize.isEmpty()) {
        if (const std::optional<int> size = fontSize(values.fontSize)) {
            // The size is stored as a plain number, so " 012" is saved as "12".
            writeKey(ini, Keys::FontSize, QString::number(*size));
            applied.fontSize = size;
        } else {
            applied.fontSizeRefused = true;
        }
    }
    // Stops at the shorter of the table and the list. Empty texts are skipped, so no stored field
    // can be cleared here.
    for (qsizetype i = 0; i < qsizetype(kFields.size()) && i < values.texts.size(); ++i) {
        if (!values.texts[i].isEmpty())
            writeKey(ini, kFields[size_t(i)].key, values.texts[i]);
    }
    return applied;
}

} // namespace UserProfile
