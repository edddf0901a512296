/*
 * A combo box of the mounted volumes, where each item has the volume's root folder as both its
 * text and its data. refresh() and setDrive() change the list and the current item with signals
 * blocked. driveChanged therefore comes only from the user's activation of an item.
 */
#include "platform/drivelistbox.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QStorageInfo>

#include <algorithm>

DriveListBox::DriveListBox(QWidget *parent) : QComboBox(parent)
{
    refresh();
    // activated fires only on the user's choice, not on setCurrentIndex.
    connect(this, &QComboBox::activated, this, [this](int) { emit driveChanged(drive()); });
}

QString DriveListBox::drive() const
{
    return currentData().toString();
}

void DriveListBox::setDrive(const QString &path)
{
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < count(); ++i) {
        const QString root = itemData(i).toString();
        // "/" holds every path, and any other root holds itself or what lies below it at a folder
        // boundary, so /mnt/a does not hold /mnt/ab.
        const bool holds = clean == root || root == u"/" ||
                           clean.startsWith(root.endsWith(u'/') ? root : root + u'/');
        // The longest root wins: /home/x with "/" and "/home" mounted chooses "/home".
        if (holds && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    const QSignalBlocker quiet(this);
    // With no root holding the path, best stays -1 and the box shows no current item.
    setCurrentIndex(best);
}

void DriveListBox::refresh()
{
    const QString chosen = drive();
    QStringList roots;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        // Containers mount single files (resolv.conf, hosts) as volumes: only folders count.
        if (volume.isValid() && volume.isReady() && QFileInfo(volume.rootPath()).isDir())
            roots.append(volume.rootPath());
    }
    std::sort(roots.begin(), roots.end());
    // sort and then unique drop a folder listed once per mount.
    roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
    if (roots.isEmpty())
        roots.append(QDir::rootPath());

    const QSignalBlocker quiet(this);
    clear();
    for (const QString &root : roots)
        addItem(root, root);
    const int again = findData(chosen);
    // The earlier choice is kept when it is still mounted; otherwise the first root is chosen.
    setCurrentIndex(again >= 0 ? again : 0);
}

bool DriveListBox::isReady(const QString &root)
{
    const QStorageInfo volume(root);
    // A volume counts as ready only when it is valid, ready and its root folder can be read.
    return volume.isValid() && volume.isReady() && QDir(root).isReadable();
}
