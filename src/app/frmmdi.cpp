/*
 * Builds and runs the program's main frame window. The constructor makes the MDI area, the
 * toolbars, the status bar and the one-second clock, gives the command actions, tag strips and
 * code assistant callbacks that look up the active editor at call time, and then reads the
 * settings file. addDocument wires each document window so that only the active one's reports
 * reach the status presenter and command actions. onSubWindowActivated switches the menu set and
 * refreshes those bars whenever the active window changes. closeEvent asks every document before
 * any closes, then writes the settings back. Drops, file-browser requests and files handed over by
 * later starts all end in the shared Doc… open operations.
 */
#include "app/frmmdi.h"

#include "app/colorpanel.h"
#include "app/commandactions.h"
#include "app/commandtable.h"
#include "app/doclifecycle.h"
#include "app/docrecovery.h"
#include "app/filebrowserpanel.h"
#include "app/filewatch.h"
#include "app/frmdoc.h"
#include "app/statuspresenter.h"
#include "app/tagtoolbars.h"
#include "app/toolicons.h"
#include "app/windowplacement.h"
#include "authoring/codeassistant.h"
#include "authoring/colorcode.h"
#include "document/doctypes.h"
#include "document/richtextbox.h"
#include "document/selectionstate.h"
#include "ftp/frmftp.h"
#include "print/printcommands.h"
#include "platform/apppaths.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "platform/product.h"
#include "platform/services.h"
#include "platform/shell.h"
#include "platform/singleinstance.h"
#include "search/searchcommands.h"
#include "search/searchengine.h"
#include "wizards/wizards.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QDropEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Set by the constructor and cleared by the destructor only while it still points at that window,
// so instance() is null before the window exists and after it is gone.
frmMDI *g_instance = nullptr;

// Toolbars are fixed in place with 22-pixel icons; the object name is what tests and saved layouts
// look the bar up by.
QToolBar *makeToolBar(QMainWindow *window, const char *name, const QString &title)
{
    auto *bar = new QToolBar(title, window);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(22, 22));
    return bar;
}

// QColor::name() gives the "#rrggbb" form, so pure red yields "background-color: #ff0000; …" with
// the grey frame.
QString swatchStyle(const QColor &color)
{
    return QStringLiteral("background-color: %1; border: 1px solid #808080;").arg(color.name());
}

// Each swatch is 11 pixels high, so the two of them stacked with one pixel of spacing fit beside
// the font boxes. Each starts black, matching the default of m_activeColor and m_previousColor.
QToolButton *makeSwatch(const char *name, const QString &tooltip, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tooltip);
    b->setAutoRaise(false);
    b->setFixedSize(22, 11);
    b->setStyleSheet(swatchStyle(Qt::black));
    return b;
}

// The time button shows seconds, since it is refreshed every second; the long format's time
// zone is left out.
// The local files a drag carries, in its order.
QStringList localFiles(const QMimeData *data)
{
    // Non-local URLs are skipped, so a drag that carries only web links gives an empty list. A
    // null mime object also gives an empty list, and the drag handlers then refuse the drag.
    QStringList files;
    if (data && data->hasUrls()) {
        for (const QUrl &url : data->urls()) {
            if (url.isLocalFile())
                files.append(QDir::cleanPath(url.toLocalFile()));
        }
    }
    return files;
}

QString timeText(const QTime &time)
{
    // Removing " t" first takes the space together with the zone marker, and the second removal
    // drops a 't' with no space before it. For example, "HH:mm:ss t" becomes "HH:mm:ss", and
    // trimmed() clears any leading or trailing space left over.
    QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    format.remove(QLatin1String(" t")).remove(QLatin1Char('t'));
    return QLocale::system().toString(time, format.trimmed());
}

} // namespace

