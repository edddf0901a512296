#pragma once

#include "platform/dialogs.h"
#include "platform/shell.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>

#include <functional>

/// An answer to a question: true or false for Yes or No, or a Dialogs::Answer (Cancel is
/// what Escape gives a question that can be backed out of).
struct ScriptedAnswer
{
    ScriptedAnswer(bool yes) : answer(yes ? Dialogs::Answer::Yes : Dialogs::Answer::No) {}
    ScriptedAnswer(Dialogs::Answer a) : answer(a) {}
    Dialogs::Answer answer;
};

/// A Dialogs double: answers come from queues the test fills; every dialog shown is recorded.
/// An empty queue answers "cancel" (No for a question). Both kinds of question ("question")
/// take their answers from `questionAnswers`, and so does a warning question; a plain Yes/No
/// question takes Cancel as No.
class ScriptedDialogs : public Dialogs
{
public:
    struct Shown
    {
        QString kind; ///< "message", "question", "warning question", "input", "open",
                      ///< "save", "color", "font", "print", "recovery" (text: the offered
                      ///< documents, one a line)
        QString text; ///< message text, prompt, or the dialog's title
        QString title;
        FileDialogRequest file; ///< for "open" and "save"
    };

    QQueue<ScriptedAnswer> questionAnswers;
    QQueue<std::optional<QString>> inputAnswers;
    QQueue<std::optional<FileDialogResult>> fileAnswers;
    QQueue<std::optional<QColor>> colorAnswers;
    QQueue<std::optional<FontChoice>> fontAnswers;
    /// Choices for the recovery dialog; with none queued it is cancelled (all kept).
    QQueue<QList<RecoveryChoice>> recoveryAnswers;
    /// What each recovery dialog offered.
    QList<QList<RecoveryOffer>> recoveryOffers;
    /// What the print dialog is answered with: the PDF file the printer writes and the pages.
    struct PrintAnswer
    {
        QString pdfFile;
        PrintRange range;
    };
    QQueue<std::optional<PrintAnswer>> printAnswers;
    /// Called with the print dialog's parent as the dialog is shown.
    std::function<void(QWidget *parent)> printShown;
    QList<Shown> shown;
    /// The colour each colour dialog started from, in order.
    QList<QColor> colorStarts;

    QStringList messages() const;
    int count(const QString &kind) const;

    void message(QWidget *parent, const QString &text, Icon icon, const QString &title) override;
    bool question(QWidget *parent, const QString &text, const QString &title) override;
    Answer questionOrCancel(QWidget *parent, const QString &text, const QString &title) override;
    /// Recorded as "warning question".
    bool warningQuestion(QWidget *parent, const QString &text, const QString &title) override;
    std::optional<QString> input(QWidget *parent, const QString &prompt, const QString &title,
                                 const QString &initial) override;
    std::optional<FileDialogResult> openFile(QWidget *parent,
                                             const FileDialogRequest &request) override;
    std::optional<FileDialogResult> saveFile(QWidget *parent,
                                             const FileDialogRequest &request) override;
    std::optional<QColor> color(QWidget *parent, const QColor &initial) override;
    std::optional<FontChoice> font(QWidget *parent, const FontChoice &initial) override;
    QList<RecoveryChoice> recoverDocuments(QWidget *parent,
                                           const QList<RecoveryOffer> &offers) override;
    std::optional<PrintRange> print(QWidget *parent, QPrinter &printer) override;
};

/// A Shell double that records what would have been opened.
class RecordingShell : public Shell
{
public:
    QStringList opened;
    bool open(const QString &target) override
    {
        opened.append(target);
        return true;
    }
};

/// Installs fresh doubles for the lifetime of the object and gives access to them.
class ScriptedServices
{
public:
    ScriptedServices();
    ~ScriptedServices();
    ScriptedDialogs &dialogs;
    RecordingShell &shell;
};
