#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace {

struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

Run run(const QString &program, const QStringList &arguments,
        const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    Run r;
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.exitCode = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// The pages as the build fills them in: <build>/man/man1/<page>.1 in English and
// <build>/man/<language>/man1/<page>.1 translated.
const QString kManDir = QStringLiteral(ORN_BUILD_DIR "/man");

// The language of a page from its folder, "" for English.
QString languageOf(const QString &page)
{
    const QString relative = QDir(kManDir).relativeFilePath(page);
    return relative.startsWith(u"man1/") ? QString() : relative.section(u'/', 0, 0);
}

// The page's source as plain words: "\-" is a hyphen there and \fB...\fR changes the font.
QString sourceWords(const QString &page)
{
    QFile file(page);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    text.replace(QStringLiteral("\\-"), QStringLiteral("-"));
    text.remove(QRegularExpression(QStringLiteral("\\\\f[BIRP]")));
    return text;
}

// What a program's --help offers: its options ("-h", "--paths") and the commands of its usage
// line ("rtf2html|compress|decompress").
QStringList offeredWords(const QString &help)
{
    QStringList words;
    static const QRegularExpression option(QStringLiteral("(?<![\\w-])--?[a-z][a-z-]*"));
    for (const QRegularExpressionMatch &m : option.globalMatch(help))
        words.append(m.captured());
    static const QRegularExpression commands(QStringLiteral("\\b[a-z0-9]+(?:\\|[a-z0-9]+)+"));
    const QString usage = help.section(u'\n', 0, 0);
    for (const QRegularExpressionMatch &m : commands.globalMatch(usage))
        words.append(m.captured().split(u'|'));
    words.removeDuplicates();
    return words;
}

} // namespace

/// The manual pages render without a warning, as `man` and lintian show them, and describe every
/// option and command the programs offer.
class TestManPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void renders_data();
    void renders();
    void describesWhatTheProgramOffers_data();
    void describesWhatTheProgramOffers();
};

void TestManPages::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("groff")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("man")).isEmpty())
        QSKIP("groff or man is missing (scripts/install-deps.sh installs groff-base and man-db)");
}

void TestManPages::renders_data()
{
    QTest::addColumn<QString>("page");
    QStringList pages;
    QDirIterator it(kManDir, {QStringLiteral("*.1")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        pages.append(it.next());
    pages.sort();
    QVERIFY2(pages.contains(kManDir + QStringLiteral("/man1/orntext.1")), qPrintable(kManDir));
    for (const QString &page : pages)
        QTest::newRow(qPrintable(QDir(kManDir).relativeFilePath(page))) << page;
}

void TestManPages::renders()
{
    QFETCH(QString, page);
    // groff's PostScript fonts have no Czech letters (ř, ů, ě, ...), so a translated page is
    // checked on the terminal device, which `man` uses; English pages on both.
    QStringList groff{QStringLiteral("-ww"), QStringLiteral("-z"), QStringLiteral("-man")};
    if (!languageOf(page).isEmpty())
        groff << QStringLiteral("-K") << QStringLiteral("utf8") << QStringLiteral("-Tutf8");
    const Run g = run(QStringLiteral("groff"), groff << page);
    QCOMPARE(g.exitCode, 0);
    QVERIFY2(g.err.isEmpty(), qPrintable(g.err));

    // As lintian renders a page: man's own warnings and line breaking at 80 columns.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
    env.insert(QStringLiteral("MANROFFSEQ"), QString());
    const Run m =
        run(QStringLiteral("man"), {"--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", page}, env);
    QCOMPARE(m.exitCode, 0);
    QVERIFY2(m.err.isEmpty(), qPrintable(m.err));
    QVERIFY(!m.out.isEmpty());
}

void TestManPages::describesWhatTheProgramOffers_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("page");
    for (const char *name : {"orntext", "orntext-convert", "orntext-check"}) {
        const QString program = QStringLiteral(ORN_BUILD_DIR "/") + QLatin1StringView(name);
        // A program of another branch is described only where it is built.
        if (!QFileInfo(program).isExecutable())
            continue;
        for (const QString &language : {QString(), QStringLiteral("cs")}) {
            const QString folder = language.isEmpty() ? QString() : language + u'/';
            QTest::addRow("%s [%s]", name, language.isEmpty() ? "en" : qPrintable(language))
                << program
                << kManDir + u'/' + folder + QStringLiteral("man1/") + QLatin1StringView(name) +
                       QStringLiteral(".1");
        }
    }
}

void TestManPages::describesWhatTheProgramOffers()
{
    QFETCH(QString, program);
    QFETCH(QString, page);
    QVERIFY2(QFileInfo::exists(page), qPrintable(page));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    const Run help = run(program, {QStringLiteral("--help")}, env);
    QCOMPARE(help.exitCode, 0);
    const QStringList offered = offeredWords(help.out);
    QVERIFY2(offered.size() >= 3, qPrintable(help.out));
    const QString words = sourceWords(page);
    for (const QString &word : offered) {
        static const QString edge = QStringLiteral("(?<![\\w-])%1(?![\\w-])");
        const QRegularExpression described(edge.arg(QRegularExpression::escape(word)));
        QVERIFY2(words.contains(described),
                 qPrintable(word + QStringLiteral(" is not in ") + page));
    }
}

QTEST_MAIN(TestManPages)
#include "tst_manpages.moc"
