#pragma once

/// The table, CSS style, META and list wizards, made known to the wizard registry so that the
/// tag commands and the WWW toolbar's bullets button open them by key.
namespace MoreWizards {

/// Registers "frmWtable", "frmWcss", "frmWmeta" and "frmBullets". Call once at start-up.
void registerAll();

} // namespace MoreWizards
