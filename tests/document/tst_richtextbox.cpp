#include "document/blockstate.h"
#include "document/controltext.h"
#include "document/keycodes.h"
#include "document/positionmap.h"
#include "document/richtextbox.h"
#include "document/undohistory.h"
#include "search/searchengine.h"
#include "support/filepermissions.h"
#include "support/testenv.h"

#include <QAbstractScrollArea>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

Q_DECLARE_METATYPE(TextEdit)

namespace {

// A file with a long line between short ones, in a mix of line ends: the long line is kept in
// pieces. Its words are numbered, so every piece differs.
QByteArray longLineFile()
{
    QByteArray line;
    for (int i = 0; line.size() <= 3 * RichTextBox::LongLineThreshold; ++i)
        line += "word" + QByteArray::number(i) + (i % 7 ? " " : "<b>");
    return "first\r\n" + line + "\nshort\r\n" + line.left(RichTextBox::LongLineThreshold + 5) +
           "\r\nlast";
}

// Opens longLineFile from a file, as a user does.
bool loadLongLineFile(TestEnv &env, RichTextBox &box)
{
    const QString path = env.path("long.txt");
    return TestEnv::writeAll(path, longLineFile()) && box.LoadFile(path);
}

// The editor's text of longLineFile: every line end is CR LF there.
QString longLineText()
{
    QString text = QString::fromLatin1(longLineFile());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

// Editor positions of the joins between the pieces of long lines.
QList<int> joinPositions(const RichTextBox &box)
{
    QList<int> joins;
    for (QTextBlock b = box.document()->begin(); b.isValid(); b = b.next()) {
        if (BlockState::isJoin(b) && b.next().isValid())
            joins.append(box.fromDocPosition(b.next().position()));
    }
    return joins;
}

// A text large enough that its lines are kept several to a paragraph: numbered lines of
// differing lengths, empty ones, a vertical tab, a few LF line ends among CR LF ones (early in
// the text: an edit in its middle crosses none), and a long line that is kept in pieces.
QByteArray groupedLinesFile()
{
    QByteArray bytes;
    for (int i = 0; bytes.size() <= PlainFill::LargeText + 100'000; ++i) {
        if (i == 5000) {
            for (int w = 0; w < 6000; ++w)
                bytes += "long" + QByteArray::number(w) + ' ';
        } else if (i % 11 != 3) {
            bytes += "line " + QByteArray::number(i) + QByteArray(i % 37, 'x');
        }
        if (i == 77)
            bytes += "\vtab";
        bytes += i % 500 == 499 && i < 3000 ? "\n" : "\r\n";
    }
    return bytes + "end";
}

// The editor's text of groupedLinesFile.
QString groupedLinesText()
{
    QString text = QString::fromLatin1(groupedLinesFile());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

bool loadGroupedLinesFile(TestEnv &env, RichTextBox &box)
{
    const QString path = env.path("grouped.txt");
    return TestEnv::writeAll(path, groupedLinesFile()) && box.LoadFile(path) &&
           PositionMap::groupsLines(*box.document());
}

// Editor position of the line end that a soft break in the middle of the document stands for.
int groupedBreak(const RichTextBox &box)
{
    const QTextDocument *doc = box.document();
    for (QTextBlock b = doc->findBlockByNumber(doc->blockCount() / 2); b.isValid(); b = b.next()) {
        if (const qsizetype at = b.text().indexOf(QChar::LineSeparator); at > 0)
            return box.fromDocPosition(b.position() + int(at));
    }
    return -1;
}

// "ab" CR LF "cd" CR LF CR LF "ef": lines of 2, 2, 0 and 2 characters.
const QString kThreeBreaks = QStringLiteral("ab\r\ncd\r\n\r\nef");

struct Recorder
{
    explicit Recorder(RichTextBox &box)
    {
        QObject::connect(&box, &RichTextBox::contentEdited,
                         [this](const TextEdit &e) { edits.append(e); });
    }
    QList<TextEdit> edits;
};

// Replaces `removed` characters at `at` with `inserted` in a control that read `file` (its text
// `before`) and records into `history`; checks that the text, the edits reported, the saved
// bytes and the undo are exactly those of the same change made to a plain string.
void checkEdit(TestEnv &env, RichTextBox &box, UndoHistory &history, const QByteArray &file,
               const QString &before, int at, int removed, const QString &inserted)
{
    QString expected = before;
    expected.replace(at, removed, inserted);
    Recorder rec(box);
    box.select(at, removed);
    box.setSelText(inserted);
    QVERIFY(box.Text() == expected);
    QCOMPARE(box.TextLength(), expected.size());
    QCOMPARE(box.LineCount(), expected.count(QStringLiteral("\r\n")) + 1);
    QCOMPARE(box.SelStart(), at + inserted.size());
    // The edit reported is exactly the change of the text.
    QString replayed = before;
    for (const TextEdit &e : rec.edits) {
        QVERIFY(e.removedKnown);
        QCOMPARE(replayed.mid(e.position, e.removed.size()), e.removed);
        replayed.replace(e.position, e.removed.size(), e.inserted);
    }
    QVERIFY(replayed == expected);
    // Saved: the bytes of the file with the same change, line ends as they were read.
    const QString copy = env.path("copy.txt");
    QCOMPARE(box.SaveFile(copy, RichTextBox::rtfText), RichTextBox::SaveResult::Ok);
    RichTextBox reread;
    QVERIFY(reread.LoadFile(copy));
    QVERIFY(reread.Text() == expected);
    // Undo brings the text back, and the file's bytes.
    history.fDocUndo();
    QVERIFY(box.Text() == before);
    QCOMPARE(box.SaveFile(copy, RichTextBox::rtfText), RichTextBox::SaveResult::Ok);
    QVERIFY(TestEnv::readAll(copy) == file);
}

} // namespace

class TestRichTextBox : public QObject
{
    Q_OBJECT

private slots:
    void positions_data();
    void positions();
    void selectionAcrossBreaks();
    void selTextReplaces_data();
    void selTextReplaces();
    void lines_data();
    void lines();
    void find_data();
    void find();
    void mixedCharacterFormat();
    void paragraphFormat();
    void changeAndSelChangeEvents();
    void keyDownSwallowsAndKeyPressReplaces();
    void editsTellWhatTheyRemoved_data();
    void editsTellWhatTheyRemoved();
    void wholeTextAndFormatEditsAreKnown_data();
    void wholeTextAndFormatEditsAreKnown();
    void writesFarApartAreOneUndoStep();
    void bothLayoutsBehaveAlike();
    void largeRtfOpensAsOneEditAndShows();
    void largeFormatChangeKeepsTheView();
    void fileRoundTrip();
    void plainFileSavedUnchanged_data();
    void plainFileSavedUnchanged();
    void editChangesOnlyItsBytes_data();
    void editChangesOnlyItsBytes();
    void unencodableSaveFailsAndKeepsFile();
    void failedSaveKeepsOldFile();
    void clipboardCarriesRtfAndText();
    void longLinePiecesReadAsOneLine();
    void editsAtHiddenBreaks_data();
    void editsAtHiddenBreaks();
    void keysStepOverJoins();
    void longLinesFromEditsAreCut();
    void stoppedLoadLeavesTheText_data();
    void stoppedLoadLeavesTheText();
    void longLineAcrossReadPartsIsCutAsAWhole();
    void groupedLinesReadAsLines();
    void keysAtGroupedLineEnds();
    void largeTextWrittenWholeIsGrouped();
    void undoAndRedoKeepLineEnds_data();
    void undoAndRedoKeepLineEnds();
    void stoppedRtfLoadLeavesTheText_data();
    void stoppedRtfLoadLeavesTheText();
};

void TestRichTextBox::positions_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("expected");
    QTest::newRow("start") << 0 << 0;
    QTest::newRow("end of first line") << 2 << 2;
    QTest::newRow("between CR and LF is before the break") << 3 << 2;
    QTest::newRow("start of second line") << 4 << 4;
    QTest::newRow("empty line") << 8 << 8;
    QTest::newRow("inside the empty line's break") << 9 << 8;
    QTest::newRow("start of last line") << 10 << 10;
    QTest::newRow("end of text") << 12 << 12;
    QTest::newRow("beyond the end") << 99 << 12;
    QTest::newRow("negative") << -5 << 0;
}

void TestRichTextBox::positions()
{
    QFETCH(int, set);
    QFETCH(int, expected);
    RichTextBox box;
    box.setText(kThreeBreaks);
    QCOMPARE(box.Text(), kThreeBreaks);
    QCOMPARE(box.TextLength(), 12);
    box.setSelStart(set);
    QCOMPARE(box.SelStart(), expected);
    QCOMPARE(box.SelLength(), 0);
    QCOMPARE(box.fromDocPosition(box.toDocPosition(expected)), expected);
}

void TestRichTextBox::selectionAcrossBreaks()
{
    RichTextBox box;
    box.setText(kThreeBreaks);
    box.setSelStart(1);
    box.setSelLength(4);
    QCOMPARE(box.SelText(), QString("b\r\nc"));
    QCOMPARE(box.SelLength(), 4);
    box.select(0, box.TextLength());
    QCOMPARE(box.SelText(), kThreeBreaks);
    box.setSelStart(5); // setting the start clears the selection
    QCOMPARE(box.SelLength(), 0);
}

void TestRichTextBox::selTextReplaces_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::newRow("insert at caret") << 1 << 0 << "X" << "aXb\r\ncd\r\n\r\nef" << 2;
    QTest::newRow("replace across a break") << 1 << 4 << "-" << "a-d\r\n\r\nef" << 2;
    QTest::newRow("CR LF makes a line") << 2 << 0 << "\r\nz" << "ab\r\nz\r\ncd\r\n\r\nef" << 5;
    QTest::newRow("lone LF makes a line") << 12 << 0 << "\ng" << "ab\r\ncd\r\n\r\nef\r\ng" << 15;
    QTest::newRow("delete all") << 0 << 12 << "" << "" << 0;
    QTest::newRow("tag around") << 0 << 2 << "<B>ab</B>" << "<B>ab</B>\r\ncd\r\n\r\nef" << 9;
}

