#include "search/searchcommands.h"

#include "document/richtextbox.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "search/frmsearch.h"
#include "search/searchengine.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressDialog>
#include <QTextDocument>

#include <memory>
#include <optional>

namespace {

enum class Step { Find, Replace };

// Formatted text whose layout takes about half a second (characters).
constexpr int kLongRichLayout = 3'000'000;

QString quoted(const QString &text)
{
    return u'"' + text + u'"';
}

// One search step from `start`, or from where the search state says.
void searchStep(RichTextBox *editor, QWidget *parent, Step step, std::optional<int> start = {})
{
    SearchState &state = searchState();
    bool found = false;
    if (editor) {
        const int from = start ? *start : SearchEngine::stepStart(state, editor->SelStart());
        const Qt::CaseSensitivity cs = state.MatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
        const QTextDocument &doc = *editor->document();
        const int hit = state.searchesDown()
                            ? SearchEngine::findDown(doc, state.SearchText, from, cs)
                            : SearchEngine::findUp(doc, state.SearchText, from, cs);
        if (hit >= 0) {
            editor->select(hit, int(state.SearchText.size()));
            frmSearch::unload();
            found = true;
        }
    }
    if (!found) {
        const QString text = step == Step::Find
                                 ? QObject::tr("Ukončení hledání: ") + quoted(state.SearchText)
                                 : QObject::tr("Ukončení nahrazování: ") +
                                       quoted(state.SearchText) + QObject::tr(" za ") +
                                       quoted(state.ReplaceText) + QStringLiteral("   ");
        Services::dialogs().message(parent, text);
    }
    if (editor)
        state.LastFoundStart = editor->SelStart();
    state.NewSearch = false;
}

// Shows how far a replacement run is once it has taken longer than half a second (from the
// start when it is known to be long), and lets the windows paint meanwhile; no input reaches
// them until the run is over.
class ReplaceProgress
{
public:
    ReplaceProgress(QWidget *parent, int total, bool knownLong)
        : m_parent(parent)
        , m_total(total)
        , m_knownLong(knownLong)
    {
        m_clock.start();
    }

    void operator()(int done)
    {
        if (!m_dialog) {
            if (!m_knownLong && m_clock.elapsed() < 500)
                return;
            m_dialog = std::make_unique<QProgressDialog>(QObject::tr("Nahrazuji ..."), QString(), 0,
                                                         m_total, m_parent);
            m_dialog->setObjectName(QStringLiteral("replaceProgress"));
            m_dialog->setWindowTitle(Dialogs::applicationTitle());
            m_dialog->setMinimumDuration(0);
            m_dialog->show();
        }
        m_dialog->setValue(done);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

private:
    QWidget *m_parent;
    int m_total;
    bool m_knownLong;
    QElapsedTimer m_clock;
    std::unique_ptr<QProgressDialog> m_dialog;
};

} // namespace

void ShowSearchDialog(RichTextBox *editor, QWidget *parent)
{
    if (!editor)
        return;
    SearchState &state = searchState();
    frmSearch *dialog = frmSearch::load(parent);
    const QString selected = editor->SelText();
    dialog->txtFind->setText(selected.isEmpty() ? state.SearchText : selected);
    state.NewSearch = true;
    if (state.MatchCase != 0)
        dialog->chkCase->setChecked(true);
    dialog->setEditor(editor);
    dialog->txtFind->selectAll();
    dialog->txtFind->setFocus();
    dialog->exec();
}

void SearchNextCommand(RichTextBox *editor, QWidget *parent)
{
    if (!editor)
        return;
    if (searchState().SearchText.isEmpty())
        ShowSearchDialog(editor, parent);
    else
        FindNext(editor, parent);
}

void ReplaceNextCommand(RichTextBox *editor, QWidget *parent)
{
    if (!editor)
        return;
    if (searchState().SearchText.isEmpty())
        ShowSearchDialog(editor, parent);
    else
        ReplaceAndFindNext(editor, parent);
}

void FindNext(RichTextBox *editor, QWidget *parent)
{
    searchStep(editor, parent, Step::Find);
}

void FindNextToReplace(RichTextBox *editor, QWidget *parent)
{
    searchStep(editor, parent, Step::Replace);
}

void ReplaceAndFindNext(RichTextBox *editor, QWidget *parent)
{
    std::optional<int> start;
    if (editor && !editor->SelText().isEmpty()) {
        const int replacedAt = editor->SelStart();
        editor->setSelText(searchState().ReplaceText);
        // The replaced occurrence is gone, so nothing is skipped: the search goes on right after
        // the inserted text, or upward from just before where the occurrence stood, and never
        // finds the search text inside its own replacement.
        start = searchState().searchesDown() ? editor->SelStart() : replacedAt + 1;
    }
    searchStep(editor, parent, Step::Replace, start);
}

void ReplaceAll(RichTextBox *editor, QWidget *parent, const QString &find,
                const QString &replacement)
{
    if (editor && !find.isEmpty()) {
        const QList<TextRange> hits =
            SearchEngine::findAll(*editor->document(), find, Qt::CaseSensitive);
        if (!hits.isEmpty()) {
            // After the run the rich layout lays the changed range out again before the window
            // can paint, which takes about as long as laying out that much text on loading.
            const bool longLayout =
                editor->layoutMode() == RichTextBox::Layout::Rich &&
                hits.constLast().end() - hits.constFirst().start > kLongRichLayout;
            ReplaceProgress progress(parent, int(hits.size()), longLayout);
            QApplication::setOverrideCursor(Qt::WaitCursor);
            // The editor is not painted while the document is half done.
            editor->setUpdatesEnabled(false);
            editor->replaceRanges(hits, replacement, std::ref(progress));
            editor->setUpdatesEnabled(true);
            QApplication::restoreOverrideCursor();
        }
    }
    Services::dialogs().message(parent, QObject::tr("Nahrazování ") + quoted(find) +
                                            QObject::tr(" za ") + quoted(replacement) +
                                            QStringLiteral("\n") + QObject::tr("je ukončeno."));
}

void UnloadSearchDialog()
{
    frmSearch::unload();
}
