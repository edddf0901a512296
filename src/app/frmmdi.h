#pragma once

#include "app/appsettings.h"
#include "app/recentfiles.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <memory>

class CodeAssistant;
class ColorPanel;
class CommandActions;
class FileBrowserPanel;
class FileWatch;
class QAction;
class QComboBox;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;
class RichTextBox;
class SingleInstance;
class StatusPresenter;
class frmDoc;
struct FileDialogRequest;

/// The main frame window: every bar of the program, the work-mode and web-standard switches,
/// the status bar and the frame that holds the document windows. Its construction runs the
/// start-up steps (settings are read once, here); closing it runs the shutdown.
///
/// Its widgets are its own: document windows report their state through signals, which the
/// window's presenter and command actions show, and commands change the window through the
/// operations below. Tests find the widgets by object name, the menus through the menu bar.
class frmMDI : public QMainWindow
{
    Q_OBJECT

public:
    explicit frmMDI(QWidget *parent = nullptr);
    ~frmMDI() override;

    /// The one main window of the run (null before it is made and after it is gone).
    static frmMDI *instance();

    /// Shows the window in the state read from the settings file.
    void showInitial();

    const QString &iniPath() const { return m_iniPath; }
    AppSettings &settings() { return m_settings; }
    const AppSettings &settings() const { return m_settings; }
    /// The files opened or saved last (the File menu's list), kept with the settings.
    RecentFiles &recentFiles() { return m_recent; }
    int docCount() const { return m_docCount; }
    /// Watches the files of the open documents for changes made by other programs.
    FileWatch *fileWatch() const { return m_fileWatch; }
    int nextDocNumber() { return ++m_docCount; }

    /// The button `key` of the toolbar named `toolbar` ("tlbMain", "tlbStatus", "tlbFormat").
    QAction *toolButton(QStringView toolbar, QStringView key) const;
    /// The command table's menu items and buttons, made once for every document.
    CommandActions &commands() const { return *m_commands; }

    bool isTextMode() const;
    QString webStandard() const;

    void SetTextMode();
    void SetWebMode();

    /// Listens for later starts of the program on this display: the files they hand over
    /// open here and the window comes forward. False when there is no socket to listen on.
    bool serveOtherStarts(SingleInstance &instance);

    // Documents
    frmDoc *activeDocument() const;
    /// The active document's editor, or null with no document open.
    RichTextBox *activeEditor() const;
    QList<frmDoc *> documents() const;
    void addDocument(frmDoc *doc);
    void setActiveDocument(frmDoc *doc);
    /// The entry the common file dialog had selected last (1-based).
    int dialogFilterIndex() const { return m_dialogFilterIndex; }
    void setDialogFilterIndex(int index) { m_dialogFilterIndex = index > 0 ? index : 1; }
    /// What the common file dialog asks for an open or a save: the filters of the work mode,
    /// the entry the web standard selects (in WWW mode) or the one selected last.
    FileDialogRequest fileRequest(bool save) const;

    // Window arrangement and the window list of the "&Okno" menu.
    void arrangeCascade();
    /// Vertical: one above the other; horizontal: side by side.
    void arrangeTile(Qt::Orientation orientation);
    void arrangeIcons();
    void fillWindowList(QMenu *menu);

    // Colours: the active and the previous colour of the formatting toolbar's swatches.
    QColor activeColor() const { return m_activeColor; }
    QColor previousColor() const { return m_previousColor; }
    void setActiveColor(const QColor &color);
    void setPreviousColor(const QColor &color);
    /// The texts of the formatting toolbar's font name and font size boxes.
    QString fontBoxFamily() const;
    QString fontBoxSize() const;

    /// The bars and panels that commands show and hide.
    enum class Bar { Format, Html, Attributes, Colors, Files };
    bool isBarShown(Bar bar) const;
    void setBarShown(Bar bar, bool shown);
    /// The code assistant switch (the status toolbar's "step" button).
    bool stepCode() const { return m_stepCode; }
    void setStepCode(bool on);
    /// The split window switch: every document that becomes active shows its source above
    /// its page. Only the split command sets it.
    bool splitWindow() const { return m_splitWindow; }
    void setSplitWindow(bool on) { m_splitWindow = on; }
    /// While documents are activated only to be asked about and closed, the split switch is
    /// not applied to them: it would save them before the user answers.
    void setClosingDocuments(bool closing) { m_closingDocuments = closing; }

protected:
    void closeEvent(QCloseEvent *event) override;
    // Files dropped from a file manager open as documents.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void buildToolbars();
    void buildStatusBar();
    void fillFontBox();
    void loadSettings();
    void saveSettings();
    void timeTick();
    void onSubWindowActivated(QMdiSubWindow *sub);
    /// The document menu set while a document is open, the main window's own menus otherwise.
    void showMenus(bool documentOpen);
    /// The mode steps of the main window's bars; the active document follows.
    void applyMode(bool text);
    void insertIntoDocument(const QString &text);
    void openHandedFiles(const QStringList &paths, const QList<QByteArray> &unrepresentable);
    /// Opens a file the file browser panel asks for, split when the split button is pressed.
    void openFromFileBrowser(const QString &path);
    void colorPicked(const QColor &color);
    void connectControls();
    void connectDocument(frmDoc *doc);
    /// How far each cascaded window is moved from the one before.
    int cascadeStep() const;

    QString m_iniPath;
    AppSettings m_settings;
    RecentFiles m_recent;
    int m_docCount = 0;
    FileWatch *m_fileWatch = nullptr;
    bool m_unloaded = false;
    bool m_stepCode = false;
    bool m_splitWindow = false;
    bool m_closingDocuments = false;
    /// The document the last activation was for: returning to the program activates it again,
    /// which must not save and reload it.
    QPointer<frmDoc> m_activated;
    int m_dialogFilterIndex = 1;
    QColor m_activeColor = Qt::black;
    QColor m_previousColor = Qt::black;
    CommandActions *m_commands = nullptr;
    std::unique_ptr<StatusPresenter> m_presenter;
    CodeAssistant *m_assistant = nullptr;

    // Bars and controls, named as the rest of the program refers to them.
    QMdiArea *mdiArea = nullptr;
    QToolBar *tlbMain = nullptr;
    QToolBar *tlbFormat = nullptr;
    QToolBar *tlbAtributte = nullptr;
    QToolBar *tlbStatus = nullptr;
    QToolBar *picHTML = nullptr; ///< strip that holds the tag toolbars' tab strip
    QToolBar *picColorBar = nullptr;
    ColorPanel *picColor = nullptr;
    QToolBar *picFileBar = nullptr; ///< holds the file browser panel
    FileBrowserPanel *picFile = nullptr;
    QTabWidget *sstHTML = nullptr;
    std::array<QRadioButton *, 2> optWork{};
    QComboBox *cboWebStandards = nullptr;
    QComboBox *cboFontFamily = nullptr;
    QComboBox *cboFontSize = nullptr;
    QToolButton *picTcolor1 = nullptr;
    QToolButton *picTcolor2 = nullptr;

    QToolButton *cmdAuthor = nullptr;
    QPushButton *cmdChange = nullptr;
    QPushButton *cmdFileSize = nullptr;
    QLabel *lblTotalLine = nullptr;
    QLabel *lblLine = nullptr;
    QLabel *lblChar = nullptr;
    QLabel *lblSelect = nullptr;
    QPushButton *cmdDate = nullptr;
    QPushButton *cmdTime = nullptr;
    QTimer *tTime = nullptr;
};
