/*
 * Lists the files of one folder, sorted by name ignoring case, with at most one chosen; setPath()
 * and refresh() rebuild the list, and the choice is carried across a rebuild by its name.
 */
#include "platform/filelistbox.h"

#include <QDir>
#include <QFileInfo>

FileListBox::FileListBox(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void FileListBox::setPath(const QString &path)
{
    m_path = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // Cleared first so that refresh() does not carry the old folder's chosen name over into the
    // new folder's list.
    clearSelection();
    refresh();
}

void FileListBox::refresh()
{
    const QString chosen = fileName();
    clear();
    if (m_path.isEmpty())
        return;
    const QStringList files =
        QDir(m_path).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    addItems(files);
    if (!chosen.isEmpty())
        setFileName(chosen);
}

QString FileListBox::fileName() const
{
    const QList<QListWidgetItem *> chosen = selectedItems();
    return chosen.isEmpty() ? QString() : chosen.first()->text();
}

bool FileListBox::setFileName(const QString &name)
{
    const QList<QListWidgetItem *> found =
        findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found.isEmpty())
        return false;
    setCurrentItem(found.first());
    found.first()->setSelected(true);
    return true;
}
