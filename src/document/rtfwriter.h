#pragma once
// Placeholder until the RTF writer lands.
#include <QByteArray>
class QTextDocument;
class RtfWriter
{
public:
    static QByteArray write(const QTextDocument *doc);
    static QByteArray write(const QTextDocument *doc, int from, int to);
};
