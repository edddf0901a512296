#pragma once

#include "print/paginator.h"

class QPagedPaintDevice;

/// How a print run ended.
struct PrintOutcome
{
    int pagesPrinted = 0;
    bool cancelled = false;
    /// Printing could not start on the device (a printer that is gone, a file that cannot be
    /// written).
    bool failed = false;
};

/// The page loop of printing. Pages before `firstPage` are laid out on `device` without being
/// drawn, so that the pages printed are the device's own pages of those numbers; then pages
/// are drawn one to a sheet up to `lastPage` (0: to the end of the text). Nothing at all is
/// started on the device when the first page lies beyond the end of the text or the text is
/// empty. `step` runs between pages; when it stops the run, a printer's job is cancelled.
PrintOutcome printPages(Paginator &paginator, QPagedPaintDevice &device, const TwipsRect &rc,
                        int firstPage, int lastPage, const PageStep &step = {});