void TestRichTextBox::selTextReplaces()
{
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, insert);
    QFETCH(QString, text);
    QFETCH(int, caret);
    RichTextBox box;
    box.setText(kThreeBreaks);
    box.select(start, length);
    box.setSelText(insert);
    QCOMPARE(box.Text(), text);
    QCOMPARE(box.SelStart(), caret);
    QCOMPARE(box.SelLength(), 0);
}

void TestRichTextBox::lines_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("lineStart");
    QTest::newRow("first") << 1 << 0 << 0;
    QTest::newRow("end of first") << 2 << 0 << 0;
    QTest::newRow("second") << 5 << 1 << 4;
    QTest::newRow("empty third") << 8 << 2 << 8;
    QTest::newRow("last") << 12 << 3 << 10;
}

void TestRichTextBox::lines()
{
    QFETCH(int, position);
    QFETCH(int, line);
    QFETCH(int, lineStart);
    RichTextBox box;
    box.setText(kThreeBreaks);
    QCOMPARE(box.LineCount(), 4);
    QCOMPARE(box.GetLineFromChar(position), line);
    box.setSelStart(position);
    QCOMPARE(box.GetLineFromChar(-1), line);
    QCOMPARE(box.LineIndex(line), lineStart);
    QCOMPARE(box.LineIndex(4), -1);
    RichTextBox empty;
    QCOMPARE(empty.LineCount(), 1);
}

void TestRichTextBox::find_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<int>("found");
    const QString page = QStringLiteral("<html>\r\n<HEAD>\r\n</HEAD>\r\n<body>\r\n</body>");
    QTest::newRow("ignores case") << page << 0 << 0 << "</head>" << false << 16;
    QTest::newRow("whole text without selection") << page << 20 << 0 << "<html>" << false << 0;
    QTest::newRow("only in the selection") << page << 10 << 20 << "</body>" << false << -1;
    QTest::newRow("inside the selection") << page << 10 << 21 << "<body>" << false << 25;
    QTest::newRow("whole word") << "catalog cat" << 0 << 0 << "cat" << true << 8;
    QTest::newRow("Czech capitals") << QString::fromUtf8("kůň ŽLUŤOUČKÝ") << 0 << 0
                                    << QString::fromUtf8("žluťoučký") << false << 4;
    QTest::newRow("missing") << page << 0 << 0 << "<title>" << false << -1;
}

void TestRichTextBox::find()
{
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, what);
    QFETCH(bool, wholeWord);
    QFETCH(int, found);
    RichTextBox box;
    box.setText(text);
    box.select(selStart, selLength);
    QCOMPARE(box.Find(what, wholeWord), found);
    if (found >= 0) {
        QCOMPARE(box.SelStart(), found);
        QCOMPARE(box.SelText().toLower(), what.toLower());
    }
}

void TestRichTextBox::mixedCharacterFormat()
{
    RichTextBox box;
    box.setFont(QFont("DejaVu Sans", 10));
    box.setText("plain bold");
    box.select(6, 4);
    box.setSelBold(true);
    box.setSelFontSize(14);
    box.setSelColor(QColor(255, 0, 0));
    QCOMPARE(box.SelBold(), std::optional<bool>(true));
    QCOMPARE(box.SelFontSize(), std::optional<double>(14));
    QCOMPARE(box.SelColor(), std::optional<QColor>(QColor(255, 0, 0)));

    box.select(3, 5); // "in bo": partly bold
    QCOMPARE(box.SelBold(), std::nullopt);
    QCOMPARE(box.SelFontSize(), std::nullopt);
    QCOMPARE(box.SelColor(), std::nullopt);
    QCOMPARE(box.SelItalic(), std::optional<bool>(false));
    QCOMPARE(box.SelFontName(), std::optional<QString>("DejaVu Sans"));

    box.setSelStart(2); // the caret reports the format it types with
    QCOMPARE(box.SelBold(), std::optional<bool>(false));
    QCOMPARE(box.SelFontSize(), std::optional<double>(10));
    box.setSelItalic(true); // no selection: for the next typed text only
    QCOMPARE(box.Text(), QString("plain bold"));
    QTest::keyClicks(box.view(), "x");
    box.select(2, 1);
    QCOMPARE(box.SelText(), QString("x"));
    QCOMPARE(box.SelItalic(), std::optional<bool>(true));
}

void TestRichTextBox::paragraphFormat()
{
    RichTextBox box;
    box.setText("one\r\ntwo\r\nthree");
    box.select(0, 6); // first two paragraphs
    box.setSelAlignment(RichTextBox::AlignCenter);
    box.setSelIndent(720);
    box.setSelHangingIndent(360);
    box.setSelRightIndent(1440);
    QCOMPARE(box.SelAlignment(), std::optional<int>(2));
    QCOMPARE(box.SelIndent(), std::optional<int>(720));
    QCOMPARE(box.SelHangingIndent(), std::optional<int>(360));
    QCOMPARE(box.SelRightIndent(), std::optional<int>(1440));
    box.setSelBullet(true);
    QCOMPARE(box.SelBullet(), std::optional<bool>(true));

    box.select(4, 8); // second and third paragraph
    QCOMPARE(box.SelAlignment(), std::nullopt);
    QCOMPARE(box.SelBullet(), std::nullopt);
    box.setSelAlignment(RichTextBox::AlignRight);
    QCOMPARE(box.SelAlignment(), std::optional<int>(1));
    box.setSelBullet(false);
    QCOMPARE(box.SelBullet(), std::optional<bool>(false));
    QCOMPARE(box.Text(), QString("one\r\ntwo\r\nthree")); // formats never change the text
}

