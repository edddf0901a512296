#include "authoring/cssvocabulary.h"
#include "authoring/helptext.h"
#include "authoring/htmlvocabulary.h"
#include "platform/cp1250.h"
#include "platform/inifile.h"
#include "support/testenv.h"

#include <QDir>
#include <QMap>
#include <QSet>
#include <QTest>

namespace {

// Every section each help file must hold, with the keys read from it.
struct Needed
{
    QString file;
    QStringList keys;
    QStringList sections; // in the order the walk first met them
};

void need(Needed &n, const QString &section)
{
    if (!section.isEmpty() && !n.sections.contains(section))
        n.sections.append(section);
}

QList<Needed> walkVocabularies()
{
    Needed elements{QString::fromUtf16(HelpText::ElementFile), {"help", "tag", "pos"}, {}};
    Needed attributes{QString::fromUtf16(HelpText::AttributeFile), {"help"}, {}};
    Needed values{QString::fromUtf16(HelpText::ValueFile), {"help"}, {}};
    Needed properties{QString::fromUtf16(HelpText::CssFile), {"help", "css"}, {}};
    Needed cssValues{QString::fromUtf16(HelpText::CssValueFile), {"help"}, {}};

    for (const QString &tag : HtmlVocabulary::tags()) {
        need(elements, tag);
        for (const QString &attr : HtmlVocabulary::FillAttributeList(tag).entries) {
            need(attributes, HtmlVocabulary::attributeHelpSection(attr, tag));
            const QString key = HtmlVocabulary::valueKey(attr, tag);
            // face= offers the fonts of the machine, which no shipped file can describe.
            for (const QString &v : HtmlVocabulary::FillValueList(key, nullptr).entries)
                need(values, HtmlVocabulary::valueHelpSection(v, key, tag));
        }
    }
    for (const QString &p : CssVocabulary::properties()) {
        need(properties, p);
        for (const QString &v : CssVocabulary::FillCssValueList(p).entries)
            need(cssValues, CssVocabulary::valueHelpSection(v, p));
    }
    return {elements, attributes, values, properties, cssValues};
}

// The sections of a help file with their keys and values, read straight from the bytes so
// that over-long lines, stray line ends and duplicates show instead of being smoothed over.
struct RawIni
{
    QMap<QString, QMap<QString, QString>> sections; // by lower-case section name
    QStringList faults;
};

RawIni parse(const QByteArray &bytes)
{
    RawIni ini;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        ini.faults << "starts with a UTF-8 byte order mark";
    const QString text = Cp1250::decode(bytes);
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (lines.back().isEmpty())
        lines.removeLast();
    else
        ini.faults << "last line has no CR LF";
    QString section;
    for (const QString &line : std::as_const(lines)) {
        for (QChar c : line) {
            // Undefined bytes of the code page decode to C1 controls; tabs and other controls
            // have no place in a one-line help text either.
            if (c.unicode() < 0x20 || (c.unicode() >= 0x80 && c.unicode() < 0xA0))
                ini.faults << QStringLiteral("control character U+%1 in: %2")
                                  .arg(c.unicode(), 4, 16, QChar(u'0'))
                                  .arg(line.left(40));
        }
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.mid(1, line.size() - 2);
            if (ini.sections.contains(section.toLower()))
                ini.faults << "duplicate section [" + section + "]";
            ini.sections[section.toLower()];
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0 || section.isEmpty()) {
            ini.faults << "stray line: " + line.left(40);
            continue;
        }
        const QString key = line.left(eq).toLower();
        const QString value = line.mid(eq + 1);
        if (ini.sections[section.toLower()].contains(key))
            ini.faults << "duplicate key " + key + " in [" + section + "]";
        if (value.size() > 255)
            ini.faults
                << QStringLiteral("[%1] %2 has %3 characters").arg(section, key).arg(value.size());
        // The INI reader strips one pair of enclosing quotes, which would eat part of the text.
        if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
            value.back() == value.front())
            ini.faults << "[" + section + "] " + key + " is enclosed in quotes";
        if (value != value.trimmed())
            ini.faults << "[" + section + "] " + key + " has blanks around it";
        ini.sections[section.toLower()][key] = value;
    }
    return ini;
}

} // namespace

class TestHelpText : public QObject
{
    Q_OBJECT

private slots:
    void readHelpText_data();
    void readHelpText();
    void lookupOrder_data();
    void lookupOrder();
    void shippedFilesCoverEveryEntry();
    void shippedTextsReadThroughTheLookup();
};

void TestHelpText::readHelpText_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("defaultValue");
    QTest::addColumn<QString>("expected");

    const QByteArray ini = "[A1]\r\nhelp=Velk\xe9 p\xedsmeno\r\n[left4]\r\nhelp=Vlevo\r\n"
                           "[long]\r\nhelp=" +
                           QByteArray(300, 'x') + "\r\n";
    QTest::newRow("found, windows-1250") << ini << "A1"
                                         << "none" << QString::fromUtf8("Velké písmeno");
    QTest::newRow("section names ignore case") << ini << "a1"
                                               << "none" << QString::fromUtf8("Velké písmeno");
    QTest::newRow("numbered section") << ini << "left4"
                                      << " "
                                      << "Vlevo";
    QTest::newRow("missing section, tag default") << ini << "left"
                                                  << "none"
                                                  << "none";
    QTest::newRow("missing section, value default") << ini << "left"
                                                    << " "
                                                    << " ";
    QTest::newRow("cut to 255") << ini << "long"
                                << "none" << QString(255, 'x');
    QTest::newRow("missing file") << QByteArray() << "A1"
                                  << "none"
                                  << "none";
    QTest::newRow("no file found") << QByteArray("-") << "A1"
                                   << " "
                                   << " ";
}

