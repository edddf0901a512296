/*
 * Drives the search-and-replace dialog and the F3/F4 commands against a real editor widget whose
 * message boxes are scripted, then checks the selections, texts and messages after each step.
 * Fixture clears the dialog and the shared search state, so every test starts from nothing.
 * withDialog arms a zero-delay single-shot timer before opening, so the action runs inside the
 * modal dialog's event loop. Expected steps are written as "start+length", with "!" in front when
 * a message was shown. The last test loads files large enough for the document to group lines, and
 * checks that search, replace, save and undo agree with plain QString operations on the same text.
 */
#include "document/richtextbox.h"
#include "document/undohistory.h"
#include "search/frmsearch.h"
#include "search/searchcommands.h"
#include "search/searchengine.h"
#include "document/plainfill.h"
#include "document/positionmap.h"
#include "support/scripteddialogs.h"
#include "support/testenv.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

// Registers TextEdit as a Qt metatype so it can be used as the argument type of the contentEdited
// signal.
Q_DECLARE_METATYPE(TextEdit)

namespace {

// A window with an editor, a fresh search state and scripted message boxes.
struct Fixture
{
    // Unloading the dialog and then processing deferred deletions removes any dialog left by a
    // previous test before frmSearch::loaded() is asked again. Resetting SearchState keeps texts
    // and options from an earlier data row from leaking into this one.
    explicit Fixture(const QString &text, int caret = 0)
    {
        frmSearch::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        searchState() = SearchState{};
        rtb = new RichTextBox(&window);
        window.resize(400, 300);
        window.show();
        // The text is set before the caret, so the caret index refers to this text.
        rtb->setText(text);
        rtb->setSelStart(caret);
    }
    // A dialog still loaded at the end is unloaded, so it does not outlive the window it was
    // opened over.
    ~Fixture() { frmSearch::unload(); }

    QString selection() const
    {
        // Example: a selection from 4 to 7 gives "4+3"; a bare caret at 1 gives "1+0".
        return QStringLiteral("%1+%2").arg(rtb->SelStart()).arg(rtb->SelLength());
    }

    // Declared first, so it is constructed before the window and editor and destroyed after them;
    // the editor's messages are recorded here.
    ScriptedServices services;
    QWidget window;
    // Parented to window, which deletes it.
    RichTextBox *rtb = nullptr;
};

// Runs `open`, and `act` on the dialog once it is shown modally; a dialog left open is closed
// with "&Zrušit". True when the dialog was shown.
bool withDialog(const std::function<void()> &open, const std::function<void(frmSearch *)> &act)
{
    // Stays false when open() returns without the dialog becoming visible, because the timer is
    // destroyed on return and never fires.
    bool shown = false;
    QTimer timer;
    timer.setSingleShot(true);
    // The timeout runs once, inside the modal loop started by open(). If the dialog is not visible
    // at that moment, act is never called.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        frmSearch *dialog = frmSearch::loaded();
        if (!dialog || !dialog->isVisible())
            return;
        shown = true;
        act(dialog);
        // A hit unloads the dialog, but a miss or a plain check leaves it showing. Clicking
        // "&Zrušit" then ends the modal loop; without that click, open() would never return.
        if (frmSearch *still = frmSearch::loaded(); still && still->isVisible())
            still->cmdExit->click();
    });
    timer.start(0);
    open();
    return shown;
}

// Opens the dialog for the fixture's editor and acts on it.
bool inDialog(Fixture &f, const std::function<void(frmSearch *)> &act)
{
    return withDialog([&] { ShowSearchDialog(f.rtb, &f.window); }, act);
}

