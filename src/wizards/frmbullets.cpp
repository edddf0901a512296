/*
 * Builds an HTML list in a modal dialog. The user picks a list type with a radio button, types
 * items one at a time into the bullet field and moves each into the item box with "LI", then
 * applies. Apply hands the chosen type and the whole item box to ListBuilder::list and writes the
 * result into the document editor, which is held through a QPointer and may be absent.
 * ShowListWizard makes a fresh dialog on the stack for each call, so the type and the items never
 * carry over from one use to the next.
 */
#include "wizards/frmbullets.h"

#include "document/richtextbox.h"
#include "wizards/bulletsample.h"
#include "wizards/listbuilder.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QPushButton *pushButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Auto-default is off so that a button merely holding focus does not take Enter; only
    // cmdApply, made the default below, answers it.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Unlike the element wizards it has a close box, and Esc closes without writing.
frmBullets::frmBullets(QWidget *parent, RichTextBox *editor)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_editor(editor)
{
    setObjectName(QStringLiteral("frmBullets"));
    setWindowTitle(tr(" HTML seznam ..."));
    setModal(true);

    fraType = new QGroupBox(tr("Typ:"), this);
    fraType->setObjectName(QStringLiteral("fraType"));
    auto *types = new QGridLayout(fraType);
    const auto listTypes = ListBuilder::types();
    for (int i = 0; i < int(optType.size()); ++i) {
        const QString caption = QString::fromLatin1(listTypes[i].caption);
        optType[i] = new QRadioButton(caption, fraType);
        optType[i]->setObjectName(QStringLiteral("optType%1").arg(i));
        // The bullets stand in the first column with their pictures, the numberings beside.
        const int column = i < 3 ? 0 : 2;
        const int line = i < 3 ? i : i - 3;
        types->addWidget(optType[i], line, column);
        const QPixmap sample = BulletSample::picture(caption);
        if (!sample.isNull()) {
            auto *picture = new QLabel(fraType);
            picture->setPixmap(sample);
            types->addWidget(picture, line, 1);
        }
    }
    // Keeps the picture column open even on lines where no type has a picture.
    types->setColumnMinimumWidth(1, 20);
    optType[ListBuilder::DefaultType]->setChecked(true);

    txtBullet = new QLineEdit(this);
    txtBullet->setObjectName(QStringLiteral("txtBullet"));
    cmdLi = pushButton(this, "cmdLi", QStringLiteral("LI"));
    rtbLi = new RichTextBox(this);
    rtbLi->setObjectName(QStringLiteral("rtbLi"));
    rtbLi->setMinimumSize(320, 140);
    // Items are shown in the document's font; without an editor the box keeps its own font.
    if (editor)
        rtbLi->setFont(editor->Font());
    cmdApply = pushButton(this, "cmdApply", tr("&Použít"));
    cmdApply->setDefault(true);
    cmdClose = pushButton(this, "cmdClose", tr("&Zavřít"));

    auto *item = new QHBoxLayout;
    item->addWidget(new QLabel(tr("Odrážka:"), this));
    item->addWidget(txtBullet, 1);
    item->addWidget(cmdLi);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdApply);
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraType);
    layout->addLayout(item);
    layout->addWidget(rtbLi, 1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdLi, &QPushButton::clicked, this, &frmBullets::addItem);
    connect(cmdApply, &QPushButton::clicked, this, &frmBullets::apply);
    connect(cmdClose, &QPushButton::clicked, this, &frmBullets::reject);
}

int frmBullets::chosenType() const
{
    for (int i = 0; i < int(optType.size()); ++i) {
        if (optType[i]->isChecked())
            return i;
    }
    return ListBuilder::DefaultType;
}

void frmBullets::addItem()
{
    // The built item goes over the item box's selection; clearing and refocusing the field lets
    // the next item be typed at once.
    rtbLi->setSelText(ListBuilder::item(txtBullet->text()));
    txtBullet->clear();
    txtBullet->setFocus();
}

void frmBullets::apply()
{
    // One assignment, so that the whole list is one edit and one undo step.
    if (RichTextBox *doc = m_editor)
        doc->setSelText(ListBuilder::list(chosenType(), rtbLi->Text()));
    // Reached with or without an editor, so apply always closes the dialog.
    accept();
}

void ShowListWizard(QWidget *parent, RichTextBox *editor)
{
    frmBullets dialog(parent, editor);
    dialog.exec();
}
