#pragma once

#include <QWidget>

#include <optional>

class QComboBox;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

/// The file browser panel `picFile`: the pattern box `cboFileType`, the drive list
/// `dlbDrive` (the mounted volumes), the folder list `dlbDir` (the current folder's path with
/// its subfolders) and the file list `dlbFile` (the current folder's files that match the
/// pattern). It lists a folder when the folder or the pattern changes, when it is shown and
/// after its own changes; nothing else makes it scan again.
///
/// Keys in the lists: Alt+Left and Alt+Right make the panel narrower and wider; keypad "+"
/// makes a new file (file list) or folder (folder list); Delete removes the selected file or
/// the current folder after a question. In the file list Enter and a double click ask for the
/// file to be opened, Ctrl+Shift+J for its content to be inserted into the active document.
class FileBrowserPanel : public QWidget
{
    Q_OBJECT

public:
    explicit FileBrowserPanel(QWidget *parent = nullptr);

    QComboBox *cboFileType = nullptr;
    QComboBox *dlbDrive = nullptr;
    QTreeWidget *dlbDir = nullptr;
    QListWidget *dlbFile = nullptr;

    int widthTwips() const { return m_widthTwips; }
    void setWidthTwips(int twips);

    /// The current folder of the folder list.
    QString folder() const { return m_folder; }
    /// Moves the folder list to `path`; false (and nothing changes) when it is no folder that
    /// can be listed.
    bool setFolder(const QString &path);
    /// The file list's pattern (the pattern box's text when it was applied).
    QString pattern() const { return m_pattern; }
    void setPattern(const QString &pattern);

    /// The selected file's full path; empty when none is selected.
    QString selectedFile() const;
    /// Lists the drives, the folder and its files again.
    void refresh();

signals:
    /// Open this file into a document (double click or Enter in the file list).
    void openRequested(const QString &path);
    /// Insert this file's content at the active document's selection (Ctrl+Shift+J).
    void insertRequested(const QString &path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    enum class Key { None, Narrower, Wider, New, Delete, Open, Insert };
    Key keyOf(QObject *list, const class QKeyEvent *event) const;
    void runKey(QObject *list, Key key);
    void layOut();
    void fillDrives();
    void fillFolders();
    void fillFiles(const QString &select = {});
    void chooseDrive(const QString &root);
    /// The name typed for a new entry; nothing when the user cancelled, typed nothing or typed
    /// a name that would leave the folder (which is told).
    std::optional<QString> askName(const QString &prompt, const QString &initial);
    void tellFailure(const QString &what, const QString &path, const QString &reason);
    void newFile();
    void newFolder();
    void deleteFile();
    void deleteFolder();

    int m_widthTwips = 2645;
    QString m_folder;
    QString m_pattern = QStringLiteral("*.*");
};
