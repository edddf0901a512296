/*
 * Tests how the main MDI window reads and writes its settings at startup and close, starting from
 * the parsing rules in ValueConvert and the fields AppSettings::load fills. Each case first builds
 * a TestEnv, which supplies the folders and ini paths. Cases that create frmMDI also set up
 * ScriptedServices, which answers any dialog. frmMDI reads its settings when it is constructed and
 * writes them when it closes, so tests that check the file close the window inside an inner scope
 * and read the bytes only after it is destroyed. Expected files are compared byte for byte, so key
 * order, line endings, encoding and spelling are all part of the contract.
 */
#include "app/appsettings.h"
#include "app/frmmdi.h"
#include "app/valueconvert.h"
#include "platform/inifile.h"
#include "support/mainwindow.h"
#include "support/scripteddialogs.h"
#include "support/testenv.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <memory>

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void conversions_data();
    void conversions();
    void missingFileGivesEveryDefault();
    void valuesThatDoNotConvertKeepTheTarget_data();
    void valuesThatDoNotConvertKeepTheTarget();
    void workModeFromTypeWorks_data();
    void workModeFromTypeWorks();
    void exitWritesEveryApplicationKey();
    void badValueIsWrittenBackAsFalse();
    void closeKeepsTheFormOfTheSettingsFile_data();
    void closeKeepsTheFormOfTheSettingsFile();
    void programFolderSettingsWin();
    void unwritableSettingsAreSilent();
    void statusBarAtStart();
    void fontBoxSelectsFirstCeFont();
};

// The rows show that toBool takes True and False in any case and treats any number as true when it
// is nonzero. It rejects words such as yes, empty text and trailing junk. toInt trims spaces,
// rounds halves to even (2.5 gives 2, 3.5 gives 4) and rejects values outside its range, so "1000"
// converts to a bool but not to an int.
void TestStartup::conversions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("asBool"); // -1: does not convert
    QTest::addColumn<int>("asInt");  // -999: does not convert (range -100..100)
    QTest::newRow("True") << "True" << 1 << -999;
    QTest::newRow("false any case") << "fAlSe" << 0 << -999;
    QTest::newRow("zero") << "0" << 0 << 0;
    QTest::newRow("number is true") << " 2 " << 1 << 2;
    QTest::newRow("negative") << "-1" << 1 << -1;
    QTest::newRow("half rounds to even down") << "2.5" << 1 << 2;
    QTest::newRow("half rounds to even up") << "3.5" << 1 << 4;
    QTest::newRow("yes") << "yes" << -1 << -999;
    QTest::newRow("empty") << "" << -1 << -999;
    QTest::newRow("trailing junk") << "12abc" << -1 << -999;
    QTest::newRow("out of range") << "1000" << 1 << -999;
}

void TestStartup::conversions()
{
    QFETCH(QString, text);
    QFETCH(int, asBool);
    QFETCH(int, asInt);
    const auto b = ValueConvert::toBool(text);
    // Folds the optional into the same -1/0/1 code as the column, so one comparison checks both
    // presence and value.
    QCOMPARE(b.has_value() ? int(*b) : -1, asBool);
    const auto i = ValueConvert::toInt(text, -100, 100);
    QCOMPARE(i.value_or(-999), asInt);
}

// No file is written, so every field must keep the value AppSettings starts with. frmMDI takes no
// part here.
void TestStartup::missingFileGivesEveryDefault()
{
    TestEnv env;
    AppSettings s;
    s.load(IniFile(env.userIni()));
    QCOMPARE(s.windowState, int(AppSettings::Normal));
    QVERIFY(s.showFormatTxt && s.showFormatHtml && s.showHtmlPanel && s.showAtributtePanel);
    QCOMPARE(s.filesWidthTwips, 2645);
    QCOMPARE(s.fileDirPath, QDir::homePath());
    QCOMPARE(s.filePattern, QString("*.*"));
    QVERIFY(s.textMode);
    QCOMPARE(s.webLang, QString("HTML"));
    QVERIFY(!s.stepCode);
    QCOMPARE(s.editorFontName, QString("Arial CE"));
    QCOMPARE(s.editorFontSize, 10);
}

