// Find and replace figures on a large document: one find step (a hit near the far end, no hit
// at all, upward, ignoring and matching case) and replace all of many occurrences, in plain and
// formatted text, with the widget shown.
// Usage: bench_search [megabytes] [occurrences] [plain|formatted]
// (run with QT_QPA_PLATFORM=offscreen)
#include "benchtimes.h"
#include "document/richtextbox.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "search/searchcommands.h"
#include "search/searchengine.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <cstdio>

namespace {

// Answers every message box at once, so that the commands run without a person.
class SilentDialogs : public Dialogs
{
public:
    // Messages are dropped, so a command that reports something does not wait for a click.
    void message(QWidget *, const QString &, Icon, const QString &) override {}
    // Every question is answered yes, so a command that asks before going on carries on.
    bool question(QWidget *, const QString &, const QString &) override { return true; }
    // Text input, file, colour, font and print requests all come back empty, as if cancelled.
    std::optional<QString> input(QWidget *, const QString &, const QString &,
                                 const QString &) override
    {
        return std::nullopt;
    }
    std::optional<FileDialogResult> openFile(QWidget *, const FileDialogRequest &) override
    {
        return std::nullopt;
    }
    std::optional<FileDialogResult> saveFile(QWidget *, const FileDialogRequest &) override
    {
        return std::nullopt;
    }
    std::optional<QColor> color(QWidget *, const QColor &) override { return std::nullopt; }
    std::optional<FontChoice> font(QWidget *, const FontChoice &) override { return std::nullopt; }
    std::optional<PrintRange> print(QWidget *, QPrinter &) override { return std::nullopt; }
    // Every offered document is kept: the list holds one Keep per offer, in the offers' order.
    QList<RecoveryChoice> recoverDocuments(QWidget *, const QList<RecoveryOffer> &offers) override
    {
        return QList<RecoveryChoice>(offers.size(), RecoveryChoice::Keep);
    }
};

double ms(const QElapsedTimer &t)
{
    // Taken from nanoseconds so that runs under a millisecond still show fractions.
    return t.nsecsElapsed() / 1e6;
}

// About `bytes` characters in lines of about 100; `occurrences` lines hold the word "amet",
// spread evenly; the first line begins with "Začátek", the last one holds "Konec".
QString makeText(int bytes, int occurrences)
{
    const QString plain = QStringLiteral(
        "Příliš žluťoučký kůň úpěl ďábelské ódy, lorem ipsum dolor sit, consectetur elit sed");
    const QString marked = QStringLiteral(
        "Příliš žluťoučký kůň úpěl ďábelské ódy, lorem ipsum dolor amet, consectetur elit sed");
    // Each line counts plain.size() characters plus two for the CRLF, so the text comes out near
    // `bytes` characters.
    const int lines = bytes / int(plain.size() + 2);
    QString text = QStringLiteral("Začátek\r\n");
    text.reserve(bytes + 1000);
    long long owed = 0;
    for (int i = 0; i < lines; ++i) {
        owed += occurrences;
        const bool mark = owed >= lines;
        if (mark)
            owed -= lines;
        text += mark ? marked : plain;
        text += QStringLiteral("\r\n");
    }
    // No CRLF after the last line, so "Konec" is the very end of the text.
    text += QStringLiteral("Konec");
    return text;
}

void findFigures(RichTextBox &box)
{
    const QTextDocument &doc = *box.document();
    struct Case
    {
        const char *name;
        QString needle;
        bool down;
        Qt::CaseSensitivity cs;
    } cases[] = {
        {"down to the last line, ignoring case", QStringLiteral("KONEC"), true,
         Qt::CaseInsensitive},
        {"down to the last line, matching case", QStringLiteral("Konec"), true, Qt::CaseSensitive},
        {"down, no hit, ignoring case", QStringLiteral("nikde"), true, Qt::CaseInsensitive},
        {"up from the end, no hit, ignoring case", QStringLiteral("NIKDE"), false,
         Qt::CaseInsensitive},
        {"up from the end to the first line", QStringLiteral("ZAČÁTEK"), false,
         Qt::CaseInsensitive},
    };
    // A copy of the whole text, searched with QString's own functions to get the answer each
    // engine hit must match.
    const QString text = box.Text();
    for (const Case &c : cases) {
        // Downward cases start at the first character, upward ones at the end of the text.
        const int start = c.down ? 0 : box.TextLength();
        double worst = 0;
        int hit = -1;
        // Five runs of the same search; the slowest is reported, and the hit of the last run is
        // checked.
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer t;
            t.start();
            hit = c.down ? SearchEngine::findDown(doc, c.needle, start, c.cs)
                         : SearchEngine::findUp(doc, c.needle, start, c.cs);
            worst = std::max(worst, ms(t));
        }
        std::printf("  find %-40s %7.1f ms (worst of 5, hit at %d)\n", c.name, worst, hit);
        // A needle that is nowhere in the text gives -1 on both sides, so the no-hit cases are
        // checked as well.
        checkAnswer(hit == (c.down ? text.indexOf(c.needle, start, c.cs)
                                   : text.lastIndexOf(c.needle, start - 2, c.cs)),
                    c.name);
    }

