/*
 * Dialog for choosing a picture file and inserting it into the editor. The type combo sets name
 * patterns, and the drive and folder lists feed the file list. Choosing a file in that list
 * decodes the picture and shows it three ways: at full size in a scrolled viewport, as a scaled
 * preview, and as figures for height, width and file size. apply() puts the picture into the
 * editor as an HTML img tag or as RTF, by the static PictureDialogMode that InsertPicture() sets.
 * The folder last shown is remembered for the next dialog in the same run.
 */
#include "options/frmimage.h"

#include "document/richtextbox.h"
#include "options/pictureinsert.h"
#include "platform/dialogs.h"
#include "platform/dirlistbox.h"
#include "platform/drivelistbox.h"
#include "platform/services.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

constexpr QSize kViewport(3975 / 15, 6135 / 15); // 265 × 409 pixels
// The preview is a 153 × 153 pixel square.
constexpr int kPreviewSide = 2295 / 15;
// Gap between the viewport's edge and the picture when both scroll bars are at 0; scrolled()
// subtracts the scroll values from it.
constexpr int kMargin = 8;
// One arrow click or one page click moves the picture 200 pixels.
constexpr int kStep = 200;

// The folder the dialog opened last in this run; the home folder at first.
QString &lastFolder()
{
    // A function-local static: set on first use, then shared by every dialog in the process and
    // updated each time the folder changes.
    static QString folder = QDir::homePath();
    return folder;
}

