/*
 * Registers the four wizards with the wizard registry, binding each key to the function that opens
 * that wizard.
 */
#include "wizards/morewizards.h"

#include "authoring/wizardregistry.h"
#include "document/richtextbox.h"
#include "platform/apppaths.h"
#include "wizards/frmbullets.h"
#include "wizards/frmwcss.h"
#include "wizards/frmwmeta.h"
#include "wizards/frmwtable.h"

namespace MoreWizards {

void registerAll()
{
    // Each of them is made afresh for every use.
    WizardRegistry::add(QStringLiteral("frmWtable"), &ShowTableWizard);
    WizardRegistry::add(QStringLiteral("frmWcss"), &ShowCssWizard);
    WizardRegistry::add(QStringLiteral("frmBullets"), &ShowListWizard);
    // The settings path is fetched each time the META wizard opens, not once at registration.
    WizardRegistry::add(QStringLiteral("frmWmeta"), [](QWidget *parent, RichTextBox *editor) {
        ShowMetaWizard(parent, editor, AppPaths::settingsPath());
    });
}

} // namespace MoreWizards
