#include "app/commandline.h"

#include "platform/product.h"

#include <QDir>

#include <array>

namespace {

struct Option
{
    const char *longName;
    const char *shortName;
    CommandLine::Action action;
};

constexpr std::array kOptions{
    Option{"--help", "-h", CommandLine::Action::Help},
    Option{"--version", "-v", CommandLine::Action::Version},
    Option{"--paths", nullptr, CommandLine::Action::Paths},
};

const Option *optionOf(const QString &argument)
{
    for (const Option &o : kOptions) {
        if (argument == QLatin1StringView(o.longName) ||
            (o.shortName && argument == QLatin1StringView(o.shortName)))
            return &o;
    }
    return nullptr;
}

} // namespace

CommandLine CommandLine::parse(const QStringList &arguments, const QString &workingDir)
{
    CommandLine out;
    const QDir base(workingDir);
    bool optionsEnded = false;
    for (const QString &argument : arguments) {
        if (!optionsEnded && argument == u"--") {
            optionsEnded = true;
            continue;
        }
        // A lone "-" is a file name like any other; so is anything after "--".
        if (!optionsEnded && argument.startsWith(u'-') && argument.size() > 1) {
            if (const Option *o = optionOf(argument)) {
                // The first answer asked for wins; a later one does not change it.
                if (out.action == Action::Run || out.action == Action::Error) {
                    out.action = o->action;
                    out.error.clear();
                }
            } else if (out.action == Action::Run) {
                out.action = Action::Error;
                out.error = QStringLiteral("unknown option: %1").arg(argument);
            }
            continue;
        }
        if (argument.isEmpty())
            continue;
        const QString path = QDir::cleanPath(base.absoluteFilePath(argument));
        if (!out.files.contains(path))
            out.files.append(path);
    }
    return out;
}

QString CommandLine::usage()
{
    return QStringLiteral(
        "Usage: orntext [OPTION...] [FILE...]\n"
        "Opens each FILE in its own document window; a FILE that does not exist opens as a\n"
        "new document of that name and is written there on the first save. When the editor\n"
        "already runs on this display, the files open in that window.\n"
        "\n"
        "  -h, --help     show this help and end\n"
        "  -v, --version  show the version and end\n"
        "      --paths    show the settings file and the folders the program uses, and end\n"
        "  --             every argument after this one is a file name\n");
}

QString CommandLine::versionText()
{
    return Product::name() + u' ' + Product::version().toString() + u'\n';
}
