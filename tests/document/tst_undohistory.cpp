/*
 * Checks an undo history that records edits made in a rich text box, or in any EditTarget, and
 * replays them backwards and forwards. Doc pairs a shown box with its history and, while recording
 * is on, appends the box's text on each stateChanged signal, so texts holds the state before the
 * first step and after each step. run turns a short script into key clicks, selections, pastes,
 * loads and key-handler calls. The tests undo and redo every recorded step and compare text,
 * selection and signal state. They also cover edits the history never saw, reentrant undo, random
 * edits in both layouts, memory per step, and a history over a plain string through StringTarget.
 */
#include "document/richtextbox.h"
#include "document/textedit.h"
#include "document/undohistory.h"
#include "support/testenv.h"

#include <QAbstractScrollArea>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {

using Selection = std::pair<int, int>; // start, length

/// A document's editor with its history, recording the text after every step the history
/// takes in and what the history tells its window.
struct Doc
{
    // The box is shown so that the key clicks the tests send to its view are handled, and it is
    // hooked to the history with recordInto before any edit.
    Doc()
    {
        box.show();
        box.recordInto(&history);
        // Each stateChanged keeps both flags and whether undo was enabled at that moment;
        // editScripts expects that value to be false during an undo. While recording, it appends
        // the box's text, so one signal adds one entry and texts.size() - 1 counts the steps
        // taken.
        QObject::connect(&history, &UndoHistory::stateChanged, [this](bool undo, bool redo) {
            canUndo = undo;
            canRedo = redo;
            enabledDuringState = history.UndoEnabled();
            if (recording)
                texts.append(box.Text());
        });
        // Counts modified signals; editScripts expects one per undone or redone step whose text
        // differs, so a formatting-only step adds none.
        QObject::connect(&history, &UndoHistory::modified, [this] { ++modified; });
    }

    /// Starts recording from the current text.
    void start()
    {
        history.setUndoEnabled(true);
        // The history is reset after the test has set its text, so that text is the starting point
        // rather than a step; texts is seeded only afterwards, overwriting anything a signal
        // appended meanwhile.
        history.reset();
        texts = {box.Text()};
        recording = true;
        modified = 0;
    }

    Selection selection() const { return {box.SelStart(), box.SelLength()}; }

    // The view is a QPlainTextEdit in one layout and is treated as a QTextEdit otherwise; callers
    // switch overwrite mode on only around the keys they type.
    void setOverwrite(bool on)
    {
        if (auto *p = qobject_cast<QPlainTextEdit *>(box.view()))
            p->setOverwriteMode(on);
        else
            static_cast<QTextEdit *>(box.view())->setOverwriteMode(on);
    }

    // Inserts through insertMimeData with a text-only QMimeData, as a paste does, so the system
    // clipboard is neither read nor changed.
    void paste(const QString &text)
    {
        QMimeData data;
        data.setText(text);
        box.insertMimeData(&data);
    }

    // Writes the text as UTF-8 to a file in the test folder and loads it between beginLoad and
    // endLoad, handing endLoad the result of LoadFile. A failed write makes QVERIFY return from
    // this helper only, so the caller goes on.
    void load(const QString &text)
    {
        const QString path = env.path("loaded.txt");
        QVERIFY(TestEnv::writeAll(path, text.toUtf8()));
        history.beginLoad();
        history.endLoad(box.LoadFile(path));
    }

    TestEnv env{false};
    RichTextBox box;
    // Declared after box, so box exists when the history takes its address and outlives the
    // history, as members are built in order and destroyed in reverse.
    UndoHistory history{&box};
    QStringList texts;
    bool recording = false;
    bool canUndo = false;
    bool canRedo = false;
    // Starts true, so a test sees false only if a stateChanged came while undo was off.
    bool enabledDuringState = true;
    int modified = 0;
};

