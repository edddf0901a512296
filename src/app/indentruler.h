#pragma once

#include <optional>

/// The arithmetic of a document window's ruler, in twips from the ruler's origin: where its
/// three markers stand for the selection's paragraph indents, and which indents a drag of one
/// marker sets.
///
/// The first-line marker stands at SelIndent, the marker of the following lines at SelIndent +
/// SelHangingIndent, the right marker at the inner width − SelRightIndent − 100.
class IndentRuler
{
public:
    enum class Marker { None, FirstLine, Following, Right };

    /// What a drag sets when the mouse is released; unset values stay as they are.
    struct Indents
    {
        std::optional<int> indent;
        std::optional<int> hanging;
        std::optional<int> right;
    };

    /// The width the right marker is measured from.
    int innerWidth() const { return m_innerWidth; }
    void setInnerWidth(int twips);

    /// Puts the markers to the selection's indents; a value that is mixed over the selection
    /// (nullopt) leaves its marker where it is. Ignored during a drag.
    void showSelection(std::optional<int> indent, std::optional<int> hanging,
                       std::optional<int> rightIndent);

    /// The left position of a marker.
    int left(Marker marker) const;

    bool dragging() const { return m_dragged != Marker::None; }
    Marker dragged() const { return m_dragged; }

    /// Mouse down on `marker` with the pointer at `x` on the ruler: the pointer's place inside
    /// the marker is kept (IndentGrabX), so the marker keeps its place under the pointer.
    void press(Marker marker, int x);
    /// Mouse move: the dragged marker follows the pointer. Markers are not kept inside the
    /// ruler.
    void move(int x);
    /// Mouse up: the marker follows the pointer to where it was released, and the indents are
    /// read from the markers. Nothing when no drag was going on.
    Indents release(int x);

private:
    int &leftOf(Marker marker);

    int m_innerWidth = 0;
    int m_firstLine = 0;
    int m_following = 0;
    int m_right = -100;
    int m_rightIndent = 0; ///< kept so that a new inner width moves the right marker along
    Marker m_dragged = Marker::None;
    int m_grabX = 0; ///< IndentGrabX
};
