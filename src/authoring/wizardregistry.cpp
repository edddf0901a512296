#include "authoring/wizardregistry.h"

#include <QHash>

namespace WizardRegistry {
namespace {

QHash<QString, Opener> &openers()
{
    static QHash<QString, Opener> table;
    return table;
}

} // namespace

void add(const QString &key, Opener opener)
{
    openers().insert(key, std::move(opener));
}

void remove(const QString &key)
{
    openers().remove(key);
}

bool contains(const QString &key)
{
    return openers().contains(key);
}

bool open(const QString &key, QWidget *parent, RichTextBox *editor)
{
    // A copy, so that a dialog may register or remove dialogs while it runs.
    const Opener opener = openers().value(key);
    if (!opener)
        return false;
    opener(parent, editor);
    return true;
}

} // namespace WizardRegistry