/// Runs one command of a small edit script through the control:
/// "t:abc" types, "<" Backspace, ">" Delete, "|" Enter, "s:4,5" selects, "w:text" writes over
/// the selection, "p:text" pastes, "o:X" types in overwrite mode, "r:old=new" replaces all,
/// "h:text" writes text over a found "</HEAD>" as a wizard does, "b" makes the selection bold,
/// "l:text" loads a file with the text, "k:command" runs the command from a key handler.
void run(Doc &doc, const QString &command)
{
    // mid(2) drops the letter and its colon: "t:abc" gives "abc", and the one-letter commands get
    // an empty string.
    const QString arg = command.mid(2);
    QWidget *view = doc.box.view();
    switch (command.at(0).unicode()) {
    case 't':
        QTest::keyClicks(view, arg);
        break;
    case '<':
        QTest::keyClick(view, Qt::Key_Backspace);
        break;
    case '>':
        QTest::keyClick(view, Qt::Key_Delete);
        break;
    case '|':
        QTest::keyClick(view, Qt::Key_Return);
        break;
    case 's':
        // Splits at the comma: "s:5,3" selects 3 characters from position 5, and "s:2,0" only
        // places the caret.
        doc.box.select(arg.section(u',', 0, 0).toInt(), arg.section(u',', 1, 1).toInt());
        break;
    case 'w':
        doc.box.setSelText(arg);
        break;
    case 'p':
        doc.paste(arg);
        break;
    case 'o':
        doc.setOverwrite(true);
        QTest::keyClicks(view, arg);
        doc.setOverwrite(false);
        break;
    case 'r':
        // Sets the whole replaced text at once, so the history has to find the changed span
        // itself. In "a cat\r\nno\r\ncat, cat" that span runs from the first "cat" at 2 to the
        // end, 17 characters, which become 23 with "mouse".
        doc.box.setText(doc.box.Text().replace(arg.section(u'=', 0, 0), arg.section(u'=', 1)));
        break;
    case 'h':
        // The caret goes to 0 so Find searches from the top. The found "</HEAD>" becomes the
        // selection and is written back after the argument, so only the argument is new text.
        doc.box.setSelStart(0);
        QVERIFY(doc.box.Find(QStringLiteral("</HEAD>"), true) >= 0);
        doc.box.setSelText(arg + QStringLiteral("</HEAD>"));
        break;
    case 'b':
        doc.box.setSelBold(true);
        break;
    case 'l':
        doc.load(arg);
        break;
    case 'k': { // the rest runs from a key handler, as a dialog opened by a key does
        // The lambda captures doc and arg by reference, which holds because keyClick delivers the
        // key before this scope ends. The nested command runs inside the KeyDown handler, and
        // keyCode is set to 0 there.
        const auto handler = QObject::connect(&doc.box, &RichTextBox::KeyDown, [&](KeyDownArgs *a) {
            run(doc, arg);
            a->keyCode = 0;
        });
        QTest::keyClick(view, Qt::Key_F2);
        // Disconnecting after the click keeps later keys, including those sent by the nested
        // command, from running it again.
        QObject::disconnect(handler);
        break;
    }
    default:
        QFAIL(qPrintable("unknown command " + command));
    }
}

// Reads the flat list two at a time as (start, length): {2, 0, 1, 0} gives (2, 0) and (1, 0).
QList<Selection> selections(std::initializer_list<int> pairs)
{
    QList<Selection> out;
    for (auto it = pairs.begin(); it != pairs.end(); it += 2)
        out.append({*it, *(it + 1)});
    return out;
}

} // namespace

// Each private slot is one test; a slot ending in _data fills the rows that QTest feeds, one at a
// time, to the slot of the same name without the suffix.
class TestUndoHistory : public QObject
{
    Q_OBJECT

private slots:
    void change_data();
    void change();
    void editScripts_data();
    void editScripts();
    void newEditEmptiesRedo();
    void untrackedEditRestartsHistory_data();
    void untrackedEditRestartsHistory();
    void undoAskedWhileUndoingIsIgnored();
    void randomEditsUndoAndRedoExactly_data();
    void randomEditsUndoAndRedoExactly();
    void stepsHoldOnlyWhatChanged();
    void historyOverAPlainText_data();
    void historyOverAPlainText();
    void textChangedBehindTheHistoryIsNotEdited();
};

