#pragma once

#include "platform/dialogs.h"
#include "print/pagesetup.h"

#include <QDialog>
#include <QImage>
#include <QList>

#include <array>
#include <memory>
#include <optional>

class Paginator;
class QComboBox;
class QLabel;
class QPrinter;
class QScrollBar;
class QTextDocument;
class QToolBar;

/// The print preview: one page at a time at five zoom levels, laid out as the printer lays it
/// out. The page is drawn once, at actual size, and copied stretched onto one surface per zoom
/// level; zooming only shows another surface. Modal and maximized; every opening counts the
/// pages again. Its print button asks for the printer and the pages in front of the preview;
/// the preview stays open, and whoever opened it prints those pages once it is closed.
class frmPrintPreview : public QDialog
{
    Q_OBJECT

public:
    /// A preview of `document` as it prints on `printer` with the page setup's margins. The
    /// printer must outlive the window; the print button's dialog sets it up.
    frmPrintPreview(QWidget *parent, const QTextDocument &document, QPrinter &printer);
    ~frmPrintPreview() override;

    /// The open preview; null when there is none.
    static frmPrintPreview *loaded();

    /// Counts the pages and shows the first at zoom "25". False when the user cancelled the
    /// count; the window is not to be shown then.
    bool load();

    /// The pages the print button's dialog asked for; nullopt until the user printed.
    const std::optional<PrintRange> &printRange() const { return m_printRange; }

    void ZoomIn();
    void ZoomOut();
    void PreviousPage();
    void NextPage();

    int TotalPages = 0;
    int ZoomIndex = 5;

    QToolBar *tlbMain = nullptr;
    QComboBox *cboScale = nullptr;
    QComboBox *cboPageNo = nullptr;
    QLabel *lblTotalPages = nullptr;
    /// The grey viewport the zoom surfaces stand in.
    QWidget *PicZ = nullptr;
    /// The zoom surfaces Pic1 (150 %) to Pic5 (25 %), at index 0 to 4.
    std::array<QWidget *, 5> Pic{};
    QScrollBar *VScroll1 = nullptr;
    QScrollBar *HScroll1 = nullptr;
    /// The page at actual size, never shown.
    QImage PicX;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QAction *button(const char *key) const;
    QWidget *shownSurface() const;
    void print();
    void chooseScale();
    void choosePage();
    void zoomChanged();
    void UpdatePageButtons();
    void FormPreviewPage(int page);
    bool CopyToSurface(int index);
    /// Draws `page` and copies it onto every zoom surface; false after a failed copy.
    bool showPage(int page);
    void ShowZoomSurface();
    void layOut();
    void scrolled();

    std::unique_ptr<Paginator> m_paginator;
    QPrinter &m_printer;
    TwipsRect m_rc;
    QList<int> m_pageStarts;
    std::optional<PrintRange> m_printRange;
};
