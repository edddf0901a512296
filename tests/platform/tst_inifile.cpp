/*
 * Tests reading and writing single keys of INI files and the windows-1250 codec they use. Reading
 * finds a key by section and name regardless of case and strips blanks and quotes. It decodes
 * windows-1250 unless a UTF-8 or UTF-16 byte order mark says otherwise, and falls back to a
 * default. Writing edits the file in place, keeping other lines, line ends and encoding. It
 * refuses files it cannot read or cannot decode back to the same bytes.
 */
#include "platform/cp1250.h"
#include "platform/inifile.h"
#include "support/filepermissions.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QTest>

class TestIniFile : public QObject
{
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void write_data();
    void write();
    void writeKeepsWindows1250();
    void unwritablePlacesFailQuietly_data();
    void unwritablePlacesFailQuietly();
    void unreadableFileIsNotReplaced();
    void undecodableFileIsNotRewritten_data();
    void undecodableFileIsNotRewritten();
    void cp1250RoundTrip_data();
    void cp1250RoundTrip();
};

void TestIniFile::read_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    // One CRLF file shared by the first five rows; WebLang has blanks around both its key and its
    // value.
    const QByteArray basic = "[Application]\r\nWindowState=2\r\nWebLang = CSS \r\n";
    QTest::newRow("plain key") << basic << "Application" << "WindowState" << "2";
    QTest::newRow("blanks around key and value") << basic << "Application" << "WebLang" << "CSS";
    QTest::newRow("names ignore case") << basic << "APPLICATION" << "webLANG" << "CSS";
    QTest::newRow("missing key gives default") << basic << "Application" << "Nope" << "dflt";
    QTest::newRow("missing section gives default") << basic << "Editor" << "WindowState" << "dflt";
    QTest::newRow("missing file gives default") << QByteArray() << "Application" << "X" << "dflt";
    // A key that is present with nothing after "=" yields an empty string, unlike the "dflt"
    // returned when the key is absent.
    QTest::newRow("empty value is not the default") << QByteArray("[A]\nk=\n") << "A" << "k" << "";
    QTest::newRow("LF line ends") << QByteArray("[A]\nk=v\n") << "A" << "k" << "v";
    QTest::newRow("quotes are stripped") << QByteArray("[A]\nk=\"x y\"\n") << "A" << "k" << "x y";
    QTest::newRow("value with equals sign") << QByteArray("[A]\nk=a=b\n") << "A" << "k" << "a=b";
    QTest::newRow("key in a later section is not found")
        << QByteArray("[A]\nx=1\n[B]\nk=2\n") << "A" << "k" << "dflt";
    // Key names compare without case, so K duplicates k, and the earlier line is used.
    QTest::newRow("first of two equal keys wins")
        << QByteArray("[A]\nk=1\nK=2\n") << "A" << "k" << "1";
    QTest::newRow("comment lines are not keys")
        << QByteArray("[A]\n;k=1\nk=2\n") << "A" << "k" << "2";
    // A value longer than 255 characters is cut to its first 255.
    QTest::newRow("300 characters arrive as 255")
        << QByteArray("[A]\nk=" + QByteArray(300, 'x') + "\n") << "A" << "k" << QString(255, 'x');
    QTest::newRow("windows-1250 value")
        << QByteArray("[A]\nk=P\xf8\xedli\x9a \x9elu\x9dou\xe8k\xfd\n") << "A" << "k"
        << QString::fromUtf8("Příliš žluťoučký");
    QTest::newRow("UTF-8 file with BOM")
        << QByteArray("\xEF\xBB\xBF[A]\nk=\xC5\xBE\n") << "A" << "k" << QString::fromUtf8("ž");
    // The explicit lengths keep the embedded zero bytes; without them QByteArray would stop at the
    // first zero.
    QTest::newRow("UTF-16LE file with BOM")
        << QByteArray("\xFF\xFE[\0A\0]\0\r\0\n\0k\0=\0\x7E\x01\r\0\n\0", 22) << "A" << "k"
        << QString::fromUtf8("ž");
    QTest::newRow("UTF-16BE file with BOM")
        << QByteArray("\xFE\xFF\0[\0A\0]\0\n\0k\0=\x01\x7E\0\n", 18) << "A" << "k"
        << QString::fromUtf8("ž");
    QTest::newRow("lines without equals sign are passed over")
        << QByteArray("[A]\ngarbage line\nk=v\n") << "A" << "k" << "v";
    QTest::newRow("binary junk before the section")
        << QByteArray("\x00\x01\xff\xfe junk\x00\n[A]\nk=v\n", 20) << "A" << "k" << "v";
    // A line of 1 << 20 = 1048576 bytes does not stop the key after it from being found.
    QTest::newRow("1 MB line before the key")
        << QByteArray("[A]\nlong=" + QByteArray(1 << 20, 'y') + "\nk=v\n") << "A" << "k" << "v";
}

