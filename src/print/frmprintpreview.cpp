/*
 * Shows a document one page at a time as the printer will lay it out. load() sizes the page from
 * the printer's printable area, creates the hidden picture PicX at twice the page's pixels, sizes
 * every zoom surface and counts the pages under a progress window. showPage() then draws one page
 * into PicX through the paginator and copies it, smoothly scaled, onto each surface. Zooming only
 * changes which surface is visible; layOut() fits the scroll bars to that surface and scrolled()
 * moves it inside the grey viewport. The combo indices stay one below the page number and
 * ZoomIndex, which the buttons and handlers rely on.
 */
#include "print/frmprintpreview.h"

#include "platform/dialogs.h"
#include "platform/services.h"
#include "print/paginator.h"
#include "print/preview.h"
#include "print/printprogress.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QToolBar>

#include <cmath>

namespace {

// Points at the last preview constructed; QPointer turns null once that window is destroyed, so
// loaded() never returns a deleted window.
QPointer<frmPrintPreview> g_open;

// Twips are 1/1440 inch, so 15 twips per pixel gives 1440 / 15 = 96 pixels per inch, the
// resolution PicX reports.
constexpr int kTwipsPerPixel = 15;
constexpr int kScreenDpi = 1440 / kTwipsPerPixel;
// The page is drawn at twice the pixels it measures, so that every zoom surface, 150 %
// included, is a reduction of it and the text stays sharp.
constexpr int kPageSupersampling = 2;
// Larger surfaces than this cannot be drawn on.
constexpr int kLargestSurface = 32767;

// A zoom surface: the page picture inside a single border.
class ZoomSurface : public QFrame
{
public:
    // A one-pixel plain box around a white background; with a line width of 1 the contents rect is
    // the surface minus one pixel on each side.
    explicit ZoomSurface(QWidget *parent) : QFrame(parent)
    {
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, Qt::white);
        setPalette(pal);
    }

    void setPicture(QImage picture)
    {
        m_picture = std::move(picture);
        update();
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QFrame::paintEvent(event);
        QPainter p(this);
        // Drawn unscaled at the contents' top left; CopyToSurface has already scaled the picture
        // to exactly the contents size.
        p.drawImage(contentsRect().topLeft(), m_picture);
    }

private:
    QImage m_picture;
};

// True only for sizes positive in both directions and at most kLargestSurface in each; e.g. a 794
// × 1123 page doubled to 1588 × 2246 passes.
bool drawable(QSize size)
{
    return size.width() > 0 && size.height() > 0 && size.width() <= kLargestSurface &&
           size.height() <= kLargestSurface;
}

// Rounds to the nearest pixel rather than truncating: 11906 twips / 15 = 793.73 gives 794.
int pixels(int twips)
{
    return int(std::nearbyint(double(twips) / kTwipsPerPixel));
}

} // namespace

