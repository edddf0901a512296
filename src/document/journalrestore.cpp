#include "document/journalrestore.h"

#include "document/journalfile.h"
#include "document/richtextbox.h"

bool RestoreJournal(const JournalContent &content, RichTextBox &box)
{
    const JournalSnapshot &s = content.snapshot;
    switch (s.kind) {
    case JournalSnapshot::Kind::Text:
    case JournalSnapshot::Kind::TextUtf16:
        box.setText(s.text());
        break;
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
