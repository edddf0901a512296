/*
 * Builds the options dialog, fills it from the settings file and writes it back. loadFields puts
 * UserProfile::read values into the boxes, and applyFields collects the boxes in the same order
 * and passes them to UserProfile::apply. Both sides rely on m_fields following the row order of
 * UserProfile::fields(). The link box is a separate path through LinkListEditor: chooseLinks loads
 * a list, the box's Change handler offers saving, and saveLinks writes the list. m_loadingLinks
 * keeps the text that chooseLinks puts in the box from counting as a user edit.
 */
#include "options/frmoptions.h"

#include "document/richtextbox.h"
#include "platform/apppaths.h"
#include "platform/dialogs.h"
#include "platform/fieldwidgets.h"
#include "platform/inifile.h"
#include "platform/services.h"
#include "platform/settingkeys.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr std::array kSchemes{u"http://", u"ftp://", u"mailto:"};

} // namespace

// A tool window with only a title and a close button, and a hint against resizing.
frmOptions::frmOptions(const QString &settingsPath, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_settingsPath(settingsPath)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(tr(" Možnosti ..."));
    setModal(true);
    // The order is needed: loadFields and chooseLinks write into widgets that only buildControls
    // creates. chooseLinks(0) can show a message box before the dialog itself is shown.
    buildControls();
    loadFields();
    chooseLinks(0);
}

