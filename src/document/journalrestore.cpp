#include "document/journalrestore.h"

#include "document/journalfile.h"
#include "document/richtextbox.h"
#include "document/rtfreader.h"
#include "document/textfile.h"

bool RestoreJournal(const JournalContent &content, RichTextBox &box)
{
    const JournalSnapshot &s = content.snapshot;
    switch (s.kind) {
    case JournalSnapshot::Kind::Text:
    case JournalSnapshot::Kind::TextUtf16: {
        const QString text = s.text();
        // Lines that ended otherwise than in the style come back as a file read gives them.
        if (!s.lineEnds.isEmpty() && !text.contains(u'\v')) {
            TextFileFormat format;
            format.encoding = TextEncoding::Utf8;
            format.bom = true; // a text that begins with U+FEFF keeps it
            format.lineEnd = content.info.format.lineEnd;
            QString lines = text;
            lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            qsizetype bad = -1;
            const QByteArray bytes = TextFile::encode(lines, format, &bad, s.lineEnds);
            if (bad < 0 && !RtfReader::isRtf(bytes)) {
                box.LoadBytes(bytes, QString());
                // The read takes the style most lines have; where that is not the document's,
                // its lines' states would say otherwise than they did.
                if (box.textFormat().lineEnd == format.lineEnd)
                    break;
            }
        }
        box.setText(text);
        break;
    }
    case JournalSnapshot::Kind::Rtf:
        box.setTextRTF(s.bytes);
        break;
    case JournalSnapshot::Kind::File:
        box.LoadBytes(s.bytes, s.loadPath);
        break;
    }
    if (!JournalFile::replay(content, *box.document()))
        return false;
    box.setTextFormat(content.info.format);
    if (!content.edits.isEmpty()) {
        const JournalEdit &last = content.edits.last();
        box.setSelStart(last.position + int(last.inserted.size()));
    } else {
        box.setSelStart(0);
    }
    return true;
}
