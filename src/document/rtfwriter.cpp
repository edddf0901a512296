#include "document/rtfwriter.h"
#include <QTextDocument>
QByteArray RtfWriter::write(const QTextDocument *doc)
{
    return "{\\rtf1 " + doc->toPlainText().toLatin1() + "}";
}
QByteArray RtfWriter::write(const QTextDocument *doc, int, int)
{
    return write(doc);
}