// The editor's text of a file's bytes (Latin-1 here): every line end, CR LF, LF or CR, is CR LF.
QString editorText(const QByteArray &bytes)
{
    // Order matters: CR LF is collapsed first, so its CR does not become a second line end.
    // Example: "a\r\nb\rc\n" gives "a\nb\nc\n", then "a\r\nb\r\nc\r\n".
    QString text = QString::fromLatin1(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

// Fills a field as typing would (the test keyboard knows only ASCII).
void typeInto(QLineEdit *field, const QString &text)
{
    // Clearing and then inserting sets text that keyClicks could not type, such as Czech letters
    // or CR LF.
    field->clear();
    field->insert(text);
}

} // namespace

class TestFrmSearch : public QObject
{
    Q_OBJECT

private slots:
    void dialogCaptionsAndButtons();
    void searchSequences_data();
    void searchSequences();
    void notFoundMessages();
    void replaceNext_data();
    void replaceNext();
    void emptySearchTextOpensDialog_data();
    void emptySearchTextOpensDialog();
    void noDocumentDoesNothing();
    void dialogLifecycle();
    void replaceAll_data();
    void replaceAll();
    void replaceAllIsOneChangeAndKeepsFormat();
    void groupedDocumentsSearchAsSmallOnes_data();
    void groupedDocumentsSearchAsSmallOnes();
};

// Checks the Czech captions, the mnemonic buddies, the fixed size and modality, and that the
// action buttons are enabled only while the find field has text.
void TestFrmSearch::dialogCaptionsAndButtons()
{
    Fixture f(QStringLiteral("abc"));
    const bool shown = inDialog(f, [](frmSearch *d) {
        QCOMPARE(d->windowTitle(), QString("Hledání a nahrazování ..."));
        QVERIFY(d->isModal());
        QVERIFY(!d->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!d->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        // Equal minimum and maximum sizes mean the dialog cannot be resized.
        QCOMPARE(d->minimumSize(), d->maximumSize());
        QStringList labels;
        // Each label becomes "text>buddy name". Sorting the list makes the comparison independent
        // of child order.
        for (QLabel *l : d->findChildren<QLabel *>())
            labels << l->text() + u'>' + (l->buddy() ? l->buddy()->objectName() : QString());
        labels.sort();
        QCOMPARE(labels, QStringList({"&Co hledat:>txtFind", "&Nahradit s:>txtReplace"}));
        QCOMPARE(d->fraDirection->title(), QString("Směr:"));
        QCOMPARE(d->optDirection[0]->text(), QString("Nahor&u"));
        QCOMPARE(d->optDirection[1]->text(), QString("&Dole"));
        QVERIFY(d->optDirection[1]->isChecked());
        QCOMPARE(d->chkCase->text(), QString("Rozlišovat velikost &písmen"));
        QCOMPARE(d->cmdFind->text(), QString("&Hledat"));
        QVERIFY(d->cmdFind->isDefault());
        QCOMPARE(d->cmdReplace->text(), QString("Nah&radit"));
        QCOMPARE(d->cmdReplaceAll->text(), QString("Nahradit &vše"));
        QCOMPARE(d->cmdExit->text(), QString("&Zrušit"));

        // The three action buttons follow the find field.
        const QList<QPushButton *> actions{d->cmdFind, d->cmdReplace, d->cmdReplaceAll};
        // Empty field: all three actions are off. Typing "a" turns them on, and Backspace turns
        // them off again, while "&Zrušit" stays enabled throughout.
        for (QPushButton *b : actions)
            QVERIFY(!b->isEnabled());
        QTest::keyClicks(d->txtFind, "a");
        for (QPushButton *b : actions)
            QVERIFY(b->isEnabled());
        QTest::keyClick(d->txtFind, Qt::Key_Backspace);
        for (QPushButton *b : actions)
            QVERIFY(!b->isEnabled());
        QVERIFY(d->cmdExit->isEnabled());
    });
    QVERIFY(shown);
}

// The first step comes from the dialog's "&Hledat", the others from F3. Each expected step is
// the selection afterwards, "!" in front when the not-found message was shown.
void TestFrmSearch::searchSequences_data()
{
    // Trace of "up from c": in "abc abc abc" the caret is at 9, so the hit at 8 begins at c - 1
    // and is skipped. The nearest earlier hit is 4+3, then F3 reaches 0+3, and the next F3 misses
    // but keeps 0+3. Down searches never wrap, and a miss keeps the last hit selected.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<bool>("up");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<QString>("steps");

    QTest::newRow("down, F3, F3 ends and keeps the last hit")
        << "abc abc" << 0 << "abc" << false << false << "0+3 4+3 !4+3 !4+3";
    // In "aaa" the second hit is at 1, because each F3 resumes one past the previous hit's start,
    // not past its end.
    QTest::newRow("down finds overlapping occurrences")
        << "aaa" << 0 << "aa" << false << false << "0+2 1+2 !1+2";
    QTest::newRow("down from the caret") << "abc abc" << 2 << "abc" << false << false << "4+3";
    QTest::newRow("up from 0") << "abc abc" << 0 << "abc" << true << false << "!0+0";
    QTest::newRow("up from c skips the hit at c - 1, then F3 goes back")
        << "abc abc abc" << 9 << "abc" << true << false << "4+3 0+3 !0+3";
    QTest::newRow("ignoring case") << "x abc" << 0 << "ABC" << false << false << "2+3 !2+3";
    QTest::newRow("matching case") << "x abc ABC" << 0 << "ABC" << false << true << "6+3 !6+3";
    QTest::newRow("Czech letters ignoring case")
        << "kůň KŮŇ" << 0 << "KŮŇ" << false << false << "0+3 4+3";
    QTest::newRow("Czech letters matching case")
        << "kůň KŮŇ" << 0 << "KŮŇ" << false << true << "4+3";
    // The needle "b\r\na" spans the CR LF, so the hit 1+4 counts both break characters.
    QTest::newRow("over line breaks") << "ab\r\nab\r\n"
                                      << 0 << "b\r\na" << false << false << "1+4 !1+4";
}

void TestFrmSearch::searchSequences()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, needle);
    QFETCH(bool, up);
    QFETCH(bool, matchCase);
    QFETCH(QString, steps);
    Fixture f(text, caret);
    QStringList seen;
    // A step is marked "!" when the scripted message list grew during it.
    auto record = [&](int messagesBefore) {
        const bool told = f.services.dialogs.messages().size() > messagesBefore;
        seen << (told ? QStringLiteral("!") : QString()) + f.selection();
    };
    // The first step comes from the dialog; F3 repeats until as many steps are recorded as the
    // expected string lists.
    const int count = int(steps.split(u' ').size());
    QVERIFY(inDialog(f, [&](frmSearch *d) {
        typeInto(d->txtFind, needle);
        d->optDirection[up ? 0 : 1]->click();
        d->chkCase->setChecked(matchCase);
        d->cmdFind->click();
    }));
    record(0);
    while (seen.size() < count) {
        const int before = int(f.services.dialogs.messages().size());
        SearchNextCommand(f.rtb, &f.window);
        record(before);
    }
    QCOMPARE(seen.join(u' '), steps);
    // A hit unloads the dialog; a miss leaves it open (and "&Zrušit" hid it here).
    QCOMPARE(frmSearch::loaded() == nullptr, !steps.startsWith(u'!'));
}

