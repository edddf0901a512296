#pragma once

#include <QColor>
#include <QLabel>
#include <QWidget>

class QPushButton;

/// The colour palette panel `picColor`: a preview strip, two scroll buttons and a tall
/// picture of colour samples. Pointing at the picture previews a colour; releasing the mouse
/// button on it picks the colour.
class ColorPanel : public QWidget
{
    Q_OBJECT

public:
    explicit ColorPanel(QWidget *parent = nullptr);

    QLabel *picCol = nullptr; ///< preview strip
    QPushButton *cmdColUp = nullptr;
    QPushButton *cmdColDown = nullptr;
    QLabel *picPalette = nullptr; ///< the palette picture, moved up and down inside the panel

    /// Tooltips: decimal components in Text mode, the colour code in WWW mode.
    void setTextMode(bool textMode) { m_textMode = textMode; }
    /// Top of the palette picture in pixels.
    int paletteTop() const { return picPalette->y(); }
    /// The colour at a point of the picture.
    QColor colorAt(const QPoint &pos) const;

    static constexpr int kPaletteTop = 35; // 520 twips
    static constexpr int kScrollStep = 48; // 720 twips

    void scrollUp();
    void scrollDown();

signals:
    /// The user released the mouse button over the palette.
    void colorPicked(const QColor &color);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    QSize sizeHint() const override;

private:
    void preview(const QColor &color);
    QImage m_image;
    bool m_textMode = true;
};
