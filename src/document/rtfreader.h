#pragma once
// Placeholder until the RTF reader lands.
#include <QByteArrayView>
class QTextDocument;
class QTextCursor;
class RtfReader
{
public:
    static bool readDocument(QByteArrayView rtf, QTextDocument *doc);
    static bool insert(QByteArrayView rtf, QTextCursor &cursor);
};
