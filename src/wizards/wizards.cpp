#include "wizards/wizards.h"

#include "authoring/wizardregistry.h"
#include "document/richtextbox.h"
#include "platform/apppaths.h"
#include "wizards/frmbullets.h"
#include "wizards/frmsymbols.h"
#include "wizards/frmsymbolshtml.h"
#include "wizards/frmwa.h"
#include "wizards/frmwbase.h"
#include "wizards/frmwbody.h"
#include "wizards/frmwcss.h"
#include "wizards/frmwforms.h"
#include "wizards/frmwhr.h"
#include "wizards/frmwhtml.h"
#include "wizards/frmwimg.h"
#include "wizards/frmwlink.h"
#include "wizards/frmwmeta.h"
#include "wizards/frmwtable.h"

namespace Wizards {

void registerAll()
{
    // Kept: hidden after use, their fields stay for the next opening.
    WizardRegistry::add(QStringLiteral("frmWa"), &WizardDialog::openKept<frmWa>);
    WizardRegistry::add(QStringLiteral("frmWbase"), &WizardDialog::openKept<frmWbase>);
    WizardRegistry::add(QStringLiteral("frmWlink"), &WizardDialog::openKept<frmWlink>);
    WizardRegistry::add(QStringLiteral("frmWbody"), &WizardDialog::openKept<frmWbody>);
    WizardRegistry::add(QStringLiteral("frmWforms"), &WizardDialog::openKept<frmWforms>);
    WizardRegistry::add(QStringLiteral("frmWimg"), &WizardDialog::openKept<frmWimg>);
    WizardRegistry::add(QStringLiteral("frmWhr"), &WizardDialog::openKept<frmWhr>);
    WizardRegistry::add(QStringLiteral("frmWhtml"), &WizardDialog::openKept<frmWhtml>);
    // Made afresh for every use.
    WizardRegistry::add(QStringLiteral("frmWtable"), &ShowTableWizard);
    WizardRegistry::add(QStringLiteral("frmWcss"), &ShowCssWizard);
    WizardRegistry::add(QStringLiteral("frmBullets"), &ShowListWizard);
    WizardRegistry::add(QStringLiteral("frmWmeta"), [](QWidget *parent, RichTextBox *editor) {
        ShowMetaWizard(parent, editor, AppPaths::settingsPath());
    });
    WizardRegistry::add(QStringLiteral("frmSymbolsHTML"), &frmSymbolsHTML::open);
    // Opened by key, the character map takes the font of the selection, which the main
    // window's font box shows; the Format menu passes the box's text itself.
    WizardRegistry::add(QStringLiteral("frmSymbols"), [](QWidget *parent, RichTextBox *editor) {
        frmSymbols::open(parent, editor,
                         editor ? editor->SelFontName().value_or(editor->Font().family())
                                : QString());
    });
}

void unloadAll()
{
    WizardDialog::unloadKept();
}

} // namespace Wizards