void TestIniFile::read()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    TestEnv env(false);
    const QString path = env.path("t.ini");
    // A null array in the data means no file is written at all, which differs from an empty file.
    if (!file.isNull())
        QVERIFY(TestEnv::writeAll(path, file));
    QCOMPARE(IniFile::read(path, section, key, "dflt"), expected);
}

void TestIniFile::write_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("creates the file") << QByteArray() << "Application" << "WebLang" << "CSS"
                                      << QByteArray("[Application]\r\nWebLang=CSS\r\n");
    // Section and key are matched without case, but the replaced line takes the spelling passed
    // in, here K.
    QTest::newRow("replaces a value, keeps comments and order")
        << QByteArray("; mine\r\n[A]\r\nx=1\r\nk=old\r\n\r\n[B]\r\ny=2\r\n") << "a" << "K" << "new"
        << QByteArray("; mine\r\n[A]\r\nx=1\r\nK=new\r\n\r\n[B]\r\ny=2\r\n");
    QTest::newRow("adds a key at the end of its section")
        << QByteArray("[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n") << "A" << "k" << "v"
        << QByteArray("[A]\r\nx=1\r\nk=v\r\n\r\n[B]\r\ny=2\r\n");
    QTest::newRow("adds a section at the end") << QByteArray("[A]\r\nx=1\r\n") << "B" << "k" << "v"
                                               << QByteArray("[A]\r\nx=1\r\n\r\n[B]\r\nk=v\r\n");
    QTest::newRow("LF lines keep LF, the changed line too")
        << QByteArray("[A]\nx=1\ny=1\n; note\n") << "A" << "x" << "2"
        << QByteArray("[A]\nx=2\ny=1\n; note\n");
    // The file has one CRLF and two LF ends, so the added line ends with LF.
    QTest::newRow("mixed line ends kept, an added line takes the commoner end")
        << QByteArray("[A]\r\nx=1\ny=1\n") << "A" << "k" << "v"
        << QByteArray("[A]\r\nx=1\ny=1\nk=v\n");
    QTest::newRow("last line without a line end gets one when a line follows")
        << QByteArray("[A]\r\nx=1") << "B" << "k" << "v"
        << QByteArray("[A]\r\nx=1\r\n\r\n[B]\r\nk=v\r\n");
    // The written value equals what the line already reads as once blanks and quotes are stripped,
    // so the file stays byte for byte as it was.
    QTest::newRow("a value that reads the same keeps the line as written")
        << QByteArray("[A]\nK = \"v\"\r\n") << "a" << "k" << "v"
        << QByteArray("[A]\nK = \"v\"\r\n");
    // CR and LF in the value each become a space, so "a\r\nevil=1" is stored on one line as "a
    // evil=1".
    QTest::newRow("a line break in a value cannot add a key")
        << QByteArray() << "A" << "k" << "a\r\nevil=1" << QByteArray("[A]\r\nk=a  evil=1\r\n");
    QTest::newRow("UTF-8 file stays UTF-8 with its BOM")
        << QByteArray("\xEF\xBB\xBF[A]\r\nx=1\r\n") << "A" << "k" << QString::fromUtf8("ř")
        << QByteArray("\xEF\xBB\xBF[A]\r\nx=1\r\nk=\xC5\x99\r\n");
    // The added line is written in the file's own encoding, two bytes per character after the BOM.
    QTest::newRow("UTF-16LE file stays UTF-16LE with its BOM")
        << QByteArray("\xFF\xFE[\0A\0]\0\r\0\n\0", 12) << "A" << "k" << QString::fromUtf8("ř")
        << QByteArray("\xFF\xFE[\0A\0]\0\r\0\n\0k\0=\0\x59\x01\r\0\n\0", 22);
    QTest::newRow("UTF-16BE file stays UTF-16BE with its BOM")
        << QByteArray("\xFE\xFF\0[\0A\0]\0\n", 10) << "A" << "k" << "v"
        << QByteArray("\xFE\xFF\0[\0A\0]\0\n\0k\0=\0v\0\n", 18);
    QTest::newRow("lines without equals sign survive")
        << QByteArray("[A]\r\njunk\r\nx=1\r\n") << "A" << "x" << "2"
        << QByteArray("[A]\r\njunk\r\nx=2\r\n");
}

void TestIniFile::write()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    TestEnv env(false);
    const QString path = env.path("t.ini");
    if (!before.isNull())
        QVERIFY(TestEnv::writeAll(path, before));
    QVERIFY(IniFile::write(path, section, key, value));
    QCOMPARE(TestEnv::readAll(path), after);
}

void TestIniFile::writeKeepsWindows1250()
{
    TestEnv env(false);
    const QString path = env.path("t.ini");
    const QString sentence = QString::fromUtf8("Příliš žluťoučký kůň úpěl ďábelské ódy");
    QVERIFY(IniFile::write(path, u"User", u"Name1", sentence));
    // With no file beforehand, the value is stored as windows-1250 bytes and the lines end in
    // CRLF.
    QCOMPARE(TestEnv::readAll(path), "[User]\r\nName1=" + Cp1250::encode(sentence) + "\r\n");
    // Lower-case section and key names still find the entry, and reading decodes it back to the
    // same sentence.
    QCOMPARE(IniFile::read(path, u"user", u"name1"), sentence);
}

