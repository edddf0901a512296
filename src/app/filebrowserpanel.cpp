/*
 * Shows the browser as four controls over the FileBrowser functions: the pattern box, the drive
 * box, the folder tree and the file list. The folder, pattern and width in twips are kept in
 * members; a change of folder or pattern refills the lists only while the panel is visible, and
 * showing it refills them all. Layout is computed in twips and converted back at the screen's dpi.
 * A filter on the two lists turns keys into commands, and opening or inserting a file is only
 * emitted as a signal.
 */
#include "app/filebrowserpanel.h"

#include "app/filebrowser.h"
#include "platform/dialogs.h"
#include "platform/services.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QTreeWidget>

namespace {

// Each folder tree item carries its full path under this role, so choosing it needs no path built
// from the item texts.
constexpr int kPathRole = Qt::UserRole;
// A width typed into the settings file must not push the documents out of the window.
constexpr int kWidestShown = 15000;

int toTwips(int pixels, int dpi)
{
    // Truncates, while FileBrowser::toPixels rounds; a dpi that is not positive counts 15 twips to
    // a pixel, the value at 96 dpi. Example: 300 pixels at 96 dpi give 4500 twips.
    return dpi > 0 ? pixels * 1440 / dpi : pixels * 15;
}

QRect toPixels(const QRect &twips, int dpi)
{
    return QRect(FileBrowser::toPixels(twips.x(), dpi), FileBrowser::toPixels(twips.y(), dpi),
                 FileBrowser::toPixels(twips.width(), dpi),
                 FileBrowser::toPixels(twips.height(), dpi));
}

QString quoted(const QString &text)
{
    return u'"' + text + u'"';
}

} // namespace

FileBrowserPanel::FileBrowserPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("picFile"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setMinimumHeight(240);

    cboFileType = new QComboBox(this);
    cboFileType->setObjectName(QStringLiteral("cboFileType"));
    cboFileType->setEditable(true);
    // Typed patterns are not added to the list, and with no completer typing is not completed to a
    // list entry.
    cboFileType->setInsertPolicy(QComboBox::NoInsert);
    cboFileType->setCompleter(nullptr);
    cboFileType->addItems(FileBrowser::patterns());
    // findText gives -1 when m_pattern is not in the list, which leaves no entry selected; the
    // edit text shows it either way.
    cboFileType->setCurrentIndex(cboFileType->findText(m_pattern));
    cboFileType->setEditText(m_pattern);

    dlbDrive = new QComboBox(this);
    dlbDrive->setObjectName(QStringLiteral("dlbDrive"));

    dlbDir = new QTreeWidget(this);
    dlbDir->setObjectName(QStringLiteral("dlbDir"));
    dlbDir->setHeaderHidden(true);
    dlbDir->setRootIsDecorated(false);
    dlbDir->setItemsExpandable(false);
    dlbDir->setIndentation(12);
    dlbDir->setUniformRowHeights(true);

    dlbFile = new QListWidget(this);
    dlbFile->setObjectName(QStringLiteral("dlbFile"));
    dlbFile->setUniformItemSizes(true);

    // No list is filled here; showEvent fills them when the panel first appears.
    m_folder = QDir::homePath();
    setWidthTwips(m_widthTwips);

    dlbDir->installEventFilter(this);
    dlbFile->installEventFilter(this);

    // The pattern applies when one is picked from the list or Enter ends the typing.
    connect(cboFileType, &QComboBox::activated, this,
            [this] { setPattern(cboFileType->currentText()); });
    connect(cboFileType->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { setPattern(cboFileType->currentText()); });
    connect(dlbDrive, &QComboBox::activated, this,
            [this](int index) { chooseDrive(dlbDrive->itemText(index)); });
    connect(dlbDir, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { setFolder(item->data(0, kPathRole).toString()); });
    connect(dlbFile, &QListWidget::itemDoubleClicked, this, [this] {
        if (const QString path = selectedFile(); !path.isEmpty())
            emit openRequested(path);
    });
}

void FileBrowserPanel::setWidthTwips(int twips)
{
    m_widthTwips = twips;
    // Only the shown width is clamped; the stored value stays as given, and the Alt steps work on
    // it. Example: 20000 from the settings shows 15000 twips wide, and Alt+Left stores 19880,
    // which still shows 15000.
    setFixedWidth(FileBrowser::toPixels(std::clamp(twips, 0, kWidestShown), logicalDpiX()));
}

