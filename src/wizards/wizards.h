#pragma once

/// The wizards of the HTML menu, the tag toolbars and the WWW toolbar's bullets button, made
/// known to the wizard registry so that the commands open them by key.
namespace Wizards {

/// Registers every wizard under its key ("frmWa", "frmWbase" …). Call once at start-up.
void registerAll();
/// Destroys the wizards that are kept (hidden) between uses; call when the main window
/// closes. They load afresh when opened again.
void unloadAll();

} // namespace Wizards