void TestRichTextBox::changeAndSelChangeEvents()
{
    RichTextBox box;
    QSignalSpy change(&box, &RichTextBox::Change);
    QSignalSpy sel(&box, &RichTextBox::SelChange);
    box.setText("abc");
    QCOMPARE(change.count(), 1);
    box.setSelStart(1);
    QVERIFY(sel.count() >= 1);
    const int selBefore = sel.count();
    box.select(0, 2);
    QCOMPARE(sel.count(), selBefore + 1);
    box.setSelText("X");
    QCOMPARE(change.count(), 2);
    QCOMPARE(box.Text(), QString("Xc"));
}

void TestRichTextBox::keyDownSwallowsAndKeyPressReplaces()
{
    RichTextBox box;
    box.show();
    QList<std::pair<int, int>> downs;
    connect(&box, &RichTextBox::KeyDown, [&](KeyDownArgs *a) {
        downs.append({a->keyCode, a->shift});
        if (a->keyCode == KeyCodes::VK_F1 + 1) // F2 is taken by the handler
            a->keyCode = 0;
    });
    connect(&box, &RichTextBox::KeyPress, [](KeyPressArgs *a) {
        if (a->keyAscii == u'q')
            a->keyAscii = 0;
        else if (a->keyAscii == u'<')
            a->keyAscii = u'[';
    });
    QWidget *view = box.view();
    QTest::keyClicks(view, "aq<");
    QTest::keyClick(view, Qt::Key_F2);
    QTest::keyClick(view, 'B', Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_Return);
    QTest::keyClick(view, Qt::Key_5, Qt::KeypadModifier);
    QCOMPARE(box.Text(), QString("a[B\r\n5"));
    QCOMPARE(downs.value(0), std::make_pair(65, 0));
    QVERIFY(downs.contains(std::make_pair(113, 0)));
    QVERIFY(downs.contains(std::make_pair(66, 1)));
    QVERIFY(downs.contains(std::make_pair(13, 0)));
    QVERIFY(downs.contains(std::make_pair(101, 0)));
}

void TestRichTextBox::editsTellWhatTheyRemoved_data()
{
    QTest::addColumn<QString>("keys"); // a small script: letters type, < backspace, > delete
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QString>("inserted");
    QTest::newRow("type") << "x" << 2 << 0 << 2 << "" << "x";
    QTest::newRow("type over a selection") << "x" << 1 << 4 << 1 << "b\r\nc" << "x";
    QTest::newRow("backspace joins lines") << "<" << 4 << 0 << 2 << "\r\n" << "";
    QTest::newRow("delete a character") << ">" << 0 << 0 << 0 << "a" << "";
    QTest::newRow("delete an empty line") << ">" << 8 << 0 << 8 << "\r\n" << "";
    QTest::newRow("enter") << "|" << 1 << 0 << 1 << "" << "\r\n";
}

void TestRichTextBox::editsTellWhatTheyRemoved()
{
    QFETCH(QString, keys);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(int, position);
    QFETCH(QString, removed);
    QFETCH(QString, inserted);
    RichTextBox box;
    box.show();
    box.setText(kThreeBreaks);
    box.select(selStart, selLength);
    Recorder rec(box);
    for (QChar k : keys) {
        if (k == u'<')
            QTest::keyClick(box.view(), Qt::Key_Backspace);
        else if (k == u'>')
            QTest::keyClick(box.view(), Qt::Key_Delete);
        else if (k == u'|')
            QTest::keyClick(box.view(), Qt::Key_Return);
        else
            QTest::keyClicks(box.view(), QString(k));
    }
    QCOMPARE(rec.edits.size(), 1);
    const TextEdit &e = rec.edits.first();
    QVERIFY(e.removedKnown);
    QCOMPARE(e.position, position);
    QCOMPARE(e.removed, removed);
    QCOMPARE(e.inserted, inserted);
}

void TestRichTextBox::wholeTextAndFormatEditsAreKnown_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<bool>("formatOnly");
    QTest::newRow("whole text replaced far from the caret") << 0 << false;
    QTest::newRow("whole text cleared") << 1 << false;
    QTest::newRow("bullets on the last paragraph") << 2 << true;
    QTest::newRow("alignment of every paragraph") << 3 << true;
    QTest::newRow("typing in overwrite mode") << 4 << false;
    QTest::newRow("key handler replaces the whole text") << 5 << false;
    QTest::newRow("key handler writes far from the caret") << 6 << false;
}

// Each of these is one edit whose removed text is known, and that edit applied to the text
// before it gives the text after it.
void TestRichTextBox::wholeTextAndFormatEditsAreKnown()
{
    QFETCH(int, operation);
    QFETCH(bool, formatOnly);
    QString before;
    for (int i = 0; i < 3000; ++i)
        before += QStringLiteral("line %1\r\n").arg(i);
    before += QStringLiteral("last");
    RichTextBox box;
    box.show();
    box.setText(before);
    box.setSelStart(box.TextLength() - 2);
    Recorder rec(box);
    switch (operation) {
    case 0:
        box.setSelStart(0);
        box.setText(QString(before).replace("line", "row"));
        break;
    case 1:
        box.setText(QString());
        break;
    case 2:
        box.setSelBullet(true);
        break;
    case 3:
        box.select(0, box.TextLength());
        box.setSelAlignment(RichTextBox::AlignCenter);
        break;
    case 4:
        static_cast<QTextEdit *>(box.view())->setOverwriteMode(true);
        QTest::keyClicks(box.view(), "X");
        break;
    case 5:
    case 6:
        // A key that opens a dialog (find and replace, a wizard) which writes into the text.
        connect(&box, &RichTextBox::KeyDown, [&](KeyDownArgs *a) {
            if (operation == 5) {
                box.setText(QString(before).replace("line", "row"));
            } else {
                box.select(0, 4);
                box.setSelText("<HEAD>");
            }
            a->keyCode = 0;
        });
        QTest::keyClick(box.view(), Qt::Key_F2);
        break;
    }
    QCOMPARE(rec.edits.size(), 1);
    const TextEdit &e = rec.edits.first();
    QVERIFY(e.removedKnown);
    QCOMPARE(e.formatOnly, formatOnly);
    QCOMPARE(before.mid(e.position, e.removed.size()), e.removed);
    QCOMPARE(before.left(e.position) + e.inserted + before.mid(e.position + e.removed.size()),
             box.Text());
}

void TestRichTextBox::writesFarApartAreOneUndoStep()
{
    // An attribute at the caret and a rule in the head, further apart than any narrow copy of
    // the text around the selection reaches.
    QString before = QStringLiteral("<HEAD>\r\n</HEAD>\r\n");
    for (int i = 0; i < 20000; ++i)
        before += QStringLiteral("line %1\r\n").arg(i);
    before += QStringLiteral("<P>");
    RichTextBox box;
    box.setText(before);
    box.setSelStart(before.size() - 1);
    UndoHistory history(&box);
    box.recordInto(&history);
    history.setUndoEnabled(true);
    Recorder rec(box);
    box.editAsOne([&] {
        box.setSelText(QStringLiteral(" CLASS=\"x\""));
        QCOMPARE(box.Find(QStringLiteral("</HEAD>"), true), 8);
        box.setSelText(QStringLiteral("rule\r\n</HEAD>"));
    });
    const QString after = QStringLiteral("<HEAD>\r\nrule\r\n</HEAD>") + before.mid(15).chopped(1) +
                          QStringLiteral(" CLASS=\"x\">");
    QCOMPARE(box.Text(), after);
    QCOMPARE(box.SelStart(), 21); // after the last write
    QCOMPARE(rec.edits.size(), 1);
    QVERIFY(rec.edits.first().removedKnown);
    QCOMPARE(history.UndoList().size(), 2);
    history.fDocUndo();
    QCOMPARE(box.Text(), before);
    history.fDocRedo();
    QCOMPARE(box.Text(), after);
}