    // The F3 command itself: the search state, the step and the selection of the hit.
    searchState() = SearchState{};
    // Lower case while the text holds "Konec", so a hit is found only when the step ignores case.
    searchState().SearchText = QStringLiteral("konec");
    // The step starts from a caret at the beginning of the document.
    box.setSelStart(0);
    QElapsedTimer t;
    t.start();
    SearchNextCommand(&box, nullptr);
    std::printf("  F3 to the last line                           %7.1f ms (selected %d+%d)\n",
                ms(t), box.SelStart(), box.SelLength());
    // The command must select the first "konec" found ignoring case, and the selection must be
    // exactly that word.
    checkAnswer(box.SelStart() == text.indexOf(QStringLiteral("konec"), 0, Qt::CaseInsensitive) &&
                    box.SelText().compare(QStringLiteral("konec"), Qt::CaseInsensitive) == 0,
                "F3");
}

void replaceFigure(RichTextBox &box, const char *what)
{
    // Characters removed plus characters inserted over every edit the command reports.
    qsizetype stored = 0;
    // What an undo history keeps of the change.
    QObject::connect(&box, &RichTextBox::contentEdited,
                     [&](const TextEdit &e) { stored += e.removed.size() + e.inserted.size(); });
    // Whether the progress window came up (it does when the run takes over half a second).
    int progressShown = -1;
    // Polls every 50 ms for a visible progress dialog and keeps the highest value it showed; -1
    // means none was seen.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *p = qobject_cast<QProgressDialog *>(w); p && p->isVisible())
                progressShown = std::max(progressShown, p->value());
        }
    });
    watch.start(50);
    // The expected result is made before timing, by a case-sensitive replace on a copy of the
    // text.
    const QString expected =
        box.Text().replace(QStringLiteral("amet"), QStringLiteral("AMET!"), Qt::CaseSensitive);
    QElapsedTimer t;
    t.start();
    ReplaceAll(&box, nullptr, QStringLiteral("amet"), QStringLiteral("AMET!"));
    // Time for the command itself; the next figure adds the events that were waiting, paint among
    // them.
    const double replaced = ms(t);
    QApplication::processEvents();
    const double painted = ms(t);
    std::printf("  replace all in %-32s %7.1f ms (%7.1f ms to the next paint), %.1f MB "
                "long now, edit of %.1f M characters, progress %s\n",
                what, replaced, painted, box.TextLength() / 1e6, stored / 1e6,
                progressShown < 0
                    ? "not shown"
                    : qPrintable(QStringLiteral("shown up to %1").arg(progressShown)));
    checkAnswer(box.Text() == expected, what);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Line-buffered, so each figure appears as soon as it is printed even when the output goes to
    // a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // Installed before any command runs, so that no command waits on a dialog.
    Services::setDialogs(std::make_unique<SilentDialogs>());
    const int mb = argc > 1 ? std::atoi(argv[1]) : 10;
    const int occurrences = argc > 2 ? std::atoi(argv[2]) : 100'000;
    const QString only = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    // The size argument counts millions of characters, not bytes of a file.
    const QString text = makeText(mb * 1000 * 1000, occurrences);
    // The last line has no line break, so the line count is the number of '\n' plus one.
    std::printf("%.1f M characters, %d lines, %d occurrences of the replaced word\n",
                text.size() / 1e6, int(text.count(u'\n')) + 1, occurrences);

    // With no mode argument both the plain and the formatted case run, each in a fresh box.
    if (only.isEmpty() || only == u"plain") {
        RichTextBox box;
        box.resize(1000, 700);
        // Shown and given one round of events, so that the layout exists before anything is timed.
        box.show();
        box.setText(text);
        QApplication::processEvents();
        std::printf("plain text (%s layout)\n",
                    box.layoutMode() == RichTextBox::Layout::Plain ? "plain" : "rich");
        findFigures(box);
        replaceFigure(box, "plain text");
    }
    if (only.isEmpty() || only == u"formatted") {
        // Formatted text: every line starts bold, so each line holds three format runs.
        RichTextBox box;
        box.resize(1000, 700);
        box.show();
        box.setText(text);
        QTextDocument &doc = *box.document();
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        QTextCursor c(&doc);
        c.beginEditBlock();
        // One edit block holds the bold runs of every line.
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            c.setPosition(b.position());
            // Up to six characters per block, never the block's closing separator: the block
            // "Konec" has length 6, so min(6, 5) makes the whole word bold.
            c.setPosition(b.position() + std::min(6, b.length() - 1), QTextCursor::KeepAnchor);
            c.mergeCharFormat(bold);
        }
        c.endEditBlock();
        QElapsedTimer t;
        t.start();
        // The switch to rich layout and the events it leaves waiting are timed together.
        box.setLayoutMode(RichTextBox::Layout::Rich);
        QApplication::processEvents();
        std::printf("(rich layout made in %.1f ms)\n", ms(t));
        std::printf("formatted text (%s layout)\n",
                    box.layoutMode() == RichTextBox::Layout::Plain ? "plain" : "rich");
        findFigures(box);
        replaceFigure(box, "formatted text");
    }
    // Exits with 1 when any check above failed, so a fast wrong result does not pass.
    return wrongAnswers() ? 1 : 0;
}