// An absent needle gives the find message and the replace message, each with the needle quoted;
// the replace message ends in three spaces.
void TestFrmSearch::notFoundMessages()
{
    Fixture f(QStringLiteral("abc"));
    QVERIFY(inDialog(f, [](frmSearch *d) {
        typeInto(d->txtFind, "xyz");
        typeInto(d->txtReplace, "R");
        d->cmdFind->click();
        d->cmdReplace->click();
        // Both messages leave the dialog open.
        QVERIFY(d->isVisible());
    }));
    QCOMPARE(
        f.services.dialogs.messages(),
        QStringList({"Ukončení hledání: \"xyz\"", "Ukončení nahrazování: \"xyz\" za \"R\"   "}));
    // The message box title is the application caption.
    QCOMPARE(f.services.dialogs.shown.first().title, QString("Orn Text Editor"));
}

// "Nah&radit" in the dialog finds the first occurrence; each F4 then replaces the selection and
// finds the next. Expected: the text and selection after each F4, "!" when the message showed.
void TestFrmSearch::replaceNext_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QStringList>("steps");

    // Trace of "up, never into the own replacement": the dialog selects 3+2 in "ab ab". F4 gives
    // "ab abab", and the search up finds 0+2 instead of the inserted "abab". The next F4 gives
    // "abab abab", finds nothing before it, shows the message and leaves the caret at 4, after the
    // replacement.
    QTest::newRow("replace and go on")
        << "abc abc" << 0 << false << "abc" << "X" << QStringList{"X abc 2+3", "!X X 3+0"};
    // With an empty replacement the next search starts where the removed "x" was. Each F4
    // therefore finds the next x at 0, until the text is empty and the message shows with a caret
    // at 0.
    QTest::newRow("an empty replacement skips nothing")
        << "xxxx" << 0 << false << "x" << "" << QStringList{"xxx 0+1", "xx 0+1", "x 0+1", "! 0+0"};
    QTest::newRow("up, never into the own replacement")
        << "ab ab" << 5 << true << "ab" << "abab" << QStringList{"ab abab 0+2", "!abab abab 4+0"};
    QTest::newRow("up, shorter replacement")
        << "ab ab" << 5 << true << "ab" << "b" << QStringList{"ab b 0+2", "!b b 1+0"};
}

