#include "document/rtfmime.h"

#include "document/rtfreader.h"
#include "document/rtfwriter.h"

#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>

namespace RtfMime {

QMimeData *fromFragment(const QByteArray &rtf, const QString &plainText)
{
    auto *data = new QMimeData;
    for (const char *type : RtfTypes)
        data->setData(QLatin1String(type), rtf);
    data->setText(plainText);
    return data;
}

QMimeData *fromSelection(const QTextDocument *doc, int from, int to)
{
    if (!doc)
        return fromFragment(QByteArray(), QString());
    const int count = doc->characterCount();
    from = std::clamp(from, 0, count);
    to = std::clamp(to, from, count);
    QTextCursor cursor(const_cast<QTextDocument *>(doc));
    cursor.setPosition(from);
    cursor.setPosition(std::min(to, count - 1), QTextCursor::KeepAnchor);
    QString text = cursor.selectedText();
    text.remove(QChar::ObjectReplacementCharacter);
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    if (to == count && from < to)
        text.append(QLatin1Char('\n')); // the document's last paragraph mark
    return fromFragment(RtfWriter::write(doc, from, to), text);
}

QByteArray rtf(const QMimeData *data)
{
    if (!data)
        return QByteArray();
    for (const char *type : RtfTypes) {
        const QByteArray bytes = data->data(QLatin1String(type));
        if (RtfReader::isRtf(bytes))
            return bytes;
    }
    return QByteArray();
}

QString plainText(const QMimeData *data)
{
    if (!data || !data->hasText())
        return QString();
    QString text = data->text();
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

bool insert(const QMimeData *data, QTextCursor &cursor)
{
    if (!data || cursor.isNull())
        return false;
    const QByteArray bytes = rtf(data);
    if (!bytes.isEmpty())
        return RtfReader::insert(bytes, cursor);
    if (!data->hasText())
        return false;
    insertPlainText(plainText(data), cursor);
    return true;
}

void insertPlainText(const QString &text, QTextCursor &cursor)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    cursor.beginEditBlock();
    cursor.insertText(t); // each "\n" starts a new block
    cursor.endEditBlock();
}

} // namespace RtfMime
