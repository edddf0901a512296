/*
 * Edits the four page margins, each in two editable combo boxes, inches and centimetres, beside a
 * miniature page that shows them as dashed lines. Picking a list entry in one combo rewrites its
 * partner, moves that margin's line in `sketch` and repaints the PagePicture, which reads the
 * sketch by reference. Only apply() writes margins back into the shared pageSetup(), and only from
 * the inch texts; the print button records a print request instead. One dialog exists at a time:
 * load() creates it once, loaded() returns it, and unload() closes and deletes it.
 */
#include "print/frmprintsetup.h"

#include "platform/fieldwidgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The single dialog; QPointer turns null when it is destroyed, so load() then builds a new one.
QPointer<frmPrintSetup> g_loaded;

constexpr int kTwipsPerPixel = 15;

// A page of text in miniature: grey lines of uneven length, stretched into the margins.
QImage textPicture()
{
    // A 120 × 160 picture of bars five pixels high every ten pixels from y = 4, sixteen in all
    // (the last at 154, since 154 + 6 ≤ 160); lengths cycle through the table and 0 leaves a gap.
    QImage image(120, 160, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    static constexpr int lengths[] = {100, 116, 108, 120, 64, 0, 112, 120, 96, 118, 80};
    int i = 0;
    for (int y = 4; y + 6 <= image.height(); y += 10, ++i) {
        const int length = lengths[i % std::size(lengths)];
        if (length > 0)
            p.fillRect(0, y, length, 5, QColor(0x80, 0x80, 0x80));
    }
    return image;
}

// The white page picture: the four dashed margin lines and the text image between them.
class PagePicture : public QWidget
{
public:
    PagePicture(const PageSketch &sketch, QWidget *parent)
        : QWidget(parent)
        , m_sketch(sketch)
        , m_text(textPicture())
    {
        // The sketch's page size in twips divided by 15.
        setFixedSize(PageSketch::Width / kTwipsPerPixel, PageSketch::Height / kTwipsPerPixel);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(Qt::black);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        // The text picture is stretched into the rectangle between the margins; an empty rectangle
        // draws none.
        const QRect image = m_sketch.imgText();
        if (image.width() > 0 && image.height() > 0)
            p.drawImage(pixels(image), m_text);
        p.setPen(QPen(Qt::black, 1, Qt::DashLine));
        // Truncating division, as in pixels().
        const auto px = [](int twips) { return twips / kTwipsPerPixel; };
        // Vertical margin lines run LineLength down; horizontal ones run LineWidth across.
        p.drawLine(px(m_sketch.lLeft), 0, px(m_sketch.lLeft), px(PageSketch::LineLength));
        p.drawLine(px(m_sketch.lRight), 0, px(m_sketch.lRight), px(PageSketch::LineLength));
        p.drawLine(0, px(m_sketch.lTop), px(PageSketch::LineWidth), px(m_sketch.lTop));
        p.drawLine(0, px(m_sketch.lBottom), px(PageSketch::LineWidth), px(m_sketch.lBottom));
    }

private:
    // Truncates each value: 1514 twips gives 100 pixels, not 101.
    static QRect pixels(const QRect &twips)
    {
        return {twips.x() / kTwipsPerPixel, twips.y() / kTwipsPerPixel,
                twips.width() / kTwipsPerPixel, twips.height() / kTwipsPerPixel};
    }

    // The dialog's own sketch, read at every paint so moveLine's changes show; the dialog outlives
    // this child widget.
    const PageSketch &m_sketch;
    QImage m_text;
};

// Bottom, and any value that is not one of the four rows, yields BottomMargin.
qint16 &margin(PageSetup &setup, frmPrintSetup::Row row)
{
    switch (row) {
    case frmPrintSetup::Left:
        return setup.LeftMargin;
    case frmPrintSetup::Right:
        return setup.RightMargin;
    case frmPrintSetup::Top:
        return setup.TopMargin;
    case frmPrintSetup::Bottom:
        break;
    }
    return setup.BottomMargin;
}

// The order rows are built and applied in; the arrays indexed by Row rely on Left to Bottom being
// 0 to 3.
constexpr std::array kRows = {frmPrintSetup::Left, frmPrintSetup::Right, frmPrintSetup::Top,
                              frmPrintSetup::Bottom};

} // namespace

frmPrintSetup *frmPrintSetup::loaded()
{
    return g_loaded;
}

// Creates the dialog only when none exists; later calls return the same one and ignore `parent`.
frmPrintSetup *frmPrintSetup::load(QWidget *parent)
{
    if (!g_loaded)
        g_loaded = new frmPrintSetup(parent);
    return g_loaded;
}

void frmPrintSetup::unload()
{
    frmPrintSetup *dialog = g_loaded;
    if (!dialog)
        return;
    // Cleared first, so loaded() and load() no longer see a dialog that is going away.
    g_loaded = nullptr;
    if (dialog->isVisible())
        dialog->done(QDialog::Rejected);
    // Deleted later, after control leaves any of its event handlers that may have called this.
    dialog->deleteLater();
}