void TestFrmSearch::replaceNext()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(bool, up);
    QFETCH(QString, find);
    QFETCH(QString, replacement);
    QFETCH(QStringList, steps);
    Fixture f(text, caret);
    QVERIFY(inDialog(f, [&](frmSearch *d) {
        typeInto(d->txtFind, find);
        typeInto(d->txtReplace, replacement);
        d->optDirection[up ? 0 : 1]->click();
        d->cmdReplace->click();
    }));
    // The dialog's "Nah&radit" on an unselected text only found and selected the first hit,
    // without any message.
    QVERIFY(f.services.dialogs.messages().isEmpty());
    QStringList seen;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const qsizetype before = f.services.dialogs.messages().size();
        ReplaceNextCommand(f.rtb, &f.window);
        const bool told = f.services.dialogs.messages().size() > before;
        seen << (told ? QStringLiteral("!") : QString()) + f.rtb->Text() + u' ' + f.selection();
    }
    QCOMPARE(seen, steps);
}

void TestFrmSearch::emptySearchTextOpensDialog_data()
{
    QTest::addColumn<bool>("replace");
    QTest::newRow("F3") << false;
    QTest::newRow("F4") << true;
}

void TestFrmSearch::emptySearchTextOpensDialog()
{
    QFETCH(bool, replace);
    Fixture f(QStringLiteral("abc abc"));
    // The search state is empty, so both F3 and F4 open the dialog instead of searching. The find
    // field is filled from the selected text, and nothing is replaced.
    f.rtb->select(4, 3);
    QString field;
    const bool shown =
        withDialog([&] { (replace ? ReplaceNextCommand : SearchNextCommand)(f.rtb, &f.window); },
                   [&](frmSearch *d) { field = d->txtFind->text(); });
    QVERIFY(shown);
    QCOMPARE(field, QString("abc")); // the selected text
    QCOMPARE(f.rtb->Text(), QString("abc abc"));
    QCOMPARE(f.selection(), QString("4+3"));

    // With a search text, F4 on an empty selection replaces nothing and only searches.
    if (replace) {
        // Once a replacement text exists, F4 at a bare caret at 1 leaves "abc" at 0 untouched. It
        // only searches down and selects 4+3.
        searchState().ReplaceText = QStringLiteral("X");
        f.rtb->setSelStart(1);
        ReplaceNextCommand(f.rtb, &f.window);
        QCOMPARE(f.rtb->Text(), QString("abc abc"));
        QCOMPARE(f.selection(), QString("4+3"));
    }
}

void TestFrmSearch::noDocumentDoesNothing()
{
    Fixture f(QString{});
    // Even with a search text set, a null editor makes all three commands return without a dialog
    // or a message.
    searchState().SearchText = QStringLiteral("abc");
    const bool shown = withDialog(
        [] {
            ShowSearchDialog(nullptr, nullptr);
            SearchNextCommand(nullptr, nullptr);
            ReplaceNextCommand(nullptr, nullptr);
        },
        [](frmSearch *) {});
    QVERIFY(!shown);
    QVERIFY(f.services.dialogs.shown.isEmpty());
}

