#pragma once

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QPrinter;
class QWidget;

/// What a file dialog is asked to show.
struct FileDialogRequest
{
    QString title;
    /// Entries as the old filter strings gave them: "Description (*.ext)" and its patterns.
    QStringList filters;
    int filterIndex = 1; ///< 1-based entry selected first
    QString initialPath; ///< folder or file name to start from
    bool confirmOverwrite = true;
    /// Show each entry without its last parenthesised pattern list: for entries whose
    /// description names its patterns itself ("HTML Soubor (*.htm,*.html) (*.htm *.html)").
    bool hidePatterns = false;
};

/// What the font dialog gives: the font with its styles (bold, italic, underline, strikeout)
/// and the text colour chosen with it.
struct FontChoice
{
    QFont font;
    QColor color = Qt::black;
};

struct FileDialogResult
{
    QString path;
    int filterIndex = 1; ///< 1-based entry the user left selected
};

/// A document that a recovery journal can bring back, as start-up offers it.
struct RecoveryOffer
{
    QString document; ///< the file's path, or the caption of an untitled document
    QDateTime lastChange;
    qint64 characters = 0;
};

/// What start-up does with an offered document: open it with its recovered text, delete its
/// journal, or keep the journal for the next start.
enum class RecoveryChoice { Recover, Discard, Keep };

/// The pages the print dialog asks for, 1-based; 0 leaves that end open (from the first page,
/// to the last page).
struct PrintRange
{
    int fromPage = 0;
    int toPage = 0;
};

/// Every message box and common dialog of the program goes through this service, so that tests
/// can answer them. The program uses QtDialogs; tests install a scripted double.
class Dialogs
{
public:
    enum class Icon { None, Information, Warning, Critical };
    /// What a question that may be backed out of was answered.
    enum class Answer { Yes, No, Cancel };

    virtual ~Dialogs() = default;

    /// A message with an OK button, titled with the application title unless told otherwise.
    virtual void message(QWidget *parent, const QString &text, Icon icon = Icon::None,
                         const QString &title = {}) = 0;
    /// Yes and No; true for Yes.
    virtual bool question(QWidget *parent, const QString &text, const QString &title = {}) = 0;
    /// Yes and No as buttons, and a way out: Escape and the window's close box answer Cancel
    /// (a question whose No throws work away must not be the answer to a reflex). A service
    /// that cannot back out answers as `question` does.
    virtual Answer questionOrCancel(QWidget *parent, const QString &text, const QString &title = {})
    {
        return question(parent, text, title) ? Answer::Yes : Answer::No;
    }
    /// Yes and No with a warning icon, for a question whose Yes throws work away: No is the
    /// default button and what Escape and the close box answer. A service without such a
    /// box asks as `question` does.
    virtual bool warningQuestion(QWidget *parent, const QString &text, const QString &title = {})
    {
        return question(parent, text, title);
    }
    /// A line of text; nullopt when cancelled.
    virtual std::optional<QString> input(QWidget *parent, const QString &prompt,
                                         const QString &title, const QString &initial) = 0;
    virtual std::optional<FileDialogResult> openFile(QWidget *parent,
                                                     const FileDialogRequest &request) = 0;
    virtual std::optional<FileDialogResult> saveFile(QWidget *parent,
                                                     const FileDialogRequest &request) = 0;
    virtual std::optional<QColor> color(QWidget *parent, const QColor &initial) = 0;
    /// Screen fonts with their effects (underline, strikeout, colour); nullopt when cancelled.
    virtual std::optional<FontChoice> font(QWidget *parent, const FontChoice &initial) = 0;
    /// The documents recovery journals hold, in one dialog; one choice for each, in order.
    /// Cancelling keeps them all.
    virtual QList<RecoveryChoice> recoverDocuments(QWidget *parent,
                                                   const QList<RecoveryOffer> &offers) = 0;
    /// The print dialog: sets `printer` up as the user chooses (a printer the system knows or a
    /// PDF file, paper, copies) and gives the page range; nullopt when cancelled.
    virtual std::optional<PrintRange> print(QWidget *parent, QPrinter &printer) = 0;

    /// The title every message box carries.
    static QString applicationTitle();
};

/// Production dialogs: Qt's message boxes and common dialogs.
class QtDialogs : public Dialogs
{
public:
    void message(QWidget *parent, const QString &text, Icon icon, const QString &title) override;
    bool question(QWidget *parent, const QString &text, const QString &title) override;
    Answer questionOrCancel(QWidget *parent, const QString &text, const QString &title) override;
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
