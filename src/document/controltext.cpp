/*
 * Converts between document text and the control's form one character at a time; on the way in,
 * only the soft line break needs converting.
 */
#include "document/controltext.h"

#include "document/positionmap.h"

namespace ControlText {

namespace {
constexpr char16_t kParagraph = 0x2029;
constexpr char16_t kLine = 0x2028;
} // namespace

QString fromDocument(QStringView docText)
{
    QString out;
    // The extra 1/32 leaves room for paragraph breaks, each of which grows from one character to
    // two.
    out.reserve(docText.size() + docText.size() / 32);
    for (QChar c : docText) {
        if (c == kParagraph)
            out += QStringLiteral("\r\n");
        else if (c == kLine)
            out += u'\v';
        else if (c == PositionMap::JoinMark)
            continue; // the break between the pieces of a long line
        else
            out += c;
    }
    return out;
}

QString toDocument(const QString &text)
{
    QString out = text;
    out.replace(u'\v', QChar(kLine));
    return out;
}

} // namespace ControlText
