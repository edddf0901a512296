#pragma once

#include "wizards/urlfieldgroup.h"
#include "wizards/wizardtext.h"

#include <QDialog>
#include <QPointer>

#include <optional>
#include <utility>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class RichTextBox;

/// The frame every element wizard shares: a fixed-size modal tool window without a close box,
/// a grid of labelled fields (each label carries its attribute as tool tip), room for a
/// preview beside them, and the buttons "&Použit" and "&Zrušit".
///
/// "&Použit" is the default button and also answers Esc, so Enter and Esc both apply; only
/// "&Zrušit" (or closing the window from outside) leaves without writing. Either way the
/// wizard is hidden; whether it is then kept for the next opening or destroyed is up to the
/// opener (`openKept`, `openFresh`).
class WizardDialog : public QDialog
{
    Q_OBJECT

public:
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdCancel = nullptr;

    /// The editor the wizard writes into; null when no document is open.
    RichTextBox *editor() const;
    /// Shows the wizard modally for `editor` and returns when it is hidden again.
    void run(RichTextBox *editor);

    /// Writes `text`, when there is one, over the selection: one edit.
    static void writeOverSelection(RichTextBox *editor, const std::optional<QString> &text);
    /// Writes an element, when there is one, in front of an end tag of the document (of the
    /// selection when text is selected), or over the selection when there is no such end
    /// tag there. One edit.
    static void writeAtEndTag(RichTextBox *editor,
                              const std::optional<WizardText::EndTagPlacement> &placement);

    /// The kept (hidden, not destroyed) wizard of that object name, or null.
    static WizardDialog *loaded(const QString &name);
    /// Destroys every kept wizard (the shutdown); a shown one is closed first.
    static void unloadKept();

    /// Opens the kept instance of `W`, loading it on first use; its fields stay as they were
    /// left for the next opening while the program runs.
    template<class W> static void openKept(QWidget *parent, RichTextBox *editor)
    {
        auto *w = qobject_cast<W *>(loaded(QString::fromLatin1(W::staticMetaObject.className())));
        if (!w) {
            w = new W(parent);
            keep(w);
        } else if (w->parentWidget() != parent) {
            w->setParent(parent, w->windowFlags());
        }
        w->run(editor);
    }
    /// Opens a fresh `W` that is destroyed after use.
    template<class W> static void openFresh(QWidget *parent, RichTextBox *editor)
    {
        W w(parent);
        w.run(editor);
    }

public slots:
    /// Esc: the cancel button of these dialogs is "&Použit".
    void reject() override;

protected:
    /// `name` is the wizard's object name and key ("frmWa"), `caption` its window title.
    WizardDialog(const QString &name, const QString &caption, QWidget *parent);

    /// Writes the wizard's text through `editor`. Not called without a document.
    virtual void apply(RichTextBox *editor) = 0;

    /// Adds a row to the field grid: the label (tool tip `toolTip`, none when empty) and the
    /// field beside it.
    QLabel *addRow(const QString &label, const QString &toolTip, QWidget *field);
    QGridLayout *fieldGrid() const { return m_fields; }
    /// The column beside the fields, for previews.
    QVBoxLayout *sideColumn() const { return m_side; }

    /// The URL field group as a row.
    UrlFieldGroup *addUrlRow(const QString &label, const QString &toolTip,
                             const UrlFieldGroup::Setup &setup);
    /// The rows "Třída CSS:" (`txtClass`, CLASS) and "Styl CSS:" (`txtStyle`, STYLE).
    std::pair<QLineEdit *, QLineEdit *> addCssRows();
    /// A field with a button after it, as one widget for a row.
    QWidget *withButton(QWidget *field, QPushButton *button);

    QLineEdit *lineEdit(const char *name);
    QPushButton *ellipsisButton(const char *name);
    /// An editable drop-down with `items`, showing `start`.
    QComboBox *comboBox(const char *name, const QStringList &items, const QString &start = {});
    QCheckBox *checkBox(const char *name, const QString &caption, const QString &toolTip);

    void closeEvent(QCloseEvent *event) override;

private:
    static void keep(WizardDialog *wizard);
    void applyAndHide();
    void cancel();

    QGridLayout *m_fields = nullptr;
    QVBoxLayout *m_side = nullptr;
    QPointer<RichTextBox> m_editor;
};