// Builds the widgets only; nothing is measured, counted or drawn until load().
frmPrintPreview::frmPrintPreview(QWidget *parent, const QTextDocument &document, QPrinter &printer)
    : QDialog(parent, Qt::Window)
    , m_paginator(std::make_unique<Paginator>(document))
    , m_printer(printer)
{
    setObjectName(QStringLiteral("frmPrintPreview"));
    setWindowTitle(tr("Náhled tisku"));
    setModal(true);
    // The whole screen even where the window system does not maximize a window.
    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    setWindowState(Qt::WindowMaximized);
    // From here loaded() returns this window, until it is destroyed.
    g_open = this;

    tlbMain = new QToolBar(this);
    tlbMain->setObjectName(QStringLiteral("tlbMain"));
    tlbMain->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tlbMain->setMovable(false);
    struct ButtonDef
    {
        const char *key;
        QString tip;
        const char *icon;
    };
    // Each key becomes the action's object name, which button() looks up later; the table's order
    // is the toolbar's order.
    const ButtonDef buttons[] = {{"exit", tr("Konec"), "application-exit"},
                                 {"print", tr("Tisk"), "document-print"},
                                 {"zoomin", tr("Zvětšit"), "zoom-in"},
                                 {"zoomout", tr("Zmenšit"), "zoom-out"},
                                 {"previous", tr("Na předchozí stránku"), "go-previous"},
                                 {"next", tr("Na další stránku"), "go-next"}};
    for (const ButtonDef &b : buttons) {
        QAction *a = tlbMain->addAction(QIcon::fromTheme(QString::fromLatin1(b.icon)), b.tip);
        a->setObjectName(QString::fromLatin1(b.key));
        a->setToolTip(b.tip);
        // Separators after print and zoom-out split the buttons into exit/print, zoom and page
        // groups.
        if (qstrcmp(b.key, "print") == 0 || qstrcmp(b.key, "zoomout") == 0)
            tlbMain->addSeparator();
    }
    tlbMain->addSeparator();
    cboScale = new QComboBox(tlbMain);
    cboScale->setObjectName(QStringLiteral("cboScale"));
    tlbMain->addWidget(cboScale);
    cboPageNo = new QComboBox(tlbMain);
    cboPageNo->setObjectName(QStringLiteral("cboPageNo"));
    cboPageNo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    tlbMain->addWidget(cboPageNo);
    tlbMain->addSeparator();
    tlbMain->addWidget(new QLabel(tr("Celkový počet stránek:") + u' ', tlbMain));
    lblTotalPages = new QLabel(tlbMain);
    lblTotalPages->setObjectName(QStringLiteral("lblTotalPages"));
    tlbMain->addWidget(lblTotalPages);

    PicZ = new QWidget(this);
    PicZ->setObjectName(QStringLiteral("PicZ"));
    PicZ->setAutoFillBackground(true);
    QPalette grey = PicZ->palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    PicZ->setPalette(grey);
    // The surfaces are children of PicZ, so moving one positions it inside the grey viewport; all
    // start hidden and ShowZoomSurface reveals one.
    for (int i = 0; i < Preview::ZoomCount; ++i) {
        Pic[i] = new ZoomSurface(PicZ);
        Pic[i]->setObjectName(QStringLiteral("Pic%1").arg(i + 1));
        Pic[i]->hide();
    }
    // Stays hidden until load() has copied the first page onto every surface; while it is hidden
    // ShowZoomSurface shows no surface.
    PicZ->hide();
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    // Line and page steps are equal, and every change of value moves the shown surface.
    for (QScrollBar *bar : {VScroll1, HScroll1}) {
        bar->setSingleStep(Preview::ScrollStep);
        bar->setPageStep(Preview::ScrollStep);
        bar->hide();
        connect(bar, &QScrollBar::valueChanged, this, &frmPrintPreview::scrolled);
    }

    connect(button("exit"), &QAction::triggered, this, &QDialog::reject);
    connect(button("print"), &QAction::triggered, this, &frmPrintPreview::print);
    connect(button("zoomin"), &QAction::triggered, this, &frmPrintPreview::ZoomIn);
    connect(button("zoomout"), &QAction::triggered, this, &frmPrintPreview::ZoomOut);
    connect(button("previous"), &QAction::triggered, this, &frmPrintPreview::PreviousPage);
    connect(button("next"), &QAction::triggered, this, &frmPrintPreview::NextPage);
    // activated fires only for the user's choice, not for setCurrentIndex, so the page buttons and
    // zoom buttons call their handlers themselves.
    connect(cboScale, &QComboBox::activated, this, &frmPrintPreview::chooseScale);
    connect(cboPageNo, &QComboBox::activated, this, &frmPrintPreview::choosePage);
}

frmPrintPreview::~frmPrintPreview() = default;

frmPrintPreview *frmPrintPreview::loaded()
{
    return g_open;
}

// Finds the toolbar action by the key given in the constructor's table; an unknown key yields
// null.
QAction *frmPrintPreview::button(const char *key) const
{
    return tlbMain->findChild<QAction *>(QString::fromLatin1(key));
}