namespace {

/// A plain string as the history's target, so the history is seen without any widget.
struct StringTarget : EditTarget
{
    QString s;
    int selStart = 0;
    int selLength = 0;

    int length() const override { return int(s.size()); }
    int caret() const override { return selStart; }
    QString text() const override { return s; }
    // Swaps the range for the text, puts the caret right after the inserted text with no
    // selection, and returns what was removed; the line-end arguments are ignored.
    QString replace(int position, int length, const QString &text, const LineEnds &,
                    LineEnds &) override
    {
        const QString old = s.mid(position, length);
        s.replace(position, length, text);
        selStart = position + int(text.size());
        selLength = 0;
        return old;
    }
    void select(int start, int length) override
    {
        selStart = start;
        selLength = length;
    }
    /// An edit as a user makes it: applied, then reported to the history.
    void edit(UndoHistory &h, int position, int length, const QString &text)
    {
        TextEdit e;
        e.position = position;
        LineEnds ends;
        e.removed = replace(position, length, text, {}, ends);
        e.inserted = text;
        h.recordEdit(e);
    }
};

} // namespace

void TestUndoHistory::change_data()
{
    // The rows fit a piece as long as the texts' length difference, taken from the longer text and
    // ending one before end. In the first two rows 5 - 1 - 2 = 2 gives "XY", and in the last row 4
    // - 1 - 2 = 1 gives "\r\n".
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("piece");
    // "abXYcd" is "abcd" with "XY" inserted at 2; the caret after the insertion is 4.
    QTest::newRow("inserted piece ends before the caret") << "abcd" << "abXYcd" << 5 << "XY";
    // Removing "XY" again: the caret is 2, the end passed is 2 + 1 + 2.
    QTest::newRow("removed piece starts after the caret") << "abXYcd" << "abcd" << 5 << "XY";
    // Texts of the same length have no inserted or removed piece, whatever end is.
    QTest::newRow("equal lengths give nothing") << "abc" << "xyz" << 2 << "";
    // Here the start, 1 - 1 - 3 = -3, lies before the text; it is clipped to 0, and the whole
    // "abc" is the piece.
    QTest::newRow("start before the text is clipped") << "" << "abc" << 1 << "abc";
    QTest::newRow("line break counts two") << "ab" << "a\r\nb" << 4 << "\r\n";
}

void TestUndoHistory::change()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, end);
    QFETCH(QString, piece);
    QCOMPARE(UndoHistory::Change(first, second, end), piece);
}

