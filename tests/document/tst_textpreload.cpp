#include "document/blockstate.h"
#include "document/richtextbox.h"
#include "document/textpreload.h"
#include "support/testenv.h"

#include <QAbstractScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

namespace {

// Some megabytes of text with what a load must keep: mixed line ends, a long line (kept in
// pieces), characters of several bytes.
QByteArray largeFile(int lines)
{
    QByteArray bytes;
    for (int i = 0; i < lines; ++i)
        bytes += "Řádek " + QByteArray::number(i) + " souboru, žluťoučký kůň." +
                 (i % 1000 == 999 ? "\n" : "\r\n");
    QByteArray longLine;
    while (longLine.size() < 3 * RichTextBox::LongLineThreshold)
        longLine += "<td>" + QByteArray::number(longLine.size()) + "</td>";
    return bytes + longLine + "\r\nkonec";
}

// The editor's text of a file: every line break is CR LF there.
QString editorText(const QByteArray &bytes)
{
    QString text = QString::fromUtf8(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text.replace(u'\n', QStringLiteral("\r\n"));
}

// The paragraphs of a control's document, a piece of a long line marked.
QStringList blocksOf(const RichTextBox &box)
{
    QStringList blocks;
    for (QTextBlock b = box.document()->begin(); b.isValid(); b = b.next())
        blocks.append(b.text() + (BlockState::isJoin(b) ? "+" : ""));
    return blocks;
}

// A load whose progress reports are kept, with the bytes it says it read.
struct ReportedLoad
{
    RichTextBox::LoadResult result;
    QList<double> reports;
    QByteArray read;
};

ReportedLoad loadReporting(RichTextBox &box, const QString &path)
{
    ReportedLoad load;
    load.result = box.LoadFileInSteps(
        path,
        [&](double done) {
            load.reports.append(done);
            return true;
        },
        nullptr, &load.read);
    return load;
}

} // namespace

class TestTextPreload : public QObject
{
    Q_OBJECT

private slots:
    void readAheadFileIsTaken();
    void changedFileIsReadAgain();
    void stoppedLoadLeavesTheControl();
    void controlWithTextReadsItself();
    void fileAboveTheDocumentSizeIsSurveyedOnly();
};

void TestTextPreload::readAheadFileIsTaken()
{
    TestEnv env(false);
    const QString path = env.path("large.txt");
    const QByteArray bytes = largeFile(40'000);
    QVERIFY(bytes.size() > TextPreload::MinimumSize);
    QVERIFY(TestEnv::writeAll(path, bytes));
    RichTextBox ordinary;
    QVERIFY(ordinary.LoadFile(path));

    TextPreload preload({path});
    RichTextBox box;
    box.show();
    QSignalSpy replaced(&box, &RichTextBox::documentReplaced);
    const ReportedLoad load = loadReporting(box, path);
    QCOMPARE(load.result, RichTextBox::LoadResult::Loaded);
    QCOMPARE(replaced.count(), 1);
    QCOMPARE(replaced.at(0).at(0).value<const QTextDocument *>(), box.document());
    QVERIFY(std::is_sorted(load.reports.begin(), load.reports.end()));
    QCOMPARE(load.reports.last(), 1.0);
    QCOMPARE(load.read, bytes);
    // The same text, pieces, line ends and format as read the ordinary way.
    QCOMPARE(box.TextLength(), ordinary.TextLength());
    QCOMPARE(blocksOf(box), blocksOf(ordinary));
    QVERIFY(box.textFormat() == ordinary.textFormat());
    QCOMPARE(box.layoutMode(), ordinary.layoutMode());
    // Laid out as the view lays out its own: its font (with the shaping the layout chose) and
    // its wrap.
    QCOMPARE(box.document()->defaultFont(), ordinary.document()->defaultFont());
    QCOMPARE(box.document()->defaultFont(), box.view()->font());
    QCOMPARE(box.document()->defaultTextOption().wrapMode(),
             ordinary.document()->defaultTextOption().wrapMode());
    const QString copy = env.path("copy.txt");
    QCOMPARE(box.SaveFile(copy, RichTextBox::rtfText), RichTextBox::SaveResult::Ok);
    QVERIFY(TestEnv::readAll(copy) == bytes);
    // The control edits the document it took.
    QList<TextEdit> edits;
    connect(&box, &RichTextBox::contentEdited, this, [&](const TextEdit &e) { edits.append(e); });
    box.setFocus();
    QTest::keyClicks(box.view(), "x");
    QCOMPARE(box.Text().left(1), QStringLiteral("x"));
    QCOMPARE(edits.size(), 1);
    QCOMPARE(edits.at(0).inserted, QStringLiteral("x"));
    // Taken once: a second load reads the file itself.
    RichTextBox again;
    QVERIFY(again.LoadFile(path));
    QCOMPARE(again.TextLength(), ordinary.TextLength());
}

void TestTextPreload::changedFileIsReadAgain()
{
    TestEnv env(false);
    const QString path = env.path("large.txt");
    QVERIFY(TestEnv::writeAll(path, largeFile(40'000)));
    TextPreload preload({path});
    // Whether the worker read it before or after, the file is not what it was when asked.
    const QByteArray changed = largeFile(41'000);
    QVERIFY(TestEnv::writeAll(path, changed));
    RichTextBox box;
    QSignalSpy replaced(&box, &RichTextBox::documentReplaced);
    QVERIFY(box.LoadFile(path));
    QCOMPARE(replaced.count(), 0);
    const QString copy = env.path("copy.txt");
    QCOMPARE(box.SaveFile(copy, RichTextBox::rtfText), RichTextBox::SaveResult::Ok);
    QVERIFY(TestEnv::readAll(copy) == changed);
}

void TestTextPreload::stoppedLoadLeavesTheControl()
{
    TestEnv env(false);
    const QString path = env.path("large.txt");
    const QByteArray bytes = largeFile(200'000);
    QVERIFY(TestEnv::writeAll(path, bytes));
    TextPreload preload({path});
    RichTextBox box;
    box.show();
    const QTextDocument *own = box.document();
    QList<TextEdit> edits;
    connect(&box, &RichTextBox::contentEdited, this, [&](const TextEdit &e) { edits.append(e); });
    QCOMPARE(box.LoadFileInSteps(path, [](double) { return false; }),
             RichTextBox::LoadResult::Cancelled);
    QCOMPARE(box.document(), own);
    QCOMPARE(box.TextLength(), 0);
    QVERIFY(edits.isEmpty());
    // Opened again, it is read as it is.
    QCOMPARE(box.LoadFileInSteps(path, [](double) { return true; }),
             RichTextBox::LoadResult::Loaded);
    QVERIFY(box.Text() == editorText(bytes));
}

void TestTextPreload::controlWithTextReadsItself()
{
    // Only a control with nothing in it takes a document read ahead: its own is replaced.
    TestEnv env(false);
    const QString path = env.path("large.txt");
    const QByteArray bytes = largeFile(40'000);
    QVERIFY(TestEnv::writeAll(path, bytes));
    TextPreload preload({path});
    RichTextBox box;
    box.setText(QStringLiteral("něco"));
    QSignalSpy replaced(&box, &RichTextBox::documentReplaced);
    QVERIFY(box.LoadFile(path));
    QCOMPARE(replaced.count(), 0);
    QVERIFY(box.Text() == editorText(bytes));
}

void TestTextPreload::fileAboveTheDocumentSizeIsSurveyedOnly()
{
    TestEnv env(false);
    const QString path = env.path("huge.txt");
    // Long lines keep the paragraphs few, and the test quick.
    const QByteArray line =
        QByteArray("Řádek delšího textu, příliš žluťoučký kůň úpěl ďábelské ódy. ").repeated(8) +
        "\r\n";
    const QByteArray bytes =
        line.repeated(TextPreload::MaximumSize / line.size() + 1) + largeFile(2'000);
    QVERIFY(bytes.size() > TextPreload::MaximumSize);
    QVERIFY(TestEnv::writeAll(path, bytes));
    {
        TextPreload preload({path});
        TextPreload::Ready ready;
        QCOMPARE(TextPreload::take(path, {}, ready), TextPreload::Outcome::Ready);
        QVERIFY(!ready.doc);
        QVERIFY(ready.reader);
        QVERIFY(ready.bytes == bytes);
    }
    {
        // Stopped while its text goes in: the control is as it was.
        TextPreload preload({path});
        RichTextBox box;
        box.show();
        const TextFileFormat format = box.textFormat();
        QCOMPARE(box.LoadFileInSteps(path, [](double done) { return done < 0.5; }),
                 RichTextBox::LoadResult::Cancelled);
        QCOMPARE(box.TextLength(), 0);
        QVERIFY(box.textFormat() == format);
    }
    TextPreload preload({path});
    RichTextBox box;
    box.show();
    const ReportedLoad load = loadReporting(box, path);
    QCOMPARE(load.result, RichTextBox::LoadResult::Loaded);
    QVERIFY(std::is_sorted(load.reports.begin(), load.reports.end()));
    QCOMPARE(load.reports.last(), 1.0);
    QVERIFY(load.read == bytes);
    QVERIFY(box.Text() == editorText(bytes));
    const QString copy = env.path("copy.txt");
    QCOMPARE(box.SaveFile(copy, RichTextBox::rtfText), RichTextBox::SaveResult::Ok);
    QVERIFY(TestEnv::readAll(copy) == bytes);
}

QTEST_MAIN(TestTextPreload)
#include "tst_textpreload.moc"
