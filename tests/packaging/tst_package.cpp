/*
 * Builds this build's Debian package with cpack and checks its control fields. It then installs
 * the package with apt-get and checks the installed files, the programs run from /usr/bin, and
 * that man finds the pages, before removing and purging it again. The slots run in declared order
 * and share state: initTestCase sets m_deb, installs() fills m_files, and the file checks that
 * follow read that list. removalLeavesNothing reinstalls the package when an earlier row has
 * removed it, and cleanupTestCase purges whatever this run left installed. Every outside program
 * goes through run, whose exit code stays -1 when the program crashed or timed out.
 */
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// exitCode keeps -1 unless the process ended normally, which tells a crash or timeout apart from a
// real exit code.
struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs a program to its end; -1 when it did not end normally within `seconds`.
Run run(const QString &program, const QStringList &arguments,
        const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment(), int seconds = 60)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    Run r;
    // A process that timed out or crashed is killed and then waited for, so QProcess is not
    // destroyed while it still runs; its stderr is kept for the failure report.
    if (!p.waitForFinished(seconds * 1000) || p.exitStatus() != QProcess::NormalExit) {
        p.kill();
        p.waitForFinished();
        r.err = QString::fromLocal8Bit(p.readAllStandardError());
        return r;
    }
    r.exitCode = p.exitCode();
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

QString report(const Run &r)
{
    // Formats a run for a failure message: "exit 1" on the first line, followed by stdout and then
    // stderr.
    return QStringLiteral("exit %1\n%2%3").arg(r.exitCode).arg(r.out, r.err);
}

// apt-get without questions; a package manager run elsewhere (an update, another install) is
// waited for instead of failing the test.
Run aptGet(const QStringList &arguments)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // noninteractive keeps debconf from asking questions, which would hang a test run.
    env.insert(QStringLiteral("DEBIAN_FRONTEND"), QStringLiteral("noninteractive"));
    // DPkg::Lock::Timeout=300 waits up to 300 seconds for another package manager's lock; the call
    // as a whole may take 600 seconds.
    return run(QStringLiteral("apt-get"),
               QStringList{"-y", "-q", "-o", "DPkg::Lock::Timeout=300"} + arguments, env, 600);
}

const QString kPackage = QStringLiteral("orntext");

bool installed()
{
    // dpkg-query prints the status as three words, for example "install ok installed"; an unknown
    // package makes it exit nonzero.
    const Run r = run(QStringLiteral("dpkg-query"), {"-W", "-f=${Status}", kPackage});
    // "not-installed" also contains "installed", so it is excluded separately.
    return r.exitCode == 0 && r.out.contains(u"installed") && !r.out.contains(u"not-installed");
}

} // namespace

/// The Debian package of this build, as scripts/package makes it (CPack with the same rules and
/// settings): its control fields, and that apt-get installs it, the programs then run from
/// /usr/bin, and apt-get remove and purge take every file of it away again. Installing needs
/// root, as CI runs the tests; for anyone else the test is skipped.
class TestPackage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void controlFields_data();
    void controlFields();
    void installs();
    void installedFiles_data();
    void installedFiles();
    void noStrayFiles();
    void everyProgramHasManualPages();
    void changelogNamesThisVersion();
    void runsFromUsrBin_data();
    void runsFromUsrBin();
    void manFindsThePages_data();
    void manFindsThePages();
    void removalLeavesNothing_data();
    void removalLeavesNothing();

private:
    // Shared by installs and by removalLeavesNothing, which installs again after an earlier
    // removal.
    void install();

    // Holds the built .deb; the folder is removed along with the test object.
    QTemporaryDir m_dir;
    QString m_deb;
    QStringList m_files; // dpkg -L after the install
    // Set just before the real install, so cleanup purges even an install that failed halfway.
    bool m_installedHere = false;
};

