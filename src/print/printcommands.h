#pragma once

class QPrinter;
class QWidget;
class RichTextBox;

// The print commands. Each acts on the active document's editor and does nothing when it is
// null (no document open). `parent` is the window the dialogs and messages belong to;
// `windowMinimized` tells whether the document's window is minimized, which stops printing.

/// "&Tisk ..." (Ctrl+P), toolbar button "print": a paragraph indented at the caret drops the
/// margin on that side for this and every later print (until page setup sets it again), then
/// DocPrintProc.
void PrintDocument(QWidget *parent, RichTextBox *editor, bool windowMinimized);
/// "Náhled tisku ...", toolbar button "preview": the same margin rule, then the preview
/// window. Its print button shows the print dialog over the preview; when the user prints,
/// the preview closes and the chosen pages are printed.
void PreviewDocument(QWidget *parent, RichTextBox *editor, bool windowMinimized);
/// "Nastavení tisku ...": the page setup dialog; when its print button was pressed,
/// DocPrintProc once it is closed.
void ShowPrintSetup(QWidget *parent, RichTextBox *editor, bool windowMinimized);

/// Prints the document: the print dialog chooses the printer (or a PDF file) and the pages;
/// then the pages are laid out for that printer with the page setup's margins and printed,
/// with progress and a cancel button when it takes long. A cancelled dialog does nothing.
void DocPrintProc(QWidget *parent, RichTextBox *editor, bool windowMinimized);

/// Closes the page setup dialog and the preview if they are loaded (the main window's unload).
void UnloadPrintDialogs();

/// The printer every print and preview uses; the print dialog sets it up and it keeps that
/// set-up for the run.
QPrinter &printer();
