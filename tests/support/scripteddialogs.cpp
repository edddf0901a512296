/*
 * Test doubles for the dialog and shell services. Each dialog method appends a Shown record, then
 * answers from the queue the test filled beforehand, or gives a cancel-like fallback when that
 * queue is empty. ScriptedServices builds both doubles, moves them into Services and keeps
 * references to them, then clears both services when it is destroyed. The references are meant for
 * use only while the ScriptedServices object lives.
 */
#include "support/scripteddialogs.h"

#include "platform/services.h"

#include <QPrinter>

namespace {
// Answers are used in the order they were queued; an empty queue gives the fallback, e.g. nullopt
// for a file dialog nobody answered.
template<typename T> T take(QQueue<T> &queue, T fallback)
{
    return queue.isEmpty() ? fallback : queue.dequeue();
}
} // namespace

// Only records of kind "message" count, in the order they were shown.
QStringList ScriptedDialogs::messages() const
{
    QStringList out;
    for (const Shown &s : shown) {
        if (s.kind == u"message")
            out.append(s.text);
    }
    return out;
}

// The kind must match exactly; a kind never shown gives 0.
int ScriptedDialogs::count(const QString &kind) const
{
    int n = 0;
    for (const Shown &s : shown)
        n += s.kind == kind;
    return n;
}

void ScriptedDialogs::message(QWidget *, const QString &text, Icon, const QString &title)
{
    // An empty title is recorded as applicationTitle(), so tests see the title the dialog would
    // carry.
    shown.append(
        {QStringLiteral("message"), text, title.isEmpty() ? applicationTitle() : title, {}});
}

bool ScriptedDialogs::question(QWidget *, const QString &text, const QString &title)
{
    shown.append(
        {QStringLiteral("question"), text, title.isEmpty() ? applicationTitle() : title, {}});
    // Only a queued Yes gives true; a queued Cancel counts as No here.
    return take(questionAnswers, ScriptedAnswer(false)).answer == Answer::Yes;
}

Dialogs::Answer ScriptedDialogs::questionOrCancel(QWidget *, const QString &text,
                                                  const QString &title)
{
    shown.append(
        {QStringLiteral("question"), text, title.isEmpty() ? applicationTitle() : title, {}});
    // The queued answer is passed on unchanged, so Cancel reaches the caller; an empty queue gives
    // No.
    return take(questionAnswers, ScriptedAnswer(false)).answer;
}

bool ScriptedDialogs::warningQuestion(QWidget *, const QString &text, const QString &title)
{
    shown.append({QStringLiteral("warning question"),
                  text,
                  title.isEmpty() ? applicationTitle() : title,
                  {}});
    return take(questionAnswers, ScriptedAnswer(false)).answer == Answer::Yes;
}

std::optional<QString> ScriptedDialogs::input(QWidget *, const QString &prompt,
                                              const QString &title, const QString &)
{
    // Unlike the question methods, the title is recorded as given, even when it is empty.
    shown.append({QStringLiteral("input"), prompt, title, {}});
    return take(inputAnswers, std::optional<QString>());
}

std::optional<FileDialogResult> ScriptedDialogs::openFile(QWidget *,
                                                          const FileDialogRequest &request)
{
    // The request's title fills both text and title, and the whole request is kept so a test can
    // check it later.
    shown.append({QStringLiteral("open"), request.title, request.title, request});
    return take(fileAnswers, std::optional<FileDialogResult>());
}

std::optional<FileDialogResult> ScriptedDialogs::saveFile(QWidget *,
                                                          const FileDialogRequest &request)
{
    shown.append({QStringLiteral("save"), request.title, request.title, request});
    return take(fileAnswers, std::optional<FileDialogResult>());
}

std::optional<QColor> ScriptedDialogs::color(QWidget *, const QColor &initial)
{
    shown.append({QStringLiteral("color"), {}, {}, {}});
    // Tests read colorStarts to see which colour each dialog started from.
    colorStarts.append(initial);
    return take(colorAnswers, std::optional<QColor>());
}

std::optional<FontChoice> ScriptedDialogs::font(QWidget *, const FontChoice &)
{
    shown.append({QStringLiteral("font"), {}, {}, {}});
    return take(fontAnswers, std::optional<FontChoice>());
}

QList<RecoveryChoice> ScriptedDialogs::recoverDocuments(QWidget *,
                                                        const QList<RecoveryOffer> &offers)
{
    QStringList documents;
    for (const RecoveryOffer &o : offers)
        documents.append(o.document);
    shown.append({QStringLiteral("recovery"), documents.join(u'\n'), {}, {}});
    recoveryOffers.append(offers);
    // With no queued choice, every offer is kept, one Keep per offer, as if the dialog had been
    // cancelled.
    if (recoveryAnswers.isEmpty())
        return QList<RecoveryChoice>(offers.size(), RecoveryChoice::Keep);
    return recoveryAnswers.dequeue();
}

std::optional<PrintRange> ScriptedDialogs::print(QWidget *parent, QPrinter &printer)
{
    shown.append({QStringLiteral("print"), {}, {}, {}});
    // printShown runs before the answer is taken, so a test can inspect the parent while the
    // dialog is shown.
    if (printShown)
        printShown(parent);
    const std::optional<PrintAnswer> answer = take(printAnswers, std::optional<PrintAnswer>());
    if (!answer)
        return std::nullopt;
    // Output goes to the queued PDF file instead of a real printer, so a test can read what was
    // printed.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(answer->pdfFile);
    return answer->range;
}

ScriptedServices::ScriptedServices()
    : dialogs([] {
        auto d = std::make_unique<ScriptedDialogs>();
        auto &ref = *d;
        Services::setDialogs(std::move(d));
        return std::ref(ref);
    }())
    , shell([] {
        auto s = std::make_unique<RecordingShell>();
        auto &ref = *s;
        Services::setShell(std::move(s));
        return std::ref(ref);
    }())
{}

ScriptedServices::~ScriptedServices()
{
    // Clearing both services means later code no longer sees these doubles.
    Services::setDialogs(nullptr);
    Services::setShell(nullptr);
}
