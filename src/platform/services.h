#pragma once

#include <memory>

class Dialogs;
class Shell;

/// The process-wide services. Production code asks here; tests replace them with doubles.
namespace Services {

Dialogs &dialogs();
Shell &shell();

/// Replace a service (tests). Passing nullptr goes back to the production implementation.
void setDialogs(std::unique_ptr<Dialogs> dialogs);
void setShell(std::unique_ptr<Shell> shell);

} // namespace Services
