/*
 * Shows a folder list that refresh() rebuilds in full from m_path. The chosen folder's ancestors
 * come first with open icons, each indented one level deeper, then its subfolders one level
 * further in with closed icons. Each item keeps its absolute path under kPathRole, and activating
 * an item sends that path back through setPath. setPath checks and normalises the path and emits
 * pathChanged only on a real change.
 */
#include "platform/dirlistbox.h"

#include <QDir>
#include <QFileInfo>
#include <QStyle>

namespace {

constexpr int kPathRole = Qt::UserRole;
// Level 3 is indented six spaces.
constexpr int kIndentPerLevel = 2; // spaces per level, as the old control drew its tree

} // namespace

DirListBox::DirListBox(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        if (item)
            setPath(item->data(kPathRole).toString());
    });
}

bool DirListBox::setPath(const QString &path)
{
    const QFileInfo info(path);
    // Nothing is touched on refusal, so an item whose folder has gone stays listed as it was.
    if (!info.isDir() || !QDir(path).isReadable())
        return false;
    // Relative paths and ".." forms become the same text as the folder shown, so they don't count
    // as a change.
    const QString clean = QDir::cleanPath(info.absoluteFilePath());
    const bool changed = clean != m_path;
    m_path = clean;
    // The list is rebuilt even when the path is unchanged, so setting the same folder reloads it.
    refresh();
    if (changed)
        emit pathChanged(m_path);
    return true;
}

void DirListBox::refresh()
{
    clear();
    if (m_path.isEmpty())
        return;
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);

    // The ancestors: "/" first, then every folder on the way down.
    QStringList chain;
    // cdUp climbs until the root, and prepend puts the root first: /usr/share gives /, /usr,
    // /usr/share.
    for (QDir dir(m_path);;) {
        chain.prepend(dir.absolutePath());
        if (dir.isRoot() || !dir.cdUp())
            break;
    }
    int level = 0;
    QListWidgetItem *current = nullptr;
    for (const QString &folder : chain) {
        // The root shows its whole path; every other folder shows only its own name.
        const QString name = level == 0 ? folder : QFileInfo(folder).fileName();
        auto *item = new QListWidgetItem(open, QString(level * kIndentPerLevel, u' ') + name, this);
        item->setData(kPathRole, folder);
        // The last ancestor is the chosen folder itself, which becomes the current item.
        current = item;
        ++level;
    }
    // Here level equals the number of ancestors, so the subfolders sit one step deeper than the
    // chosen folder.
    const QFileInfoList subfolders = QDir(m_path).entryInfoList(
        QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    for (const QFileInfo &folder : subfolders) {
        auto *item = new QListWidgetItem(
            closed, QString(level * kIndentPerLevel, u' ') + folder.fileName(), this);
        item->setData(kPathRole, folder.absoluteFilePath());
    }
    setCurrentItem(current);
}