frmMDI::frmMDI(QWidget *parent) : QMainWindow(parent)
{
    // Set first, so any object built below that calls frmMDI::instance() already finds this
    // window.
    g_instance = this;
    setObjectName(QStringLiteral("frmMDI"));
    setWindowTitle(Product::name() + u' ' + Product::version().toString() + u'.');
    resize(1024, 720);
    setAcceptDrops(true);
    // Owned by the window as a Qt child and handed out through fileWatch() to the document code.
    m_fileWatch = new FileWatch(this);

    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea);

    // The command actions must exist before the toolbars, because buildToolbars fills three bars
    // from them, and before showMenus, which takes its menu lists from them.
    m_commands = new CommandActions(*this);
    buildToolbars();
    // The tag strip and attribute bar get a callback rather than an editor, so each button acts on
    // whichever document is active when it is clicked. Both bars must already exist, which
    // buildToolbars ensures.
    TagToolbars::fillTagStrip(sstHTML, [this] { return activeEditor(); });
    TagToolbars::fillAttributeBar(tlbAtributte, [this] { return activeEditor(); });
    buildStatusBar();
    showMenus(false);
    // The presenter needs the status-bar and font widgets built above. It reports a colour back
    // through setActiveColor so the formatting swatch follows the selection.
    m_presenter = std::make_unique<StatusPresenter>(StatusPresenter::Widgets{
        cboFontFamily, cboFontSize, cmdChange, cmdFileSize, lblTotalLine, lblLine, lblChar,
        lblSelect, [this](const QColor &c) { setActiveColor(c); }});

    // Until the first tick, a second after start, the time button stays empty; its minimum width
    // keeps the bar from shifting when text arrives.
    tTime = new QTimer(this);
    tTime->setObjectName(QStringLiteral("tTime"));
    tTime->setInterval(1000);
    connect(tTime, &QTimer::timeout, this, &frmMDI::timeTick);
    tTime->start();

    // The code assistants listen to every document's typing and write into the active one.
    m_assistant =
        new CodeAssistant({[this] { return activeEditor(); }, [this] { return m_stepCode; },
                           [this] { return !isTextMode(); }, [this] { return webStandard(); }},
                          this);

    // Every change of the active sub-window, including to none, goes to onSubWindowActivated.
    connect(mdiArea, &QMdiArea::subWindowActivated, this, &frmMDI::onSubWindowActivated);
    connectControls();
    // loadSettings runs after connectControls. The mode switch it makes calls setChecked, which
    // does not emit the radio buttons' clicked signal, so the mode is applied once and not twice.
    loadSettings();
    // Wizards are registered last, after the window and its settings are complete.
    Wizards::registerAll();
}

frmMDI::~frmMDI()
{
    // Closing the window hides the document windows, and the area reports every change of the
    // active one; by then only the QWidget part of this window is left to receive it.
    disconnect(mdiArea, nullptr, this, nullptr);
    if (g_instance == this)
        g_instance = nullptr;
}

frmMDI *frmMDI::instance()
{
    return g_instance;
}

QAction *frmMDI::toolButton(QStringView toolbar, QStringView key) const
{
    // A null result comes from the command actions when that toolbar has no such key.
    return m_commands->button(toolbar, key);
}