void TestStartup::valuesThatDoNotConvertKeepTheTarget_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("words") << QByteArray("[Application]\r\nWindowState=big\r\nToolsHTML=yes\r\n"
                                         "ToolsFiles_Width=wide\r\nStepCode=on\r\n"
                                         "[Editor]\r\nFontSize=huge\r\n");
    QTest::newRow("numbers out of range")
        << QByteArray("[Application]\r\nWindowState=7\r\nStepCode=2\r\nToolsFiles_Width=-5\r\n"
                      "ToolsHTML=0\r\n[Editor]\r\nFontSize=70000\r\n");
}

// The fields are seeded with values that differ from the defaults before load. This shows that a
// value which fails to convert leaves the field untouched instead of resetting it. For example,
// WindowState=7 is outside the accepted states, so windowState stays Maximized, and
// ToolsFiles_Width=-5 keeps 1234.
void TestStartup::valuesThatDoNotConvertKeepTheTarget()
{
    QFETCH(QByteArray, file);
    TestEnv env;
    QVERIFY(TestEnv::writeAll(env.userIni(), file));
    AppSettings s;
    s.windowState = AppSettings::Maximized;
    s.filesWidthTwips = 1234;
    s.stepCode = true;
    s.editorFontSize = 12;
    s.load(IniFile(env.userIni()));
    QCOMPARE(s.windowState, int(AppSettings::Maximized));
    QCOMPARE(s.filesWidthTwips, 1234);
    QVERIFY(s.stepCode);
    QCOMPARE(s.editorFontSize, 12);
    QVERIFY(!s.showHtmlPanel); // "yes" and "0" both leave the strip off
    // Neither file has ToolsFormat, so showFormatTxt keeps its default of true.
    QVERIFY(s.showFormatTxt);
}

// TypeWorks is matched as exact text, unlike ValueConvert::toBool. Only "True" selects text mode,
// while "true", "1" and "False" all give WWW mode.
void TestStartup::workModeFromTypeWorks_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("textMode");
    QTest::newRow("True") << QByteArray("True") << true;
    QTest::newRow("true is WWW") << QByteArray("true") << false;
    QTest::newRow("False") << QByteArray("False") << false;
    QTest::newRow("1 is WWW") << QByteArray("1") << false;
}

void TestStartup::workModeFromTypeWorks()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, textMode);
    TestEnv env;
    ScriptedServices services;
    // WebLang and StepCode are written as well, so every row checks that they apply in both modes:
    // the combo shows PHP and the step button is checked.
    QVERIFY(TestEnv::writeAll(env.userIni(), "[Application]\r\nTypeWorks=" + value +
                                                 "\r\nWebLang=PHP\r\nStepCode=1\r\n"));
    frmMDI w;
    w.show();
    QCOMPARE(optWork(w, 0)->isChecked(), textMode);
    QCOMPARE(optWork(w, 1)->isChecked(), !textMode);
    QCOMPARE(child<QComboBox>(w, "cboWebStandards")->isVisible(), !textMode);
    QCOMPARE(child<QToolBar>(w, "picHTML")->isVisible(), !textMode);
    QCOMPARE(child<QToolBar>(w, "tlbAtributte")->isVisible(), !textMode);
    // The step button is enabled only in WWW mode and the ole format button only in text mode, so
    // each mode disables one of them.
    QCOMPARE(button(w, "tlbStatus", "step")->isEnabled(), !textMode);
    QCOMPARE(button(w, "tlbFormat", "ole")->isEnabled(), textMode);
    QCOMPARE(child<QComboBox>(w, "cboWebStandards")->currentText(), QString("PHP"));
    QVERIFY(button(w, "tlbStatus", "step")->isChecked());
}

// Starts with no settings file and changes three settings through the UI. The expected bytes fix
// the key order, the CRLF endings, True/False for flags and numbers for WindowState, the width and
// StepCode.
void TestStartup::exitWritesEveryApplicationKey()
{
    TestEnv env;
    ScriptedServices services;
    {
        frmMDI w;
        w.show();
        optWork(w, 1)->click(); // WWW
        child<QComboBox>(w, "cboWebStandards")->setCurrentText("CSS");
        button(w, "tlbStatus", "step")->trigger();
        QVERIFY(w.close());
    }
    // The per-user folder did not exist: the first write made it.
    const QByteArray written = TestEnv::readAll(env.userIni());
    // FileDirPath defaults to the home folder, which differs per machine, so it is spliced into
    // the expected bytes at run time.
    const QByteArray home = QDir::homePath().toUtf8();
    QCOMPARE(written, "[Application]\r\nWindowState=0\r\nToolsFormat=True\r\n"
                      "ToolsFormatHTML=True\r\nToolsHTML=True\r\nToolsAtributte=True\r\n"
                      "ToolsFiles_Width=2645\r\nFileDirPath=" +
                          home +
                          "\r\nFilePattern=*.*\r\n"
                          "TypeWorks=False\r\nWebLang=CSS\r\nStepCode=1\r\n");
}

