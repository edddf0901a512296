#include "document/positionmap.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace PositionMap {

int toEditor(const QTextDocument &doc, int docPosition)
{
    return docPosition + doc.findBlock(docPosition).blockNumber();
}

int toDocument(const QTextDocument &doc, int position)
{
    if (position <= 0)
        return 0;
    // Block b starts at editor position block.position() + b; find the last block that starts
    // at or before `position`.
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
    return block.position() + std::min(position - (block.position() + lo), block.length() - 1);
}

int editorLength(const QTextDocument &doc)
{
    return doc.characterCount() - 1 + doc.blockCount() - 1;
}

} // namespace PositionMap
