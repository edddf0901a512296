#pragma once

#include <QTextBlock>

/// What a paragraph's user state tells: how its line ended in the file read (a
/// TextFileFormat::LineEnd), that it ends in the file's style, that an edit has just made it,
/// or that it is a piece of a long line that goes on in the next paragraph.
namespace BlockState {

constexpr int NewParagraph = -1;
constexpr int StyleLineEnd = 0x100;
/// The line goes on in the next paragraph: the break between them is no line end and takes
/// no position in the editor's text. Very long lines are kept in pieces so that an edit lays
/// out one piece again, not the whole line.
constexpr int Join = 0x200;

inline bool isJoin(const QTextBlock &block)
{
    return block.userState() == Join;
}

} // namespace BlockState