void TestFrmSearch::dialogLifecycle()
{
    Fixture f(QStringLiteral("abc ABC abc"));
    frmSearch *first = nullptr;
    QVERIFY(inDialog(f, [&](frmSearch *d) {
        first = d;
        typeInto(d->txtFind, "ABC");
        typeInto(d->txtReplace, "R");
        d->chkCase->click();
        // Clicking the option writes the search state immediately, not only when the dialog
        // closes.
        QCOMPARE(searchState().MatchCase, qint16(1)); // at once
        d->optDirection[0]->click();
        QCOMPARE(searchState().SearchDirection, qint16(0));
        // Esc hides the dialog without unloading it, so its fields persist in both the dialog and
        // the search state.
        QTest::keyClick(d, Qt::Key_Escape);
    }));
    // Esc hides the dialog and keeps its fields, in it and in the search state.
    QCOMPARE(frmSearch::loaded(), first);
    QVERIFY(!first->isVisible());
    QCOMPARE(searchState().SearchText, QString("ABC"));
    QCOMPARE(searchState().ReplaceText, QString("R"));

    // Shown again: the same dialog; the find field takes the selection.
    f.rtb->select(0, 3);
    QVERIFY(inDialog(f, [&](frmSearch *d) {
        QCOMPARE(d, first);
        QCOMPARE(d->txtFind->text(), QString("abc"));
        QCOMPARE(d->txtReplace->text(), QString("R"));
        QVERIFY(d->chkCase->isChecked());
        typeInto(d->txtFind, "ABC");
        d->optDirection[1]->click();
        // Return triggers the default "&Hledat". With case matching on, "ABC" searched down from
        // the selection at 0 skips "abc" and finds 4+3.
        QTest::keyClick(d->txtFind, Qt::Key_Return); // the default button: a hit unloads
    }));
    QCOMPARE(f.selection(), QString("4+3"));
    QVERIFY(!frmSearch::loaded());

    // Loaded afresh from the search state.
    f.rtb->setSelStart(0);
    QVERIFY(inDialog(f, [&](frmSearch *d) {
        QCOMPARE(d->txtFind->text(), QString("ABC"));
        QCOMPARE(d->txtReplace->text(), QString("R"));
        QVERIFY(d->chkCase->isChecked());
        QVERIFY(d->optDirection[1]->isChecked());
        QVERIFY(d->cmdFind->isEnabled());
    }));

    // The main window's unload closes a hidden dialog too.
    QVERIFY(frmSearch::loaded());
    UnloadSearchDialog();
    QVERIFY(!frmSearch::loaded());
}

void TestFrmSearch::replaceAll_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("caseOption");

    // The expected text comes from a case-sensitive QString::replace. The "always matching case"
    // row therefore passes only if Replace All ignores the unchecked case box, and the line-break
    // rows pin down how CR and LF halves are replaced.
    QTest::newRow("every occurrence") << "one two one" << "one" << "1" << false;
    QTest::newRow("none: text unchanged") << "one two" << "xyz" << "1" << false;
    QTest::newRow("always matching case") << "ABC abc Abc" << "ABC" << "x" << false;
    QTest::newRow("lower case never finds capitals") << "ABC abc" << "abc" << "x" << true;
    QTest::newRow("replacement holds the text") << "a-a" << "a" << "aa" << false;
    QTest::newRow("empty replacement") << "a-a-" << "-" << "" << false;
    QTest::newRow("over line breaks") << "ab\r\ncd\r\nab\r\ncd" << "b\r\nc" << "B C" << false;
    QTest::newRow("line breaks removed") << "a\r\n\r\nb\r\nc" << "\r\n" << "," << false;
    QTest::newRow("line breaks inserted") << "a,b" << "," << "\r\n" << false;
    QTest::newRow("LF and CR halves") << "x\r\n\r\n\r\ny" << "\n\r" << "-" << false;
    QTest::newRow("CR half") << "ab\r\nab" << "b\r" << "B" << false;
    QTest::newRow("LF half") << "ab\r\nab" << "\na" << "A" << false;
    QTest::newRow("halves joined by the replacement") << "a\r\nb\r\nc" << "b\r" << "B\r" << false;
    QTest::newRow("replacements join into a break") << "xx" << "x" << "\n-\r" << false;
    QTest::newRow("Czech") << "Příliš žluťoučký kůň" << "ů" << "u" << false;
}