bool frmPrintPreview::load()
{
    // The wait cursor is restored on both return paths below.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // pageSetup() is shared, so a request left from before is cleared; print() sets it again only
    // after a confirmed print dialog.
    pageSetup().PrintRequested = false;
    m_printRange.reset();

    // The page is the printer's printable area; the text is laid out for the printer and
    // drawn at screen size.
    const QSize pageTwips = ::pageTwips(m_printer);
    m_rc = textArea(pageTwips.width(), pageTwips.height(), pageSetup());
    // Example: a printable area of 11906 × 16838 twips gives a page of 794 × 1123 pixels.
    const QSize page(pixels(pageTwips.width()), pixels(pageTwips.height()));
    // PicX must fit at twice the page size and the largest zoom surface must fit; otherwise PicX
    // stays null and the first copy reports the error.
    const bool sized =
        drawable(page * kPageSupersampling) && drawable(Preview::surfaceSize(page, 1));
    if (sized) {
        PicX = QImage(page * kPageSupersampling, QImage::Format_RGB32);
        // With a ratio of 2 the painter works in page pixels while the image holds twice as many,
        // so the paginator draws at page size and every reduction stays sharp.
        PicX.setDevicePixelRatio(kPageSupersampling);
        // 96 dpi is 96 / 0.0254 ≈ 3780 dots per metre; QImage derives its logical DPI from these,
        // which sizes fonts given in points.
        PicX.setDotsPerMeterX(qRound(kScreenDpi / 0.0254));
        PicX.setDotsPerMeterY(qRound(kScreenDpi / 0.0254));
    }
    // Every surface is sized, from Pic1 onward, even when PicX could not be made.
    for (int i = 0; i < Preview::ZoomCount; ++i)
        Pic[i]->resize(Preview::surfaceSize(page, i + 1));

    FormatRangeRecord fr;
    fr.hdcTarget = &m_printer;
    fr.rc = m_rc;
    std::optional<QList<int>> starts;
    {
        // The progress window lives only in this block, so it is closed before the result is
        // examined.
        PrintProgress progress(parentWidget(), tr("Počítám stránky ..."),
                               m_paginator->textLength());
        // nullopt means the user cancelled the count; otherwise one text position per page, where
        // that page begins.
        starts = PageCtnProc(*m_paginator, fr, progress.step());
    }
    if (!starts) {
        QApplication::restoreOverrideCursor();
        return false;
    }
    m_pageStarts = *starts;
    TotalPages = int(m_pageStarts.size());
    lblTotalPages->setText(QString::number(TotalPages));
    // Item i - 1 holds page i, which choosePage and the page buttons rely on.
    for (int i = 1; i <= TotalPages; ++i)
        cboPageNo->addItem(QString::number(i));
    cboPageNo->setCurrentIndex(0);
    UpdatePageButtons();

    // Places toolbar and viewport; with no surface shown yet the scroll bars stay hidden.
    layOut();
    for (int i = 1; i <= Preview::ZoomCount; ++i)
        cboScale->addItem(Preview::zoomText(i));
    // Starts at the last entry, the smallest zoom, with ZoomIndex one-based to match it.
    cboScale->setCurrentIndex(Preview::ZoomCount - 1);
    ZoomIndex = Preview::ZoomCount;
    const Preview::ZoomButtons zoom = Preview::zoomButtons(ZoomIndex);
    button("zoomin")->setEnabled(zoom.zoomIn);
    button("zoomout")->setEnabled(zoom.zoomOut);

    // Only a page copied onto every surface shows the viewport; after a failed copy the message
    // has been shown, the viewport stays hidden and load() still returns true. The second layOut
    // fits the scroll bars to the surface now shown.
    if (showPage(1)) {
        PicZ->show();
        ShowZoomSurface();
        layOut();
    }
    QApplication::restoreOverrideCursor();
    return true;
}