bool FileBrowserPanel::setFolder(const QString &path)
{
    const QFileInfo info(path);
    // A rejected path returns false and leaves the current folder and the lists as they were.
    if (path.isEmpty() || !info.isDir() || !QDir(info.absoluteFilePath()).isReadable())
        return false;
    // cleanPath removes ".", ".." and doubled slashes, so the path splits cleanly into the folder
    // tree's parts.
    m_folder = QDir::cleanPath(info.absoluteFilePath());
    if (isVisible()) {
        fillDrives();
        fillFolders();
        fillFiles();
    }
    return true;
}

void FileBrowserPanel::setPattern(const QString &pattern)
{
    // The box's text is set only when it differs, as when the pattern comes from elsewhere than
    // the box itself.
    if (cboFileType->currentText() != pattern)
        cboFileType->setEditText(pattern);
    if (pattern == m_pattern)
        return;
    m_pattern = pattern;
    if (isVisible())
        fillFiles();
}

QString FileBrowserPanel::selectedFile() const
{
    const QListWidgetItem *item = dlbFile->currentItem();
    // Empty when the list has no current entry, which the callers test before emitting.
    return item ? FileBrowser::filePath(m_folder, item->text()) : QString();
}

void FileBrowserPanel::refresh()
{
    // The selected name is taken before the refill, so it stays selected when the file is still
    // there.
    const QListWidgetItem *item = dlbFile->currentItem();
    const QString selected = item ? item->text() : QString();
    fillDrives();
    fillFolders();
    fillFiles(selected);
}

void FileBrowserPanel::showEvent(QShowEvent *event)
{
    // Files may have come and gone while the panel was hidden.
    QWidget::showEvent(event);
    refresh();
}

void FileBrowserPanel::fillDrives()
{
    const QString current = FileBrowser::volumeOf(m_folder);
    QStringList roots = FileBrowser::volumes();
    // The current folder's volume is added when volumes() left it out, so the drive box can show
    // it.
    if (!roots.contains(current))
        roots << current;
    dlbDrive->clear();
    dlbDrive->addItems(roots);
    dlbDrive->setCurrentIndex(int(roots.indexOf(current)));
}

void FileBrowserPanel::fillFolders()
{
    dlbDir->clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    auto add = [](QTreeWidgetItem *item, const QString &text, const QString &path,
                  const QIcon &icon) {
        item->setText(0, text);
        item->setData(0, kPathRole, path);
        item->setIcon(0, icon);
        return item;
    };
    // The path from the root down to the current folder, then the current folder's own.
    QString path = QStringLiteral("/");
    // Example: for /usr/share the tree holds "/", then "usr" under it, then "share" under that,
    // all with the open icon, and the subfolders of /usr/share below "share" with the closed icon.
    QTreeWidgetItem *current = add(new QTreeWidgetItem(dlbDir), path, path, open);
    for (const QString &part : m_folder.split(u'/', Qt::SkipEmptyParts)) {
        path = FileBrowser::filePath(path, part);
        current = add(new QTreeWidgetItem(current), part, path, open);
    }
    QList<QTreeWidgetItem *> subfolders;
    for (const QString &name : FileBrowser::folders(m_folder)) {
        subfolders << add(new QTreeWidgetItem, name, FileBrowser::filePath(m_folder, name), closed);
    }
    current->addChildren(subfolders);
    // The user cannot expand or collapse items, so every level is opened here.
    dlbDir->expandAll();
    dlbDir->setCurrentItem(current);
}

void FileBrowserPanel::fillFiles(const QString &select)
{
    // indexOf gives -1 for a name not in the list, or for the empty default, and max turns that
    // into the first row.
    const QStringList names = FileBrowser::files(m_folder, m_pattern);
    dlbFile->clear();
    dlbFile->addItems(names);
    // One entry is selected: the one asked for, else the first.
    if (!names.isEmpty())
        dlbFile->setCurrentRow(std::max(0, int(names.indexOf(select))));
}

// On failure the drive box, which already shows the drive just picked, is set back to the entry of
// the current folder's volume.
void FileBrowserPanel::chooseDrive(const QString &root)
{
    // A drive that cannot be listed leaves the folder where it was and its drive shown.
    if (!setFolder(root))
        dlbDrive->setCurrentIndex(dlbDrive->findText(FileBrowser::volumeOf(m_folder)));
}

void FileBrowserPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void FileBrowserPanel::layOut()
{
    const int dpi = logicalDpiX();
    const int box = std::max(cboFileType->sizeHint().height(), dlbDrive->sizeHint().height());
    const FileBrowser::Layout l =
        FileBrowser::layout(toTwips(width(), dpi), toTwips(height(), dpi), toTwips(box, dpi));
    cboFileType->setGeometry(toPixels(l.pattern, dpi));
    dlbDrive->setGeometry(toPixels(l.drive, dpi));
    dlbDir->setGeometry(toPixels(l.folders, dpi));
    dlbFile->setGeometry(toPixels(l.files, dpi));
}

// ---- keys -------------------------------------------------------------------------------

FileBrowserPanel::Key FileBrowserPanel::keyOf(QObject *list, const QKeyEvent *event) const
{
    // The keypad flag is dropped, so the keypad's arrows and Enter count as the plain keys.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Left:
        return mods == Qt::AltModifier ? Key::Narrower : Key::None;
    case Qt::Key_Right:
        return mods == Qt::AltModifier ? Key::Wider : Key::None;
    case Qt::Key_Plus:
        // Only the keypad's plus counts, and its other modifiers are not checked.
        return event->modifiers() & Qt::KeypadModifier ? Key::New : Key::None;
    case Qt::Key_Delete:
        return mods == Qt::NoModifier ? Key::Delete : Key::None;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return mods == Qt::NoModifier ? Key::Open : Key::None;
    case Qt::Key_J:
        // Ctrl+Shift+J is a key only in the file list.
        return list == dlbFile && mods == (Qt::ControlModifier | Qt::ShiftModifier) ? Key::Insert
                                                                                    : Key::None;
    default:
        return Key::None;
    }
}