void TestUndoHistory::editScripts_data()
{
    // caret is the (start, length) selection set before recording; afterUndo and afterRedo hold
    // one selection per recorded step, in the order the steps are undone or redone.
    QTest::addColumn<QString>("initial");
    QTest::addColumn<Selection>("caret");
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QList<Selection>>("afterUndo"); // after the 1st, 2nd, ... undo
    QTest::addColumn<QList<Selection>>("afterRedo"); // after the 1st, 2nd, ... redo

    // Each typed character is its own step: undoing from "abc" leaves the caret at 2, 1, then 0,
    // and redoing puts it at 1, 2, then 3.
    QTest::newRow("three characters typed are three steps")
        << "" << Selection{0, 0} << QStringList{"t:abc"} << selections({2, 0, 1, 0, 0, 0})
        << selections({1, 0, 2, 0, 3, 0});
    QTest::newRow("deleted word comes back selected")
        << "one hello two" << Selection{4, 5} << QStringList{">"} << selections({4, 5})
        << selections({4, 0});
    QTest::newRow("backspaced character comes back with the caret after it")
        << "abc" << Selection{2, 0} << QStringList{"<"} << selections({2, 0}) << selections({1, 0});
    QTest::newRow("deleted character comes back with the caret after it")
        << "abc" << Selection{1, 0} << QStringList{">"} << selections({2, 0}) << selections({1, 0});
    QTest::newRow("Enter is taken out again") << "abcd" << Selection{2, 0} << QStringList{"|"}
                                              << selections({2, 0}) << selections({4, 0});
    // The box counts "\r\n" as two characters, and one Backspace at 4 removes both, leaving the
    // caret at 2 after the redo.
    QTest::newRow("deleted line break comes back unselected")
        << "ab\r\ncd" << Selection{4, 0} << QStringList{"<"} << selections({4, 0})
        << selections({2, 0});
    QTest::newRow("overwritten character is one step")
        << "abc" << Selection{1, 0} << QStringList{"o:X"} << selections({2, 0})
        << selections({2, 0});
    QTest::newRow("typing over a selection")
        << "hello world" << Selection{0, 5} << QStringList{"t:J"} << selections({0, 5})
        << selections({1, 0});
    // Redo selects the whole written tag, 9 characters from 4, while undo gives back the replaced
    // 2-character selection.
    QTest::newRow("tag written over the selection")
        << "say hi" << Selection{4, 2} << QStringList{"w:<B>hi</B>"} << selections({4, 2})
        << selections({4, 9});
    // The pasted "x\ny" is 3 characters, but the redo selection is 4 long, because the line break
    // comes back as "\r\n".
    QTest::newRow("paste") << "ab" << Selection{1, 0} << QStringList{"p:x\ny"} << selections({1, 0})
                           << selections({1, 4});
    QTest::newRow("replace all far from the caret")
        << "a cat\r\nno\r\ncat, cat" << Selection{0, 0} << QStringList{"r:cat=mouse"}
        << selections({2, 17}) << selections({2, 23});
    // "</HEAD>" starts at 14, after 12 characters of tags and one line break. Redo selects the 19
    // inserted characters: three spaces, the 14-character tag and "\r\n". The caret at 31 plays no
    // part in where the text goes.
    QTest::newRow("wizard writes at a found tag while the caret is in the body")
        << "<HTML><HEAD>\r\n</HEAD><BODY>\r\ntext\r\n</BODY></HTML>" << Selection{31, 0}
        << QStringList{"h:   <BASE HREF=\"\">\r\n"} << selections({14, 0}) << selections({14, 19});
    QTest::newRow("wizard opened by a key writes at a found tag")
        << "<HTML><HEAD>\r\n</HEAD><BODY>\r\ntext\r\n</BODY></HTML>" << Selection{31, 0}
        << QStringList{"k:h:<BASE>"} << selections({15, 0}) << selections({15, 6});
    QTest::newRow("replace all from a dialog opened by a key")
        << "a cat\r\nno\r\ncat, cat" << Selection{15, 0} << QStringList{"k:r:cat=mouse"}
        << selections({2, 17}) << selections({2, 23});
    // Loading counts as one step: undo gives the empty document back, and redo selects all 18
    // loaded characters, 10 + 2 + 6.
    QTest::newRow("undo after load gives the empty document back")
        << "" << Selection{0, 0} << QStringList{"l:first line\r\nsecond"} << selections({0, 0})
        << selections({0, 18});
    // Bold changes no text but is still one step; undo and redo both end with the caret at 4 and
    // no selection.
    QTest::newRow("formatting edits nothing and puts the caret back")
        << "abc def" << Selection{4, 3} << QStringList{"b"} << selections({4, 0})
        << selections({4, 0});
    // Seven commands make four steps: typed "x", typed "A", the 3 characters removed by writing an
    // empty string, and Enter. The selection commands add none.
    QTest::newRow("edits in different places")
        << "0123456789" << Selection{9, 0}
        << QStringList{"t:x", "s:0,0", "t:A", "s:5,3", "w:", "s:2,0", "|"}
        << selections({2, 0, 5, 3, 0, 0, 9, 0}) << selections({10, 0, 1, 0, 5, 0, 4, 0});
}