void TestRichTextBox::bothLayoutsBehaveAlike()
{
    for (auto layout : {RichTextBox::Layout::Rich, RichTextBox::Layout::Plain}) {
        RichTextBox box;
        box.show();
        box.setLayoutMode(layout);
        box.setText(kThreeBreaks);
        box.setSelStart(10);
        Recorder rec(box);
        QTest::keyClicks(box.view(), "Z");
        QCOMPARE(box.Text(), QString("ab\r\ncd\r\n\r\nZef"));
        QCOMPARE(box.SelStart(), 11);
        QCOMPARE(rec.edits.size(), 1);
        QCOMPARE(rec.edits[0].inserted, QString("Z"));
        box.select(4, 2);
        box.setSelBold(true);
        QCOMPARE(box.SelBold(), std::optional<bool>(true));
        QCOMPARE(rec.edits.last().formatOnly, true);
    }
    // Whole-content plain text above the size limit, or with a very long line, switches to the
    // fast layout.
    RichTextBox big;
    big.setText(QString(RichTextBox::PlainLayoutThreshold + 1, u'\n'));
    QCOMPARE(big.layoutMode(), RichTextBox::Layout::Plain);
    RichTextBox wide;
    wide.setText("short\n" + QString(RichTextBox::LongLineThreshold + 1, u'x'));
    QCOMPARE(wide.layoutMode(), RichTextBox::Layout::Plain);
}

