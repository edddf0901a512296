/*
 * Implements the symbol picker dialog: a fixed grid of one label per code, a large preview, an
 * info line and the collected text, with OK and Cancel buttons. Each cell label carries its code
 * in a property and is watched by the dialog's event filter; entering a cell previews it through
 * pointAt, and pressing it collects it through choose. run shows the dialog modally and, on
 * acceptance, hands the editor to write inside one editAsOne call. addInfoRow lets further rows
 * join the layout below the collected text.
 */
#include "wizards/symbolpicker.h"

#include "document/richtextbox.h"
#include "wizards/symbolgrid.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Sizes are given in twips and divided by 15 to get pixels.
constexpr int kCell = SymbolGrid::CellTwips / 15; // 25 pixels
constexpr int kViewSide = 1095 / 15;              // 73 pixels
// A dynamic property that marks a widget as a grid cell and holds its code for the event filter.
const char kCodeProperty[] = "symbolCode";

QLabel *framedLine(const char *name, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAutoFillBackground(true);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(pal);
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace

SymbolPicker::SymbolPicker(const QString &name, const QString &caption, const QString &faceName,
                           bool collectedInFace, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(name);
    setWindowTitle(caption);
    setModal(true);

    // The grid: a white box of 24 × 10 cells of 375 twips.
    auto *grid = new QWidget(this);
    grid->setObjectName(QStringLiteral("picSymbols"));
    // 609 × 257 pixels, a little more than the 600 × 250 the cells take.
    grid->setFixedSize(9135 / 15, 3855 / 15);
    grid->setAutoFillBackground(true);
    QPalette white = grid->palette();
    white.setColor(QPalette::Window, Qt::white);
    grid->setPalette(white);
    QFont cellFont(faceName, 12);
    cellFont.setBold(true);
    for (int code = SymbolGrid::FirstCode; code <= SymbolGrid::LastCode; ++code) {
        auto *c = new QLabel(grid);
        c->setObjectName(QStringLiteral("cell%1").arg(code));
        // Plain text: the ampersand of code 38 shows as itself, not as a mnemonic.
        c->setTextFormat(Qt::PlainText);
        c->setText(SymbolGrid::character(code));
        c->setAlignment(Qt::AlignCenter);
        c->setFont(cellFont);
        c->setAutoFillBackground(true);
        c->setBackgroundRole(QPalette::Base);
        c->setForegroundRole(QPalette::Text);
        // Cells are placed by hand, not by a layout; code 33 sits at (0, 0).
        c->setGeometry(SymbolGrid::column(code) * kCell, SymbolGrid::row(code) * kCell, kCell,
                       kCell);
        c->setProperty(kCodeProperty, code);
        c->installEventFilter(this);
        m_cells.append(c);
    }

    lblChrView = framedLine("lblChrView", this);
    lblChrView->setFixedSize(kViewSide, kViewSide);
    lblChrView->setAlignment(Qt::AlignCenter);
    lblChrView->setFont(QFont(faceName, 36));
    // Starts on "!", the character of the first cell.
    lblChrView->setText(QStringLiteral("!"));
    lblChr = new QLabel(this);
    lblChr->setObjectName(QStringLiteral("lblChr"));
    lblChr->setTextFormat(Qt::PlainText);
    lblInsert = framedLine("lblInsert", this);
    if (collectedInFace)
        lblInsert->setFont(QFont(faceName, font().pointSize()));

    cmdOk = new QPushButton(tr("&Použít"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setDefault(true);
    cmdCancel = new QPushButton(tr("&Zrušit"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cmdOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *side = new QVBoxLayout;
    side->addWidget(lblChrView, 0, Qt::AlignHCenter);
    side->addStretch(1);
    side->addWidget(cmdOk);
    side->addWidget(cmdCancel);

    m_rows = new QGridLayout;
    m_rows->addWidget(lblChr, 0, 0, 1, 2);
    m_rows->addWidget(new QLabel(tr("Vybrané znaky:"), this), 1, 0);
    m_rows->addWidget(lblInsert, 1, 1);
    m_rows->setColumnStretch(1, 1);

    auto *left = new QVBoxLayout;
    left->addWidget(grid);
    left->addLayout(m_rows);
    auto *top = new QHBoxLayout(this);
    top->addLayout(left);
    top->addLayout(side);
    top->setSizeConstraint(QLayout::SetFixedSize);
}

void SymbolPicker::addInfoRow(const QString &caption, QLabel *value)
{
    // Each call adds a row after the existing ones, so the first call goes below "Vybrané znaky:"
    // as row 2.
    const int row = m_rows->rowCount();
    m_rows->addWidget(new QLabel(caption, this), row, 0);
    m_rows->addWidget(value, row, 1);
}

QLabel *SymbolPicker::cell(int code) const
{
    // QList::value gives null for an index outside the list, so a code without a cell returns
    // null, which choose checks.
    return m_cells.value(code - SymbolGrid::FirstCode);
}

void SymbolPicker::pointAt(int code)
{
    lblChrView->setText(SymbolGrid::character(code));
    lblChr->setText(SymbolGrid::infoLine(code));
}

void SymbolPicker::choose(int code)
{
    if (QLabel *c = cell(code)) {
        c->setFrameShape(QFrame::Box);
        c->setLineWidth(1);
    }
    // Picking the same cell again appends its piece again; the frame only marks the cell.
    m_collected += pieceFor(code);
    lblInsert->setText(m_collected);
}

bool SymbolPicker::eventFilter(QObject *watched, QEvent *event)
{
    const QVariant code = watched->property(kCodeProperty);
    if (code.isValid()) {
        if (event->type() == QEvent::Enter)
            pointAt(code.toInt());
        else if (event->type() == QEvent::MouseButtonPress)
            choose(code.toInt());
    }
    // The event is still passed on, so the cells see it too.
    return QDialog::eventFilter(watched, event);
}

void SymbolPicker::run(RichTextBox *editor)
{
    // Guards against the editor being deleted while the modal dialog runs.
    const QPointer<RichTextBox> target(editor);
    if (exec() != QDialog::Accepted || !target)
        return;
    // With nothing collected the write still goes: it deletes the selection.
    target->editAsOne([&] { write(*target); });
    target->SetFocus();
}
