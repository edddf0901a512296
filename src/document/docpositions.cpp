#include "document/docpositions.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace DocPositions {

int editorLength(const QTextDocument &doc)
{
    return doc.characterCount() - 1 + (doc.blockCount() - 1);
}

int toEditor(const QTextDocument &doc, int docPosition)
{
    docPosition = std::clamp(docPosition, 0, doc.characterCount() - 1);
    return docPosition + doc.findBlock(docPosition).blockNumber();
}

int toDocument(const QTextDocument &doc, int position)
{
    if (position <= 0)
        return 0;
    // Block b starts at editor position block.position() + b; find the last block that
    // starts at or before `position`.
    int lo = 0;
    int hi = doc.blockCount() - 1;
    while (lo < hi) {
        const int mid = lo + (hi - lo + 1) / 2;
        if (doc.findBlockByNumber(mid).position() + mid <= position)
            lo = mid;
        else
            hi = mid - 1;
    }
    const QTextBlock block = doc.findBlockByNumber(lo);
    const int offset = position - (block.position() + lo);
    // Past the end of the block's text means inside its CR LF: the position before the break.
    return block.position() + std::min(offset, block.length() - 1);
}

} // namespace DocPositions