void TestUndoHistory::editScripts()
{
    QFETCH(QString, initial);
    QFETCH(Selection, caret);
    QFETCH(QStringList, script);
    QFETCH(QList<Selection>, afterUndo);
    QFETCH(QList<Selection>, afterRedo);

    Doc doc;
    // Text and caret are set before start, so neither becomes a step.
    doc.box.setText(initial);
    doc.box.select(caret.first, caret.second);
    doc.start();
    QVERIFY(!doc.history.canUndo());
    for (const QString &command : script)
        run(doc, command);
    doc.recording = false;
    const int steps = int(doc.texts.size()) - 1;
    QCOMPARE(steps, int(afterUndo.size()));
    // The undo list holds one entry more than there are steps.
    QCOMPARE(doc.history.UndoList().size(), steps + 1);
    QVERIFY(doc.canUndo);
    QVERIFY(!doc.canRedo);

    const int modifiedBefore = doc.modified;
    int textSteps = 0;
    for (int k = 1; k <= steps; ++k) {
        // texts[steps - k] is the text after k undos; only steps that change the text count toward
        // modified.
        const bool textChanges = doc.texts[steps - k] != doc.texts[steps - k + 1];
        textSteps += textChanges;
        doc.history.fDocUndo();
        QCOMPARE(doc.box.Text(), doc.texts[steps - k]);
        QCOMPARE(doc.selection(), afterUndo[k - 1]);
        QCOMPARE(doc.canUndo, k < steps);
        QVERIFY(doc.canRedo);
        QVERIFY(!doc.enabledDuringState); // the status fields wait for the next caret move
        QVERIFY(doc.history.UndoEnabled());
    }
    // One undo past the last step must leave the text as it was.
    doc.history.fDocUndo(); // nothing left: changes nothing
    QCOMPARE(doc.box.Text(), initial);
    QCOMPARE(doc.modified, modifiedBefore + textSteps);

    for (int k = 1; k <= steps; ++k) {
        doc.history.fDocRedo();
        QCOMPARE(doc.box.Text(), doc.texts[k]);
        QCOMPARE(doc.selection(), afterRedo[k - 1]);
        QVERIFY(doc.canUndo);
        QCOMPARE(doc.canRedo, k < steps);
        QVERIFY(doc.history.UndoEnabled());
    }
    doc.history.fDocRedo();
    QCOMPARE(doc.box.Text(), doc.texts.last());
    // Redoing everything fires modified once more for each text-changing step, hence twice
    // textSteps; the extra redo adds nothing.
    QCOMPARE(doc.modified, modifiedBefore + 2 * textSteps);
}

void TestUndoHistory::newEditEmptiesRedo()
{
    Doc doc;
    doc.start();
    // Types "ab" as two steps; one undo leaves "a", with "b" to redo.
    QTest::keyClicks(doc.box.view(), "ab");
    doc.history.fDocUndo();
    QVERIFY(doc.canRedo);
    // A new edit after an undo clears the redo list, so the redo that follows does nothing and the
    // text stays "ac".
    QTest::keyClicks(doc.box.view(), "c");
    QVERIFY(!doc.canRedo);
    QVERIFY(doc.history.RedoList().isEmpty());
    doc.history.fDocRedo();
    QCOMPARE(doc.box.Text(), QString("ac"));
    doc.history.fDocUndo();
    // Two undos remove "c" and then "a", and nothing is left to undo.
    doc.history.fDocUndo();
    QCOMPARE(doc.box.Text(), QString());
    QVERIFY(!doc.canUndo);
}

void TestUndoHistory::untrackedEditRestartsHistory_data()
{
    // Kind 0 edits through a QTextCursor on the document, kind 1 first turns recording off, and
    // kind 2 also blocks the document's signals.
    QTest::addColumn<int>("kind");
    QTest::newRow("an edit the control could not capture") << 0;
    QTest::newRow("an edit while recording is off") << 1;
    QTest::newRow("an edit nobody reported") << 2;
}