QLabel *valueLabel(const char *name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

// Starts as RichText and keeps whatever InsertPicture() last set.
int frmImage::PictureDialogMode = frmImage::RichText;

frmImage::frmImage(RichTextBox *editor, QWidget *parent) : QDialog(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("frmImage"));
    setWindowTitle(tr(" Otevřít ..."));

    cboType = new QComboBox(this);
    cboType->setObjectName(QStringLiteral("cboType"));
    // One item per file type, in the same order, so the combo index is the index into fileTypes()
    // that typeChosen() uses.
    for (const PictureInsert::FileType &t : PictureInsert::fileTypes())
        cboType->addItem(QString::fromUtf16(t.text));
    Drive = new DriveListBox(this);
    Drive->setObjectName(QStringLiteral("Drive"));
    Dir = new DirListBox(this);
    Dir->setObjectName(QStringLiteral("Dir"));
    File = new QListWidget(this);
    File->setObjectName(QStringLiteral("File"));
    File->setSelectionMode(QAbstractItemView::SingleSelection);

    picMain = new QFrame(this);
    picMain->setObjectName(QStringLiteral("picMain"));
    picMain->setFixedSize(kViewport);
    picMain->setFrameShape(QFrame::NoFrame);
    picMain->setAutoFillBackground(true);
    QPalette grey = picMain->palette();
    grey.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    picMain->setPalette(grey);
    picImg = new QLabel(picMain);
    picImg->setObjectName(QStringLiteral("picImg"));
    picImg->move(kMargin, kMargin);
    picImg->resize(0, 0);
    HScroll = new QScrollBar(Qt::Horizontal, this);
    HScroll->setObjectName(QStringLiteral("HScroll"));
    VScroll = new QScrollBar(Qt::Vertical, this);
    VScroll->setObjectName(QStringLiteral("VScroll"));
    // Both bars keep their space while hidden, so the viewport does not move when a picture needs
    // scrolling. They stay hidden until showFile() decides.
    for (QScrollBar *s : {HScroll, VScroll}) {
        s->setSingleStep(kStep);
        s->setPageStep(kStep);
        QSizePolicy keep = s->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        s->setSizePolicy(keep);
        s->hide();
        connect(s, &QScrollBar::valueChanged, this, &frmImage::scrolled);
    }

    imgView = new QLabel(this);
    imgView->setObjectName(QStringLiteral("imgView"));
    imgView->setFixedSize(kPreviewSide, kPreviewSide);
    imgView->setFrameShape(QFrame::Box);
    // The preview stretches the picture to the square without keeping its proportions.
    imgView->setScaledContents(true);
    lblHeight = valueLabel("lblHeight", QStringLiteral("0"), this);
    lblWidth = valueLabel("lblWidth", QStringLiteral("0"), this);
    lblSize = valueLabel("lblSize", QStringLiteral("0 kB"), this);

    cmdOk = new QPushButton(tr("&Použít"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setDefault(true);
    cmdCancel = new QPushButton(tr("&Zrušit"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *lists = new QVBoxLayout;
    lists->addWidget(cboType);
    lists->addWidget(Drive);
    lists->addWidget(Dir, 1);
    lists->addWidget(File, 1);
    auto *viewport = new QGridLayout;
    viewport->setSpacing(0);
    viewport->addWidget(picMain, 0, 0);
    viewport->addWidget(VScroll, 0, 1);
    viewport->addWidget(HScroll, 1, 0);
    auto *figures = new QGridLayout;
    figures->addWidget(new QLabel(tr("Výška:"), this), 0, 0);
    figures->addWidget(lblHeight, 0, 1);
    figures->addWidget(new QLabel(tr("Šířka:"), this), 1, 0);
    figures->addWidget(lblWidth, 1, 1);
    figures->addWidget(new QLabel(tr("Velikost:"), this), 2, 0);
    figures->addWidget(lblSize, 2, 1);
    figures->setColumnStretch(1, 1);
    auto *side = new QVBoxLayout;
    side->addWidget(imgView);
    side->addLayout(figures);
    side->addStretch(1);
    side->addWidget(cmdOk);
    side->addWidget(cmdCancel);
    auto *top = new QHBoxLayout(this);
    top->addLayout(lists, 1);
    top->addLayout(viewport);
    top->addLayout(side);

    connect(cboType, &QComboBox::currentIndexChanged, this, &frmImage::typeChosen);
    connect(Drive, &DriveListBox::driveChanged, this, [this](const QString &root) {
        // A volume that cannot be read sends the lists back to the root folder.
        if (!Dir->setPath(root)) {
            // Falls back to the system root for both lists, so the drive and the folder shown
            // agree.
            Drive->setDrive(QDir::rootPath());
            Dir->setPath(QDir::rootPath());
        }
    });
    connect(Dir, &DirListBox::pathChanged, this, [this](const QString &path) {
        // The drive list follows a folder chosen in the folder list, the folder is remembered, and
        // its files are listed.
        Drive->setDrive(path);
        lastFolder() = path;
        listFiles();
    });
    connect(File, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        // The item is null when the list is cleared, and then there is nothing to show.
        if (item)
            showFile(item->text());
    });
    connect(cmdOk, &QPushButton::clicked, this, &frmImage::apply);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    cboType->setCurrentIndex(PictureInsert::DefaultFileType);
    // The remembered folder may have gone; the home folder is the fallback.
    if (!setFolder(lastFolder()))
        setFolder(QDir::homePath());
}

void frmImage::InsertPicture(QWidget *parent, RichTextBox *editor, int mode)
{
    // The mode is a static, so it must be set before the dialog is built. The dialog runs modally
    // and is destroyed on return.
    PictureDialogMode = mode;
    frmImage dialog(editor, parent);
    dialog.exec();
}

QString frmImage::folder() const
{
    return Dir->path();
}

bool frmImage::setFolder(const QString &path)
{
    // For the folder already shown, the files are listed directly instead of waiting for the
    // folder list to report a change.
    if (path == Dir->path()) {
        listFiles();
        return true;
    }
    return Dir->setPath(path);
}

void frmImage::typeChosen(int index)
{
    const auto types = PictureInsert::fileTypes();
    // An index of -1 (no selection) or one past the types is ignored, and the patterns stay as
    // they were.
    if (index < 0 || index >= int(types.size()))
        return;
    // A pattern such as "*.gif;*.jpg" becomes {"*.gif", "*.jpg"}.
    m_patterns = QString::fromLatin1(types[index].pattern).split(u';');
    // "*.*" means every file, also one without a dot in its name.
    m_patterns.replaceInStrings(QStringLiteral("*.*"), QStringLiteral("*"));
    listFiles();
}

void frmImage::listFiles()
{
    File->clear();
    // Without a folder the file list stays empty.
    if (Dir->path().isEmpty())
        return;
    // Name patterns match regardless of case, so "LOGO.GIF" is a GIF file too.
    File->addItems(
        QDir(Dir->path())
            .entryList(m_patterns, QDir::Files, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware));
}

void frmImage::clearPicture()
{
    m_image = QImage();
    m_format.clear();
    picImg->clear();
    picImg->resize(0, 0);
    imgView->clear();
    HScroll->hide();
    VScroll->hide();
}

void frmImage::showFile(const QString &fileName)
{
    // The same file, already decoded, is not read again. One that failed to decode is tried again.
    if (fileName == m_fileName && !m_image.isNull())
        return;
    clearPicture();
    m_fileName = fileName;
    const QString path = QDir(Dir->path()).filePath(fileName);
    QImageReader reader(path);
    // The format comes from the file's contents, not its extension: a PNG picture named .gif loads
    // and keeps the format "png" for the RTF.
    reader.setDecideFormatFromContent(true);
    m_image = reader.read();
    m_format = reader.format();
    // The file size is shown even for a file that does not decode.
    lblSize->setText(PictureInsert::sizeText(QFileInfo(path).size(), QLocale()));
    if (m_image.isNull()) {
        // Nothing left over from the picture before: its figures would go into a tag.
        lblHeight->setText(QStringLiteral("0"));
        lblWidth->setText(QStringLiteral("0"));
        return;
    }
    const QPixmap pixmap = QPixmap::fromImage(m_image);
    picImg->setPixmap(pixmap);
    picImg->resize(pixmap.size());
    imgView->setPixmap(pixmap);
    lblHeight->setText(QString::number(m_image.height()));
    lblWidth->setText(QString::number(m_image.width()));

    const PictureInsert::ScrollRange range = PictureInsert::scrollRange(m_image.size(), kViewport);
    // A picture smaller than the viewport gets the range 0..0; the maximum is never negative.
    HScroll->setRange(0, std::max(0, range.horizontalMaximum));
    VScroll->setRange(0, std::max(0, range.verticalMaximum));
    HScroll->setValue(0);
    VScroll->setValue(0);
    HScroll->setVisible(range.horizontalShown);
    VScroll->setVisible(range.verticalShown);
    // Called directly because setValue(0) on a bar already at 0 sends no valueChanged, and the new
    // picture still has to be placed at the margin.
    scrolled();
}

void frmImage::scrolled()
{
    picImg->move(kMargin - HScroll->value(), kMargin - VScroll->value());
}

void frmImage::apply()
{
    // Without a decoded picture the dialog stays open. The message depends on whether a file was
    // chosen at all.
    if (m_image.isNull()) {
        const QString text = m_fileName.isEmpty()
                                 ? tr("Vyberte obrázek.")
                                 : tr("Soubor %1 není obrázek, který lze načíst.").arg(m_fileName);
        Services::dialogs().message(this, text, Dialogs::Icon::Warning);
        return;
    }
    // Without an editor, nothing is inserted, yet the dialog still closes as accepted.
    if (m_editor) {
        if (PictureDialogMode == Html) {
            // The tag is built from the folder, the file name and the decoded picture's height and
            // width.
            const QString tag =
                PictureInsert::imgTag(Dir->path(), m_fileName, m_image.height(), m_image.width());
            // The tag goes in front of the selected text, which stays.
            m_editor->setSelText(tag + m_editor->SelText());
        } else {
            QFile f(QDir(Dir->path()).filePath(m_fileName));
            // The file is read again as raw bytes. An unreadable file yields an empty array, and
            // pictureRtf() then gets only the decoded image and its format.
            const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            m_editor->setSelRTF(PictureInsert::pictureRtf(m_image, bytes, m_format));
        }
        // Focus goes back to the editor, so typing continues where the picture went in.
        m_editor->SetFocus();
    }
    accept();
}
