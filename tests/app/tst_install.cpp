/*
 * Installs the build tree into a private temporary prefix once, in initTestCase, and then checks
 * that installation from outside. The data-driven slots check that each expected file exists and
 * is not empty, and that the bin entries are executable. Two external validators must accept the
 * menu entry and the description without warnings. The installed program must report its paths and
 * answer command-line options under an environment with no display and a home of its own. Every
 * later slot reads m_prefix, so the install must succeed first; a failed QVERIFY2 in initTestCase
 * makes QtTest skip all the other slots.
 */
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Result of one child run; exitCode stays -1 and both streams stay empty when the child does not
// finish normally.
struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs a program to its end with `env` in place of this process's environment.
Run run(const QString &program, const QStringList &arguments,
        const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    Run r;
    // waitForFinished is false when the start fails or 60 seconds pass, and a crash gives
    // CrashExit; either way the untouched -1 makes every comparison with an expected code fail.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.exitCode = p.exitCode();
    // Both streams are read only after the child has ended, and are decoded with the locale's
    // 8-bit encoding.
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

// An environment with no display at all and a home of its own.
QProcessEnvironment withoutDisplay(const QString &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too, so neither a display nor a platform plugin chosen in the test's
    // own environment reaches the child.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    // HOME and both XDG directories point into the private home, which makes the settings path
    // printed by --paths predictable and keeps the child away from the user's real files.
    env.insert("HOME", home);
    env.insert("XDG_CONFIG_HOME", home + QStringLiteral("/.config"));
    env.insert("XDG_DATA_HOME", home + QStringLiteral("/.local/share"));
    return env;
}

} // namespace

/// An installation into a prefix of its own: what lands where, that the desktop's validators
/// accept the menu entry and the description, and that the program runs from there and finds
/// its data and help.
class TestInstall : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void installedFiles_data();
    void installedFiles();
    void validators_data();
    void validators();
    void runsFromThePrefix();
    void answersWithoutADisplay_data();
    void answersWithoutADisplay();

private:
    // QTemporaryDir deletes its directory with the test object, so the prefix and the home last
    // for every slot of the run.
    QTemporaryDir m_prefix;
    QTemporaryDir m_home;
};

void TestInstall::initTestCase()
{
    const Run r = run(QStringLiteral(ORN_CMAKE_COMMAND),
                      {"--install", ORN_BUILD_DIR, "--prefix", m_prefix.path()});
    QVERIFY2(r.exitCode == 0, qPrintable(r.out + r.err));
}

void TestInstall::installedFiles_data()
{
    QTest::addColumn<QString>("path");
    for (const char *path : {
             "bin/orntext",
             "bin/orntext-convert",
             "bin/orntext-check",
             "share/orntext/data/HTMLelement.ini",
             "share/orntext/help/HTML/index.htm",
             "share/orntext/help/CSS/index.htm",
             "share/applications/example.quorvan.OrnText.desktop",
             "share/metainfo/example.quorvan.OrnText.metainfo.xml",
             "share/icons/hicolor/16x16/apps/orntext.png",
             "share/icons/hicolor/48x48/apps/orntext.png",
             "share/icons/hicolor/256x256/apps/orntext.png",
             "share/icons/hicolor/scalable/apps/orntext.svg",
         })
        QTest::newRow(path) << QString::fromLatin1(path);
}

void TestInstall::installedFiles()
{
    QFETCH(QString, path);
    // Each row's path is relative to the prefix, e.g. "bin/orntext" becomes <prefix>/bin/orntext.
    const QFileInfo file(m_prefix.path() + u'/' + path);
    QVERIFY(file.isFile());
    QVERIFY(file.size() > 0);
    if (path.startsWith(u"bin/"))
        QVERIFY(file.isExecutable());
}

void TestInstall::validators_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    // m_prefix.path() can be used here because initTestCase has already run when QtTest calls a
    // slot's _data function.
    QTest::newRow("desktop entry")
        << "desktop-file-validate"
        << QStringList{m_prefix.path() + "/share/applications/example.quorvan.OrnText.desktop"};
    QTest::newRow("metainfo")
        << "appstreamcli"
        << QStringList{"validate", "--no-net",
                       m_prefix.path() + "/share/metainfo/example.quorvan.OrnText.metainfo.xml"};
}

void TestInstall::validators()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    // findExecutable searches PATH; an empty result means the validator is not installed, and the
    // message says where to get it.
    const QString found = QStandardPaths::findExecutable(program);
    QVERIFY2(!found.isEmpty(), "scripts/install-deps.sh installs it");
    const Run r = run(found, arguments);
    QVERIFY2(r.exitCode == 0, qPrintable(r.out + r.err));
    // A validator may exit with 0 and still print warnings; any "warning" in its standard output,
    // in any letter case, fails the row.
    QVERIFY2(!r.out.contains(u"warning", Qt::CaseInsensitive), qPrintable(r.out));
}

void TestInstall::runsFromThePrefix()
{
    const Run r = run(m_prefix.path() + "/bin/orntext", {"--paths"}, withoutDisplay(m_home.path()));
    QCOMPARE(r.exitCode, 0);
    const QString share = m_prefix.path() + "/share/orntext";
    // The whole output is compared, three lines: the settings file under the private home's
    // .config, then data and help, both under <prefix>/share/orntext; %2 fills both of those.
    QCOMPARE(r.out, QString("settings: %1/.config/Quorvan/OrnText/OrnText.ini\n"
                            "data: %2/data\nhelp: %2/help\n")
                        .arg(m_home.path(), share));
}

void TestInstall::answersWithoutADisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("--version") << QStringList{"--version"} << 0 << "Orn Text Editor 1.0.7";
    // The file argument comes first, so this row shows that --help still answers and exits 0 even
    // after a file is named.
    QTest::newRow("--help") << QStringList{"file.txt", "--help"} << 0
                            << "Usage: orntext [OPTION...] [FILE...]";
    QTest::newRow("a file needs a display") << QStringList{"file.txt"} << 1 << "";
}

void TestInstall::answersWithoutADisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, firstLine);
    const Run r = run(m_prefix.path() + "/bin/orntext", arguments, withoutDisplay(m_home.path()));
    QCOMPARE(r.exitCode, exitCode);
    // section takes the text before the first newline, and gives "" for empty output, which is
    // what the display-less file row expects.
    QCOMPARE(r.out.section(u'\n', 0, 0), firstLine);
    // Standard error must be empty exactly on success: a silent run may not fail, and a failing
    // run must say something there.
    QCOMPARE(r.err.isEmpty(), exitCode == 0);
}

QTEST_MAIN(TestInstall)
#include "tst_install.moc"