void frmOptions::buildControls()
{
    // Editor font for new documents, with a sample.
    auto *editorGroup = new QGroupBox(tr("Editor:"), this);
    // Lists every installed family but stays editable, so a typed or stored name that is not
    // installed is still accepted.
    cboFontFamily = FieldWidgets::editableComboBox(QStringLiteral("cboFontFamily"),
                                                   QFontDatabase::families(), {}, editorGroup);
    cboFontFamily->setToolTip(tr("Jméno písma"));
    cboFontFamily->setMinimumContentsLength(18);
    // These sizes are only suggestions. Any typed text is kept in the box and checked by
    // UserProfile::fontSize only when it is applied.
    QStringList sizes;
    for (int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        sizes << QString::number(size);
    cboFontSize =
        FieldWidgets::editableComboBox(QStringLiteral("cboFontSize"), sizes, {}, editorGroup);
    cboFontSize->setToolTip(tr("Velikost písma"));
    cboFontSize->setMinimumContentsLength(4);
    lblText = new QLabel(tr("Text"), editorGroup);
    lblText->setObjectName(QStringLiteral("lblText"));
    lblText->setAlignment(Qt::AlignCenter);
    lblText->setAutoFillBackground(true);
    lblText->setStyleSheet(QStringLiteral("background-color: white; color: black;"));
    lblText->setFrameShape(QFrame::Box);
    lblText->setFixedHeight(60);
    auto *editorLayout = new QGridLayout(editorGroup);
    editorLayout->addWidget(new QLabel(tr("Písmo:"), editorGroup), 0, 0);
    editorLayout->addWidget(cboFontFamily, 0, 1);
    editorLayout->addWidget(new QLabel(tr("Velikost písma:"), editorGroup), 1, 0);
    editorLayout->addWidget(cboFontSize, 1, 1, Qt::AlignLeft);
    editorLayout->addWidget(lblText, 2, 0, 1, 2);

    // The sample follows the boxes; a size that is no font size leaves it as it was.
    connect(cboFontFamily, &QComboBox::currentTextChanged, this, [this](const QString &name) {
        // Changes only the family, so the sample keeps the size it already has.
        QFont f = lblText->font();
        f.setFamily(name);
        lblText->setFont(f);
    });
    connect(cboFontSize, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        // "12" resizes the sample. "12.5", "0", "" or a number above MaxFontSize give nullopt, and
        // the sample keeps its old size.
        if (const std::optional<int> size = UserProfile::fontSize(text)) {
            QFont f = lblText->font();
            f.setPointSize(*size);
            lblText->setFont(f);
        }
    });

    // The link lists.
    auto *linksGroup = new QGroupBox(tr("Úprava odkazů:"), this);
    auto *schemes = new QHBoxLayout;
    auto *group = new QButtonGroup(linksGroup);
    // Each lambda captures its own i, so every button shows the list of its own scheme. The button
    // group keeps exactly one of them checked.
    for (int i = 0; i < int(kSchemes.size()); ++i) {
        optLinks[i] = new QRadioButton(QString::fromUtf16(kSchemes[i]), linksGroup);
        optLinks[i]->setObjectName(QStringLiteral("optLinks%1").arg(i));
        group->addButton(optLinks[i], i);
        schemes->addWidget(optLinks[i]);
        connect(optLinks[i], &QRadioButton::clicked, this, [this, i] { chooseLinks(i); });
    }
    // Matches the chooseLinks(0) that the constructor calls.
    optLinks[0]->setChecked(true);
    schemes->addStretch();
    cmdSave = new QPushButton(linksGroup);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setIcon(QIcon::fromTheme(QStringLiteral("document-save"),
                                      style()->standardIcon(QStyle::SP_DialogSaveButton)));
    cmdSave->setToolTip(tr("Uložit seznam odkazů"));
    // Without this, the save button would take the default role while it has focus, and Enter
    // would save the list instead of pressing cmdOk.
    cmdSave->setAutoDefault(false);
    cmdSave->setEnabled(false);
    schemes->addWidget(cmdSave);
    rtbLinks = new RichTextBox(linksGroup);
    rtbLinks->setObjectName(QStringLiteral("rtbLinks"));
    rtbLinks->setMinimumSize(300, 160);
    auto *linksLayout = new QVBoxLayout(linksGroup);
    linksLayout->addLayout(schemes);
    linksLayout->addWidget(rtbLinks);

    connect(rtbLinks, &RichTextBox::Change, this, [this] {
        // Once offered, saving stays offered; only the first change needs the text.
        if (m_loadingLinks || m_links.canSave())
            return;
        // edited offers saving only for text that is not empty, so clearing the box alone does not
        // enable the button.
        m_links.edited(rtbLinks->Text());
        cmdSave->setEnabled(m_links.canSave());
    });
    connect(cmdSave, &QPushButton::clicked, this, &frmOptions::saveLinks);

    // The address, the authors and the copyright, from the profile's table.
    auto *address = new QFormLayout;
    auto *authorsGroup = new QGroupBox(tr("Autoři:"), this);
    auto *authors = new QFormLayout(authorsGroup);
    auto *copyright = new QFormLayout;
    // One box per table row, appended in table order, so m_fields[i] always pairs with
    // values.texts[i]. Rows whose names start with txtAuthor go into the authors group,
    // txtCopyright gets its own form, and every other row goes into the address form.
    for (const UserProfile::Field &f : UserProfile::fields()) {
        const QString name = QString::fromLatin1(f.name);
        auto *box = new QLineEdit(this);
        // field() finds the box by this name.
        box->setObjectName(name);
        box->setMinimumWidth(220);
        m_fields.append(box);
        // The labels are marked for translation in the "frmOptions" context, which is the context
        // tr uses here. The author labels "1:" to "5:" are not marked and show as they are.
        const QString label = tr(f.label);
        if (name.startsWith(u"txtAuthor"))
            authors->addRow(label, box);
        else if (name == u"txtCopyright")
            copyright->addRow(label, box);
        else
            address->addRow(label, box);
    }

    // Off, a previewed local page reads only the files of its own folder and connects nowhere.
    chkPreviewNetwork = new QCheckBox(tr("Povolit náhledu síť"), this);
    chkPreviewNetwork->setObjectName(QStringLiteral("chkPreviewNetwork"));
    chkPreviewNetwork->setToolTip(
        tr("Náhled místní stránky smí načítat z webových adres a otevírat spojení (WebSocket)"));

    cmdOk = new QPushButton(tr("&Použít"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setDefault(true);
    cmdCancel = new QPushButton(tr("&Zrušit"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    connect(cmdOk, &QPushButton::clicked, this, &frmOptions::applyFields);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *left = new QVBoxLayout;
    left->addWidget(editorGroup);
    left->addWidget(linksGroup, 1);
    auto *right = new QVBoxLayout;
    right->addLayout(address);
    right->addWidget(authorsGroup);
    right->addLayout(copyright);
    right->addWidget(chkPreviewNetwork);
    right->addStretch();
    auto *body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addSpacing(8);
    body->addLayout(right);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(buttons);
    // The dialog's size is fixed at its layout's size hint.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QLineEdit *frmOptions::field(const char *name) const
{
    // Searches all descendants by object name and returns null for a name that no box has.
    return findChild<QLineEdit *>(QString::fromLatin1(name));
}

void frmOptions::loadFields()
{
    const IniFile ini(m_settingsPath);
    const UserProfile::Values values = UserProfile::read(ini);
    for (int i = 0; i < m_fields.size(); ++i)
        m_fields[i]->setText(values.texts.value(i));
    // For a stored family that is not in the list, findText gives -1 and the selection is cleared.
    // setEditText then still shows the stored text.
    cboFontFamily->setCurrentIndex(cboFontFamily->findText(values.fontName));
    cboFontFamily->setEditText(values.fontName);
    cboFontSize->setCurrentIndex(cboFontSize->findText(values.fontSize));
    cboFontSize->setEditText(values.fontSize);
    // Only the exact text "True" checks the box; a missing key or any other text leaves it off.
    chkPreviewNetwork->setChecked(readKey(ini, Keys::PreviewNetwork) == u"True");
}

void frmOptions::chooseLinks(int index)
{
    // Checks the button here too, because callers can invoke this without any click.
    optLinks[index]->setChecked(true);
    const LinkListEditor::Shown shown = m_links.choose(kSchemes[index]);
    // The guard spans setText, so any Change signal it raises returns early in the handler and
    // saving is not offered for loaded text.
    m_loadingLinks = true;
    rtbLinks->setText(shown.text);
    rtbLinks->setSelStart(0);
    m_loadingLinks = false;
    // path() is already the file that saving will create, so the message tells the user where the
    // new list goes.
    if (shown.missing) {
        Services::dialogs().message(this, tr("Soubor byl odstraněn nebo není nainstalován!\n"
                                             "Prosím vytvořte jej.\n[ %1]")
                                              .arg(m_links.path()));
    }
    if (!shown.refusal.isEmpty())
        Services::dialogs().message(this, shown.refusal, Dialogs::Icon::Warning);
}

void frmOptions::saveLinks()
{
    QString error;
    // On failure the dialog stays open and keeps the box's text, so the user can try again.
    if (!m_links.save(rtbLinks->Text(), &error)) {
        Services::dialogs().message(this,
                                    tr("Seznam odkazů se nepodařilo uložit do souboru\n%1\n\n%2")
                                        .arg(m_links.path(), error),
                                    Dialogs::Icon::Critical);
    }
}

void frmOptions::applyFields()
{
    // The texts are appended in m_fields order, which is the table order that apply expects.
    UserProfile::Values values{cboFontFamily->currentText(), cboFontSize->currentText(), {}};
    for (QLineEdit *box : std::as_const(m_fields))
        values.texts << box->text();
    AppPaths::ensureSettingsFolder(m_settingsPath);
    IniFile ini(m_settingsPath);
    // apply skips empty values, so emptying a box leaves its stored value in the file. A font size
    // that is no valid size is reported through fontSizeRefused instead of being written.
    const UserProfile::Applied done = UserProfile::apply(values, ini);
    const bool network = chkPreviewNetwork->isChecked();
    writeKey(ini, Keys::PreviewNetwork, network ? QStringLiteral("True") : QStringLiteral("False"));
    ini.save(); // a settings file that cannot be written loses the values silently
    // applied is emitted only when some font value was written, but previewNetworkApplied is
    // emitted on every press.
    if (done.fontName || done.fontSize)
        emit applied(done);
    emit previewNetworkApplied(network);
    // The warning comes after the save, so every other field is already stored even though the
    // size was not.
    if (done.fontSizeRefused) {
        Services::dialogs().message(this,
                                    tr("Velikost písma musí být celé číslo od 1 do %1.\n"
                                       "Velikost písma nebyla uložena.")
                                        .arg(UserProfile::MaxFontSize),
                                    Dialogs::Icon::Warning);
    }
}