void TestPackage::initTestCase()
{
    // geteuid() is 0 only for root.
    if (geteuid() != 0)
        QSKIP("installing the package with apt-get needs root; CI runs this test as root");
    // A copy that is already installed would be removed by the removal test, so the run stops
    // instead.
    QVERIFY2(!installed(), "orntext is installed on this machine already: remove it first "
                           "(apt-get purge orntext), the test installs and removes its own");

    // The package of this very build, so that it always holds what the install rules say now.
    const QString cpack = QFileInfo(QStringLiteral(ORN_CMAKE_COMMAND))
                              .absoluteDir()
                              .filePath(QStringLiteral("cpack"));
    // cpack is taken from the folder of the cmake that configured the build, and -B puts the
    // package into the temporary folder; it may take up to 300 seconds.
    const Run made = run(
        cpack, {"-G", "DEB", "--config", ORN_BUILD_DIR "/CPackConfig.cmake", "-B", m_dir.path()},
        QProcessEnvironment::systemEnvironment(), 300);
    QVERIFY2(made.exitCode == 0, qPrintable(report(made)));

    const Run arch = run(QStringLiteral("dpkg"), {"--print-architecture"});
    QCOMPARE(arch.exitCode, 0);
    // The name follows cpack's pattern of name, version and architecture, with dpkg's architecture
    // trimmed of its newline.
    m_deb = m_dir.filePath(
        QStringLiteral("orntext_%1_%2.deb").arg(QStringLiteral(ORN_VERSION), arch.out.trimmed()));
    // On failure the message lists what cpack did produce.
    QVERIFY2(QFileInfo(m_deb).isFile(), qPrintable(QDir(m_dir.path()).entryList().join(u' ')));
}

void TestPackage::cleanupTestCase()
{
    // A failed run must not leave the package on the machine.
    if (m_installedHere && installed())
        aptGet({"purge", kPackage});
}

// Each row checks one field against a pattern; the Depends rows each look for one package in the
// comma-separated list.
void TestPackage::controlFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");
    QTest::newRow("package") << "Package" << "^orntext$";
    QTest::newRow("version") << "Version" << QStringLiteral("^%1$").arg(ORN_VERSION);
    QTest::newRow("section") << "Section" << "^editors$";
    QTest::newRow("maintainer") << "Maintainer" << "^Quorvan <orntext@quorvan.example>$";
    // Found by dpkg-shlibdeps in the programs, with the versions their symbols need.
    QTest::newRow("Qt") << "Depends" << "(^|, )libqt6widgets6 \\(>= [^)]+\\)";
    QTest::newRow("browser engine") << "Depends" << "(^|, )libqt6webenginewidgets6 \\(>= ";
    QTest::newRow("libcurl") << "Depends" << "(^|, )libcurl4 \\(>= ";
    QTest::newRow("C++ library") << "Depends" << "(^|, )libstdc\\+\\+6 \\(>= ";
    // Loaded by name at run time, out of dpkg-shlibdeps' sight.
    QTest::newRow("Qt's Czech texts") << "Depends" << "(^|, )qt6-translations-l10n(,|$)";
    QTest::newRow("description") << "Description"
                                 << "^editor for plain text, RTF and web pages\n .*HTML";
}

void TestPackage::controlFields()
{
    QFETCH(QString, field);
    QFETCH(QString, expected);
    const Run r = run(QStringLiteral("dpkg-deb"), {"--field", m_deb, field});
    QCOMPARE(r.exitCode, 0);
    const QString value = r.out.trimmed();
    // DotMatchesEverythingOption lets the description pattern cross into the indented long
    // description.
    QVERIFY2(value.contains(
                 QRegularExpression(expected, QRegularExpression::DotMatchesEverythingOption)),
             qPrintable(field + QStringLiteral(": ") + value));
}

void TestPackage::install()
{
    // Everything the package needs is there already (scripts/install-deps.sh): apt-get would
    // otherwise fetch it, and apt-get remove would leave it behind.
    const Run plan = aptGet({"install", "--simulate", m_deb});
    QVERIFY2(plan.exitCode == 0, qPrintable(report(plan)));
    // Each package that apt-get would unpack appears on a line starting with "Inst" and the
    // package name.
    static const QRegularExpression inst(QStringLiteral("^Inst (\\S+)"),
                                         QRegularExpression::MultilineOption);
    QStringList others;
    for (const QRegularExpressionMatch &m : inst.globalMatch(plan.out)) {
        // Any package other than this one would be fetched now and left behind by a later removal.
        if (m.captured(1) != kPackage)
            others.append(m.captured(1));
    }
    QVERIFY2(others.isEmpty(),
             qPrintable(QStringLiteral("the package would also install ") + others.join(u' ')));

    // Set before the real install, so that a failure part way through still gets cleaned up.
    m_installedHere = true;
    const Run r = aptGet({"install", m_deb});
    QVERIFY2(r.exitCode == 0, qPrintable(report(r)));
    QVERIFY(installed());
    const Run list = run(QStringLiteral("dpkg-query"), {"-L", kPackage});
    QCOMPARE(list.exitCode, 0);
    // dpkg-query -L lists one path per line, folders included.
    m_files = list.out.split(u'\n', Qt::SkipEmptyParts);
}

void TestPackage::installs()
{
    install();
}