void frmPrintPreview::print()
{
    // The dialog belongs to the preview, so that it opens in front of the full-screen window
    // rather than behind it. The preview stays open; printing waits until it is closed, and
    // whoever opened it prints the pages chosen here without asking again.
    const std::optional<PrintRange> range = Services::dialogs().print(this, m_printer);
    // Cancelled, or the preview was closed meanwhile (the program is closing): no printing.
    if (!range || !isVisible())
        return;
    // Kept for printRange(), which the opener reads after the preview closes.
    m_printRange = range;
    pageSetup().PrintRequested = true;
}

// Repaints PicX from white with the one-based `page`: the paginator formats from that page's first
// text position into m_rc. Page 0 clamps to page 1.
void frmPrintPreview::FormPreviewPage(int page)
{
    PicX.fill(Qt::white);
    QPainter painter(&PicX);
    FormatRangeRecord fr;
    fr.hdc = &painter;
    fr.hdcTarget = &m_printer;
    fr.rc = m_rc;
    // A page beyond the last one shows the last one.
    fr.cpMin = m_pageStarts.at(std::clamp(page, 1, int(m_pageStarts.size())) - 1);
    m_paginator->FormatRange(fr);
}

// `index` is one-based. Fails, with a message, when PicX was never made, the contents size cannot
// be drawn on, or scaling yields no image.
bool frmPrintPreview::CopyToSurface(int index)
{
    QImage copy;
    // The page fills the surface inside its border.
    const QSize size = Pic[index - 1]->contentsRect().size();
    if (!PicX.isNull() && drawable(size))
        copy = PicX.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (copy.isNull()) {
        Services::dialogs().message(this, tr("Chyba nastala ve velikosti obrázku. Nemůžete "
                                             "pokračovat"));
        return false;
    }
    // The scaled copy carries PicX's ratio of 2; at 1 it paints one image pixel per widget pixel
    // and fills the contents rect instead of half of it.
    copy.setDevicePixelRatio(1);
    // The cast holds because every entry of Pic was created as a ZoomSurface.
    static_cast<ZoomSurface *>(Pic[index - 1])->setPicture(std::move(copy));
    return true;
}

bool frmPrintPreview::showPage(int page)
{
    if (!PicX.isNull())
        FormPreviewPage(page);
    for (int i = 1; i <= Preview::ZoomCount; ++i) {
        // Lets pending paints run between copies while excluding user input, so the window updates
        // under the wait cursor without clicks re-entering these handlers.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // Stops at the first failure; later surfaces keep their previous picture.
        if (!CopyToSurface(i))
            return false;
    }
    return true;
}

// Takes the page number from the combo's text and enables previous and next as
// Preview::pageButtons decides.
void frmPrintPreview::UpdatePageButtons()
{
    const Preview::PageButtons pages =
        Preview::pageButtons(cboPageNo->currentText().toInt(), TotalPages);
    button("previous")->setEnabled(pages.previous);
    button("next")->setEnabled(pages.next);
}

// Shared by the page combo and the page buttons; showPage reports its own failure to the user, so
// its result is not checked.
void frmPrintPreview::choosePage()
{
    UpdatePageButtons();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    showPage(cboPageNo->currentIndex() + 1);
    ShowZoomSurface();
    QApplication::restoreOverrideCursor();
}

void frmPrintPreview::PreviousPage()
{
    // Nothing happens on the first page; setCurrentIndex does not emit activated, so choosePage is
    // called here.
    if (TotalPages > 1 && cboPageNo->currentIndex() > 0) {
        cboPageNo->setCurrentIndex(cboPageNo->currentIndex() - 1);
        choosePage();
    }
}

void frmPrintPreview::NextPage()
{
    // Example: with 4 pages the last index is 3; 3 + 1 < 4 fails, so nothing happens there.
    if (TotalPages > 1 && cboPageNo->currentIndex() + 1 < TotalPages) {
        cboPageNo->setCurrentIndex(cboPageNo->currentIndex() + 1);
        choosePage();
    }
}

