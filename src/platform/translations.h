#pragma once

class QCoreApplication;

/// The program speaks Czech: Qt's own dialogs and buttons (file dialogs, the colour dialog,
/// "Yes"/"No" of message boxes) use Qt's Czech translations, so that nothing in the program
/// shows in another language.
namespace Translations {

/// Loads Qt's Czech translations into `app`. False when they are not installed (the program
/// then runs with Qt's English texts in its own dialogs).
bool install(QCoreApplication &app);

} // namespace Translations
