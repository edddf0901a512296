#pragma once

/// A run of an editor's text in its positions (a line break counts two characters, CR LF).
struct TextRange
{
    int start = 0;
    int length = 0;
    int end() const { return start + length; }
    friend bool operator==(const TextRange &, const TextRange &) = default;
};
