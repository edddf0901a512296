#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

class QLabel;
class QPushButton;
class RichTextBox;

/// What the two symbol pickers share: the grid of the 223 characters of windows-1250 from
/// code 33 on, the enlarged character under the pointer (`lblChrView`) with its codes
/// (`lblChr`), and the collected text (`lblInsert`). Clicking a cell marks it with a frame and
/// adds its piece to the collected text; "&Použít" writes, "&Zrušit" leaves the document alone.
/// A picker is made fresh for every opening and destroyed after it.
class SymbolPicker : public QDialog
{
    Q_OBJECT

public:
    QLabel *lblChrView = nullptr;
    QLabel *lblChr = nullptr;
    QLabel *lblInsert = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdCancel = nullptr;

    /// The grid cell of a code (33 to 255).
    QLabel *cell(int code) const;
    /// The text collected so far.
    QString collected() const { return m_collected; }

    /// The pointer is over the cell of `code`.
    void pointAt(int code);
    /// The cell of `code` was clicked.
    void choose(int code);

    /// Shows the picker modally; after "&Použít" it writes into `editor` (nothing when null or
    /// gone by then). One change of the document.
    void run(RichTextBox *editor);

protected:
    /// `faceName` is the font of the cells, of `lblChrView` and, when `collectedInFace`, of
    /// the collected text.
    SymbolPicker(const QString &name, const QString &caption, const QString &faceName,
                 bool collectedInFace, QWidget *parent);

    /// What clicking the cell of `code` adds to the collected text.
    virtual QString pieceFor(int code) const = 0;
    /// Writes the collected text over the editor's selection.
    virtual void write(RichTextBox &editor) const = 0;

    /// Room below the collected text for a picker's own line.
    void addInfoRow(const QString &caption, QLabel *value);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QLabel *> m_cells;
    QString m_collected;
    class QGridLayout *m_rows = nullptr;
};