// ToolsHTML=yes does not convert, so the panel stays off, and on close the key is rewritten as
// False. The Editor section's font name is read and survives the rewrite.
void TestStartup::badValueIsWrittenBackAsFalse()
{
    TestEnv env;
    ScriptedServices services;
    QVERIFY(TestEnv::writeAll(env.userIni(), "; kept\r\n[Application]\r\nToolsHTML=yes\r\n"
                                             "[Editor]\r\nFontName=Liberation Sans\r\n"));
    {
        frmMDI w;
        QVERIFY(!w.settings().showHtmlPanel);
        QCOMPARE(w.settings().editorFontName, QString("Liberation Sans"));
        w.close();
    }
    IniFile ini(env.userIni());
    QCOMPARE(ini.value(u"Application", u"ToolsHTML"), QString("False"));
    QCOMPARE(ini.value(u"Editor", u"FontName"), QString("Liberation Sans"));
    // The rewrite edits the file in place, so a comment line before the first section stays at the
    // start.
    QVERIFY(TestEnv::readAll(env.userIni()).startsWith("; kept\r\n"));
}

namespace {

// ASCII text as UTF-16LE, with the byte order mark when asked.
QByteArray utf16le(const QByteArray &ascii, bool bom)
{
    // Each ASCII byte is followed by a zero byte, so "ab" becomes the four bytes a, 0, b, 0 after
    // the optional mark.
    QByteArray out = bom ? QByteArray("\xFF\xFE") : QByteArray();
    for (const char c : ascii)
        out.append(c).append('\0');
    return out;
}

} // namespace

// A key that already exists keeps its place and its spacing, and missing keys are appended at the
// end of the Application section. That is why TypeWorks comes first here but after FilePattern in
// a fresh file. Other sections and blank lines stay as they were.
void TestStartup::closeKeepsTheFormOfTheSettingsFile_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<bool>("textMode");
    QTest::addColumn<QByteArray>("after");

    const QByteArray home = QDir::homePath().toUtf8();
    const QByteArray keys = "[Application]\r\nTypeWorks=False\r\nWindowState=0\r\n"
                            "ToolsFormat=True\r\nToolsFormatHTML=True\r\nToolsHTML=True\r\n"
                            "ToolsAtributte=True\r\nToolsFiles_Width=2645\r\nFileDirPath=" +
                            home + "\r\nFilePattern=*.*\r\nWebLang=HTML\r\nStepCode=0\r\n";
    QTest::newRow("UTF-16 with BOM is read and written as UTF-16")
        << utf16le("[Application]\r\nTypeWorks=False\r\n", true) << false << utf16le(keys, true);
    // Its values cannot be found, and rewriting would break it.
    const QByteArray noBom = utf16le("[Application]\r\nTypeWorks=False\r\n", false);
    // textMode true is the default, which shows that TypeWorks=False was not read from the file
    // without the mark.
    QTest::newRow("UTF-16 without BOM is left alone") << noBom << true << noBom;
    // The blank line before [Editor] stays after the appended keys, and the LF endings are used
    // for every new line.
    QTest::newRow("LF lines keep LF")
        << QByteArray("; mine\n[Application]\nTypeWorks = False\n\n[Editor]\nFontName=X\n") << false
        << "; mine\n[Application]\nTypeWorks = False\nWindowState=0\nToolsFormat=True\n"
           "ToolsFormatHTML=True\nToolsHTML=True\nToolsAtributte=True\n"
           "ToolsFiles_Width=2645\nFileDirPath=" +
               home +
               "\nFilePattern=*.*\nWebLang=HTML\n"
               "StepCode=0\n\n[Editor]\nFontName=X\n";
}

void TestStartup::closeKeepsTheFormOfTheSettingsFile()
{
    QFETCH(QByteArray, before);
    QFETCH(bool, textMode);
    QFETCH(QByteArray, after);
    TestEnv env;
    ScriptedServices services;
    QVERIFY(TestEnv::writeAll(env.userIni(), before));
    {
        frmMDI w;
        w.show();
        QCOMPARE(optWork(w, 0)->isChecked(), textMode);
        // close must report success before the file is compared. Leaving the scope then destroys
        // the window.
        QVERIFY(w.close());
    }
    QCOMPARE(TestEnv::readAll(env.userIni()), after);
}