bool FileBrowserPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != dlbDir && watched != dlbFile)
        return QWidget::eventFilter(watched, event);
    // Accepting a ShortcutOverride makes Qt deliver the key to the list as a key press instead of
    // running a menu shortcut.
    if (event->type() == QEvent::ShortcutOverride) {
        // The panel's keys come before the menus' shortcuts while a list has the focus.
        if (keyOf(watched, static_cast<QKeyEvent *>(event)) != Key::None) {
            event->accept();
            return true;
        }
    } else if (event->type() == QEvent::KeyPress) {
        const Key key = keyOf(watched, static_cast<QKeyEvent *>(event));
        if (key != Key::None) {
            runKey(watched, key);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FileBrowserPanel::runKey(QObject *list, Key key)
{
    // Each key acts on the list it was pressed in: the file list for files, the folder tree for
    // folders.
    const bool files = list == dlbFile;
    switch (key) {
    case Key::Narrower:
        setWidthTwips(FileBrowser::narrower(m_widthTwips));
        break;
    case Key::Wider:
        setWidthTwips(FileBrowser::wider(m_widthTwips));
        break;
    case Key::New:
        if (files)
            newFile();
        else
            newFolder();
        break;
    case Key::Delete:
        // In the folder tree, Delete removes the current folder, the one listed, not the
        // highlighted tree item.
        if (files)
            deleteFile();
        else
            deleteFolder();
        break;
    case Key::Open:
        if (files) {
            if (const QString path = selectedFile(); !path.isEmpty())
                emit openRequested(path);
        } else if (const QTreeWidgetItem *item = dlbDir->currentItem()) {
            // Enter in the folder tree moves into the highlighted folder.
            setFolder(item->data(0, kPathRole).toString());
        }
        break;
    case Key::Insert:
        if (const QString path = selectedFile(); !path.isEmpty())
            emit insertRequested(path);
        break;
    case Key::None:
        break;
    }
}

// ---- new and delete -----------------------------------------------------------------------

std::optional<QString> FileBrowserPanel::askName(const QString &prompt, const QString &initial)
{
    Dialogs &dialogs = Services::dialogs();
    const std::optional<QString> name = dialogs.input(this, prompt, tr("Přidání souboru"), initial);
    if (!name)
        return std::nullopt;
    switch (FileBrowser::checkName(*name)) {
    case FileBrowser::NameCheck::Empty:
        return std::nullopt;
    case FileBrowser::NameCheck::Invalid:
        dialogs.message(this,
                        tr("Jméno %1 nelze použít. Jméno nesmí obsahovat lomítko (/ ani \\) a "
                           "nesmí být \".\" ani \"..\".")
                            .arg(quoted(*name)),
                        Dialogs::Icon::Warning);
        return std::nullopt;
    case FileBrowser::NameCheck::Ok:
        break;
    }
    return name;
}

void FileBrowserPanel::tellFailure(const QString &what, const QString &path, const QString &reason)
{
    // The message reads: what failed, the path on its own line, a blank line, then the reason.
    Services::dialogs().message(this, what + u'\n' + path + QStringLiteral("\n\n") + reason,
                                Dialogs::Icon::Critical);
}

void FileBrowserPanel::newFile()
{
    const std::optional<QString> name =
        askName(tr("Vstup pro vytvoření nového souboru. Vy musíte zadat celé jméno souboru i s "
                   "jeho příponou.\nNapříklad:  file.htm"),
                QStringLiteral("index.htm"));
    if (!name)
        return;
    const FileBrowser::Outcome done = FileBrowser::createFile(m_folder, *name);
    if (done.kind == FileBrowser::Outcome::Exists)
        Services::dialogs().message(
            this, tr("Nový soubor nelze přidat. Zřejmě již soubor s tímto jménem existuje!"));
    else if (done.kind == FileBrowser::Outcome::Failed)
        tellFailure(tr("Soubor se nepodařilo vytvořit:"), FileBrowser::filePath(m_folder, *name),
                    done.reason);
    // The list is refilled whatever the outcome; the typed name is selected when a file of that
    // name is listed, which after Exists is the old file, else the first entry.
    fillFiles(*name);
}

void FileBrowserPanel::newFolder()
{
    const std::optional<QString> name =
        askName(tr("Přidat novou složku. Vy musíte zadat jméno složky, která ještě neexistuje."),
                tr("nový"));
    if (!name)
        return;
    const FileBrowser::Outcome done = FileBrowser::createFolder(m_folder, *name);
    // Unlike newFile, Exists returns without refilling; a failure still refills the tree.
    if (done.kind == FileBrowser::Outcome::Exists) {
        Services::dialogs().message(
            this, tr("Novou složku nelze vytvořit. Zřejmě již složka s tím to jménem existuje!"));
        return;
    }
    if (done.kind == FileBrowser::Outcome::Failed)
        tellFailure(tr("Složku se nepodařilo vytvořit:"), FileBrowser::filePath(m_folder, *name),
                    done.reason);
    fillFolders();
}

void FileBrowserPanel::deleteFile()
{
    const QListWidgetItem *item = dlbFile->currentItem();
    if (!item)
        return;
    const QString name = item->text();
    if (!Services::dialogs().question(this, tr("Opravdu si přejete odstranit soubor? ") + u'\n' +
                                                quoted(name)))
        return;
    const QString path = FileBrowser::filePath(m_folder, name);
    const FileBrowser::Outcome done = FileBrowser::removeFile(path);
    // Any outcome but Done is told about with the outcome's reason; the list is refilled in every
    // case.
    if (done.kind != FileBrowser::Outcome::Done)
        tellFailure(tr("Soubor se nepodařilo odstranit:"), path, done.reason);
    // The entry after the removed one takes its place in the selection.
    const int row = dlbFile->currentRow();
    fillFiles();
    // Example: removing row 4 of 5 leaves 4 entries, so row 3 is selected; an emptied list gives
    // row -1 and no selection.
    dlbFile->setCurrentRow(std::min(row, dlbFile->count() - 1));
}

void FileBrowserPanel::deleteFolder()
{
    // The folder removed is the one whose content is listed.
    const QString path = m_folder;
    if (!Services::dialogs().question(this, tr("Opravdu si přejete odstranit složku? ") + u'\n' +
                                                quoted(path)))
        return;
    const FileBrowser::Outcome done = FileBrowser::removeFolder(path);
    switch (done.kind) {
    case FileBrowser::Outcome::Done:
        // The folder is gone: the list moves up to the one that held it.
        setFolder(QFileInfo(path).absolutePath());
        return;
    case FileBrowser::Outcome::NotEmpty:
        Services::dialogs().message(this, tr("Složku nelze odstranit, protože není prázdná:") +
                                              u'\n' + quoted(path));
        break;
    default:
        tellFailure(tr("Složku se nepodařilo odstranit:"), path, done.reason);
        break;
    }
    fillFolders();
}
