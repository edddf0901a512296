/*
 * Holds one process-wide instance of each service, made on first use with the production class
 * unless a test has set one. A replace destroys the old object, so references taken earlier stay
 * valid only until then.
 */
#include "platform/services.h"

#include "platform/dialogs.h"
#include "platform/shell.h"

namespace {
std::unique_ptr<Dialogs> g_dialogs;
std::unique_ptr<Shell> g_shell;
} // namespace

namespace Services {

Dialogs &dialogs()
{
    if (!g_dialogs)
        g_dialogs = std::make_unique<QtDialogs>();
    return *g_dialogs;
}

Shell &shell()
{
    if (!g_shell)
        g_shell = std::make_unique<DesktopShell>();
    return *g_shell;
}

void setDialogs(std::unique_ptr<Dialogs> dialogs)
{
    g_dialogs = std::move(dialogs);
}

void setShell(std::unique_ptr<Shell> shell)
{
    g_shell = std::move(shell);
}

} // namespace Services