void frmMDI::buildToolbars()
{
    // Top edge, in stacking order: main, formatting, HTML tag strip, attributes.
    tlbMain = makeToolBar(this, "tlbMain", tr("Hlavní panel"));
    m_commands->fillToolbar(tlbMain);
    tlbMain->addSeparator();
    auto *modeBox = new QWidget(tlbMain);
    modeBox->setObjectName(QStringLiteral("fraWork"));
    auto *modeLayout = new QHBoxLayout(modeBox);
    modeLayout->setContentsMargins(4, 0, 4, 0);
    // A QButtonGroup is exclusive by default, so exactly one mode button is checked at any time
    // after the setChecked below.
    auto *group = new QButtonGroup(modeBox);
    const char *modeNames[] = {"Text", "WWW"};
    for (int i = 0; i < 2; ++i) {
        optWork[i] = new QRadioButton(QString::fromLatin1(modeNames[i]), modeBox);
        optWork[i]->setObjectName(QStringLiteral("optWork%1").arg(i));
        group->addButton(optWork[i], i);
        modeLayout->addWidget(optWork[i]);
    }
    // Text is the start state only until loadSettings applies the stored mode.
    optWork[0]->setChecked(true);
    cboWebStandards = new QComboBox(modeBox);
    cboWebStandards->setObjectName(QStringLiteral("cboWebStandards"));
    // The box is editable, so webStandard() may return a name that is not in the list. fileRequest
    // then falls back to the last filter when DocTypes yields 0 for it.
    cboWebStandards->setEditable(true);
    cboWebStandards->addItems({QStringLiteral("CSS"), QStringLiteral("HTML")});
    cboWebStandards->setCurrentText(QStringLiteral("HTML"));
    cboWebStandards->setMinimumContentsLength(8);
    modeLayout->addWidget(cboWebStandards);
    tlbMain->addWidget(modeBox)->setObjectName(QStringLiteral("fraWork"));
    addToolBar(Qt::TopToolBarArea, tlbMain);

    // Each break starts a new row in the top area, giving the four stacked rows described above.
    addToolBarBreak(Qt::TopToolBarArea);
    tlbFormat = makeToolBar(this, "tlbFormat", tr("Formátovací panel"));
    auto *fontBox = new QWidget(tlbFormat);
    fontBox->setObjectName(QStringLiteral("fontbox"));
    auto *fontLayout = new QHBoxLayout(fontBox);
    fontLayout->setContentsMargins(2, 0, 2, 0);
    cboFontFamily = new QComboBox(fontBox);
    cboFontFamily->setObjectName(QStringLiteral("cboFontFamily"));
    cboFontFamily->setToolTip(tr("Jméno písma"));
    cboFontFamily->setMinimumContentsLength(18);
    cboFontFamily->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cboFontSize = new QComboBox(fontBox);
    cboFontSize->setObjectName(QStringLiteral("cboFontSize"));
    cboFontSize->setToolTip(tr("Velikost písma"));
    cboFontSize->setEditable(true);
    // The fixed list is only a set of suggestions. Any size can be typed, and applySize checks the
    // range.
    for (int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        cboFontSize->addItem(QString::number(size));
    cboFontSize->setCurrentText(QStringLiteral("10"));
    cboFontSize->setMinimumContentsLength(3);
    auto *swatches = new QVBoxLayout;
    swatches->setSpacing(1);
    picTcolor1 = makeSwatch("picTcolor1", tr("Aktivní barva"), fontBox);
    picTcolor2 = makeSwatch("picTcolor2", tr("Předchozí barvy"), fontBox);
    swatches->addWidget(picTcolor1);
    swatches->addWidget(picTcolor2);
    fontLayout->addWidget(cboFontFamily);
    fontLayout->addWidget(cboFontSize);
    fontLayout->addLayout(swatches);
    tlbFormat->addWidget(fontBox)->setObjectName(QStringLiteral("fontbox"));
    // The formatting commands come after the font box, on the same row.
    m_commands->fillToolbar(tlbFormat);
    addToolBar(Qt::TopToolBarArea, tlbFormat);

    addToolBarBreak(Qt::TopToolBarArea);
    picHTML = makeToolBar(this, "picHTML", tr("HTML panel"));
    sstHTML = new QTabWidget(picHTML);
    sstHTML->setObjectName(QStringLiteral("sstHTML"));
    sstHTML->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    picHTML->addWidget(sstHTML);
    addToolBar(Qt::TopToolBarArea, picHTML);

    addToolBarBreak(Qt::TopToolBarArea);
    tlbAtributte = makeToolBar(this, "tlbAtributte", tr("Atributový panel"));
    addToolBar(Qt::TopToolBarArea, tlbAtributte);

    // The status bar of commands is the first bar in the left area, so it needs no break before
    // it.
    tlbStatus = makeToolBar(this, "tlbStatus", tr("Stavový panel"));
    tlbStatus->setOrientation(Qt::Vertical);
    m_commands->fillToolbar(tlbStatus);
    addToolBar(Qt::LeftToolBarArea, tlbStatus);

    // The file browser comes next to the status toolbar, hidden until its button shows it.
    addToolBarBreak(Qt::LeftToolBarArea);
    picFileBar = makeToolBar(this, "picFileBar", tr("Soubory"));
    picFileBar->setOrientation(Qt::Vertical);
    picFile = new FileBrowserPanel(picFileBar);
    picFileBar->addWidget(picFile);
    addToolBar(Qt::LeftToolBarArea, picFileBar);
    picFileBar->hide();
    // Hiding the toggle action keeps this panel out of the bars' show/hide popup, so only the
    // commands, through setBarShown, can show it.
    picFileBar->toggleViewAction()->setVisible(false);

    // The colour palette sits to the right of the status toolbar, hidden at start.
    addToolBarBreak(Qt::LeftToolBarArea);
    picColorBar = makeToolBar(this, "picColorBar", tr("Panel barev"));
    picColorBar->setOrientation(Qt::Vertical);
    picColor = new ColorPanel(picColorBar);
    picColor->setObjectName(QStringLiteral("picColor"));
    picColorBar->addWidget(picColor);
    addToolBar(Qt::LeftToolBarArea, picColorBar);
    picColorBar->hide();
    picColorBar->toggleViewAction()->setVisible(false);

    // Until a document window exists there is nothing to save, print or edit.
    m_commands->showState();
    // The same for the fixed bars; together with NoContextMenu the user has no popup to hide them
    // with.
    for (QToolBar *bar : {tlbMain, tlbFormat, tlbAtributte, tlbStatus, picHTML})
        bar->toggleViewAction()->setVisible(false);
    setContextMenuPolicy(Qt::NoContextMenu);
}

void frmMDI::buildStatusBar()
{
    // QMainWindow::statusBar() creates the bar on first call; this is that call.
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("picStatusBar"));
    bar->setSizeGripEnabled(true);

    cmdAuthor = new QToolButton(bar);
    cmdAuthor->setObjectName(QStringLiteral("cmdAuthor"));
    cmdAuthor->setIcon(ToolIcons::appIcon());
    cmdAuthor->setAutoRaise(true);
    cmdAuthor->setToolTip(Product::webAddress());
    connect(cmdAuthor, &QToolButton::clicked, this,
            [] { Services::shell().open(Product::webAddress()); });

    // The status buttons take no focus, so clicking one leaves the keyboard caret in the editor.
    auto makeButton = [bar](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, bar);
        b->setObjectName(QString::fromLatin1(name));
        b->setFlat(false);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    auto makeLabel = [bar](const char *name, const QString &caption) {
        auto *l = new QLabel(caption, bar);
        l->setObjectName(QString::fromLatin1(name));
        l->setFrameShape(QFrame::StyledPanel);
        l->setFrameShadow(QFrame::Sunken);
        return l;
    };
    cmdChange = makeButton("cmdChange", tr("Změněno"));
    // It stays disabled until the presenter reports a modified document; clicking it saves the
    // active document (see connectControls).
    cmdChange->setEnabled(false);
    cmdFileSize = makeButton("cmdFileSize", tr("0 kB"));
    lblTotalLine = makeLabel("lblTotalLine", tr(" Řádků: 1 "));
    lblLine = makeLabel("lblLine", tr(" Řádek: 1"));
    lblChar = makeLabel("lblChar", tr(" Znak: 1"));
    lblSelect = makeLabel("lblSelect", tr(" Výběr: 0"));
    // Date and time captions are filled later, by loadSettings and timeTick.
    cmdDate = makeButton("cmdDate", QString());
    cmdTime = makeButton("cmdTime", QString());
    // Wide enough for a full time of day, so the bar does not jump on the first tick.
    cmdTime->setMinimumWidth(cmdTime->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00 ")) +
                             16);

    bar->addWidget(cmdAuthor);
    bar->addWidget(cmdChange);
    bar->addWidget(cmdFileSize);
    bar->addWidget(lblTotalLine);
    bar->addWidget(lblLine);
    bar->addWidget(lblChar);
    // Stretch 1 on the selection label pushes the permanent date and time buttons to the right
    // edge, where temporary status messages do not cover them.
    bar->addWidget(lblSelect, 1);
    bar->addPermanentWidget(cmdDate);
    bar->addPermanentWidget(cmdTime);
}

