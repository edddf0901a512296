#pragma once

#include <QString>
#include <QStringView>

/// The editor control's form of text against the QTextDocument's own: the control shows a
/// paragraph break as CR LF and a soft line break as a vertical tab, the document holds
/// U+2029 and U+2028.
namespace ControlText {

/// Document text (a selection, or the whole raw text) in the control's form. A joining break
/// marked as PositionMap::JoinMark is left out.
QString fromDocument(QStringView docText);
/// Control text ready to be inserted through a cursor: vertical tabs become soft breaks; CR LF,
/// CR and LF become paragraph breaks when the cursor inserts them.
QString toDocument(const QString &text);

} // namespace ControlText
