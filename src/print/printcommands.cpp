#include "print/printcommands.h"

#include "document/richtextbox.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "print/frmprintpreview.h"
#include "print/frmprintsetup.h"
#include "print/paginator.h"
#include "print/printjob.h"
#include "print/printprogress.h"

#include <QApplication>
#include <QPointer>
#include <QPrinter>
#include <QTextDocument>

#include <limits>

namespace {

// Owns the printer and goes with the application object, before the print system does.
class PrinterHolder : public QObject
{
public:
    explicit PrinterHolder(QObject *parent) : QObject(parent) {}
    QPrinter printer{QPrinter::HighResolution};
};

QPointer<PrinterHolder> g_printer;

// Page numbers are 16-bit, as they always were.
int pageNumber(int page)
{
    return std::clamp(page, 0, int(std::numeric_limits<qint16>::max()));
}

// Prints the pages `range` asks for on the printer the print dialog set up.
void printRange(QWidget *parent, RichTextBox &editor, bool windowMinimized, const PrintRange &range)
{
    if (windowMinimized) {
        Services::dialogs().message(
            parent, QObject::tr("Nemůžete pokračovat při minimalizované obrazovce"));
        return;
    }
    QPrinter &device = printer();
    Paginator paginator(*editor.document());
    const QSize page = pageTwips(device);
    PrintProgress progress(parent, QObject::tr("Tisknu ..."), paginator.textLength());
    const PrintOutcome outcome =
        printPages(paginator, device, textArea(page.width(), page.height(), pageSetup()),
                   pageNumber(range.fromPage), pageNumber(range.toPage), progress.step());
    if (outcome.failed)
        Services::dialogs().message(parent, QObject::tr("Tisk nelze zahájit."));
}

// A paragraph indented at the caret stands in for the margin on its side.
void dropIndentedMargins(const RichTextBox &editor)
{
    PageSetup &setup = pageSetup();
    if (editor.SelIndent().value_or(0) > 0)
        setup.LeftMargin = 0;
    if (editor.SelRightIndent().value_or(0) > 0)
        setup.RightMargin = 0;
}

} // namespace

QPrinter &printer()
{
    if (!g_printer)
        g_printer = new PrinterHolder(qApp);
    return g_printer->printer;
}

void PrintDocument(QWidget *parent, RichTextBox *editor, bool windowMinimized)
{
    if (!editor)
        return;
    dropIndentedMargins(*editor);
    DocPrintProc(parent, editor, windowMinimized);
}

void PreviewDocument(QWidget *parent, RichTextBox *editor, bool windowMinimized)
{
    if (!editor)
        return;
    dropIndentedMargins(*editor);
    std::optional<PrintRange> range;
    {
        frmPrintPreview preview(parent, *editor->document(), printer());
        if (!preview.load())
            return;
        preview.exec();
        range = preview.printRange();
    }
    // The preview's print button asked for the printer and the pages already.
    if (pageSetup().PrintRequested && range)
        printRange(parent, *editor, windowMinimized, *range);
}

void ShowPrintSetup(QWidget *parent, RichTextBox *editor, bool windowMinimized)
{
    if (!editor)
        return;
    frmPrintSetup *dialog = frmPrintSetup::load(parent);
    pageSetup().PrintRequested = false;
    dialog->exec();
    if (pageSetup().PrintRequested)
        DocPrintProc(parent, editor, windowMinimized);
}

void DocPrintProc(QWidget *parent, RichTextBox *editor, bool windowMinimized)
{
    if (!editor)
        return;
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const std::optional<PrintRange> range = Services::dialogs().print(parent, printer());
    if (range)
        printRange(parent, *editor, windowMinimized, *range);
}

void UnloadPrintDialogs()
{
    // The program is closing: a window closed now asks for no printing.
    pageSetup().PrintRequested = false;
    frmPrintSetup::unload();
    if (frmPrintPreview *preview = frmPrintPreview::loaded())
        preview->reject();
}
