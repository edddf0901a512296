/*
 * Keeps the positions of the three ruler markers in twips and sets them from the selection's
 * indents while no drag runs. It turns a press, some moves and a release of one marker into the
 * indents that drag sets. press must come first, since move and release do nothing without a
 * dragged marker.
 */
#include "app/indentruler.h"

namespace {

// Where the right marker stands for a right indent, and back.
constexpr int kRightGap = 100;

} // namespace

void IndentRuler::setInnerWidth(int twips)
{
    m_innerWidth = twips;
    // A right marker that is being dragged stays where the pointer put it; release then measures
    // the right indent against the new width.
    if (m_dragged != Marker::Right)
        m_right = m_innerWidth - m_rightIndent - kRightGap;
}

void IndentRuler::showSelection(std::optional<int> indent, std::optional<int> hanging,
                                std::optional<int> rightIndent)
{
    if (dragging())
        return;
    if (indent)
        m_firstLine = *indent;
    if (indent && hanging)
        m_following = *indent + *hanging;
    if (rightIndent) {
        m_rightIndent = *rightIndent;
        m_right = m_innerWidth - m_rightIndent - kRightGap;
    }
}

int &IndentRuler::leftOf(Marker marker)
{
    switch (marker) {
    case Marker::Following:
        return m_following;
    case Marker::Right:
        return m_right;
    case Marker::FirstLine:
    case Marker::None:
        break;
    }
    return m_firstLine;
}

int IndentRuler::left(Marker marker) const
{
    return const_cast<IndentRuler *>(this)->leftOf(marker);
}

void IndentRuler::press(Marker marker, int x)
{
    if (marker == Marker::None)
        return;
    m_dragged = marker;
    m_grabX = x - leftOf(marker);
}

void IndentRuler::move(int x)
{
    if (dragging())
        leftOf(m_dragged) = x - m_grabX;
}

IndentRuler::Indents IndentRuler::release(int x)
{
    if (!dragging())
        return {};
    move(x);
    const Marker marker = m_dragged;
    m_dragged = Marker::None;
    Indents out;
    switch (marker) {
    case Marker::FirstLine:
        // The following lines stay where their marker is.
        out.indent = m_firstLine;
        // First line at 720 and following lines at 1440: dragging the first-line marker to 360
        // gives indent 360 and hanging 1080, so the following lines stay at 1440.
        out.hanging = m_following - m_firstLine;
        break;
    case Marker::Following:
        out.hanging = m_following - m_firstLine;
        break;
    case Marker::Right:
        m_rightIndent = m_innerWidth - m_right - kRightGap;
        out.right = m_rightIndent;
        break;
    case Marker::None:
        break;
    }
    return out;
}
