#pragma once

#include <QWidget>

class AssistListBox;
class QBoxLayout;
class QTextEdit;

/// A code assistant popup: a small fixed tool window with the list (and its edit line) on the
/// left and a help text on the right. It does not decide anything: it shows what it is given
/// and reports the highlighted entry, the Enter and the Escape. Modeless and kept loaded;
/// hiding it keeps its list and texts as they are.
class AssistPopup : public QWidget
{
    Q_OBJECT

public:
    /// The list control, named `listName`; the help text is `txtHelp`.
    AssistPopup(const QString &objectName, const QString &caption, const QString &listName,
                QWidget *parent);

    AssistListBox *list() const { return m_list; }
    QTextEdit *txtHelp = nullptr;
    /// The path of the popup's help-text file, fixed when it is loaded; empty for none.
    QString HelpFile;

    /// The edit line's text, which the popup's Enter writes.
    QString text() const;
    /// Shows the help text of the highlighted entry.
    void setHelp(const QString &help);

signals:
    /// The popup's Enter (or a double click) with the edit line's text.
    void entered(const QString &text);
    /// Escape: hide and write nothing.
    void cancelled();

protected:
    /// Enter in the list with these modifiers, or a double click: runs the popup's Enter.
    virtual void activate(Qt::KeyboardModifiers modifiers);
    /// The column of the list, and the one of the help text: controls a popup adds go above
    /// or below them.
    QBoxLayout *listColumn() const { return m_listColumn; }
    QBoxLayout *helpColumn() const { return m_helpColumn; }
    void keyPressEvent(QKeyEvent *event) override;

private:
    AssistListBox *m_list;
    QBoxLayout *m_listColumn;
    QBoxLayout *m_helpColumn;
};