void TestPackage::installedFiles_data()
{
    QTest::addColumn<QString>("path");
    for (const char *path : {
             "/usr/bin/orntext",
             "/usr/bin/orntext-convert",
             "/usr/share/orntext/data/HTMLelement.ini",
             "/usr/share/orntext/data/CSSvalue.ini",
             "/usr/share/orntext/data/links/http.txt",
             "/usr/share/orntext/help/default/index.htm",
             "/usr/share/orntext/help/default/klavesnice.htm",
             "/usr/share/orntext/help/HTML/index.htm",
             "/usr/share/orntext/help/CSS/index.htm",
             "/usr/share/orntext/help/online.htm",
             "/usr/share/applications/example.quorvan.OrnText.desktop",
             "/usr/share/metainfo/example.quorvan.OrnText.metainfo.xml",
             "/usr/share/icons/hicolor/16x16/apps/orntext.png",
             "/usr/share/icons/hicolor/48x48/apps/orntext.png",
             "/usr/share/icons/hicolor/256x256/apps/orntext.png",
             "/usr/share/icons/hicolor/scalable/apps/orntext.svg",
             "/usr/share/man/man1/orntext.1.gz",
             "/usr/share/man/man1/orntext-convert.1.gz",
             "/usr/share/man/cs/man1/orntext.1.gz",
             "/usr/share/man/cs/man1/orntext-convert.1.gz",
             "/usr/share/doc/orntext/copyright",
             "/usr/share/doc/orntext/changelog.gz",
             "/usr/share/lintian/overrides/orntext",
         })
        QTest::newRow(path) << QString::fromLatin1(path);
}

void TestPackage::installedFiles()
{
    QFETCH(QString, path);
    // The file must be listed by dpkg, not just be present on the disk.
    QVERIFY2(m_files.contains(path), "not in the package");
    const QFileInfo file(path);
    QVERIFY(file.isFile());
    QVERIFY(file.size() > 0);
    // Installed files belong to root.
    QCOMPARE(file.ownerId(), 0u);
    // Only the programs in /usr/bin carry the executable bit.
    QCOMPARE(file.isExecutable(), path.startsWith(u"/usr/bin/"));
}

void TestPackage::noStrayFiles()
{
    QVERIFY(!m_files.isEmpty());
    for (const QString &path : std::as_const(m_files)) {
        // Nothing of the build machine (a build folder, /usr/local) and no hidden files such as
        // the repository's placeholders for empty folders.
        QVERIFY2(path == u"/." || path == u"/usr" || path.startsWith(u"/usr/"), qPrintable(path));
        QVERIFY2(!path.startsWith(u"/usr/local"), qPrintable(path));
        // A leading dot marks a hidden file; "/." is the only exception.
        QVERIFY2(!QFileInfo(path).fileName().startsWith(u'.') || path == u"/.", qPrintable(path));
    }
}

void TestPackage::everyProgramHasManualPages()
{
    int programs = 0;
    for (const QString &path : std::as_const(m_files)) {
        if (!path.startsWith(u"/usr/bin/"))
            continue;
        ++programs;
        const QString name = QFileInfo(path).fileName();
        // Every program needs both an English and a Czech page.
        for (const QString &dir : {QStringLiteral("man1"), QStringLiteral("cs/man1")}) {
            const QString page = QStringLiteral("/usr/share/man/%1/%2.1.gz").arg(dir, name);
            QVERIFY2(m_files.contains(page), qPrintable(page));
        }
    }
    // At least two programs are expected, so an empty list cannot pass.
    QVERIFY(programs >= 2);
}

void TestPackage::changelogNamesThisVersion()
{
    const Run r = run(QStringLiteral("gzip"), {"-dc", "/usr/share/doc/orntext/changelog.gz"});
    QCOMPARE(r.exitCode, 0);
    // The changelog's first line, up to its first ';', must name the package, this version in
    // parentheses, and the distribution.
    QCOMPARE(r.out.section(u'\n', 0, 0).section(u';', 0, 0),
             QStringLiteral("orntext (%1) bookworm").arg(ORN_VERSION));
}

void TestPackage::runsFromUsrBin_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");
    QTest::newRow("orntext --version") << "/usr/bin/orntext" << QStringList{"--version"}
                                       << QStringLiteral("Orn Text Editor %1\n").arg(ORN_VERSION);
    // The installed program finds the package's data and manuals from its own place.
    QTest::newRow("orntext --paths")
        << "/usr/bin/orntext" << QStringList{"--paths"}
        << "data: /usr/share/orntext/data\nhelp: /usr/share/orntext/help\n";
    QTest::newRow("orntext-convert --help")
        << "/usr/bin/orntext-convert" << QStringList{"--help"}
        << "Usage: orntext-convert rtf2html|compress|decompress";
    // Reads RTF, which lays out a text document: the fonts and Qt's plugins must be found.
    QTest::newRow("orntext-convert rtf2html")
        << "/usr/bin/orntext-convert" << QStringList{"rtf2html"} << "Tučný</strong>";
}