void frmPrintPreview::chooseScale()
{
    // Text that gives 0 leaves ZoomIndex unchanged; the view is refreshed either way.
    if (const int index = Preview::zoomIndex(cboScale->currentText()))
        ZoomIndex = index;
    zoomChanged();
}

void frmPrintPreview::ZoomIn()
{
    // Lower indices are larger zooms, so zooming in decrements; index 1 is the limit.
    if (ZoomIndex <= 1)
        return;
    --ZoomIndex;
    cboScale->setCurrentIndex(ZoomIndex - 1);
    zoomChanged();
}

void frmPrintPreview::ZoomOut()
{
    // Zooming out increments, up to ZoomCount.
    if (ZoomIndex >= Preview::ZoomCount)
        return;
    ++ZoomIndex;
    cboScale->setCurrentIndex(ZoomIndex - 1);
    zoomChanged();
}

void frmPrintPreview::zoomChanged()
{
    const Preview::ZoomButtons zoom = Preview::zoomButtons(ZoomIndex);
    button("zoomin")->setEnabled(zoom.zoomIn);
    button("zoomout")->setEnabled(zoom.zoomOut);
    ShowZoomSurface();
    layOut();
    // Each zoom starts at the top-left corner; layOut has just set the new maxima.
    VScroll1->setValue(0);
    HScroll1->setValue(0);
}

void frmPrintPreview::ShowZoomSurface()
{
    // Shows only the surface for ZoomIndex, and none while PicZ is explicitly hidden.
    for (int i = 0; i < Preview::ZoomCount; ++i)
        Pic[i]->setVisible(i == ZoomIndex - 1 && !PicZ->isHidden());
}

QWidget *frmPrintPreview::shownSurface() const
{
    for (QWidget *surface : Pic) {
        // isVisibleTo ignores whether PicZ or the window is shown, so this finds the surface
        // ShowZoomSurface revealed even before the window appears.
        if (surface->isVisibleTo(PicZ))
            return surface;
    }
    return nullptr;
}

void frmPrintPreview::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    layOut();
}

void frmPrintPreview::layOut()
{
    using namespace Preview;
    const int t = tlbMain->sizeHint().height();
    const int w = width();
    const int h = height();
    tlbMain->setGeometry(0, 0, w, t);
    // The bars sit along the right and bottom edges; PicZ takes the rest below the toolbar.
    VScroll1->setGeometry(w - ScrollBarRoom, t, ScrollBarWidth, h - t - ScrollBarRoom);
    HScroll1->setGeometry(0, h - ScrollBarRoom, w - ScrollBarRoom, ScrollBarWidth);
    PicZ->setGeometry(0, t, w - ScrollBarRoom, h - t - ScrollBarRoom);
    const QWidget *surface = shownSurface();
    if (!surface) {
        VScroll1->hide();
        HScroll1->hide();
        return;
    }
    // scrollRange compares the surface's size with the viewport's to give each bar's maximum and
    // whether it shows.
    const ScrollRange vertical = scrollRange(surface->height(), PicZ->height());
    const ScrollRange horizontal = scrollRange(surface->width(), PicZ->width());
    // Negative maxima are clamped to 0.
    VScroll1->setMaximum(std::max(0, vertical.maximum));
    HScroll1->setMaximum(std::max(0, horizontal.maximum));
    VScroll1->setVisible(vertical.visible);
    HScroll1->setVisible(horizontal.visible);
    // Reapplies the current values so the surface matches the bars after a resize or zoom.
    scrolled();
}

void frmPrintPreview::scrolled()
{
    if (QWidget *surface = shownSurface()) {
        // Example: a horizontal value of 100 puts the surface's left edge 100 pixels left of
        // SurfaceOffset.
        surface->move(Preview::SurfaceOffset - HScroll1->value(),
                      Preview::SurfaceOffset - VScroll1->value());
    }
}