void TestUndoHistory::untrackedEditRestartsHistory()
{
    QFETCH(int, kind);
    Doc doc;
    doc.box.setText("abc\r\ndef");
    doc.start();
    doc.box.setSelStart(0);
    QTest::keyClicks(doc.box.view(), "12");
    const int modified = doc.modified;

    // Removes "e" behind the control's back, or with recording off.
    QTextCursor cursor(doc.box.document());
    // The document counts the line break as one position, so in "12abc\r\ndef" position 7 is the
    // "e", although Text counts "\r\n" as two characters.
    cursor.setPosition(7);
    if (kind == 1)
        doc.history.setUndoEnabled(false);
    {
        // A null sender blocks nothing, so only kind 2 hides the deletion from whatever watches
        // the document's signals.
        const QSignalBlocker block(kind == 2 ? doc.box.document() : nullptr);
        cursor.deleteChar();
    }
    doc.history.setUndoEnabled(true);
    const QString after = QStringLiteral("12abc\r\ndf");
    QCOMPARE(doc.box.Text(), after);
    // When the edit was seen, the history is emptied and modified fires once; with kind 2 nothing
    // has been told yet, so those two are not checked.
    if (kind != 2) {
        QVERIFY(!doc.canUndo);
        QCOMPARE(doc.modified, modified + 1);
    }

    // Undo never edits text it cannot account for.
    doc.history.fDocUndo();
    QCOMPARE(doc.box.Text(), after);
    QVERIFY(!doc.canUndo);

    // Recording goes on from there.
    doc.box.setSelStart(doc.box.TextLength());
    // A new edit at the end is recorded from the changed text onward: undo takes back only "Z",
    // and redo restores it.
    QTest::keyClicks(doc.box.view(), "Z");
    doc.history.fDocUndo();
    QCOMPARE(doc.box.Text(), after);
    doc.history.fDocRedo();
    QCOMPARE(doc.box.Text(), after + "Z");
}

void TestUndoHistory::undoAskedWhileUndoingIsIgnored()
{
    Doc doc;
    doc.start();
    QTest::keyClicks(doc.box.view(), "abc");
    int changes = 0;
    // Every Change during the undo asks for another undo and a redo; the counts below show that
    // both are dropped while the first undo runs.
    QObject::connect(&doc.box, &RichTextBox::Change, [&] {
        ++changes;
        doc.history.fDocUndo();
        doc.history.fDocRedo();
    });
    doc.history.fDocUndo();
    QCOMPARE(changes, 1);
    QCOMPARE(doc.box.Text(), QString("ab"));
    // Three typed steps give an undo list of four entries; after the one undo that took effect it
    // holds three, and the redo list holds one.
    QCOMPARE(doc.history.UndoList().size(), 3);
    QCOMPARE(doc.history.RedoList().size(), 1);
    QVERIFY(doc.history.UndoEnabled());
}

void TestUndoHistory::randomEditsUndoAndRedoExactly_data()
{
    QTest::addColumn<RichTextBox::Layout>("layout");
    QTest::newRow("rich layout") << RichTextBox::Layout::Rich;
    QTest::newRow("plain layout") << RichTextBox::Layout::Plain;
}

