#pragma once

#include <QListWidget>

/// The folder list of the old platform: the chosen folder's ancestors from the root down,
/// each one step further in, then the folders inside it. Activating an entry (double-click
/// or Enter) makes it the chosen folder and reports it through pathChanged().
class DirListBox : public QListWidget
{
    Q_OBJECT

public:
    explicit DirListBox(QWidget *parent = nullptr);

    QString path() const { return m_path; }
    /// Shows `path`; false (and nothing changes) when it is no folder that can be listed.
    /// Reports the change when `path` differs from the folder shown.
    bool setPath(const QString &path);
    /// Lists the chosen folder again.
    void refresh();

signals:
    void pathChanged(const QString &path);

private:
    QString m_path;
};
