#pragma once

#include <QString>

#include <functional>

class QWidget;
class RichTextBox;

/// The dialogs that tag commands open by key ("frmWa", "frmWtable", "frmSymbolsHTML" …). Each
/// dialog registers how it is shown; a command whose dialog is not registered does nothing.
namespace WizardRegistry {

/// Shows the dialog modally over `parent`; `editor` is the document it writes into, null when
/// no document is open.
using Opener = std::function<void(QWidget *parent, RichTextBox *editor)>;

void add(const QString &key, Opener opener);
void remove(const QString &key);
bool contains(const QString &key);
/// Runs the dialog registered under `key`; false when there is none.
bool open(const QString &key, QWidget *parent, RichTextBox *editor);

} // namespace WizardRegistry