void frmMDI::fillFontBox()
{
    const QStringList families = QFontDatabase::families();
    cboFontFamily->clear();
    cboFontFamily->addItems(families);
    // -1 stays when no family name contains "CE" (case-sensitive, so "ce" does not match).
    // setCurrentIndex(-1) then leaves the box with no selected family.
    int selected = -1;
    for (int i = 0; i < families.size(); ++i) {
        if (families[i].contains(u"CE", Qt::CaseSensitive)) {
            selected = i;
            break;
        }
    }
    cboFontFamily->setCurrentIndex(selected);
}

void frmMDI::loadSettings()
{
    // The date caption is set once here, at start-up; timeTick only updates the time.
    cmdDate->setText(QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
    searchState().SearchDirection = 1;
    fillFontBox();

    // Settings and the recent-files list come from the same file, whose path is kept for
    // saveSettings.
    m_iniPath = AppPaths::settingsPath();
    const IniFile ini(m_iniPath);
    m_settings.load(ini);
    m_recent.load(ini);
    picFile->setWidthTwips(m_settings.filesWidthTwips);
    picFile->setFolder(m_settings.fileDirPath);
    picFile->setPattern(m_settings.filePattern);

    // The stored mode goes through SetTextMode or SetWebMode, so the bars, the colour panel and
    // the command state follow it and not just the radio button.
    if (m_settings.textMode) {
        optWork[0]->setChecked(true);
        SetTextMode();
    } else {
        optWork[1]->setChecked(true);
        SetWebMode();
    }
    // Set after the mode, so the box holds the stored standard whether or not it is visible.
    cboWebStandards->setCurrentText(m_settings.webLang);
    // Going through setStepCode and not just the field also refreshes the step button's state.
    setStepCode(m_settings.stepCode);
}

void frmMDI::showInitial()
{
    switch (m_settings.windowState) {
    case AppSettings::Minimized:
        showMinimized();
        break;
    case AppSettings::Maximized:
        showMaximized();
        break;
    default:
        show();
        break;
    }
    // Once the window shows: the documents a run that did not end cleanly left unsaved.
    QTimer::singleShot(0, this, [this] { OfferRecovery(*this); });
}

void frmMDI::saveSettings()
{
    // Minimized is tested first: a minimized window can still carry Qt's maximized flag, and the
    // order decides which state is stored.
    if (isMinimized())
        m_settings.windowState = AppSettings::Minimized;
    else if (isMaximized())
        m_settings.windowState = AppSettings::Maximized;
    else
        m_settings.windowState = AppSettings::Normal;
    m_settings.textMode = optWork[0]->isChecked();
    m_settings.webLang = cboWebStandards->currentText();
    m_settings.stepCode = m_stepCode;
    m_settings.filesWidthTwips = picFile->widthTwips();
    m_settings.fileDirPath = picFile->folder();
    m_settings.filePattern = picFile->pattern();

    // The per-user settings folder does not exist on a fresh system; without it no setting
    // could ever be kept.
    AppPaths::ensureSettingsFolder(m_iniPath);
    // The file is opened fresh and both sets of values are written into it before the one save.
    IniFile ini(m_iniPath);
    m_settings.store(ini);
    m_recent.store(ini);
    ini.save(); // a settings file that cannot be written loses the values silently
}

void frmMDI::timeTick()
{
    cmdTime->setText(timeText(QTime::currentTime()));
}

bool frmMDI::isTextMode() const
{
    return optWork[0]->isChecked();
}

QString frmMDI::webStandard() const
{
    return cboWebStandards->currentText();
}

FileDialogRequest frmMDI::fileRequest(bool save) const
{
    FileDialogRequest r;
    if (isTextMode()) {
        // Text mode has separate open and save filter lists and always starts at the filter chosen
        // last.
        r.filters =
            DocTypes::filters(save ? DocTypes::FilterSet::TextSave : DocTypes::FilterSet::TextOpen);
        r.filterIndex = m_dialogFilterIndex;
    } else {
        r.filters = DocTypes::filters(DocTypes::FilterSet::Web);
        // Example: if the standard text maps to filter 2, the dialog opens on it; a result of 0
        // means no match and keeps the last filter.
        const int chosen = DocTypes::webFilterIndex(webStandard());
        r.filterIndex = chosen ? chosen : m_dialogFilterIndex;
    }
    // Only a save asks before overwriting an existing file.
    r.confirmOverwrite = save;
    return r;
}

bool frmMDI::isBarShown(Bar bar) const
{
    // isHidden is true only for a bar hidden explicitly. A bar that is merely off-screen because
    // the main window is minimized or not shown yet still counts as shown.
    switch (bar) {
    case Bar::Format:
        return !tlbFormat->isHidden();
    case Bar::Html:
        return !picHTML->isHidden();
    case Bar::Attributes:
        return !tlbAtributte->isHidden();
    case Bar::Colors:
        return !picColorBar->isHidden();
    case Bar::Files:
        return !picFileBar->isHidden();
    }
    // Reached only for a value outside the enum's five cases.
    return false;
}

void frmMDI::setBarShown(Bar bar, bool shown)
{
    switch (bar) {
    case Bar::Format:
        tlbFormat->setVisible(shown);
        break;
    case Bar::Html:
        picHTML->setVisible(shown);
        break;
    case Bar::Attributes:
        tlbAtributte->setVisible(shown);
        break;
    case Bar::Colors:
        picColorBar->setVisible(shown);
        break;
    case Bar::Files:
        picFileBar->setVisible(shown);
        break;
    }
}

void frmMDI::setStepCode(bool on)
{
    // The command state is refreshed so the step button shows the new value.
    m_stepCode = on;
    m_commands->showState();
}

void frmMDI::SetTextMode()
{
    applyMode(true);
}

void frmMDI::SetWebMode()
{
    applyMode(false);
}

void frmMDI::applyMode(bool text)
{
    const Commands::Modes mode = text ? Commands::InText : Commands::InWeb;
    // The radio button is set here too, because this path is also reached from loadSettings and
    // not only from a click.
    optWork[text ? 0 : 1]->setChecked(true);
    picColor->setTextMode(text);
    // Each mode has its own stored visibility for the formatting bar. The HTML and attribute bars
    // appear only in WWW mode, and then only when their setting allows it.
    tlbFormat->setVisible(text ? m_settings.showFormatTxt : m_settings.showFormatHtml);
    picHTML->setVisible(!text && m_settings.showHtmlPanel);
    tlbAtributte->setVisible(!text && m_settings.showAtributtePanel);
    cboWebStandards->setVisible(!text);
    // Only the active document is switched here; with no document open, only the bars change.
    if (frmDoc *doc = activeDocument()) {
        doc->applyMode(mode);
        doc->DocLayout();
    }
    m_commands->showState();
}

void frmMDI::closeEvent(QCloseEvent *event)
{
    // A second close after shutdown has finished is accepted at once, without asking the documents
    // again.
    if (m_unloaded) {
        event->accept();
        return;
    }
    // Shutdown: every document is asked first; a document whose question the user backed out
    // of, or whose save was wanted but did not happen, keeps the program open, with every
    // document as it was (and its recovery journal). Then the documents close (each writes
    // its window state) and the [Application] keys are written once.
    const QList<frmDoc *> docs = documents();
    // The rollback restores m_closingDocuments on every way out, including when the user cancels.
    // Split windows are then applied again on normal activation.
    const QScopedValueRollback closing(m_closingDocuments, true);
    for (frmDoc *doc : docs) {
        // Each document is brought to the front before its question, so the user sees which file
        // is being asked about. m_closingDocuments keeps that activation from applying the split
        // view.
        setActiveDocument(doc);
        if (!doc->askBeforeClose()) {
            event->ignore();
            return;
        }
    }
    // Documents close only after all of them agreed, so a cancel part-way leaves every window
    // open.
    for (frmDoc *doc : docs)
        doc->closeAsked();
    // Set before anything else runs, so a close event arriving during the unload steps is accepted
    // directly.
    m_unloaded = true;
    saveSettings();
    UnloadSearchDialog();
    UnloadFtpClient();
    UnloadPrintDialogs();
    Wizards::unloadAll();
    m_assistant->unload();
    event->accept();
}

void frmMDI::dragEnterEvent(QDragEnterEvent *event)
{
    // A drag is accepted only when it carries at least one local file; otherwise the cursor shows
    // it cannot drop.
    if (!localFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void frmMDI::dragMoveEvent(QDragMoveEvent *event)
{
    if (!localFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void frmMDI::dropEvent(QDropEvent *event)
{
    const QStringList files = localFiles(event->mimeData());
    if (files.isEmpty())
        return;
    // The file list is captured by value, because the drop's mime data does not outlive this
    // handler.
    event->acceptProposedAction();
    // A message about a file that failed must not run inside the drag and drop.
    QMetaObject::invokeMethod(
        this, [this, files] { DocOpenFiles(*this, files); }, Qt::QueuedConnection);
}

bool frmMDI::serveOtherStarts(SingleInstance &instance)
{
    // Connected before listen() so files sent as soon as listening starts are not missed.
    connect(&instance, &SingleInstance::filesReceived, this, &frmMDI::openHandedFiles);
    return instance.listen();
}

void frmMDI::openHandedFiles(const QStringList &paths, const QList<QByteArray> &unrepresentable)
{
    // A minimized window is restored before it is raised, so the handed files open where the user
    // can see them.
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    DocOpenFiles(*this, paths);
    // Names that could not be turned into paths are reported separately instead of opened.
    DocRefuseNames(*this, unrepresentable);
}

// ---- documents --------------------------------------------------------------------------

RichTextBox *frmMDI::activeEditor() const
{
    frmDoc *doc = activeDocument();
    return doc ? doc->rtbText : nullptr;
}

frmDoc *frmMDI::activeDocument() const
{
    QMdiSubWindow *sub = mdiArea->activeSubWindow();
    // qobject_cast gives null for a sub-window whose widget is not a document, and so does a frame
    // with no active window.
    return sub ? qobject_cast<frmDoc *>(sub->widget()) : nullptr;
}

QList<frmDoc *> frmMDI::documents() const
{
    QList<frmDoc *> out;
    // Creation order, so the list and the window menu's numbering stay stable as activation moves
    // between windows.
    for (QMdiSubWindow *sub : mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (auto *doc = qobject_cast<frmDoc *>(sub->widget()))
            out.append(doc);
    }
    return out;
}

void frmMDI::addDocument(frmDoc *doc)
{
    // The signals are wired before the window is shown, so reports sent while it becomes active
    // already reach the bars.
    connectDocument(doc);
    m_assistant->attach(doc->rtbText);
    QMdiSubWindow *sub = mdiArea->addSubWindow(doc);
    // Closing a frame deletes it together with the document inside; m_activated, a QPointer, then
    // reads null.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    doc->setSubWindow(sub);
    // The frame's own menu must not take the document commands' keys (Ctrl+W, Ctrl+F4).
    if (QMenu *system = sub->systemMenu()) {
        // Only the shortcuts are cleared; the system menu items stay and still work by mouse.
        for (QAction *a : system->actions())
            a->setShortcuts({});
    }
    // A new window takes the next cascade slot, so it opens whole inside the visible area.
    sub->setGeometry(WindowPlacement::slot(
        mdiArea->viewport()->size(), int(mdiArea->subWindowList().size()) - 1, cascadeStep()));
    // A window never starts minimized: the user would type into a window nobody sees.
    if (doc->initialWindowState() == AppSettings::Maximized)
        sub->showMaximized();
    else
        sub->show();
    mdiArea->setActiveSubWindow(sub);
    // Activation may already have happened while showing; make sure it is this one.
    if (activeDocument() == doc)
        onSubWindowActivated(sub);
}

void frmMDI::setActiveDocument(frmDoc *doc)
{
    // A null document, or one not yet placed in a frame, is ignored.
    if (doc && doc->subWindow())
        mdiArea->setActiveSubWindow(doc->subWindow());
}

void frmMDI::showMenus(bool documentOpen)
{
    const QList<QMenu *> &menus =
        documentOpen ? m_commands->documentMenus() : m_commands->mainMenus();
    // Both menu lists must be non-empty, because first() is read. When the first menu already
    // matches, the menu bar is left alone to avoid flicker on every activation.
    if (!menuBar()->actions().isEmpty() &&
        menuBar()->actions().first() == menus.first()->menuAction())
        return;
    menuBar()->clear();
    for (QMenu *m : menus)
        menuBar()->addMenu(m);
}

void frmMDI::onSubWindowActivated(QMdiSubWindow *sub)
{
    frmDoc *doc = sub ? qobject_cast<frmDoc *>(sub->widget()) : nullptr;
    if (!doc) {
        // The last document closed: only the main window's own menus remain.
        if (mdiArea->subWindowList().isEmpty()) {
            showMenus(false);
            m_presenter->showModified(false);
            m_commands->showState();
        }
        return;
    }
    showMenus(true);
    m_commands->showState();
    // The file size caption is read from disk now, not taken from the last report, since the file
    // may have changed while another window was active.
    m_commands->clearOwnMarks();
    m_presenter->showFileSize(doc->file().sizeCaptionNow());
    m_presenter->showModified(doc->isModified());
    doc->activate();
    // The split view is applied only when activation moves to a different document, and never
    // during shutdown questions.
    if (doc != m_activated && !m_closingDocuments) {
        m_activated = doc;
        doc->applySplitWindow();
    }
}

int frmMDI::cascadeStep() const
{
    // One title bar: each window's title stays visible under the next one.
    return std::max(16,
                    mdiArea->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, mdiArea) + 4);
}

void frmMDI::arrangeCascade()
{
    QList<QMdiSubWindow *> subs;
    for (QMdiSubWindow *sub : mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        // Minimized and hidden windows keep their places; only the rest are cascaded, in creation
        // order.
        if (!sub->isMinimized() && sub->isVisible())
            subs.append(sub);
    }
    QMdiSubWindow *active = mdiArea->activeSubWindow();
    const QList<QRect> places =
        WindowPlacement::cascade(mdiArea->viewport()->size(), int(subs.size()), cascadeStep());
    // showNormal comes before setGeometry so a maximized window takes the cascade rectangle.
    // raise() in order leaves the newest window on top.
    for (int i = 0; i < subs.size(); ++i) {
        subs[i]->showNormal();
        subs[i]->setGeometry(places[i]);
        subs[i]->raise();
    }
    // The raises change the stacking order, so the window that was active is activated again.
    if (active)
        mdiArea->setActiveSubWindow(active);
}

void frmMDI::arrangeTile(Qt::Orientation orientation)
{
    QList<QMdiSubWindow *> subs;
    for (QMdiSubWindow *sub : mdiArea->subWindowList()) {
        if (!sub->isMinimized() && sub->isVisible())
            subs.append(sub);
    }
    // Returning on an empty list also avoids dividing by zero below.
    if (subs.isEmpty())
        return;
    const QRect area = mdiArea->viewport()->rect();
    const int n = int(subs.size());
    for (int i = 0; i < n; ++i) {
        subs[i]->showNormal();
        if (orientation == Qt::Vertical) {
            // The last window takes the remainder. For example, a height of 700 with three windows
            // gives 233, 233 and 234.
            const int h = area.height() / n;
            subs[i]->setGeometry(0, i * h, area.width(), i == n - 1 ? area.height() - i * h : h);
        } else {
            const int w = area.width() / n;
            subs[i]->setGeometry(i * w, 0, i == n - 1 ? area.width() - i * w : w, area.height());
        }
    }
}

void frmMDI::arrangeIcons()
{
    // Minimized windows line up along the bottom edge, left to right.
    int x = 0;
    // Icons are placed left to right along the bottom with no wrapping, so many minimized windows
    // can run past the right edge.
    const int bottom = mdiArea->viewport()->height();
    for (QMdiSubWindow *sub : mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isMinimized())
            continue;
        sub->move(x, bottom - sub->height());
        x += sub->width();
    }
}

void frmMDI::fillWindowList(QMenu *menu)
{
    // Everything after the arrangement items is the list of open documents.
    const QList<QAction *> actions = menu->actions();
    for (QAction *a : actions) {
        // Only actions tagged with the "windowList" property are removed, so the fixed arrangement
        // items survive each refill. deleteLater is used because the menu may be about to show.
        if (a->property("windowList").toBool()) {
            menu->removeAction(a);
            a->deleteLater();
        }
    }
    const QList<frmDoc *> docs = documents();
    if (docs.isEmpty())
        return;
    QAction *sep = menu->addSeparator();
    sep->setProperty("windowList", true);
    int n = 1;
    for (frmDoc *doc : docs) {
        // The "&" makes the number's first digit the accelerator. For example, the third document
        // reads "&3 name".
        QAction *a = menu->addAction(QStringLiteral("&%1 %2").arg(n++).arg(doc->caption()));
        a->setProperty("windowList", true);
        a->setCheckable(true);
        a->setChecked(doc == activeDocument());
        connect(a, &QAction::triggered, this, [this, doc] { setActiveDocument(doc); });
    }
}

// ---- commands ---------------------------------------------------------------------------

void frmMDI::insertIntoDocument(const QString &text)
{
    if (frmDoc *doc = activeDocument()) {
        // The text replaces the current selection, or is inserted at the caret, and focus goes
        // back to the editor.
        doc->rtbText->setSelText(text);
        doc->rtbText->SetFocus();
    }
}

void frmMDI::openFromFileBrowser(const QString &path)
{
    // A file that failed to open stops here, before anything reads the active document.
    if (!DocOpenPath(*this, path))
        return;
    // A web page opened while the split button is pressed shows split at once.
    if (DocTypes::isWebPath(path) && splitWindow())
        Commands::run(*Commands::find("screenhalf"), *this, activeDocument());
    // On success the opened file is the active document, so the editor is not null here.
    activeEditor()->SetFocus();
}

void frmMDI::setActiveColor(const QColor &color)
{
    m_activeColor = color;
    picTcolor1->setStyleSheet(swatchStyle(color));
}

void frmMDI::setPreviousColor(const QColor &color)
{
    m_previousColor = color;
    picTcolor2->setStyleSheet(swatchStyle(color));
}

QString frmMDI::fontBoxFamily() const
{
    return cboFontFamily->currentText();
}

QString frmMDI::fontBoxSize() const
{
    return cboFontSize->currentText();
}

void frmMDI::colorPicked(const QColor &color)
{
    frmDoc *doc = activeDocument();
    // In Text mode a pick sets both swatches and colours the selection; in WWW mode it inserts the
    // colour as HTML text and the swatches stay unchanged.
    if (isTextMode()) {
        setActiveColor(color);
        setPreviousColor(color);
        if (doc)
            doc->rtbText->setSelColor(color);
    } else if (doc) {
        doc->rtbText->setSelText(ColorToHtml(color));
    }
    if (doc)
        doc->rtbText->SetFocus();
}

void frmMDI::connectDocument(frmDoc *doc)
{
    // In Text mode files dropped on the editor open; in WWW mode the editor inserts the drop.
    doc->rtbText->setFileDropRoute([this] { return isTextMode(); });
    connect(doc->rtbText, &RichTextBox::filesDropped, this,
            [this](const QStringList &files) { DocOpenFiles(*this, files); });
    // Only the active document's reports reach the bars.
    auto active = [this, doc] { return activeDocument() == doc; };
    connect(doc, &frmDoc::selectionStateChanged, this, [this, active](const SelectionState &s) {
        if (!active())
            return;
        m_presenter->showSelection(s);
        m_commands->showSelection(s);
        m_commands->showState();
    });
    connect(doc, &frmDoc::modifiedChanged, this, [this, active](bool modified) {
        if (active())
            m_presenter->showModified(modified);
    });
    connect(doc, &frmDoc::fileChanged, this, [this, active](const DocumentFile &file) {
        if (active())
            m_presenter->showFileSize(file.sizeCaption());
    });
    connect(doc, &frmDoc::webDisplayChanged, this, [this, active] {
        if (active())
            m_commands->showState();
    });
}

void frmMDI::connectControls()
{
    // clicked, not toggled, so the setChecked calls in applyMode do not re-enter the mode switch.
    connect(optWork[0], &QRadioButton::clicked, this, &frmMDI::SetTextMode);
    connect(optWork[1], &QRadioButton::clicked, this, &frmMDI::SetWebMode);
    connect(cmdChange, &QPushButton::clicked, this, [this] {
        if (frmDoc *d = activeDocument()) {
            DocSave(*this, d);
            d->rtbText->SetFocus();
        }
    });
    // Each button inserts exactly its caption. For example, the time button inserts the time last
    // shown, not the current second.
    for (QPushButton *b : {cmdFileSize, cmdDate, cmdTime})
        connect(b, &QPushButton::clicked, this, [this, b] { insertIntoDocument(b->text()); });

    connect(picColor, &ColorPanel::colorPicked, this, &frmMDI::colorPicked);
    connect(picFile, &FileBrowserPanel::openRequested, this, &frmMDI::openFromFileBrowser);
    connect(picFile, &FileBrowserPanel::insertRequested, this,
            [this](const QString &path) { DocInsertFile(*this, path); });

    // In Text mode the font boxes format the selection; in WWW mode they only hold values.
    connect(cboFontFamily, &QComboBox::activated, this, [this](int index) {
        frmDoc *doc = activeDocument();
        // A negative index comes from an empty box; in WWW mode the choice stays in the box for
        // commands to read through fontBoxFamily.
        if (!doc || !isTextMode() || index < 0)
            return;
        doc->rtbText->setSelFontName(cboFontFamily->itemText(index));
        doc->rtbText->SetFocus();
    });
    auto applySize = [this] {
        frmDoc *doc = activeDocument();
        if (!doc || !isTextMode())
            return;
        bool ok = false;
        // The text is parsed in the system locale, so "10,5" means 10.5 where the comma is the
        // decimal mark. Sizes of 0 or below, or above 1638, are ignored, but focus still returns
        // to the editor.
        const double size = QLocale::system().toDouble(cboFontSize->currentText().trimmed(), &ok);
        if (ok && size > 0 && size <= 1638)
            doc->rtbText->setSelFontSize(size);
        doc->rtbText->SetFocus();
    };
    connect(cboFontSize, &QComboBox::activated, this, applySize);
    connect(cboFontSize->lineEdit(), &QLineEdit::returnPressed, this, applySize);
    // The active swatch resets the selection to black; the previous swatch applies the stored
    // previous colour. Neither click changes the previous colour.
    connect(picTcolor1, &QToolButton::clicked, this, [this] {
        frmDoc *doc = activeDocument();
        if (isTextMode() && doc)
            doc->rtbText->setSelColor(Qt::black);
        setActiveColor(Qt::black);
        if (doc)
            doc->rtbText->SetFocus();
    });
    connect(picTcolor2, &QToolButton::clicked, this, [this] {
        frmDoc *doc = activeDocument();
        if (isTextMode() && doc)
            doc->rtbText->setSelColor(m_previousColor);
        setActiveColor(m_previousColor);
        if (doc)
            doc->rtbText->SetFocus();
    });
}
