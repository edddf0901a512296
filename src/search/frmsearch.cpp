/*
 * Builds the find and replace dialog and keeps at most one loaded through a guarded pointer that
 * loaded, load and unload share. A new dialog takes its direction and replacement text from the
 * shared search state, and each change to the find field, direction or case option is written back
 * to that state. The buttons hand the editor set by setEditor to the search commands: Find and
 * Replace first copy both fields into the state, while Replace All passes the field texts
 * directly. Hiding through reject also stores the fields, so the next step or load starts from
 * them.
 */
#include "search/frmsearch.h"

#include "document/richtextbox.h"
#include "search/searchcommands.h"
#include "search/searchengine.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// QPointer turns null when the dialog is destroyed, so load creates a new one instead of returning
// a dangling pointer.
QPointer<frmSearch> g_loaded;
}

frmSearch *frmSearch::loaded()
{
    return g_loaded;
}

frmSearch *frmSearch::load(QWidget *parent)
{
    // An already loaded dialog is returned as it was left, hidden fields included; the parent is
    // used only when creating one.
    if (!g_loaded)
        g_loaded = new frmSearch(parent);
    return g_loaded;
}

void frmSearch::unload()
{
    frmSearch *dialog = g_loaded;
    if (!dialog)
        return;
    // Cleared before closing, so a load during the rest of this event creates a fresh dialog
    // rather than returning the one about to be deleted.
    g_loaded = nullptr;
    // A step may run from one of the dialog's own buttons, so it goes once that has returned.
    if (dialog->isVisible())
        dialog->done(QDialog::Accepted);
    dialog->deleteLater();
}

frmSearch::frmSearch(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmSearch"));
    setWindowTitle(tr("Hledání a nahrazování ..."));
    setModal(true);

    auto *lblFind = new QLabel(tr("&Co hledat:"), this);
    txtFind = new QLineEdit(this);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    lblFind->setBuddy(txtFind);
    auto *lblReplace = new QLabel(tr("&Nahradit s:"), this);
    txtReplace = new QLineEdit(this);
    txtReplace->setObjectName(QStringLiteral("txtReplace"));
    lblReplace->setBuddy(txtReplace);

    fraDirection = new QGroupBox(tr("Směr:"), this);
    fraDirection->setObjectName(QStringLiteral("fraDirection"));
    auto *directionLayout = new QHBoxLayout(fraDirection);
    const QString directionCaptions[] = {tr("Nahor&u"), tr("&Dole")};
    for (int i = 0; i < 2; ++i) {
        optDirection[i] = new QRadioButton(directionCaptions[i], fraDirection);
        optDirection[i]->setObjectName(QStringLiteral("optDirection%1").arg(i));
        directionLayout->addWidget(optDirection[i]);
    }
    chkCase = new QCheckBox(tr("Rozlišovat velikost &písmen"), this);
    chkCase->setObjectName(QStringLiteral("chkCase"));

    auto makeButton = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // Without auto-default a focused button does not take Enter, so Enter in either field
        // always triggers Find.
        b->setAutoDefault(false);
        return b;
    };
    cmdFind = makeButton("cmdFind", tr("&Hledat"));
    cmdFind->setDefault(true);
    cmdReplace = makeButton("cmdReplace", tr("Nah&radit"));
    cmdReplaceAll = makeButton("cmdReplaceAll", tr("Nahradit &vše"));
    cmdExit = makeButton("cmdExit", tr("&Zrušit"));

    auto *fields = new QGridLayout;
    fields->addWidget(lblFind, 0, 0);
    fields->addWidget(txtFind, 0, 1);
    fields->addWidget(lblReplace, 1, 0);
    fields->addWidget(txtReplace, 1, 1);
    auto *options = new QHBoxLayout;
    options->addWidget(fraDirection);
    options->addWidget(chkCase, 0, Qt::AlignBottom);
    auto *left = new QVBoxLayout;
    left->addLayout(fields);
    left->addLayout(options);
    left->addStretch();
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {cmdFind, cmdReplace, cmdReplaceAll, cmdExit})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    // The window is fixed at its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    txtFind->setMinimumWidth(260);

    // A fresh dialog starts from the search state; the find field is filled by whoever shows
    // it, and that enables the buttons.
    const SearchState &state = searchState();
    for (QPushButton *b : {cmdFind, cmdReplace, cmdReplaceAll})
        b->setEnabled(false);
    // Any direction other than 0 checks Down; for example, 1 checks optDirection[1].
    optDirection[state.SearchDirection == 0 ? 0 : 1]->setChecked(true);
    txtReplace->setText(state.ReplaceText);

    connect(txtFind, &QLineEdit::textChanged, this, [this](const QString &text) {
        // A changed find text starts a new search, so the next stepStart does not move one past
        // the selection and a match at the selection start can be found.
        searchState().NewSearch = true;
        for (QPushButton *b : {cmdFind, cmdReplace, cmdReplaceAll})
            b->setEnabled(!text.isEmpty());
    });
    for (int i = 0; i < 2; ++i) {
        // Each change toggles both buttons; only the one turning on writes, so the stored
        // direction is its index.
        connect(optDirection[i], &QRadioButton::toggled, this, [i](bool on) {
            if (on)
                searchState().SearchDirection = qint16(i);
        });
    }
    connect(chkCase, &QCheckBox::toggled, this,
            [](bool on) { searchState().MatchCase = on ? 1 : 0; });
    connect(cmdFind, &QPushButton::clicked, this, [this] {
        takeFields();
        FindNext(m_editor, this);
    });
    connect(cmdReplace, &QPushButton::clicked, this, [this] {
        takeFields();
        FindNextToReplace(m_editor, this);
    });
    // Unlike Find and Replace, the field texts are not stored in the search state here.
    connect(cmdReplaceAll, &QPushButton::clicked, this,
            [this] { ReplaceAll(m_editor, this, txtFind->text(), txtReplace->text()); });
    connect(cmdExit, &QPushButton::clicked, this, &frmSearch::reject);
}

void frmSearch::setEditor(RichTextBox *editor)
{
    m_editor = editor;
}

void frmSearch::takeFields()
{
    SearchState &state = searchState();
    state.SearchText = txtFind->text();
    state.ReplaceText = txtReplace->text();
}

void frmSearch::reject()
{
    // Stored so that F3 or F4 after hiding, or a dialog loaded afresh after an unload, uses what
    // was typed even if no button was pressed.
    takeFields();
    searchState().MatchCase = chkCase->isChecked() ? 1 : 0;
    QDialog::reject();
}
