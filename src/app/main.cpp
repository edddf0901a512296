#include "app/commandline.h"
#include "app/doclifecycle.h"
#include "app/frmmdi.h"
#include "app/toolicons.h"
#include "document/textpreload.h"
#include "platform/apppaths.h"
#include "platform/htmlview.h"
#include "platform/singleinstance.h"
#include "platform/translations.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <unistd.h>

namespace {

bool haveDisplay()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return true;
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

void print(const QString &text, FILE *to = stdout)
{
    std::fputs(text.toLocal8Bit().constData(), to);
}

// The command line as given: file names stay the bytes the system gave, so that a name that
// is no valid text is told about instead of opening a file of another name. Before the
// application object exists, Qt's own options are still in it (they make it an Error); the
// application object takes them out of argv, which is then parsed again.
CommandLine parseArguments(int argc, char *argv[])
{
    QList<QByteArray> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));
    return CommandLine::parse(arguments, QDir::currentPath());
}

// --help, --version and --paths answer without a display.
std::optional<int> answerWithoutDisplay(const CommandLine &given, int argc, char *argv[])
{
    switch (given.action) {
    case CommandLine::Action::Help:
        print(CommandLine::usage());
        return 0;
    case CommandLine::Action::Version:
        print(CommandLine::versionText());
        return 0;
    case CommandLine::Action::Paths: {
        QCoreApplication core(argc, argv); // the program folder comes from it
        print(QStringLiteral("settings: %1\ndata: %2\nhelp: %3\n")
                  .arg(AppPaths::settingsPath(), AppPaths::dataDir(), AppPaths::helpDir()));
        return 0;
    }
    default:
        return std::nullopt;
    }
}

} // namespace

int main(int argc, char *argv[])
{
    const CommandLine given = parseArguments(argc, argv);
    if (const std::optional<int> done = answerWithoutDisplay(given, argc, argv))
        return *done;
    if (!haveDisplay()) {
        std::fputs("Orn Text Editor needs a graphical display, and none was found (DISPLAY and "
                   "WAYLAND_DISPLAY are unset).\nOn a machine without a screen, start it under a "
                   "virtual one: xvfb-run -a ./orntext\n",
                   stderr);
        return 1;
    }
    // Large files named here are read while the application and its window are made; what the
    // windows did not take is dropped once they are open. Until the application object exists
    // (and the files are not handed to an editor already running), the reading makes no
    // documents: they need the fonts.
    std::unique_ptr<TextPreload> preload;
    if (given.action == CommandLine::Action::Run)
        preload = std::make_unique<TextPreload>(given.files);
    HtmlView::prepareProcess();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quorvan"));
    QApplication::setApplicationName(QStringLiteral("OrnText"));
    QApplication::setApplicationVersion(QStringLiteral(ORN_VERSION));
    QApplication::setWindowIcon(ToolIcons::appIcon());
    Translations::install(app);

    const CommandLine command = parseArguments(argc, argv);
    if (command.action == CommandLine::Action::Error) {
        print(QStringLiteral("orntext: %1\nTry \"orntext --help\".\n").arg(command.error), stderr);
        return 2;
    }
    // The editor already running on this display takes the files and comes forward.
    SingleInstance instance(SingleInstance::defaultSocketPath());
    if (instance.handOver(command.names()))
        return 0;

    if (!preload || command.files != given.files) {
        preload.reset();
        preload = std::make_unique<TextPreload>(command.files);
    }
    preload->applicationReady();
    frmMDI window;
    window.showInitial();
    window.serveOtherStarts(instance);
    DocOpenFiles(window, command.files);
    DocRefuseNames(window, command.unrepresentable);
    preload.reset();
    return app.exec();
}