void TestHelpText::readHelpText()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, defaultValue);
    QFETCH(QString, expected);
    TestEnv env(false);
    QString path = env.path("help.ini");
    if (file == "-")
        path.clear(); // the lookup found no file at all
    else if (!file.isNull())
        QVERIFY(TestEnv::writeAll(path, file));
    QCOMPARE(ReadHelpText(path, section, "help", defaultValue), expected);
}

void TestHelpText::lookupOrder_data()
{
    QTest::addColumn<bool>("inProgram");
    QTest::addColumn<QString>("fallback"); // "missing", "empty" or "full"
    QTest::addColumn<QString>("expected"); // "program", "fallback" or ""

    QTest::newRow("program folder first") << true << "full"
                                          << "program";
    QTest::newRow("then a filled fallback folder") << false << "full"
                                                   << "fallback";
    QTest::newRow("an empty fallback folder is none") << false << "empty"
                                                      << "";
    QTest::newRow("no fallback folder") << false << "missing"
                                        << "";
}

void TestHelpText::lookupOrder()
{
    QFETCH(bool, inProgram);
    QFETCH(QString, fallback);
    QFETCH(QString, expected);
    TestEnv env(false);
    const QString programData = env.path("program/data");
    const QString share = env.path("share/data");
    QDir().mkpath(programData);
    if (inProgram)
        QVERIFY(TestEnv::writeAll(programData + "/CSS.ini", "[color:]\r\nhelp=x\r\n"));
    if (fallback != u"missing")
        QDir().mkpath(share);
    // A filled fallback folder is used even for a file it lacks: the lookup then gives the
    // defaults, as with no folder at all.
    if (fallback == u"full")
        QVERIFY(TestEnv::writeAll(share + "/HTMLvalue.ini", "[A1]\r\nhelp=x\r\n"));

    const QString found = HelpText::locate("CSS.ini", programData, share);
    if (expected == u"program")
        QCOMPARE(found, programData + "/CSS.ini");
    else if (expected == u"fallback")
        QCOMPARE(found, share + "/CSS.ini");
    else
        QCOMPARE(found, QString());
}

void TestHelpText::shippedFilesCoverEveryEntry()
{
    TestEnv env;
    const QList<Needed> walk = walkVocabularies();
    int total = 0;
    QStringList report; // every file's faults at once, so one run shows all that is missing
    for (const Needed &n : walk) {
        const QString path = HelpText::locate(n.file);
        QVERIFY2(path.startsWith(env.programDir()), qPrintable(n.file + " not found"));
        const RawIni ini = parse(TestEnv::readAll(path));
        const IniFile reader(path); // what the popups will see

        QStringList faults = ini.faults;
        QSet<QString> wanted;
        for (const QString &section : n.sections) {
            wanted.insert(section.toLower());
            for (const QString &key : n.keys) {
                const QString value = ini.sections.value(section.toLower()).value(key);
                if (value.isEmpty())
                    faults << "[" + section + "] " + key + " missing or empty";
                else if (reader.value(section, key) != value)
                    faults << "[" + section + "] " + key + " reads back differently";
            }
        }
        // A section no entry leads to is a misspelt name or a leftover.
        for (auto it = ini.sections.cbegin(); it != ini.sections.cend(); ++it) {
            if (!wanted.contains(it.key()))
                faults << "[" + it.key() + "] is asked for by nothing";
        }
        total += n.sections.size();
        for (const QString &fault : std::as_const(faults))
            report << n.file + ": " + fault;
    }
    // Printed one by one: a failure message would be cut short.
    for (const QString &line : std::as_const(report))
        qWarning("%s", qPrintable(line));
    QVERIFY2(report.isEmpty(), qPrintable(QString::number(report.size()) + " faults"));
    qInfo("%d sections checked", total);
}

void TestHelpText::shippedTextsReadThroughTheLookup()
{
    TestEnv env;
    const QString values = HelpText::locate(QString::fromUtf16(HelpText::ValueFile));
    const QString cssValues = HelpText::locate(QString::fromUtf16(HelpText::CssValueFile));
    // The suffixed sections hold their own texts, not those of their plain namesakes.
    QVERIFY(ReadHelpText(values, "A1", "help", "none") !=
            ReadHelpText(values, "a", "help", "none"));
    QVERIFY(ReadHelpText(cssValues, "left4", "help", " ") !=
            ReadHelpText(cssValues, "left", "help", " "));
    QCOMPARE(ReadHelpText(values, "no such value", "help", "none"), QString("none"));
}

QTEST_GUILESS_MAIN(TestHelpText)
#include "tst_helptext.moc"