void TestFrmSearch::replaceAll()
{
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(QString, replacement);
    QFETCH(bool, caseOption);
    Fixture f(text);
    // A sentinel, used to check that Replace All does not store its find text in the search state.
    searchState().SearchText = QStringLiteral("before");
    // What rewriting the whole plain text would give.
    RichTextBox expected;
    expected.setText(QString(text).replace(find, replacement, Qt::CaseSensitive));

    QVERIFY(inDialog(f, [&](frmSearch *d) {
        typeInto(d->txtFind, find);
        typeInto(d->txtReplace, replacement);
        d->chkCase->setChecked(caseOption);
        d->cmdReplaceAll->click();
        QVERIFY(d->isVisible()); // the dialog stays open
        QCOMPARE(searchState().SearchText, QString("before"));
    }));
    QCOMPARE(f.rtb->Text(), expected.Text());
    // Replace All reports once, even when nothing was found, and leaves the dialog open.
    QCOMPARE(f.services.dialogs.messages(),
             QStringList("Nahrazování \"" + find + "\" za \"" + replacement + "\"\nje ukončeno."));
}

void TestFrmSearch::replaceAllIsOneChangeAndKeepsFormat()
{
    // Both "BB" runs, at 3..5 and 10..12, are made bold before the replacements.
    Fixture f(QStringLiteral("aa BB aa\r\nBB aa"));
    f.rtb->select(3, 2);
    f.rtb->setSelBold(true);
    f.rtb->select(10, 2);
    f.rtb->setSelBold(true);
    const QString before = f.rtb->Text();
    QList<TextEdit> edits;
    int changes = 0;
    connect(f.rtb, &RichTextBox::contentEdited, [&](const TextEdit &e) { edits.append(e); });
    connect(f.rtb, &RichTextBox::Change, [&] { ++changes; });

    ReplaceAll(f.rtb, &f.window, QStringLiteral("aa"), QStringLiteral("x"));
    ReplaceAll(f.rtb, &f.window, QStringLiteral("BB"), QStringLiteral("yyy"));
    QCOMPARE(f.rtb->Text(), QString("x yyy x\r\nyyy x"));

    // Each run is one change that tells exactly what it removed and inserted.
    QCOMPARE(changes, 2);
    QCOMPARE(edits.size(), 2);
    // Replaying each reported edit on the original text must reproduce the final text. Each edit's
    // removed text must also match the replayed text at its position, which proves the edits are
    // exact and in order.
    QString replayed = before;
    for (const TextEdit &e : edits) {
        QVERIFY(e.removedKnown);
        QCOMPARE(replayed.mid(e.position, e.removed.size()), e.removed);
        replayed.replace(e.position, e.removed.size(), e.inserted);
    }
    QCOMPARE(replayed, f.rtb->Text());

    // Bold text stays bold and a replacement takes the format of what it replaced.
    const struct
    {
        int start, length;
        bool bold;
    } runs[] = {{0, 1, false}, {1, 1, false}, {2, 3, true},   {5, 1, false},
                {6, 1, false}, {9, 3, true},  {12, 1, false}, {13, 1, false}};
    for (const auto &run : runs) {
        f.rtb->select(run.start, run.length);
        QCOMPARE(f.rtb->SelBold(), std::optional<bool>(run.bold));
    }
}