void TestIniFile::unwritablePlacesFailQuietly_data()
{
    QTest::addColumn<QString>("relative");
    QTest::newRow("missing folder") << "nofolder/t.ini";
    QTest::newRow("folder in place of the file") << "adir";
}

void TestIniFile::unwritablePlacesFailQuietly()
{
    QFETCH(QString, relative);
    TestEnv env(false);
    // The folder adir exists in every row; in the "folder in place of the file" row the path
    // itself is that folder.
    QDir().mkpath(env.path("adir"));
    const QString path = env.path(relative);
    QVERIFY(!IniFile::write(path, u"A", u"k", "v"));
    // A failed write leaves nothing that read could find, so the default comes back.
    QCOMPARE(IniFile::read(path, u"A", u"k", "dflt"), QString("dflt"));
}

void TestIniFile::unreadableFileIsNotReplaced()
{
    const FilePermissionsApply permissions;
    QVERIFY(permissions.ok());
    TestEnv env(false);
    const QString path = env.path("t.ini");
    QVERIFY(TestEnv::writeAll(path, "[A]\r\nx=1\r\n"));
    // Write-only: the file cannot be read, so write must fail rather than replace it with a file
    // holding only the new key.
    QFile::setPermissions(path, QFileDevice::WriteOwner);
    QVERIFY(!IniFile::write(path, u"A", u"k", "v"));
    // Read permission is restored so that the unchanged content can be checked.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QCOMPARE(TestEnv::readAll(path), QByteArray("[A]\r\nx=1\r\n"));
}

void TestIniFile::undecodableFileIsNotRewritten_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("UTF-16LE without BOM")
        << QByteArray("[\0A\0]\0\r\0\n\0T\0y\0p\0e\0W\0o\0r\0k\0s\0=\0F\0a\0l\0s\0e\0\r\0\n\0", 44);
    // The length of 11 leaves one byte after the last full UTF-16 unit.
    QTest::newRow("UTF-16LE with BOM and an odd last byte")
        << QByteArray("\xFF\xFE[\0A\0]\0\n\0x", 11);
    QTest::newRow("UTF-8 with BOM and a broken sequence")
        << QByteArray("\xEF\xBB\xBF[A]\nx=\xC5\n");
    // The literal is split because a hex escape takes every hex digit that follows, so "\x7FE"
    // would be read as one escape.
    QTest::newRow("binary data") << QByteArray("\x7F"
                                               "ELF\x02\x01\x01\0\0\0[A]\n",
                                               14);
}

// A file that does not read back as the same bytes would be damaged by any rewrite: it is
// left alone, whatever is written to it.
void TestIniFile::undecodableFileIsNotRewritten()
{
    QFETCH(QByteArray, file);
    TestEnv env(false);
    const QString path = env.path("t.ini");
    QVERIFY(TestEnv::writeAll(path, file));
    IniFile ini(path);
    // Loading still succeeds for these files; it is save that refuses and leaves the bytes on disk
    // as they were.
    QVERIFY(ini.loaded());
    ini.setValue(u"Application", u"TypeWorks", "True");
    QVERIFY(!ini.save());
    QCOMPARE(TestEnv::readAll(path), file);
}

void TestIniFile::cp1250RoundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("Czech pangram")
        << QByteArray("P\xf8\xedli\x9a \x9elu\x9dou\xe8k\xfd k\xf9\xf2 \xfap\xecl \xef\xe1"
                      "belsk\xe9 \xf3"
                      "dy")
        << QString::fromUtf8("Příliš žluťoučký kůň úpěl ďábelské ódy");
    QTest::newRow("euro, quotes, dash")
        << QByteArray("\x80\x84\x93\x96") << QString::fromUtf8("€„“–");
    // Bytes with no character in windows-1250 decode to the code point of the same number and
    // encode back to that byte, so the round trip loses nothing.
    QTest::newRow("undefined bytes come back unchanged")
        << QByteArray("\x81\x83\x88\x90\x98")
        << QString::fromUtf16(u"\u0081\u0083\u0088\u0090\u0098");
}

void TestIniFile::cp1250RoundTrip()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(Cp1250::decode(bytes), text);
    QCOMPARE(Cp1250::encode(text), bytes);
    QVERIFY(Cp1250::canEncode(text));
    // Characters outside the code page make canEncode false. encode writes one "?" for each such
    // character, so the emoji, two UTF-16 units, becomes a single "?".
    QVERIFY(!Cp1250::canEncode(u"日本"));
    QCOMPARE(Cp1250::encode(QString::fromUtf8("a😀b")), QByteArray("a?b"));
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
