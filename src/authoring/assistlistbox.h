#pragma once

#include <QStringList>
#include <QWidget>

class QLineEdit;
class QListWidget;

/// The list of a code assistant popup: an edit line above an unsorted list. The edit line
/// holds the text an Enter writes, either the highlighted entry or what the user typed;
/// typing completes it with the first entry it begins (the completed part selected, so the
/// next key replaces it). The keys stay in the edit line while Up, Down, Page Up and Page Down
/// move the highlight, so arrows, typing and Enter all work as soon as the popup has focus.
class AssistListBox : public QWidget
{
    Q_OBJECT

public:
    explicit AssistListBox(QWidget *parent = nullptr);

    /// Replaces the entries; `highlighted` (-1 for none) is highlighted and put into the edit
    /// line, which is emptied otherwise.
    void setEntries(const QStringList &entries, int highlighted = -1);
    QStringList entries() const;
    /// The text of the edit line.
    QString text() const;
    int currentRow() const;
    /// Highlights an entry as an arrow key would.
    void setCurrentRow(int row);
    /// Selects the edit line's text, so that typing starts afresh.
    void selectText();

    QLineEdit *lineEdit() const { return m_edit; }
    QListWidget *listWidget() const { return m_list; }

signals:
    /// An entry was highlighted by a click, an arrow key or typing (its text).
    void highlighted(const QString &entry);
    /// Enter in the list or a double click on an entry.
    void activated(Qt::KeyboardModifiers modifiers);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool handleKey(QKeyEvent *event);
    void onTextEdited(const QString &text);
    void highlight(int row, bool takeText);

    QLineEdit *m_edit;
    QListWidget *m_list;
    QString m_typed; // what the user typed before the completion was added
    bool m_forwarding = false;
};
