/*
 * Changes the case of a selection run by run: it first records each stretch of a fragment that
 * lies inside the selection, then rewrites the stretches back to front inside one edit block. Each
 * stretch is reinserted with the format it had, and the function reports where the changed text
 * now ends.
 */
#include "document/casechange.h"

#include <QList>
#include <QLocale>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace CaseChange {

int convert(const QTextCursor &range, Case to, const QLocale &locale)
{
    QTextDocument *doc = range.document();
    const int start = range.selectionStart();
    const int end = range.selectionEnd();
    if (!doc || start == end)
        return end;

    struct Run
    {
        int position;
        int length;
        QTextCharFormat format;
    };
    QList<Run> runs;
    // Runs are gathered before any edit, because inserting text would change the fragments being
    // walked; picture fragments are skipped so images stay in place.
    for (QTextBlock b = doc->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const int from = std::max(start, f.position());
            const int until = std::min(end, f.position() + f.length());
            if (from >= until || f.charFormat().isImageFormat())
                continue;
            runs.append({from, until - from, f.charFormat()});
        }
    }

    // From the last run back, so that a run whose length changes moves none still to come.
    int shift = 0;
    QTextCursor c(doc);
    c.beginEditBlock();
    for (auto it = runs.crbegin(); it != runs.crend(); ++it) {
        c.setPosition(it->position);
        c.setPosition(it->position + it->length, QTextCursor::KeepAnchor);
        const QString text = c.selectedText();
        const QString changed = to == Case::Upper ? locale.toUpper(text) : locale.toLower(text);
        if (changed == text)
            continue;
        c.insertText(changed, it->format);
        // shift sums the length changes: upper-casing "Straße" gives "STRASSE", so shift grows by
        // 1 and the result is end + 1.
        shift += int(changed.size() - text.size());
    }
    c.endEditBlock();
    return end + shift;
}

} // namespace CaseChange
