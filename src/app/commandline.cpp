/*
 * Reads the argument bytes one by one. "--" ends the options, a recognised option sets the action,
 * and an unknown one records an error. Every other non-empty argument is made absolute against the
 * working folder and kept once, as text, or as raw bytes when it cannot be decoded. The text
 * overload encodes its arguments to bytes and takes the same path, and names() turns the result
 * back into bytes for another running editor.
 */
#include "app/commandline.h"

#include "platform/filenames.h"
#include "platform/product.h"

#include <QDir>
#include <QFile>

#include <array>

namespace {

struct Option
{
    const char *longName;
    const char *shortName;
    CommandLine::Action action;
};

// Each option with its long name, its short name where it has one, and the action it asks for.
constexpr std::array kOptions{
    Option{"--help", "-h", CommandLine::Action::Help},
    Option{"--version", "-v", CommandLine::Action::Version},
    Option{"--paths", nullptr, CommandLine::Action::Paths},
};

const Option *optionOf(const QByteArray &argument)
{
    for (const Option &o : kOptions) {
        // A null short name never matches.
        if (argument == o.longName || (o.shortName && argument == o.shortName))
            return &o;
    }
    return nullptr;
}

// An absolute, clean name, still as bytes. Cleaning touches only "/" and ".", so it works on
// the bytes read as Latin-1, which gives every byte back as it was.
QByteArray absoluteName(const QByteArray &argument, const QByteArray &base)
{
    // Names starting with "/" are already absolute; the others go under the working folder, so
    // "a/../b.txt" in "/w" becomes "/w/b.txt".
    const QByteArray name = argument.startsWith('/') ? argument : base + '/' + argument;
    return QDir::cleanPath(QString::fromLatin1(name)).toLatin1();
}

} // namespace

QList<QByteArray> CommandLine::names() const
{
    QList<QByteArray> out;
    for (const QString &file : files)
        out.append(QFile::encodeName(file));
    // Decoded names come first, then the undecodable ones, each list in the order it was kept.
    return out + unrepresentable;
}

CommandLine CommandLine::parse(const QList<QByteArray> &arguments, const QString &workingDir)
{
    CommandLine out;
    const QByteArray base = QFile::encodeName(QDir(workingDir).absolutePath());
    bool optionsEnded = false;
    for (const QByteArray &argument : arguments) {
        // Only the first "--" ends the options; a second one is taken as a file name.
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
            continue;
        }
        // A lone "-" is a file name like any other; so is anything after "--".
        if (!optionsEnded && argument.startsWith('-') && argument.size() > 1) {
            if (const Option *o = optionOf(argument)) {
                // The first answer asked for wins; a later one does not change it.
                if (out.action == Action::Run || out.action == Action::Error) {
                    out.action = o->action;
                    out.error.clear();
                }
            } else if (out.action == Action::Run) {
                out.action = Action::Error;
                out.error = QStringLiteral("unknown option: %1").arg(FileNames::shown(argument));
            }
            continue;
        }
        // An empty argument names no file and is dropped.
        if (argument.isEmpty())
            continue;
        const QByteArray name = absoluteName(argument, base);
        if (const std::optional<QString> path = FileNames::decode(name)) {
            // The same file named twice, even as "a" and "./a", is kept once, because both clean
            // to one absolute name.
            if (!out.files.contains(*path))
                out.files.append(*path);
        } else if (!out.unrepresentable.contains(name)) {
            out.unrepresentable.append(name);
        }
    }
    return out;
}

CommandLine CommandLine::parse(const QStringList &arguments, const QString &workingDir)
{
    QList<QByteArray> bytes;
    for (const QString &argument : arguments)
        bytes.append(QFile::encodeName(argument));
    return parse(bytes, workingDir);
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
