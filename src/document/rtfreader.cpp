#include "document/rtfreader.h"
#include <QTextCursor>
#include <QTextDocument>
bool RtfReader::readDocument(QByteArrayView rtf, QTextDocument *doc)
{
    if (!rtf.startsWith("{\\rtf"))
        return false;
    doc->setPlainText(QString::fromLatin1(rtf));
    return true;
}
bool RtfReader::insert(QByteArrayView rtf, QTextCursor &cursor)
{
    cursor.insertText(QString::fromLatin1(rtf));
    return true;
}