void TestFrmSearch::groupedDocumentsSearchAsSmallOnes_data()
{
    QTest::addColumn<QByteArray>("unit");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("large");

    // Lines of differing lengths with the word at line starts, line ends and in between.
    QByteArray lines;
    // Each line starts with "Program" and is padded by (i % 7) * 9 x's. Lines where i % 3 is
    // nonzero also end with "a Program", so hits fall at line starts, line ends and both sides of
    // a line break.
    for (int i = 0; i < 40; ++i) {
        lines += QByteArray("Program ") + QByteArray(i % 7 * 9, 'x') + " Each licensee is " +
                 QByteArray::number(i) + (i % 3 ? " a Program" : "") + "\r\n";
    }
    QByteArray lf = lines;
    lf.replace("\r\n", "\n");
    QByteArray cr = lines;
    cr.replace("\r\n", "\r");
    QByteArray mixed = lines;
    // Only the lines ending in "4 a Program" get an LF and those ending in "5 a Program" a CR. The
    // rest keep CR LF.
    mixed.replace("4 a Program\r\n", "4 a Program\n").replace("5 a Program\r\n", "5 a Program\r");
    QByteArray empty = lines;
    empty.replace("\r\n", "\r\n\r\n\r\n");
    // The middle line of 'y' is longer than PlainFill::LongLineThreshold, holds "Program" inside
    // it and ends with "Program".
    const QByteArray pieces =
        lines + QByteArray(PlainFill::LongLineThreshold + 5000, 'y').replace(7001, 7, "Program") +
        "Program\r\n" + lines;

    const struct
    {
        const char *name;
        QByteArray unit;
        QString find, replacement;
    } rows[] = {
        {"CR LF", lines, "Program", "Programme"},
        {"LF", lf, "Program", "Programme"},
        {"CR", cr, "Program", "P"},
        {"mixed line ends", mixed, "Program", "Programme"},
        {"empty lines", empty, "Program", "Programme"},
        {"a line kept in pieces", pieces, "Program", "Programme"},
        {"across a line end", lines, "Program\r\nProgram", "-"},
        {"line ends themselves", lf, "\r\n", ";"},
    };
    // Each row runs twice: as the unit alone, and repeated until the document groups its lines.
    for (const auto &row : rows) {
        for (const bool large : {false, true}) {
            QTest::addRow("%s, %s", row.name, large ? "grouped" : "small")
                << row.unit << row.find << row.replacement << large;
        }
    }
}

