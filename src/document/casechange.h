#pragma once

class QLocale;
class QTextCursor;

/// Upper and lower case of a formatted text.
namespace CaseChange {

enum class Case { Upper, Lower };

/// Rewrites the text of `range`'s selection in case `to` by the rules of `locale`, one run of
/// equally formatted characters at a time, so that every character keeps its own format
/// (a partly bold or coloured selection stays so). Paragraph breaks and embedded pictures stay
/// as they are. Returns the document position where the rewritten text now ends; the length
/// may change (German ß becomes SS).
int convert(const QTextCursor &range, Case to, const QLocale &locale);

} // namespace CaseChange