void TestUndoHistory::randomEditsUndoAndRedoExactly()
{
    QFETCH(RichTextBox::Layout, layout);
    // A fresh seed each run, printed so that a failing run can be repeated with the same edits.
    const quint32 seed = QRandomGenerator::global()->generate();
    qInfo("seed %u", seed);
    QRandomGenerator rnd(seed);
    // The pieces include line breaks alone and doubled, a tab, a vertical tab, a non-ASCII letter
    // and a tag pair, so steps cross lines and characters of different kinds.
    const QStringList pieces = {"a",  "bc", "\r\n",     "x\r\ny", "\t", "long piece of text ",
                                "\v", "ž",  "\r\n\r\n", "<B></B>"};
    auto piece = [&] { return pieces[rnd.bounded(int(pieces.size()))]; };

    Doc doc;
    doc.box.setLayoutMode(layout);
    doc.box.setText("start\r\nof the\r\ndocument");
    doc.start();
    constexpr int kEdits = 2500;
    for (int i = 0; i < kEdits; ++i) {
        const int length = doc.box.TextLength();
        const int at = int(rnd.bounded(length + 1));
        // The selection starts anywhere up to the end and spans 0 to 5 characters, cut short at
        // the end of the text.
        doc.box.select(at, std::min(int(rnd.bounded(6)), length - at));
        QWidget *view = doc.box.view();
        switch (rnd.bounded(10)) {
        case 0:
            QTest::keyClick(view, Qt::Key_Backspace);
            break;
        case 1:
            QTest::keyClick(view, Qt::Key_Delete);
            break;
        case 2:
            QTest::keyClick(view, Qt::Key_Return);
            break;
        case 3:
            QTest::keyClicks(view, "q");
            break;
        case 4:
            doc.setOverwrite(true);
            QTest::keyClicks(view, "o");
            doc.setOverwrite(false);
            break;
        case 5:
            doc.paste(piece());
            break;
        case 6:
            // One time in ten, every occurrence of one piece is replaced with another through
            // setText; otherwise the selection is made bold.
            if (rnd.bounded(10) == 0) // replace all
                doc.box.setText(doc.box.Text().replace(piece(), piece()));
            else
                doc.box.setSelBold(true);
            break;
        case 7:
            // One time in 50, the text before the caret plus a piece is loaded; otherwise a piece
            // is written over the selection from a key handler.
            if (rnd.bounded(50) == 0)
                doc.load(doc.box.Text().left(at) + piece());
            else
                run(doc, "k:w:" + piece());
            break;
        default:
            doc.box.setSelText(piece());
        }
        // Undo and redo in between; the next edit then drops what was not redone.
        if (rnd.bounded(8) == 0 && doc.history.canUndo()) {
            doc.recording = false;
            const int current = int(doc.texts.size()) - 1;
            // current is the index of the present text, and back is 1 to min(current, 5).
            const int back = int(rnd.bounded(std::min(current, 5))) + 1;
            for (int k = 1; k <= back; ++k) {
                doc.history.fDocUndo();
                QCOMPARE(doc.box.Text(), doc.texts[current - k]);
            }
            // forward is 0 to back, so redo never passes the point where the undoing began.
            const int forward = int(rnd.bounded(back + 1));
            for (int k = 1; k <= forward; ++k) {
                doc.history.fDocRedo();
                QCOMPARE(doc.box.Text(), doc.texts[current - back + k]);
            }
            // Keeps the texts up to the present one: for example, current 10, back 3 and forward 1
            // leave 9 entries, indices 0 to 8.
            doc.texts.resize(current - back + forward + 1);
            doc.recording = true;
            // This recorded edit drops what was not redone, so canRedo must be false afterwards.
            doc.box.setSelText(piece());
            QVERIFY(!doc.canRedo);
        }
    }
    doc.recording = false;
    const int steps = int(doc.texts.size()) - 1;
    QCOMPARE(doc.history.UndoList().size(), steps + 1);
    // Undoing everything walks back through texts to its first entry, and redoing walks forward to
    // the last.
    for (int k = steps - 1; k >= 0; --k) {
        doc.history.fDocUndo();
        QCOMPARE(doc.box.Text(), doc.texts[k]);
    }
    QVERIFY(!doc.canUndo);
    for (int k = 1; k <= steps; ++k) {
        doc.history.fDocRedo();
        QCOMPARE(doc.box.Text(), doc.texts[k]);
    }
    QVERIFY(!doc.canRedo);
}