// Every search and replace path gives on a text whose lines are kept grouped (more than a
// million characters: the unit repeated) what it gives on the plain text, as on the unit alone.
void TestFrmSearch::groupedDocumentsSearchAsSmallOnes()
{
    QFETCH(QByteArray, unit);
    QFETCH(QString, find);
    QFETCH(QString, replacement);
    QFETCH(bool, large);
    TestEnv env(false);
    QByteArray bytes = unit;
    // A line end counts one character there.
    while (large && bytes.size() - bytes.count("\r\n") <= PlainFill::LargeText)
        bytes += unit;
    const QString path = env.path(large ? "large.txt" : "small.txt");
    QVERIFY(TestEnv::writeAll(path, bytes));
    Fixture f{QString()};
    QVERIFY(f.rtb->LoadFile(path));
    // Line grouping must be on exactly for the large file, or this row would not test grouped
    // documents.
    QCOMPARE(PositionMap::groupsLines(*f.rtb->document()), large);
    // The history records from a reset state, so the single undo below covers exactly the
    // replace-all.
    UndoHistory history(f.rtb);
    f.rtb->recordInto(&history);
    history.reset();
    history.setUndoEnabled(true);
    QString text = editorText(bytes);
    // The editor shows every kind of line end as CR LF.
    QVERIFY(f.rtb->Text() == text);

    // The count, and replace all, saved with the line end each line had.
    QString replaced = text;
    QCOMPARE(SearchEngine::findAll(*f.rtb->document(), find, Qt::CaseSensitive).size(),
             replaced.count(find));
    ReplaceAll(f.rtb, &f.window, find, replacement);
    replaced.replace(find, replacement);
    QVERIFY(f.rtb->Text() == replaced);
    QCOMPARE(f.rtb->TextLength(), replaced.size());
    // Every line end is CR LF in the editor text, so the line count is the number of CR LF plus
    // one.
    QCOMPARE(f.rtb->LineCount(), replaced.count(QStringLiteral("\r\n")) + 1);
    // When the needle holds no line end, a byte-level replace on the file mirrors the save,
    // because each line keeps its own LF, CR or CR LF.
    if (!find.contains(u'\n')) {
        const QString copy = env.path("copy.txt");
        QCOMPARE(f.rtb->SaveFile(copy, RichTextBox::rtfText), RichTextBox::SaveResult::Ok);
        QVERIFY(TestEnv::readAll(copy) ==
                QByteArray(bytes).replace(find.toLatin1(), replacement.toLatin1()));
    }
    // Undone, it is the file again.
    history.fDocUndo();
    QVERIFY(f.rtb->Text() == text);
    if (!find.contains(u'\n')) {
        const QString copy = env.path("undone.txt");
        QCOMPARE(f.rtb->SaveFile(copy, RichTextBox::rtfText), RichTextBox::SaveResult::Ok);
        QVERIFY(TestEnv::readAll(copy) == bytes);
    }

    // Read again and edited first: the positions after the edit must follow it.
    QVERIFY(f.rtb->LoadFile(path));
    const int edit = int(text.indexOf(u'\r', text.size() / 3));
    const QString typed = QStringLiteral("\r\nProgram x\r\nProgram");
    f.rtb->select(edit, 0);
    f.rtb->setSelText(typed);
    text.insert(edit, typed);
    QVERIFY(f.rtb->Text() == text);

    SearchState &state = searchState();
    state.SearchText = find;
    state.ReplaceText = replacement;
    state.MatchCase = 1;
    const qsizetype messages = f.services.dialogs.messages().size();
    // Down from places spread over the text, then on with F3.
    state.SearchDirection = 1;
    for (int i = 0; i < 5; ++i) {
        // Start points are spread through the text and offset by i, so they do not fall on a
        // pattern. Each hit must match indexOf, and F3 must match indexOf from one past it.
        const int from = int(text.size()) * i / 5 + i;
        f.rtb->setSelStart(from);
        // Set for each start point, so FindNext begins from the caret just placed, not from the
        // previous hit.
        state.NewSearch = true;
        qsizetype expected = text.indexOf(find, from);
        for (int step = 0; step < 3 && expected >= 0; ++step) {
            FindNext(f.rtb, &f.window);
            QCOMPARE(f.rtb->SelStart(), int(expected));
            QCOMPARE(f.rtb->SelText(), find);
            expected = text.indexOf(find, expected + 1);
        }
    }
    // Up likewise: the nearest occurrence that begins two positions before the start.
    state.SearchDirection = 0;
    for (int i = 1; i <= 5; ++i) {
        const int from = int(text.size()) * i / 5 - i;
        f.rtb->setSelStart(from);
        state.NewSearch = true;
        // Example: from 100 the answer is the last occurrence that begins at or before 98.
        const qsizetype expected = text.lastIndexOf(find, from - 2);
        FindNext(f.rtb, &f.window);
        if (expected >= 0)
            QCOMPARE(f.rtb->SelStart(), int(expected));
    }
    QCOMPARE(f.services.dialogs.messages().size(), messages); // every step found its hit

    // F4 from the middle: each replaces the hit and finds the next one.
    state.SearchDirection = 1;
    replaced = text;
    // The first hit in the second half is selected, so the first F4 has a selection to replace.
    qsizetype at = replaced.indexOf(find, replaced.size() / 2);
    QVERIFY(at >= 0);
    f.rtb->select(int(at), int(find.size()));
    for (int step = 0; step < 3; ++step) {
        ReplaceAndFindNext(f.rtb, &f.window);
        replaced.replace(at, find.size(), replacement);
        // The next hit is searched after the replacement, because "Programme" contains "Program"
        // and would otherwise be found again.
        at = replaced.indexOf(find, at + replacement.size());
        QCOMPARE(f.rtb->SelStart(), int(at));
    }
    QVERIFY(f.rtb->Text() == replaced);
}

QTEST_MAIN(TestFrmSearch)
#include "tst_frmsearch.moc"
