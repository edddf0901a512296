/*
 * Implements the Dialogs service with Qt's modal dialogs. Each method builds a dialog, runs it
 * with exec() and turns the outcome into the service's answer: nullopt, false or Cancel for a
 * dialog left without one. Message boxes go through prepareBox for their window flags and minimum
 * width. The file dialogs share runFileDialog, which maps between the service's 1-based filter
 * numbers and Qt's filter strings.
 */
#include "platform/dialogs.h"

#include "platform/fontdialog.h"
#include "platform/product.h"
#include "platform/recoverydialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace {

QString titleOr(const QString &title)
{
    // An empty title means the application title.
    return title.isEmpty() ? Dialogs::applicationTitle() : title;
}

std::optional<FileDialogResult> runFileDialog(QWidget *parent, const FileDialogRequest &request,
                                              QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, request.title);
    dialog.setAcceptMode(mode);
    // Opening requires an existing file; saving accepts any name, new or existing.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    dialog.setNameFilters(request.filters);
    // An index outside 1..filters.size() is ignored, and the dialog keeps its own first choice.
    if (request.filterIndex >= 1 && request.filterIndex <= request.filters.size())
        dialog.selectNameFilter(request.filters.at(request.filterIndex - 1));
    if (!request.initialPath.isEmpty())
        dialog.selectFile(request.initialPath);
    if (!request.confirmOverwrite)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (request.hidePatterns)
        dialog.setOption(QFileDialog::HideNameFilterDetails);
    // An accepted dialog without a selected file counts as cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    FileDialogResult result;
    result.path = dialog.selectedFiles().constFirst();
    // indexOf gives -1 for a filter that is not in the list, so the result is then 0; the second
    // filter gives 1 + 1 = 2.
    result.filterIndex = int(request.filters.indexOf(dialog.selectedNameFilter())) + 1;
    return result;
}

// A message box has a title, a close box and nothing else (no minimize or maximize under any
// window manager), and is wide enough for its whole title to show: window managers cut a
// title that is wider than the window.
void prepareBox(QMessageBox &box)
{
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint);
    // The font Qt uses for widgets of that class name, taken as the font of a window title.
    const QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    // The frame's buttons and margins take about this much beside the title text.
    const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + 160;
    // The spacer is a new row spanning every column, so it sets a minimum width without moving the
    // box's contents; a layout that is not a grid gets nothing.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

// A Yes/No box that Escape and the close box leave without an answer. QMessageBox would
// take its No button for them, which here would throw the user's work away.
class EscapableBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->matches(QKeySequence::Cancel)) {
            // reject() clicks no button, so clickedButton() stays null and questionOrCancel
            // answers Cancel.
            reject();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent *event) override
    {
        // Past QMessageBox's own handler, which would record its No button as clicked.
        QDialog::closeEvent(event);
    }
};

} // namespace

QString Dialogs::applicationTitle()
{
    return Product::name();
}

void QtDialogs::message(QWidget *parent, const QString &text, Icon icon, const QString &title)
{
    // Indexed by the enum's value, so this order must stay that of Icon: None, Information,
    // Warning, Critical.
    static constexpr QMessageBox::Icon icons[] = {QMessageBox::NoIcon, QMessageBox::Information,
                                                  QMessageBox::Warning, QMessageBox::Critical};
    QMessageBox box(icons[int(icon)], titleOr(title), text, QMessageBox::Ok, parent);
    prepareBox(box);
    box.exec();
}

bool QtDialogs::question(QWidget *parent, const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::NoIcon, titleOr(title), text, QMessageBox::Yes | QMessageBox::No,
                    parent);
    // Enter answers Yes; every other way out, Escape and the close box included, returns false.
    box.setDefaultButton(QMessageBox::Yes);
    prepareBox(box);
    return box.exec() == QMessageBox::Yes;
}

Dialogs::Answer QtDialogs::questionOrCancel(QWidget *parent, const QString &text,
                                            const QString &title)
{
    EscapableBox box(QMessageBox::NoIcon, titleOr(title), text, QMessageBox::Yes | QMessageBox::No,
                     parent);
    box.setDefaultButton(QMessageBox::Yes);
    prepareBox(box);
    box.exec();
    // The buttons are compared rather than exec()'s result, because a box left by Escape or the
    // close box has neither button clicked and must give Cancel.
    if (box.clickedButton() == box.button(QMessageBox::Yes))
        return Answer::Yes;
    if (box.clickedButton() == box.button(QMessageBox::No))
        return Answer::No;
    return Answer::Cancel;
}

bool QtDialogs::warningQuestion(QWidget *parent, const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::Warning, titleOr(title), text, QMessageBox::Yes | QMessageBox::No,
                    parent);
    // Enter and Escape both land on No, so a reflex never confirms throwing work away.
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    prepareBox(box);
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> QtDialogs::input(QWidget *parent, const QString &prompt,
                                        const QString &title, const QString &initial)
{
    bool ok = false;
    const QString text =
        QInputDialog::getText(parent, titleOr(title), prompt, QLineEdit::Normal, initial, &ok);
    // An accepted empty line is returned as an empty string, unlike a cancel.
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<FileDialogResult> QtDialogs::openFile(QWidget *parent,
                                                    const FileDialogRequest &request)
{
    return runFileDialog(parent, request, QFileDialog::AcceptOpen);
}

std::optional<FileDialogResult> QtDialogs::saveFile(QWidget *parent,
                                                    const FileDialogRequest &request)
{
    return runFileDialog(parent, request, QFileDialog::AcceptSave);
}

std::optional<QColor> QtDialogs::color(QWidget *parent, const QColor &initial)
{
    // getColor gives an invalid colour when the dialog is cancelled.
    const QColor c = QColorDialog::getColor(initial, parent);
    if (!c.isValid())
        return std::nullopt;
    return c;
}

std::optional<FontChoice> QtDialogs::font(QWidget *parent, const FontChoice &initial)
{
    FontDialog dialog(parent);
    dialog.setChoice(initial);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

QList<RecoveryChoice> QtDialogs::recoverDocuments(QWidget *parent,
                                                  const QList<RecoveryOffer> &offers)
{
    RecoveryDialog dialog(offers, parent);
    // exec()'s result is not looked at; the dialog's own choices are returned however it was
    // closed.
    dialog.exec();
    return dialog.choices();
}

std::optional<PrintRange> QtDialogs::print(QWidget *parent, QPrinter &printer)
{
    QPrintDialog dialog(&printer, parent);
    // Whole pages of the whole document are printed, so a selection is not offered as a
    // choice that would then be ignored.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    // Only page ranges and printing to a file stay on offer.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Any range but PageRange gives {0, 0}, both ends open; pages 3 to 5 give {3, 5}.
    if (printer.printRange() != QPrinter::PageRange)
        return PrintRange{};
    return PrintRange{printer.fromPage(), printer.toPage()};
}
