#pragma once

#include "app/indentruler.h"

#include <QPointer>
#include <QWidget>

class RichTextBox;

/// The ruler `picRuler` above a document's editor: a centimetre scale over the editor's text
/// width with the three indent markers `imgLeftIndUp` (first line, at the top),
/// `imgLeftIndDown` (following lines, below it) and `imgRightInd` (right indent). The scale's
/// origin is the left edge of the editor's text. Dragging a marker reports the indents it
/// sets; the window applies them to the selection.
class Ruler : public QWidget
{
    Q_OBJECT

public:
    Ruler(RichTextBox *editor, QWidget *parent);

    const IndentRuler &markers() const { return m_markers; }
    /// Puts the markers to the selection's indents (twips; nullopt: mixed).
    void showSelection(std::optional<int> indent, std::optional<int> hanging,
                       std::optional<int> rightIndent);

    /// The centre of a marker in the ruler's pixels.
    QPoint markerCenter(IndentRuler::Marker marker) const;

    QSize sizeHint() const override;

signals:
    /// A marker was dragged and released: the indents to set on the selection.
    void indentsDragged(const IndentRuler::Indents &indents);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// The editor text's left edge in this widget's pixels.
    int origin() const;
    int twipsAt(int x) const;
    int pixelsAt(int twips) const;
    QRect markerRect(IndentRuler::Marker marker) const;
    IndentRuler::Marker markerAt(const QPoint &pos) const;
    void followEditorWidth();

    QPointer<RichTextBox> m_editor;
    IndentRuler m_markers;
};