void TestRichTextBox::largeRtfOpensAsOneEditAndShows()
{
    // Large enough to be shown in the plain layout, with its character formats.
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs40 ";
    QString text;
    for (int i = 0; rtf.size() <= RichTextBox::PlainLayoutThreshold; ++i) {
        rtf += "\\pard {\\b row} " + QByteArray::number(i) + "\\par\n";
        text += "row " + QString::number(i) + "\r\n";
    }
    rtf += "}";
    text.chop(2); // the last paragraph mark ends the text
    RichTextBox box;
    box.resize(400, 300);
    box.show();
    Recorder rec(box);
    box.setTextRTF(rtf);
    QCOMPARE(box.Text(), text);
    QCOMPARE(box.layoutMode(), RichTextBox::Layout::Plain);
    QCOMPARE(box.SelStart(), 0);
    box.select(0, 3);
    QCOMPARE(box.SelBold(), std::optional<bool>(true));
    // The edits reported tell the change from the old text to the new one, and no more,
    // however the layout is made.
    QString replayed;
    for (const TextEdit &e : rec.edits) {
        QVERIFY(e.removedKnown);
        QCOMPARE(replayed.mid(e.position, e.removed.size()), e.removed);
        replayed.replace(e.position, e.removed.size(), e.inserted);
    }
    QCOMPARE(replayed, text);
    // The view paints the text, and reaches the end at once.
    const QImage shot =
        box.view()->viewport()->grab().toImage().convertToFormat(QImage::Format_Grayscale8);
    int dark = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            dark += qGray(shot.pixel(x, y)) < 100;
    QVERIFY(dark > 100);
    QTest::keyClick(box.view(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(box.SelStart(), box.TextLength());
}

void TestRichTextBox::largeFormatChangeKeepsTheView()
{
    // A formatted document of some hundred thousand characters, still in the rich layout.
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";
    for (int i = 0; rtf.size() <= RichTextBox::PlainLayoutThreshold * 9 / 10; ++i)
        rtf += "paragraph {\\i " + QByteArray::number(i) + "} with some words to wrap\\par\n";
    rtf += "}";
    RichTextBox box;
    box.resize(400, 300);
    box.show();
    box.setTextRTF(rtf);
    QCOMPARE(box.layoutMode(), RichTextBox::Layout::Rich);
    QVERIFY(box.TextLength() > 400'000);
    QScrollBar *bar = box.view()->verticalScrollBar();
    // The layout of everything finishes while the window is idle.
    auto settle = [&] {
        for (qreal height = -1;;) {
            QTest::qWait(100);
            const qreal now = box.document()->documentLayout()->documentSize().height();
            if (now == height)
                return;
            height = now;
        }
    };
    settle();
    auto lineAtTop = [&] {
        const auto *view = static_cast<QTextEdit *>(box.view());
        return box.GetLineFromChar(box.fromDocPosition(view->cursorForPosition({5, 5}).position()));
    };
    for (const int at : {0, bar->maximum() / 2, bar->maximum()}) {
        bar->setValue(at);
        const int line = lineAtTop();
        // Select-all leaves the view where it is; bold over all of it too, once painted.
        box.selectAll();
        QCOMPARE(box.SelLength(), box.TextLength());
        QCOMPARE(lineAtTop(), line);
        const bool bold = !box.SelBold().value_or(false);
        box.setSelBold(bold);
        box.view()->viewport()->repaint();
        QCOMPARE(box.SelBold(), std::optional<bool>(bold));
        QVERIFY(std::abs(lineAtTop() - line) <= 1);
        settle();
    }
}

void TestRichTextBox::fileRoundTrip()
{
    TestEnv env(false);
    const QString path = env.path("a.txt");
    const QByteArray bytes("P\xf8\xedli\x9a \x9elu\x9dou\xe8k\xfd\r\nk\xf9\xf2\r\n");
    QVERIFY(TestEnv::writeAll(path, bytes));
    RichTextBox box;
    QVERIFY(box.LoadFile(path));
    QCOMPARE(box.Text(), QString::fromUtf8("Příliš žluťoučký\r\nkůň\r\n"));
    QCOMPARE(box.textFormat().encoding, TextEncoding::Windows1250);
    const QString copy = env.path("b.txt");
    QCOMPARE(box.SaveFile(copy, RichTextBox::rtfText), RichTextBox::SaveResult::Ok);
    QCOMPARE(TestEnv::readAll(copy), bytes);

    QString error;
    QVERIFY(!box.LoadFile(env.path("missing.txt"), &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(box.Text(), QString::fromUtf8("Příliš žluťoučký\r\nkůň\r\n"));
}

void TestRichTextBox::plainFileSavedUnchanged_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n");
    QTest::newRow("LF") << QByteArray("a\nb\n");
    QTest::newRow("CR") << QByteArray("a\rb\r");
    QTest::newRow("lone CR beside CR LF") << QByteArray("a\rb\r\nc\r");
    QTest::newRow("bare LF among CR LF") << QByteArray("a\r\nb\nc\r\n");
    QTest::newRow("lone CR among LF") << QByteArray("a\nb\rc\n");
    QTest::newRow("LF CR and CR CR LF") << QByteArray("a\n\rb\r\r\n");
    QTest::newRow("no final line end") << QByteArray("a\r\nb");
    QTest::newRow("line ends only") << QByteArray("\r\n\n\r\r\r\n\n");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("UTF-8 line and paragraph separators") << QByteArray("a\xE2\x80\xA8"
                                                                       "b\xE2\x80\xA9"
                                                                       "c\r\nd");
    QTest::newRow("UTF-8 with BOM, mixed") << QByteArray("\xEF\xBB\xBF"
                                                         "a\nb\r\n\xC5\xBE\r");
    QTest::newRow("UTF-16LE with BOM, mixed") << QByteArray("\xFF\xFE"
                                                            "a\0\r\0b\0\n\0\x28\x20"
                                                            "c\0\r\0\n\0",
                                                            18);
    QTest::newRow("object replacement character as text") << QByteArray("a\xEF\xBF\xBC"
                                                                        "b\n");
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all += char(i);
    for (int i = 255; i >= 0; --i)
        all += char(i);
    QTest::newRow("every byte up and down (windows-1250)") << all;
    QTest::newRow("binary with NUL bytes") << QByteArray("\x7f"
                                                         "ELF\x02\x01\0\0\n\0\r\0\n\r\n\n\xff",
                                                         17);
}

void TestRichTextBox::plainFileSavedUnchanged()
{
    QFETCH(QByteArray, bytes);
    TestEnv env(false);
    const QString path = env.path("a.txt");
    QVERIFY(TestEnv::writeAll(path, bytes));
    RichTextBox box;
    QVERIFY(box.LoadFile(path));
    const QString copy = env.path("b.txt");
    QCOMPARE(box.SaveFile(copy, RichTextBox::rtfText), RichTextBox::SaveResult::Ok);
    QCOMPARE(TestEnv::readAll(copy), bytes);
}

void TestRichTextBox::editChangesOnlyItsBytes_data()
{
    // The file below reads as "one\r\ntwo\r\nthree\r\nfour\r\n"; CR LF is its style.
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("keys"); // "\r" Return, "\b" Backspace
    QTest::addColumn<QByteArray>("saved");
    QTest::newRow("typing in a line")
        << 7 << 0 << "X" << QByteArray("one\rtwXo\r\nthree\nfour\r\n");
    QTest::newRow("Return inside a line ended by LF")
        << 12 << 0 << "\r" << QByteArray("one\rtwo\r\nth\r\nree\nfour\r\n");
    QTest::newRow("Return at the end of a line ended by CR")
        << 3 << 0 << "\r" << QByteArray("one\r\n\rtwo\r\nthree\nfour\r\n");
    QTest::newRow("Backspace over a CR")
        << 5 << 0 << "\b" << QByteArray("onetwo\r\nthree\nfour\r\n");
    QTest::newRow("removing an LF") << 15 << 2 << "\b" << QByteArray("one\rtwo\r\nthreefour\r\n");
    QTest::newRow("typing over a CR")
        << 2 << 4 << "E\rT" << QByteArray("onE\r\nTwo\r\nthree\nfour\r\n");
    QTest::newRow("removing a line with its end")
        << 5 << 5 << "\b" << QByteArray("one\rthree\nfour\r\n");
    QTest::newRow("removing from inside a line to inside the next")
        << 7 << 5 << "\b" << QByteArray("one\rtwree\nfour\r\n");
}

void TestRichTextBox::editChangesOnlyItsBytes()
{
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, keys);
    QFETCH(QByteArray, saved);
    TestEnv env(false);
    const QString path = env.path("a.txt");
    QVERIFY(TestEnv::writeAll(path, "one\rtwo\r\nthree\nfour\r\n"));
    RichTextBox box;
    box.show();
    QVERIFY(box.LoadFile(path));
    QVERIFY(box.hasMixedLineEnds());
    box.select(start, length);
    QTest::keyClicks(box.view(), keys);
    QCOMPARE(box.SaveFile(path, RichTextBox::rtfText), RichTextBox::SaveResult::Ok);
    QCOMPARE(TestEnv::readAll(path), saved);
    // Made uniform, every line takes the style.
    box.unifyLineEnds();
    QVERIFY(!box.hasMixedLineEnds());
    QCOMPARE(box.SaveFile(path, RichTextBox::rtfText), RichTextBox::SaveResult::Ok);
    QCOMPARE(TestEnv::readAll(path), box.Text().toLatin1());
}

void TestRichTextBox::unencodableSaveFailsAndKeepsFile()
{
    TestEnv env(false);
    const QString path = env.path("a.txt");
    QVERIFY(TestEnv::writeAll(path, "old \x9a"));
    RichTextBox box;
    QVERIFY(box.LoadFile(path));
    box.setSelStart(box.TextLength());
    box.setSelText(QString::fromUtf8(" 日本"));
    QVERIFY(!box.canSaveAsText());
    QString error;
    QCOMPARE(box.SaveFile(path, RichTextBox::rtfText, &error),
             RichTextBox::SaveResult::Unencodable);
    QVERIFY(!error.isEmpty());
    QCOMPARE(TestEnv::readAll(path), QByteArray("old \x9a"));
    TextFileFormat utf8 = box.textFormat();
    utf8.encoding = TextEncoding::Utf8;
    box.setTextFormat(utf8);
    QCOMPARE(box.SaveFile(path, RichTextBox::rtfText), RichTextBox::SaveResult::Ok);
    QCOMPARE(TestEnv::readAll(path), QString::fromUtf8("old š 日本").toUtf8());
}

void TestRichTextBox::failedSaveKeepsOldFile()
{
    const FilePermissionsApply permissions;
    QVERIFY(permissions.ok());
    TestEnv env(false);
    const QString dir = env.path("ro");
    QDir().mkpath(dir);
    QVERIFY(TestEnv::writeAll(dir + "/a.txt", "keep me"));
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    RichTextBox box;
    box.setText("new");
    QString error;
    QCOMPARE(box.SaveFile(dir + "/a.txt", RichTextBox::rtfText, &error),
             RichTextBox::SaveResult::WriteError);
    QFile::setPermissions(dir,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(!error.isEmpty());
    QCOMPARE(TestEnv::readAll(dir + "/a.txt"), QByteArray("keep me"));
}

void TestRichTextBox::clipboardCarriesRtfAndText()
{
    RichTextBox box;
    box.setText("one\r\ntwo");
    box.select(0, 6);
    std::unique_ptr<QMimeData> data(box.selectionMimeData());
    QCOMPARE(data->text(), QString("one\nt"));
    QVERIFY(data->data("text/rtf").startsWith("{\\rtf"));
    QCOMPARE(data->data("application/rtf"), data->data("text/rtf"));

    // Formatted text travels as RTF: bold stays bold in the other control.
    box.select(0, 3);
    box.setSelBold(true);
    RichTextBox formatted;
    formatted.setText("[]");
    formatted.setSelStart(1);
    formatted.setSelRTF(box.SelRTF());
    QCOMPARE(formatted.Text(), QString("[one]"));
    formatted.select(1, 3);
    QCOMPARE(formatted.SelBold(), std::optional<bool>(true));
    formatted.select(0, 1);
    QCOMPARE(formatted.SelBold(), std::optional<bool>(false));

    RichTextBox target;
    QMimeData plain;
    plain.setText("x\ny");
    target.insertMimeData(&plain);
    QCOMPARE(target.Text(), QString("x\r\ny"));
    QCOMPARE(target.SelStart(), 4);
}

void TestRichTextBox::longLinePiecesReadAsOneLine()
{
    TestEnv env(false);
    RichTextBox box;
    box.resize(600, 400);
    box.show();
    QVERIFY(loadLongLineFile(env, box));
    const QString text = longLineText();
    const QList<int> joins = joinPositions(box);
    QVERIFY(joins.size() >= 4);
    // The pieces are hidden: text, length, lines and positions are those of the file.
    QCOMPARE(box.Text(), text);
    QCOMPARE(box.TextLength(), text.size());
    QCOMPARE(box.LineCount(), 5);
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    int start = 0;
    for (int line = 0; line < lines.size(); ++line) {
        QCOMPARE(box.LineIndex(line), start);
        QCOMPARE(box.GetLineFromChar(start + int(lines[line].size()) / 2), line);
        start += int(lines[line].size()) + 2;
    }
    for (const int at : joins) {
        QCOMPARE(box.toDocPosition(at) - box.toDocPosition(at - 1), 2); // over the join
        QCOMPARE(box.fromDocPosition(box.toDocPosition(at)), at);
        box.select(at - 5, 10);
        QCOMPARE(box.SelText(), text.mid(at - 5, 10));
        // Copied text has no break at the join either.
        std::unique_ptr<QMimeData> data(box.selectionMimeData());
        QCOMPARE(data->text(), text.mid(at - 5, 10));
    }
    // Finding what spans a join, in both searches.
    const int join = joins.at(1);
    const QString needle = text.mid(join - 3, 6);
    QCOMPARE(SearchEngine::findDown(*box.document(), needle, join - 10, Qt::CaseSensitive),
             join - 3);
    QCOMPARE(SearchEngine::findUp(*box.document(), needle, join + 10, Qt::CaseSensitive), join - 3);
    const QList<TextRange> all =
        SearchEngine::findAll(*box.document(), QStringLiteral("word1"), Qt::CaseSensitive);
    QCOMPARE(all.size(), text.count(QStringLiteral("word1")));
    for (const TextRange &r : all)
        QCOMPARE(text.mid(r.start, 5), QStringLiteral("word1"));
    box.select(join - 20, 40);
    QCOMPARE(box.Find(needle), join - 3);
    QCOMPARE(box.SelLength(), 6);
    // Saved as it was read, as plain text and through RTF.
    const QString copy = env.path("copy.txt");
    QCOMPARE(box.SaveFile(copy, RichTextBox::rtfText), RichTextBox::SaveResult::Ok);
    QCOMPARE(TestEnv::readAll(copy), longLineFile());
    RichTextBox other;
    other.setTextRTF(box.TextRTF());
    QCOMPARE(other.Text(), text);
}

void TestRichTextBox::editsAtHiddenBreaks_data()
{
    // Which file, where the edit starts relative to a hidden break (a join between the pieces
    // of a long line, or a line end that is a soft break in a paragraph of grouped lines), how
    // much it removes and what it inserts.
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QString>("inserted");
    QTest::newRow("join: insert at the join") << false << 0 << 0 << "XY";
    QTest::newRow("join: insert a line break at the join") << false << 0 << 0 << "\r\n";
    QTest::newRow("join: insert a line break before it") << false << -2 << 0 << "A\r\nB";
    QTest::newRow("join: remove across the join") << false << -3 << 6 << "";
    QTest::newRow("join: replace across the join") << false << -3 << 6 << "new";
    QTest::newRow("join: remove the character before it") << false << -1 << 1 << "";
    QTest::newRow("join: remove the character after it") << false << 0 << 1 << "";
    QTest::newRow("join: remove over several joins") << false << -100 << 20000 << "";
    QTest::newRow("join: replace a line end after pieces") << false << 61000 << 2 << " ";
    QTest::newRow("grouped: insert before the line end") << true << 0 << 0 << "XY";
    QTest::newRow("grouped: insert at the start of the next line") << true << 2 << 0 << "XY";
    QTest::newRow("grouped: insert a line end") << true << 0 << 0 << "\r\n";
    QTest::newRow("grouped: insert lines") << true << 2 << 0 << "A\r\nB\r\nC";
    QTest::newRow("grouped: insert a vertical tab") << true << 2 << 0 << "\v";
    QTest::newRow("grouped: remove the line end") << true << 0 << 2 << "";
    QTest::newRow("grouped: remove across the line end") << true << -3 << 7 << "";
    QTest::newRow("grouped: replace across the line end") << true << -3 << 7 << "new\r\n";
    QTest::newRow("grouped: remove over many lines") << true << -100 << 30000 << "";
}

void TestRichTextBox::editsAtHiddenBreaks()
{
    QFETCH(bool, grouped);
    QFETCH(int, offset);
    QFETCH(int, removed);
    QFETCH(QString, inserted);
    TestEnv env(false);
    RichTextBox box;
    UndoHistory history(&box);
    box.recordInto(&history);
    QVERIFY(grouped ? loadGroupedLinesFile(env, box) : loadLongLineFile(env, box));
    history.reset();
    history.setUndoEnabled(true);
    const QString before = grouped ? groupedLinesText() : longLineText();
    const int at = grouped
                       ? groupedBreak(box) + offset
                       : std::min(joinPositions(box).at(1) + offset, int(before.size()) - removed);
    checkEdit(env, box, history, grouped ? groupedLinesFile() : longLineFile(), before, at, removed,
              inserted);
}

void TestRichTextBox::keysStepOverJoins()
{
    TestEnv env(false);
    RichTextBox box;
    box.resize(600, 400);
    box.show();
    QVERIFY(loadLongLineFile(env, box));
    QString text = longLineText();
    const int join = joinPositions(box).at(0);
    QWidget *view = box.view();
    // Arrows move one character at a time over the join, both ways and selecting.
    box.setSelStart(join - 2);
    for (int step = 1; step <= 4; ++step) {
        QTest::keyClick(view, Qt::Key_Right);
        QCOMPARE(box.SelStart(), join - 2 + step);
    }
    for (int step = 1; step <= 4; ++step) {
        QTest::keyClick(view, Qt::Key_Left);
        QCOMPARE(box.SelStart(), join + 2 - step);
    }
    box.setSelStart(join - 1);
    QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(box.SelText(), text.mid(join - 1, 2));
    // Backspace at the start of a piece and Delete at the end of one take a character.
    box.setSelStart(join);
    QTest::keyClick(view, Qt::Key_Backspace);
    text.remove(join - 1, 1);
    QCOMPARE(box.Text(), text);
    QCOMPARE(box.SelStart(), join - 1);
    QTest::keyClick(view, Qt::Key_Delete);
    text.remove(join - 1, 1);
    QCOMPARE(box.Text(), text);
    // Typing at the join writes there.
    QTest::keyClicks(view, QStringLiteral("ab"));
    text.insert(join - 1, QStringLiteral("ab"));
    QCOMPARE(box.Text(), text);
}

void TestRichTextBox::longLinesFromEditsAreCut()
{
    // A whole new text (compression, replace all), a paste into a short line and the undo of a
    // removal all bring long lines; each is cut into pieces once the operation is over, and
    // no edit tells of the cut.
    const QString text = longLineText();
    RichTextBox box;
    UndoHistory history(&box);
    box.recordInto(&history);
    history.setUndoEnabled(true);
    Recorder rec(box);
    box.setText(text);
    QCOMPARE(rec.edits.size(), 1);
    QVERIFY(joinPositions(box).size() >= 4);
    QCOMPARE(box.Text(), text);
    // Undone and done again, exactly; the file text has its lines whole.
    history.fDocUndo();
    QCOMPARE(box.Text(), QString());
    history.fDocRedo();
    QCOMPARE(box.Text(), text);
    QVERIFY(joinPositions(box).size() >= 4);
    QCOMPARE(box.plainFileText(),
             QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    box.setText(QStringLiteral("ab\r\ncd"));
    QVERIFY(joinPositions(box).isEmpty());
    box.select(1, 0);
    box.setSelText(text);
    QString expected = QStringLiteral("ab\r\ncd");
    expected.insert(1, text);
    QCOMPARE(box.Text(), expected);
    QVERIFY(joinPositions(box).size() >= 4);

    box.select(0, box.TextLength());
    box.setSelText(QString());
    QVERIFY(joinPositions(box).isEmpty());
    history.fDocUndo();
    QCOMPARE(box.Text(), expected);
    QVERIFY(joinPositions(box).size() >= 4);
    QCOMPARE(rec.edits.size(), 7);
}

void TestRichTextBox::stoppedLoadLeavesTheText_data()
{
    // After how many reports of progress the load is stopped (-1: never).
    QTest::addColumn<int>("stopAt");
    QTest::newRow("while reading") << 1;
    QTest::newRow("while taking the text in") << 4;
    QTest::newRow("not stopped") << -1;
}

void TestRichTextBox::stoppedLoadLeavesTheText()
{
    QFETCH(int, stopAt);
    TestEnv env(false);
    const QString path = env.path("large.txt");
    // More than a part of the text taken in at once, with a long line among short ones.
    QByteArray bytes;
    while (bytes.size() < 20'000'000)
        bytes += "A line of an ordinary text file, long enough to be read in parts.\n";
    bytes += longLineFile();
    QVERIFY(TestEnv::writeAll(path, bytes));
    RichTextBox box;
    box.show();
    const QString before = box.Text();
    Recorder rec(box);
    QList<double> reports;
    const RichTextBox::LoadResult result = box.LoadFileInSteps(path, [&](double done) {
        reports.append(done);
        return int(reports.size()) != stopAt;
    });
    QVERIFY(!reports.isEmpty());
    QVERIFY(std::is_sorted(reports.begin(), reports.end()));
    if (stopAt > 0) {
        QCOMPARE(result, RichTextBox::LoadResult::Cancelled);
        QCOMPARE(int(reports.size()), stopAt);
        QCOMPARE(box.Text(), before);
        QCOMPARE(box.TextLength(), 0);
        QVERIFY(rec.edits.isEmpty());
    } else {
        QCOMPARE(result, RichTextBox::LoadResult::Loaded);
        QVERIFY(reports.last() >= 0.99);
        QCOMPARE(box.TextLength(), bytes.size() + bytes.count('\n') - bytes.count("\r\n"));
        const QString copy = env.path("copy.txt");
        QCOMPARE(box.SaveFile(copy, RichTextBox::rtfText), RichTextBox::SaveResult::Ok);
        QCOMPARE(TestEnv::readAll(copy), bytes);
    }
}

void TestRichTextBox::longLineAcrossReadPartsIsCutAsAWhole()
{
    // A large file is decoded and taken in by parts of some megabytes; a line longer than a
    // part (with characters of several bytes, so that a part could end inside one) is cut
    // into the same pieces as the same text written in whole, and saved as it was read.
    TestEnv env(false);
    QByteArray line;
    for (int i = 0; line.size() < 10'000'000; ++i)
        line += "žluťoučký kůň " + QByteArray::number(i) + (i % 5 ? "," : "");
    const QByteArray bytes = "first\r\n" + line + "\r\nlast\r\n";
    const QString path = env.path("line.txt");
    QVERIFY(TestEnv::writeAll(path, bytes));
    RichTextBox read;
    read.show();
    QVERIFY(read.LoadFileInSteps(path, [](double) { return true; }) ==
            RichTextBox::LoadResult::Loaded);
    RichTextBox written;
    written.show();
    written.setText(QString::fromUtf8(bytes));
    QCOMPARE(read.TextLength(), written.TextLength());
    QVERIFY(read.Text() == written.Text());
    QCOMPARE(joinPositions(read), joinPositions(written));
    QCOMPARE(read.GetLineFromChar(read.TextLength()), 3);
    const QString copy = env.path("copy.txt");
    QCOMPARE(read.SaveFile(copy, RichTextBox::rtfText), RichTextBox::SaveResult::Ok);
    QVERIFY(TestEnv::readAll(copy) == bytes);
}

void TestRichTextBox::groupedLinesReadAsLines()
{
    TestEnv env(false);
    RichTextBox box;
    box.resize(600, 400);
    box.show();
    QVERIFY(loadGroupedLinesFile(env, box));
    const QString text = groupedLinesText();
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // Far fewer paragraphs than lines, and nothing of that shows.
    QVERIFY(box.document()->blockCount() * 10 < lines.size());
    QVERIFY(!joinPositions(box).isEmpty());
    QVERIFY(box.Text() == text);
    QVERIFY(ControlText::fromDocument(PositionMap::rawText(*box.document())) == text); // journal
    QCOMPARE(box.TextLength(), text.size());
    QCOMPARE(box.LineCount(), lines.size());
    int start = 0;
    for (int line = 0; line < lines.size(); ++line) {
        const int length = int(lines[line].size());
        if (line % 97 == 0 || (line > 4990 && line < 5010) || line == lines.size() - 1) {
            QCOMPARE(box.LineIndex(line), start);
            QCOMPARE(box.GetLineFromChar(start), line);
            QCOMPARE(box.GetLineFromChar(start + length), line);
            // Positions map there and back, over the line end too (its LF half is before it).
            for (int at = start + length - 1; at <= start + length + 2; ++at) {
                if (at < 0 || at > text.size())
                    continue;
                const int back = box.fromDocPosition(box.toDocPosition(at));
                const bool lf = at == start - 1 || at == start + length + 1;
                QCOMPARE(back, lf ? at - 1 : at);
            }
            if (start + length + 2 <= text.size()) {
                const int from = start + std::max(0, length - 2);
                box.select(from, start + length + 2 - from);
                QCOMPARE(box.SelText(), text.mid(from, start + length + 2 - from));
            }
        }
        start += length + 2;
    }
    QCOMPARE(box.LineIndex(int(lines.size())), -1);
    // Searches see the line ends as CR LF and find what spans one.
    const int lineEnd = groupedBreak(box);
    QVERIFY(lineEnd > 0);
    const QString across = text.mid(lineEnd - 3, 7);
    QVERIFY(across.contains(QStringLiteral("\r\n")));
    QCOMPARE(SearchEngine::findDown(*box.document(), across, 0, Qt::CaseSensitive),
             int(text.indexOf(across)));
    QCOMPARE(SearchEngine::findUp(*box.document(), across, int(text.size()), Qt::CaseSensitive),
             int(text.lastIndexOf(across)));
    const QString needle = QStringLiteral("line 12");
    const QList<TextRange> all = SearchEngine::findAll(*box.document(), needle, Qt::CaseSensitive);
    QCOMPARE(all.size(), text.count(needle));
    qsizetype from = 0;
    for (const TextRange &r : all) {
        from = text.indexOf(needle, from);
        QCOMPARE(r.start, int(from));
        ++from;
    }
    // Copied, the lines keep their ends, as text and through RTF into a small document.
    box.select(lineEnd - 40, 200);
    const QString copied = text.mid(lineEnd - 40, 200);
    std::unique_ptr<QMimeData> data(box.selectionMimeData());
    QCOMPARE(data->text(), QString(copied).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    RichTextBox small;
    small.setSelRTF(box.SelRTF());
    QCOMPARE(small.Text(), copied);
    // Saved as it was read.
    const QString copy = env.path("copy.txt");
    QCOMPARE(box.SaveFile(copy, RichTextBox::rtfText), RichTextBox::SaveResult::Ok);
    QVERIFY(TestEnv::readAll(copy) == groupedLinesFile());
    // What the control reads next keeps its soft breaks soft.
    box.setTextRTF("{\\rtf1 a\\line b\\par c}");
    QCOMPARE(box.Text(), QStringLiteral("a\vb\r\nc"));
    box.setText(QStringLiteral("d\ve"));
    QCOMPARE(box.Text(), QStringLiteral("d\ve"));
}

void TestRichTextBox::keysAtGroupedLineEnds()
{
    TestEnv env(false);
    RichTextBox box;
    box.resize(600, 400);
    box.show();
    QVERIFY(loadGroupedLinesFile(env, box));
    QString text = groupedLinesText();
    const int lineEnd = groupedBreak(box);
    QWidget *view = box.view();
    // A triple click selects the line under the mouse, with its line end, not the paragraph.
    auto *plain = qobject_cast<QPlainTextEdit *>(view);
    QVERIFY(plain);
    QTextCursor third(box.document());
    third.setPosition(box.toDocPosition(box.LineIndex(2) + 1));
    const QPoint point = plain->cursorRect(third).center();
    QTest::mouseDClick(plain->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseClick(plain->viewport(), Qt::LeftButton, {}, point);
    QCOMPARE(box.SelStart(), box.LineIndex(2));
    QCOMPARE(box.SelText(), text.split(QStringLiteral("\r\n")).at(2) + QStringLiteral("\r\n"));
    // An arrow crosses the line end in one step, as it crosses a paragraph break.
    box.setSelStart(lineEnd);
    QTest::keyClick(view, Qt::Key_Right);
    QCOMPARE(box.SelStart(), lineEnd + 2);
    QTest::keyClick(view, Qt::Key_Left);
    QCOMPARE(box.SelStart(), lineEnd);
    // Enter and Shift+Enter both end a line; Backspace at a line's start takes the line end.
    QTest::keyClick(view, Qt::Key_Return);
    text.insert(lineEnd, QStringLiteral("\r\n"));
    QTest::keyClick(view, Qt::Key_Return, Qt::ShiftModifier);
    text.insert(lineEnd + 2, QStringLiteral("\r\n"));
    QVERIFY(box.Text() == text);
    QCOMPARE(box.SelStart(), lineEnd + 4);
    QCOMPARE(box.GetLineFromChar(lineEnd + 4), box.GetLineFromChar(lineEnd) + 2);
    box.setSelStart(lineEnd + 6);
    QTest::keyClick(view, Qt::Key_Backspace);
    text.remove(lineEnd + 4, 2);
    QVERIFY(box.Text() == text);
    QTest::keyClicks(view, QStringLiteral("ab"));
    text.insert(lineEnd + 4, QStringLiteral("ab"));
    QVERIFY(box.Text() == text);
    QCOMPARE(box.TextLength(), text.size());
    QCOMPARE(box.LineCount(), text.count(QStringLiteral("\r\n")) + 1);
}

void TestRichTextBox::largeTextWrittenWholeIsGrouped()
{
    // A whole new text (compression, conversions) of a large document keeps its lines grouped
    // as a load does; undo and redo give back exactly each text.
    RichTextBox box;
    UndoHistory history(&box);
    box.recordInto(&history);
    history.setUndoEnabled(true);
    const QString small = QStringLiteral("small\vtext\r\nend");
    box.setText(small);
    const QString text = groupedLinesText();
    box.setText(text);
    QVERIFY(PositionMap::groupsLines(*box.document()));
    QVERIFY(box.document()->blockCount() * 10 < box.LineCount());
    QVERIFY(!joinPositions(box).isEmpty()); // the long line is in pieces
    QVERIFY(box.Text() == text);
    QCOMPARE(box.TextLength(), text.size());
    QCOMPARE(box.LineCount(), text.count(QStringLiteral("\r\n")) + 1);
    history.fDocUndo();
    QCOMPARE(box.Text(), small);
    QCOMPARE(box.LineCount(), 2);
    history.fDocRedo();
    QVERIFY(box.Text() == text);
}

void TestRichTextBox::stoppedRtfLoadLeavesTheText_data()
{
    // After how many reports of progress the load is stopped (-1: never).
    QTest::addColumn<int>("stopAt");
    QTest::newRow("while reading the file") << 1;
    QTest::newRow("while reading the RTF") << 4;
    QTest::newRow("not stopped") << -1;
}

void TestRichTextBox::stoppedRtfLoadLeavesTheText()
{
    // A formatted file tells how far its reading has come while the RTF is read, so that the
    // window paints and the user can stop it.
    QFETCH(int, stopAt);
    TestEnv env(false);
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 ";
    QString text;
    for (int i = 0; rtf.size() < 3'000'000; ++i) {
        rtf += "\\pard {\\b \\'f8\\'e1dek} " + QByteArray::number(i) + "\\par\n";
        text += QString::fromUtf8("řádek ") + QString::number(i) + "\r\n";
    }
    rtf += "}";
    text.chop(2);
    const QString path = env.path("large.rtf");
    QVERIFY(TestEnv::writeAll(path, rtf));
    RichTextBox box;
    box.resize(400, 300);
    box.show();
    Recorder rec(box);
    QList<double> reports;
    const RichTextBox::LoadResult result = box.LoadFileInSteps(path, [&](double done) {
        reports.append(done);
        QCoreApplication::processEvents(); // as the progress window does
        return int(reports.size()) != stopAt;
    });
    QVERIFY(std::is_sorted(reports.begin(), reports.end()));
    if (stopAt > 0) {
        QCOMPARE(result, RichTextBox::LoadResult::Cancelled);
        QCOMPARE(int(reports.size()), stopAt);
        QCOMPARE(box.TextLength(), 0);
        QVERIFY(rec.edits.isEmpty());
    } else {
        QCOMPARE(result, RichTextBox::LoadResult::Loaded);
        QVERIFY(reports.size() > 5);
        QVERIFY(box.Text() == text);
        QCOMPARE(rec.edits.size(), 1);
        box.select(0, 5);
        QCOMPARE(box.SelBold(), std::optional<bool>(true));
    }
}

void TestRichTextBox::undoAndRedoKeepLineEnds_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QString>("inserted");

    // Lines 1 and 2 end in LF and CR among CR LF ones; in the editor every line end is CR LF:
    // "one" 0-3, "two" 5-8, "three" 10-15, "four" 17-21.
    const QByteArray mixed = "one\r\ntwo\nthree\rfour\r\nfive";
    // The same lines within a text whose lines are kept grouped.
    QByteArray large = mixed + "\r\n";
    for (int i = 0; large.size() <= 1'100'000; ++i)
        large += "line " + QByteArray::number(i) + " of the grouped part\r\n";
    for (const auto &[name, file] : {std::pair{"small", mixed}, {"grouped", large}}) {
        QTest::addRow("%s: removed across the odd line ends", name) << file << 2 << 12 << "";
        QTest::addRow("%s: replaced by lines", name) << file << 6 << 8 << "x\r\ny\r\nz";
        QTest::addRow("%s: Enter in an odd line", name) << file << 7 << 0 << "\r\n";
        QTest::addRow("%s: odd line ends joined", name) << file << 8 << 2 << "";
        QTest::addRow("%s: all of it", name) << file << 0 << 26 << "-";
    }
}

// Undo and redo give each line the line end it had in the file: the bytes saved after undo are
// the file's, after redo those saved right after the edit.
void TestRichTextBox::undoAndRedoKeepLineEnds()
{
    QFETCH(QByteArray, file);
    QFETCH(int, at);
    QFETCH(int, removed);
    QFETCH(QString, inserted);
    TestEnv env(false);
    const QString path = env.path("mixed.txt");
    QVERIFY(TestEnv::writeAll(path, file));
    RichTextBox box;
    QVERIFY(box.LoadFile(path));
    UndoHistory history(&box);
    box.recordInto(&history);
    history.reset();
    history.setUndoEnabled(true);
    const QString before = box.Text();
    const QString copy = env.path("copy.txt");
    auto saved = [&] {
        return box.SaveFile(copy, RichTextBox::rtfText) == RichTextBox::SaveResult::Ok
                   ? TestEnv::readAll(copy)
                   : QByteArray();
    };

    box.select(at, removed);
    box.setSelText(inserted);
    const QString after = box.Text();
    const QByteArray edited = saved();
    QVERIFY(!edited.isEmpty());
    for (int round = 0; round < 2; ++round) {
        history.fDocUndo();
        QVERIFY(box.Text() == before);
        QVERIFY(saved() == file);
        history.fDocRedo();
        QVERIFY(box.Text() == after);
        QVERIFY(saved() == edited);
    }
}

QTEST_MAIN(TestRichTextBox)
#include "tst_richtextbox.moc"
