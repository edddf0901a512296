#pragma once

#include <QListWidget>

/// The file list of the old platform: the files of one folder (not its subfolders, not
/// hidden files), by name. fileName() is the chosen one.
class FileListBox : public QListWidget
{
    Q_OBJECT

public:
    explicit FileListBox(QWidget *parent = nullptr);

    QString path() const { return m_path; }
    void setPath(const QString &path);
    /// Lists the folder again, keeping the chosen file chosen while it is there.
    void refresh();
    /// The chosen file's name, empty when none is chosen.
    QString fileName() const;
    /// Chooses the file of that name; false when the list has none.
    bool setFileName(const QString &name);

private:
    QString m_path;
};
