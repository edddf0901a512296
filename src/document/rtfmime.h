#pragma once

#include <QByteArray>
#include <QString>

class QMimeData;
class QTextCursor;
class QTextDocument;

/// The clipboard side of rich text: a selection goes to the clipboard as RTF (under both MIME
/// names programs use), as HTML and as plain text; a rich paste reads RTF when it is offered
/// and usable, else HTML (what browsers offer), else the plain text.
namespace RtfMime {

/// The MIME types the RTF is stored under; the first is the one looked for first.
inline constexpr const char *RtfTypes[] = {"text/rtf", "application/rtf"};

/// New clipboard data holding `rtf` under every RTF type and `plainText` as text/plain.
/// The caller owns the result (QClipboard::setMimeData takes it over).
QMimeData *fromFragment(const QByteArray &rtf, const QString &plainText);

/// Clipboard data for the range [from, to) of `doc`: RtfWriter's RTF, the range as HTML, and
/// the plain text with paragraph and line breaks as "\n" and pictures left out.
QMimeData *fromSelection(const QTextDocument *doc, int from, int to);

/// The RTF the data offers (the first type of RtfTypes that holds RTF), else empty.
QByteArray rtf(const QMimeData *data);

/// The plain text the data offers, with line ends made "\n".
QString plainText(const QMimeData *data);

/// Replaces the cursor's selection with the data: with `rich`, formatted when it offers RTF
/// or HTML, else as plain text; without, always as plain text. False when the data offers
/// nothing usable.
bool insert(const QMimeData *data, QTextCursor &cursor, bool rich = true);

/// Inserts plain text at the cursor (replacing its selection); "\r\n", "\r" and "\n" end
/// paragraphs. The text takes the cursor's character format.
void insertPlainText(const QString &text, QTextCursor &cursor);

} // namespace RtfMime