void TestUndoHistory::stepsHoldOnlyWhatChanged()
{
    Doc doc;
    QString big;
    // 2000 lines of under 40 characters each, tens of thousands in all, loaded before start so
    // that the load is not a step.
    for (int i = 0; i < 2000; ++i)
        big += QStringLiteral("line %1 of a document that is large\r\n").arg(i);
    doc.load(big);
    doc.start();
    const qsizetype base = doc.history.memoryUsage();
    doc.box.setSelStart(1000);
    QTest::keyClicks(doc.box.view(), "abcdefghij");
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(doc.box.view(), Qt::Key_Backspace);
    // Ten typed characters and ten Backspaces make 20 steps; on average each may add less than 200
    // to memoryUsage, far less than a copy of the text.
    const qsizetype perStep = (doc.history.memoryUsage() - base) / 20;
    QVERIFY2(perStep < 200, qPrintable(QString::number(perStep)));
    for (int i = 0; i < 20; ++i)
        doc.history.fDocUndo();
    // Twenty undos restore the loaded text exactly.
    QCOMPARE(doc.box.Text(), big);
}

void TestUndoHistory::historyOverAPlainText_data()
{
    // Edits as (position, removed length, inserted text); then undo all and redo all.
    QTest::addColumn<QString>("start");
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<QList<int>>("lengths");
    QTest::addColumn<QStringList>("inserts");
    QTest::addColumn<QList<int>>("selectionAfterFirstUndo"); // start, length
    // Types "abc" one character at a time; the first undo takes back "c" and leaves the caret at
    // 2.
    QTest::newRow("typing") << "" << QList<int>{0, 1, 2} << QList<int>{0, 0, 0}
                            << QStringList{"a", "b", "c"} << QList<int>{2, 0};
    // Removes " two" from 3; undo puts it back selected, 4 characters from 3.
    QTest::newRow("delete a word")
        << "one two" << QList<int>{3} << QList<int>{4} << QStringList{""} << QList<int>{3, 4};
    // Removes "\r\n" at 2; undo puts the caret after it, at 4, with no selection.
    QTest::newRow("line break put back")
        << "ab\r\ncd" << QList<int>{2} << QList<int>{2} << QStringList{""} << QList<int>{4, 0};
    // "cd" at 2 becomes "XYZ", then "a" at 0 becomes "_"; the first undo restores "a" and leaves
    // the caret after it, at 1.
    QTest::newRow("replace in the middle") << "abcdef" << QList<int>{2, 0} << QList<int>{2, 1}
                                           << QStringList{"XYZ", "_"} << QList<int>{1, 0};
}

void TestUndoHistory::historyOverAPlainText()
{
    QFETCH(QString, start);
    QFETCH(QList<int>, positions);
    QFETCH(QList<int>, lengths);
    QFETCH(QStringList, inserts);
    QFETCH(QList<int>, selectionAfterFirstUndo);
    StringTarget t;
    t.s = start;
    UndoHistory h(&t);
    h.setUndoEnabled(true);
    // texts keeps the string before and after each edit, so undoing all must reach the first entry
    // and redoing all the last.
    QStringList texts{t.s};
    for (int i = 0; i < positions.size(); ++i) {
        t.edit(h, positions[i], lengths[i], inserts[i]);
        texts << t.s;
    }
    QVERIFY(h.canUndo());
    h.fDocUndo();
    QCOMPARE(QList<int>({t.selStart, t.selLength}), selectionAfterFirstUndo);
    while (h.canUndo())
        h.fDocUndo();
    QCOMPARE(t.s, texts.first());
    while (h.canRedo())
        h.fDocRedo();
    QCOMPARE(t.s, texts.last());
}

void TestUndoHistory::textChangedBehindTheHistoryIsNotEdited()
{
    StringTarget t;
    UndoHistory h(&t);
    h.setUndoEnabled(true);
    t.edit(h, 0, 0, "abc");
    t.s = "xy"; // changed without telling the history
    // Undo finds "xy" where "abc" should be, leaves the string alone and drops the history.
    h.fDocUndo();
    QCOMPARE(t.s, QString("xy"));
    QVERIFY(!h.canUndo());
}

QTEST_MAIN(TestUndoHistory)
#include "tst_undohistory.moc"
