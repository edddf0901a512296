#pragma once

#include <QDialog>
#include <QImage>
#include <QPointer>

class DirListBox;
class DriveListBox;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollBar;
class RichTextBox;

/// The picture insert dialog " Otevřít ...": the user browses the local folders for a picture,
/// sees it at its actual size in a scrolled viewport and stretched in a small preview with its
/// height, width and file size, and puts it into the document. In mode 0 the picture itself
/// goes into the formatted text at the caret; in mode 1 an IMG element pointing at the file is
/// written in front of the selected text. The clipboard is not touched in either mode.
class frmImage : public QDialog
{
    Q_OBJECT

public:
    enum Mode { RichText = 0, Html = 1 };

    /// The form the dialog inserts in, set by whoever opens it; kept for the run.
    static int PictureDialogMode;

    frmImage(RichTextBox *editor, QWidget *parent = nullptr);

    /// Sets PictureDialogMode to `mode` and shows a fresh dialog modally for `editor` (null:
    /// nothing is written).
    static void InsertPicture(QWidget *parent, RichTextBox *editor, int mode);

    QComboBox *cboType = nullptr;
    DriveListBox *Drive = nullptr;
    DirListBox *Dir = nullptr;
    QListWidget *File = nullptr;
    QFrame *picMain = nullptr;
    QLabel *picImg = nullptr;
    QScrollBar *HScroll = nullptr;
    QScrollBar *VScroll = nullptr;
    QLabel *imgView = nullptr;
    QLabel *lblHeight = nullptr;
    QLabel *lblWidth = nullptr;
    QLabel *lblSize = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdCancel = nullptr;

    /// The folder the file list shows.
    QString folder() const;
    /// Shows `path` in the folder and file lists; false when it is no folder that can be read.
    bool setFolder(const QString &path);
    /// What clicking a file of the list does: shows the picture and its figures.
    void showFile(const QString &fileName);

private:
    void typeChosen(int index);
    void listFiles();
    void scrolled();
    void clearPicture();
    void apply();

    QPointer<RichTextBox> m_editor;
    QStringList m_patterns;
    QString m_fileName; ///< the file shown, empty when none
    QImage m_image;     ///< its picture; null when the file is no readable picture
    QByteArray m_format;
};
