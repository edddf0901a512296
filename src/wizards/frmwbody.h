#pragma once

#include "wizards/bodyelement.h"
#include "wizards/wizarddialog.h"

#include <QColor>
#include <QPixmap>

#include <array>

class QLineEdit;
class UrlFieldGroup;

/// The BODY wizard's preview: a white box with four sample texts in the link and text
/// colours, and twelve tiles of the background picture (four to a row, three rows).
class BodyPreview : public QWidget
{
    Q_OBJECT

public:
    /// The sample texts, top to bottom: activated link, link, visited link, text.
    enum Sample { Alink, Link, Vlink, Text };
    static constexpr int TileCount = 12;

    explicit BodyPreview(QWidget *parent = nullptr);

    QColor background() const { return m_background; }
    void setBackground(const QColor &color);
    QColor textColor(Sample sample) const { return m_text[sample]; }
    void setTextColor(Sample sample, const QColor &color);
    QPixmap tile() const { return m_tile; }
    void setTile(const QPixmap &picture);
    bool tilesShown() const { return m_tilesShown; }
    void setTilesShown(bool shown);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_background = Qt::white;
    // White on white: the samples show once their colours are chosen.
    std::array<QColor, 4> m_text{Qt::white, Qt::white, Qt::white, Qt::white};
    QPixmap m_tile;
    bool m_tilesShown = true;
};

/// The BODY wizard: the page's BODY element with background and colours, in front of
/// "</HTML>" or around the selected text. Kept for the run, preview included.
class frmWbody : public WizardDialog
{
    Q_OBJECT

public:
    explicit frmWbody(QWidget *parent = nullptr);

    UrlFieldGroup *url = nullptr;
    QLineEdit *txtBgcolor = nullptr;
    QPushButton *cmdBgColor = nullptr;
    QLineEdit *txtAlink = nullptr;
    QPushButton *cmdAlink = nullptr;
    QLineEdit *txtLink = nullptr;
    QPushButton *cmdLink = nullptr;
    QLineEdit *txtVlink = nullptr;
    QPushButton *cmdVlink = nullptr;
    QLineEdit *txtText = nullptr;
    QPushButton *cmdText = nullptr;
    QLineEdit *txtClass = nullptr;
    QLineEdit *txtStyle = nullptr;
    BodyPreview *picBody = nullptr;

    void UrlControlText(const QString &text);
    BodyElement::Fields fields() const;

protected:
    void apply(RichTextBox *editor) override;

private:
    void chooseBackground();
    void chooseTextColor(BodyPreview::Sample sample, QLineEdit *field);
    void showPicture(const QString &path);
};
