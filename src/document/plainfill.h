#pragma once

#include "document/textfile.h"

#include <QStringView>

#include <functional>
#include <vector>

class QTextDocument;

/// Plain text read into a document. In a large text (more than `LargeText` characters) most
/// line ends become soft breaks that end a line as a paragraph break does, some dozens of
/// lines to a paragraph: inserting a paragraph is what a load spends most of its time on (some
/// 3 µs each), and a paragraph of lines costs little more to lay out when it is edited. Lines
/// longer than `LongLineThreshold` are kept in pieces of
/// at most `Piece` characters, each a paragraph whose state says the line goes on
/// (BlockState::Join), so that an edit lays out one piece again; every other paragraph's state
/// tells how its line ended in the file. Needs no window, so that a document can be filled
/// away from the one that shows it.
namespace PlainFill {

/// Texts of more than this many characters are large: their lines are kept several to a
/// paragraph (PositionMap::groupLines).
constexpr int LargeText = 1'000'000;
constexpr int LongLineThreshold = 20'000;
constexpr qsizetype Piece = 8192;

/// Where the piece of a long line that starts at `start` ends: at the line's end `lineEnd` if
/// that is near enough, else after a blank or a punctuation mark in the piece's last eighth
/// where there is one, so that the pieces break where a wrapped line would; never between the
/// halves of a character.
qsizetype pieceEnd(QStringView text, qsizetype start, qsizetype lineEnd);

/// `text`, its lines ended by CR LF or line feeds, with line feeds for its line ends, most of
/// them turned into soft breaks as the fill turns those of a large text; `breaks` gets the
/// soft breaks of each paragraph.
QString grouped(QStringView text, std::vector<int> &breaks);

/// Replaces the content of `doc` with the text `reader` reads, taken in by parts of some
/// megabytes, and gives the paragraphs their states. A large text keeps its lines several to a
/// paragraph, separated by soft breaks (U+2028), and the document is marked so. `progress` (if set) hears how far it has
/// come after each part; when it answers false the filling stops and false is returned, with
/// part of the text in the document. `joined` tells whether long lines were cut.
bool fill(QTextDocument &doc, TextFile::Reader &reader, const std::function<bool(double)> &progress,
          bool *joined);

} // namespace PlainFill
