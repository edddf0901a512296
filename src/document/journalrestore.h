#pragma once

class RichTextBox;
struct JournalContent;

/// Puts the text a recovery journal holds into an editor: the snapshot, every edit after it,
/// and the file format a plain-text save uses; the caret goes after the last edit. False when
/// an edit does not fit: the editor then holds part of the journal and must not be used.
bool RestoreJournal(const JournalContent &content, RichTextBox &box);