frmPrintSetup::frmPrintSetup(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmPrintSetup"));
    setWindowTitle(tr("  Nastavení tisku ..."));
    setModal(true);

    fraMargins = new QGroupBox(tr("Okraje:"), this);
    fraMargins->setObjectName(QStringLiteral("fraMargins"));
    auto *grid = new QGridLayout(fraMargins);
    const QString captions[] = {tr("Levý:"), tr("Pravý:"), tr("Horní:"), tr("Dolní:")};
    // The arrays share the row index, so entry `row` of each belongs to one margin; the pointers
    // let the loop fill cboLeft to cboBottomCm.
    const char *inchNames[] = {"cboLeft", "cboRight", "cboTop", "cboBottom"};
    QComboBox **inch[] = {&cboLeft, &cboRight, &cboTop, &cboBottom};
    QComboBox **cm[] = {&cboLeftCm, &cboRightCm, &cboTopCm, &cboBottomCm};
    const QLocale locale;
    const QStringList inchEntries = MarginText::inchEntries(locale);
    const QStringList cmEntries = MarginText::centimetreEntries(locale);
    PageSetup &setup = pageSetup();
    for (Row row : kRows) {
        // The first texts: each margin as the nearest entry in inches, and in centimetres.
        const int twips = margin(setup, row);
        // The centimetre combo takes this name with "Cm" appended.
        const QString name = QString::fromLatin1(inchNames[row]);
        *inch[row] = FieldWidgets::editableComboBox(
            name, inchEntries, MarginText::firstInchText(twips, inchEntries, locale), fraMargins);
        *cm[row] = FieldWidgets::editableComboBox(name + QStringLiteral("Cm"), cmEntries,
                                                  MarginText::firstCentimetreText(twips, locale),
                                                  fraMargins);
        (*inch[row])->setMinimumContentsLength(5);
        (*cm[row])->setMinimumContentsLength(5);
        grid->addWidget(new QLabel(captions[row], fraMargins), row, 0);
        grid->addWidget(*inch[row], row, 1);
        grid->addWidget(new QLabel(QStringLiteral("in"), fraMargins), row, 2);
        grid->addWidget(*cm[row], row, 3);
        grid->addWidget(new QLabel(QStringLiteral("cm"), fraMargins), row, 4);
        // Only a pick from a list moves the partner and the line; typing a value does not.
        FieldWidgets::onPick(*inch[row], this, [this, row](int) { pickInches(row); });
        FieldWidgets::onPick(*cm[row], this, [this, row](int) { pickCentimetres(row); });
    }

    // Built after the combos; it holds a reference to `sketch`.
    picPrint = new PagePicture(sketch, this);
    picPrint->setObjectName(QStringLiteral("picPrint"));

    auto makeButton = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // No button takes Enter merely by having focus; Enter goes to cmdUsing, the default.
        b->setAutoDefault(false);
        return b;
    };
    cmdPrint = makeButton("cmdPrint", tr("&Tisk"));
    cmdUsing = makeButton("cmdUsing", tr("&Použít"));
    cmdUsing->setDefault(true);
    cmdCancel = makeButton("cmdCancel", tr("&Zrušit"));

    auto *top = new QHBoxLayout;
    top->addWidget(fraMargins);
    top->addWidget(picPrint, 0, Qt::AlignTop);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdUsing);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdUsing, &QPushButton::clicked, this, &frmPrintSetup::apply);
    // Records the request in the shared setup and closes with Accepted; printing is left to
    // whoever opened the dialog.
    connect(cmdPrint, &QPushButton::clicked, this, [this] {
        pageSetup().PrintRequested = true;
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &frmPrintSetup::reject);

    // Cleared on creation, so only the print button sets the request.
    pageSetup().PrintRequested = false;
    ImageView();
}

// Indexed by row in the order Left, Right, Top, Bottom.
QComboBox *frmPrintSetup::inchCombo(Row row) const
{
    const std::array combos = {cboLeft, cboRight, cboTop, cboBottom};
    return combos[row];
}

QComboBox *frmPrintSetup::centimetreCombo(Row row) const
{
    const std::array combos = {cboLeftCm, cboRightCm, cboTopCm, cboBottomCm};
    return combos[row];
}

// The centimetre text is rewritten from the picked inch text before the line moves.
void frmPrintSetup::pickInches(Row row)
{
    centimetreCombo(row)->setEditText(
        MarginText::centimetresForInches(inchCombo(row)->currentText(), QLocale()));
    moveLine(row);
}

// The inch text is rewritten first, because moveLine reads only the inch combo.
void frmPrintSetup::pickCentimetres(Row row)
{
    inchCombo(row)->setEditText(
        MarginText::inchesForCentimetres(centimetreCombo(row)->currentText(), QLocale()));
    moveLine(row);
}

void frmPrintSetup::moveLine(Row row)
{
    // Inch text that does not read as a number places the line as for 0 inches.
    const double inches = MarginText::read(inchCombo(row)->currentText(), QLocale()).value_or(0);
    switch (row) {
    case Left:
        sketch.lLeft = PageSketch::leftLine(inches);
        break;
    case Right:
        sketch.lRight = PageSketch::rightLine(inches);
        break;
    case Top:
        sketch.lTop = PageSketch::topLine(inches);
        break;
    case Bottom:
        sketch.lBottom = PageSketch::bottomLine(inches);
        break;
    }
    ImageView();
}

void frmPrintSetup::ImageView()
{
    // Schedules a repaint, which rereads `sketch`.
    picPrint->update();
}

void frmPrintSetup::apply()
{
    // A text that is no margin (not a number, negative, too large) keeps that margin.
    PageSetup &setup = pageSetup();
    for (Row row : kRows) {
        // Only the inch combos are read; a centimetre value typed without picking changes nothing.
        if (const auto twips = MarginText::twips(inchCombo(row)->currentText(), QLocale()))
            margin(setup, row) = *twips;
    }
    // Closes with Accepted after the margins are written.
    accept();
}
