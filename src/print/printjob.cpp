/*
 * Prints pages firstPage to lastPage of the paginated text on a paged device. Pages before the
 * range are only laid out. Once a painter is open, each later page is drawn, with a new device
 * page between two pages. A step returning false ends the run as cancelled. A painter that cannot
 * begin marks the outcome failed.
 */
#include "print/printjob.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>

PrintOutcome printPages(Paginator &paginator, QPagedPaintDevice &device, const TwipsRect &rc,
                        int firstPage, int lastPage, const PageStep &step)
{
    PrintOutcome outcome;
    const int length = paginator.textLength();
    FormatRangeRecord fr;
    fr.hdcTarget = &device;
    fr.rc = rc;
    int next = 0;
    int page = 1;
    // Without hdc, FormatRange only finds where the next page starts. If the text ends before
    // firstPage, no painter is opened and nothing is printed.
    for (; page < firstPage; ++page) {
        next = paginator.FormatRange(fr);
        if (next >= length)
            break;
        fr.cpMin = next;
        if (step && !step(next)) {
            outcome.cancelled = true;
            return outcome;
        }
    }
    if (next >= length)
        return outcome;

    QPainter painter;
    if (!painter.begin(&device)) {
        outcome.failed = true;
        return outcome;
    }
    fr.hdc = &painter;
    for (;;) {
        next = paginator.FormatRange(fr);
        ++outcome.pagesPrinted;
        // A lastPage of 0 or less prints to the end. For example, firstPage 2 and lastPage 3 draw
        // pages 2 and 3.
        if (next >= length || (lastPage > 0 && page >= lastPage))
            break;
        fr.cpMin = next;
        if (step && !step(next)) {
            outcome.cancelled = true;
            // On a printer, the job is aborted. Other devices simply end their painting.
            if (auto *printer = dynamic_cast<QPrinter *>(&device))
                printer->abort();
            break;
        }
        device.newPage();
        ++page;
    }
    painter.end();
    return outcome;
}
