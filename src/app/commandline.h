#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

/// What the program was asked to do on its command line: `orntext [OPTION…] [FILE…]`.
///
/// Parsing is plain data in, plain data out, so that the answers that need no display
/// (--help, --version, --paths) can be given before any window system is touched. Qt's own
/// options (-platform, -style …) are taken out by the application object; before it exists an
/// unknown option is therefore no error as long as one of those answers is asked for.
struct CommandLine
{
    enum class Action {
        Run,     ///< start the editor with `files`
        Help,    ///< print the usage and end
        Version, ///< print the name and version and end
        Paths,   ///< print the folders the program uses and end
        Error,   ///< an unknown option: `error` says which
    };

    Action action = Action::Run;
    /// The files to open, absolute and clean, in the order given; duplicates kept once.
    QStringList files;
    /// The file names no text can hold (bytes that are not valid in the system's encoding),
    /// absolute and clean, as given: the user is told, and no file of another name opens.
    QList<QByteArray> unrepresentable;
    QString error;

    /// Every file named, as the bytes of its name (how another running editor takes them).
    QList<QByteArray> names() const;

    /// `arguments` as the system gives them (bytes), without the program name; relative file
    /// names are taken from `workingDir`. "--" ends the options: every argument after it is
    /// a file.
    static CommandLine parse(const QList<QByteArray> &arguments, const QString &workingDir);
    /// The same from arguments given as text.
    static CommandLine parse(const QStringList &arguments, const QString &workingDir);

    /// The text --help prints.
    static QString usage();
    /// The text --version prints.
    static QString versionText();
};