// When an OrnText.ini sits in the program folder, it wins over the per-user file. iniPath points
// to it, its values load, and closing writes there, leaving the per-user file exactly as it was.
void TestStartup::programFolderSettingsWin()
{
    TestEnv env;
    ScriptedServices services;
    const QString local = env.programDir() + "/OrnText.ini";
    QVERIFY(TestEnv::writeAll(local, "[Application]\r\nWebLang=XML\r\n"));
    QVERIFY(TestEnv::writeAll(env.userIni(), "[Application]\r\nWebLang=PHP\r\n"));
    {
        frmMDI w;
        QCOMPARE(w.iniPath(), local);
        QCOMPARE(child<QComboBox>(w, "cboWebStandards")->currentText(), QString("XML"));
        w.close();
    }
    QCOMPARE(IniFile::read(local, u"Application", u"TypeWorks"), QString("True"));
    QCOMPARE(TestEnv::readAll(env.userIni()), QByteArray("[Application]\r\nWebLang=PHP\r\n"));
}

// Close must still succeed while the settings cannot be saved: no dialog is shown and the blocking
// file is not overwritten.
void TestStartup::unwritableSettingsAreSilent()
{
    TestEnv env;
    ScriptedServices services;
    // A file where the settings folder should be: the folder can never be made.
    QVERIFY(TestEnv::writeAll(env.configDir(), "not a folder"));
    {
        frmMDI w;
        w.show();
        QVERIFY(w.close());
    }
    QCOMPARE(services.dialogs.shown.size(), 0);
    QCOMPARE(TestEnv::readAll(env.configDir()), QByteArray("not a folder"));
}

void TestStartup::statusBarAtStart()
{
    MainWindowFixture f;
    frmMDI &w = f.w;
    QCOMPARE(w.windowTitle(), QString::fromUtf8("Orn Text Editor 1.0.7."));
    QCOMPARE(child<QPushButton>(w, "cmdDate")->text(),
             QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
    QVERIFY(child<QPushButton>(w, "cmdTime")->text().isEmpty());
    QCOMPARE(child<QLabel>(w, "lblTotalLine")->text(), QString::fromUtf8(" Řádků: 1 "));
    QCOMPARE(child<QLabel>(w, "lblLine")->text(), QString::fromUtf8(" Řádek: 1"));
    QCOMPARE(child<QLabel>(w, "lblChar")->text(), QString::fromUtf8(" Znak: 1"));
    QCOMPARE(child<QLabel>(w, "lblSelect")->text(), QString::fromUtf8(" Výběr: 0"));
    QVERIFY(!child<QPushButton>(w, "cmdChange")->isEnabled());
    QCOMPARE(child<QTimer>(w, "tTime")->interval(), 1000);
    // Allows 2500 ms, more than two ticks of the 1000 ms timer, for the first tick to fill in the
    // time.
    QTRY_VERIFY_WITH_TIMEOUT(!child<QPushButton>(w, "cmdTime")->text().isEmpty(), 2500);
    QCOMPARE(child<QAction>(w, "mFexit")->shortcut(), QKeySequence("Ctrl+F4"));
    QCOMPARE(child<QAction>(w, "mHtheme")->shortcut(), QKeySequence("F1"));
    // Nothing to save or print until a document exists.
    QVERIFY(!button(w, "tlbMain", "save")->isEnabled());
    QVERIFY(button(w, "tlbMain", "new")->isEnabled());
}

// The current index must be the first family whose name contains CE, or -1 when no family does.
// The loop checks that every item before that index, or every item when it is -1, lacks CE. For
// example, with Arial and Arial CE the index is 1 and only item 0 is checked.
void TestStartup::fontBoxSelectsFirstCeFont()
{
    TestEnv env;
    ScriptedServices services;
    frmMDI w;
    const int index = child<QComboBox>(w, "cboFontFamily")->currentIndex();
    QVERIFY(child<QComboBox>(w, "cboFontFamily")->count() > 0);
    for (int i = 0; i < (index < 0 ? child<QComboBox>(w, "cboFontFamily")->count() : index); ++i)
        QVERIFY(!child<QComboBox>(w, "cboFontFamily")->itemText(i).contains("CE"));
    if (index >= 0)
        QVERIFY(child<QComboBox>(w, "cboFontFamily")->itemText(index).contains("CE"));
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