void TestPackage::runsFromUsrBin()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With no display variables, the programs have to run without a screen.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    // A temporary home and XDG folders keep the run from touching the real user's settings.
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    if (arguments == QStringList{"rtf2html"}) {
        // The RTF uses escaped windows-1250 bytes for the bold word the expected HTML holds.
        p.write("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 {\\b Tu\\'e8n\\'fd} text\\par}");
        // Closing the write channel ends the input, so the program can finish.
        p.closeWriteChannel();
    }
    QVERIFY(p.waitForFinished(60000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    QVERIFY2(p.exitCode() == 0, qPrintable(out + QString::fromUtf8(p.readAllStandardError())));
    QVERIFY2(out.contains(expected), qPrintable(out));
}

void TestPackage::manFindsThePages_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("page");
    QTest::newRow("man orntext") << QStringList{"-w", "orntext"}
                                 << "/usr/share/man/man1/orntext.1.gz";
    QTest::newRow("man orntext-convert")
        << QStringList{"-w", "orntext-convert"} << "/usr/share/man/man1/orntext-convert.1.gz";
    QTest::newRow("man -L cs orntext")
        << QStringList{"-L", "cs", "-w", "orntext"} << "/usr/share/man/cs/man1/orntext.1.gz";
}

void TestPackage::manFindsThePages()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, page);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without MANPATH, man searches its default places, which must include the package's folder.
    env.remove(QStringLiteral("MANPATH"));
    const Run r = run(QStringLiteral("man"), arguments, env);
    QVERIFY2(r.exitCode == 0, qPrintable(report(r)));
    // man -w prints only the path of the page it would show.
    QCOMPARE(r.out.trimmed(), page);
}

void TestPackage::removalLeavesNothing_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("apt-get remove") << "remove";
    QTest::newRow("apt-get purge") << "purge";
}

void TestPackage::removalLeavesNothing()
{
    QFETCH(QString, command);
    // The first row removes the package, so the second one installs it again first.
    if (!installed())
        install();
    QVERIFY(installed());
    // The file list is taken before the removal, because dpkg forgets it afterwards.
    const Run listed = run(QStringLiteral("dpkg-query"), {"-L", kPackage});
    QCOMPARE(listed.exitCode, 0);
    const QStringList files = listed.out.split(u'\n', Qt::SkipEmptyParts);

    const Run r = aptGet({command, kPackage});
    QVERIFY2(r.exitCode == 0, qPrintable(report(r)));

    // dpkg keeps no record of it (the package has no configuration files to keep)...
    QVERIFY(!installed());
    const Run status = run(QStringLiteral("dpkg-query"), {"-W", kPackage});
    QVERIFY2(status.exitCode != 0, qPrintable(status.out));
    // No files under this package's name may stay in dpkg's info folder.
    QVERIFY(QDir(QStringLiteral("/var/lib/dpkg/info"))
                .entryList({QStringLiteral("orntext.*"), QStringLiteral("orntext:*")})
                .isEmpty());

    // ...and of its files only the folders other packages share are left.
    QStringList left;
    for (const QString &path : files) {
        // isSymLink also catches links whose target is gone, which exists() reports as missing.
        if (QFileInfo(path).exists() || QFileInfo(path).isSymLink())
            left.append(path);
    }
    QStringList shared;
    if (!left.isEmpty()) {
        // dpkg-query -S prints lines of the form "owners: path"; the part after the last ": " is
        // the path.
        const Run owners = run(QStringLiteral("dpkg-query"), QStringList{"-S"} + left);
        for (const QString &line : owners.out.split(u'\n', Qt::SkipEmptyParts))
            shared.append(line.section(QStringLiteral(": "), -1));
    }
    for (const QString &path : std::as_const(left)) {
        // Anything left must be a real folder that another installed package also owns.
        QVERIFY2(QFileInfo(path).isDir() && !QFileInfo(path).isSymLink(),
                 qPrintable(path + QStringLiteral(" is left behind")));
        QVERIFY2(shared.contains(path),
                 qPrintable(path + QStringLiteral(" is left behind and no other package has it")));
    }
}

QTEST_MAIN(TestPackage)
#include "tst_package.moc"
