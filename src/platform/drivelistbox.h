#pragma once

#include <QComboBox>

/// The drive list of the old platform: here the mounted volumes, each shown by the folder it
/// is mounted on. Choosing one reports its folder through driveChanged().
class DriveListBox : public QComboBox
{
    Q_OBJECT

public:
    explicit DriveListBox(QWidget *parent = nullptr);

    /// The folder of the chosen volume.
    QString drive() const;
    /// Chooses the volume that holds `path` (the one mounted deepest above it), without
    /// reporting a change.
    void setDrive(const QString &path);
    /// Reads the mounted volumes again, keeping the chosen one where it is still there.
    void refresh();

    /// True when the volume mounted on `root` can be read now.
    static bool isReady(const QString &root);

signals:
    void driveChanged(const QString &root);
};
