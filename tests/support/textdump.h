#pragma once

#include <QString>

class QTextDocument;

/// A compact, readable picture of a rich text document for comparing in tests: one line per
/// paragraph, "[paragraph format] " when it is not the default, then the text with "{format}"
/// wherever the character format changes (family/points and b i u s sup sub #fg bg#bg).
/// Tabs show as "\t", line separators as "\n", pictures as "<img WxH kind>" (kind png, jpeg,
/// group or image). List paragraphs show their style and which list they belong to
/// ("disc#1"); an empty paragraph shows its mark's format.
namespace TextDump {

QString dump(const QTextDocument *doc);

} // namespace TextDump
