/*
 * Builds multi-page documents and resets printing for print tests, and measures rendered pages by
 * scanning for pixels that are not white.
 */
#include "support/pagefixtures.h"

#include "document/richtextbox.h"
#include "print/pagesetup.h"
#include "print/printcommands.h"

#include <QImage>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

bool ink(QRgb pixel)
{
    // Any colour but pure white counts, so antialiased grey edges are ink too.
    return pixel != qRgb(255, 255, 255);
}

} // namespace

QStringList PageFixtures::fivePages()
{
    return {QStringLiteral("Strana 1: Příliš žluťoučký kůň"),
            QStringLiteral("Strana 2: úpěl ďábelské ódy"), QStringLiteral("Strana 3: Ď Ť Ň"),
            QStringLiteral("Strana 4: ěščřžýáíé"), QStringLiteral("Strana 5: konec")};
}

void PageFixtures::newPageForEachParagraph(QTextDocument &doc)
{
    QTextBlockFormat f;
    f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    // Starts at the second block, so the first paragraph stays on the first page and five
    // paragraphs give five pages.
    for (QTextBlock b = doc.begin().next(); b.isValid(); b = b.next())
        QTextCursor(b).mergeBlockFormat(f);
}

void PageFixtures::setPages(RichTextBox &editor, const QStringList &pages)
{
    // Joining with CR LF makes each text one paragraph; the breaks go on after setText, onto the
    // blocks it made.
    editor.setText(pages.join(QStringLiteral("\r\n")));
    newPageForEachParagraph(*editor.document());
}

void PageFixtures::freshPrinting()
{
    pageSetup() = PageSetup{};
    QPrinter &p = printer();
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
}

QRect PageFixtures::inkBounds(const QImage &image)
{
    // The conversion makes each scan line an array of 32-bit QRgb values.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QRect bounds;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            // Uniting one-pixel rectangles grows the bounds; an image with no ink gives a null
            // rectangle.
            if (ink(row[x]))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

int PageFixtures::inkRuns(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    int runs = 0;
    bool inRun = false;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        bool any = false;
        // Scanning a row stops at its first ink pixel.
        for (int x = 0; x < rgb.width() && !any; ++x)
            any = ink(row[x]);
        // A run is counted where an inked row follows a blank row or the top; with rows 3 to 5 and
        // row 9 inked, the result is 2.
        runs += any && !inRun;
        inRun = any;
    }
    return runs;
}
