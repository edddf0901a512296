/*
 * Builds the picture wizard: a URL row with scheme selection and file picking, attribute rows, and
 * a preview square in the side column. When the URL group reports a chosen file, showPicture loads
 * it, shows it in the square and in a hidden label at natural size, and fills the height and width
 * fields. fields() collects everything into an ImgFields record, and apply() writes
 * PageElements::img's result over the selection.
 */
#include "wizards/frmwimg.h"

#include "document/richtextbox.h"
#include "wizards/urlfieldgroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

frmWimg::frmWimg(QWidget *parent)
    : WizardDialog(QStringLiteral("frmWimg"), QStringLiteral(" IMG"), parent)
{
    // The picture dialog shares the BODY wizard's title.
    url = addUrlRow(tr("URL adresa:"), QStringLiteral("Src="),
                    {UrlFields::webSchemes(), QStringLiteral("BOBY background=url"),
                     UrlFields::Filter::Picture});
    // The URL group is given the web schemes, a title for its file dialog and the picture filter
    // for the files it offers.
    txtAlt = lineEdit("txtAlt");
    addRow(tr("Popisek:"), QStringLiteral("Alt="), txtAlt);
    cboAlign = comboBox("cboAlign", PageElements::imgAlignments());
    addRow(tr("Zarovnání:"), QStringLiteral("Align="), cboAlign);
    cboBorder = comboBox("cboBorder", PageElements::imgBorders());
    addRow(tr("Ohraničení:"), QStringLiteral("Border="), cboBorder);
    txtHeight = lineEdit("txtHeight");
    addRow(tr("Výška:"), QStringLiteral("Height="), txtHeight);
    txtWidth = lineEdit("txtWidth");
    addRow(tr("Šířka:"), QStringLiteral("Width="), txtWidth);
    txtHspace = lineEdit("txtHspace");
    addRow(tr("Odsazení horizontálně:"), QStringLiteral("HSpace="), txtHspace);
    txtVspace = lineEdit("txtVspace");
    addRow(tr("Odsazení vertikálně:"), QStringLiteral("HSpace="), txtVspace);
    std::tie(txtClass, txtStyle) = addCssRows();
    txtUsemap = lineEdit("txtUsemap");
    addRow(tr("Použít jako mapu:"), QStringLiteral("UseMap="), txtUsemap);
    chkIsmap = checkBox("chkIsmap", tr("Obrázek je mapa"), QStringLiteral("ISMAP"));
    // The check box goes into the first free grid row, in the field column, below every labelled
    // row.
    fieldGrid()->addWidget(chkIsmap, fieldGrid()->rowCount(), 1);

    imgIMG = new QLabel(this);
    imgIMG->setObjectName(QStringLiteral("imgIMG"));
    // With scaled contents, any picture is stretched to exactly 225 by 225, whatever its aspect
    // ratio.
    imgIMG->setFixedSize(225, 225);
    imgIMG->setFrameShape(QFrame::Box);
    imgIMG->setScaledContents(true);
    picImg = new QLabel(this);
    picImg->setObjectName(QStringLiteral("picImg"));
    // The hidden label is never added to a layout. It only holds the picture at its own size.
    picImg->hide();
    sideColumn()->addWidget(imgIMG);
    sideColumn()->addStretch();

    // Only a file chosen through the group updates the preview; a typed URL does not.
    connect(url, &UrlFieldGroup::fileChosen, this, &frmWimg::showPicture);
}

void frmWimg::UrlControlText(const QString &text)
{
    // Passes the text on to the URL group, which owns the scheme and URL fields.
    url->UrlControlText(text);
}

PageElements::ImgFields frmWimg::fields() const
{
    PageElements::ImgFields f;
    f.scheme = url->schemeText();
    f.url = url->urlText();
    f.alt = txtAlt->text();
    f.align = cboAlign->currentText();
    f.border = cboBorder->currentText();
    f.height = txtHeight->text();
    f.width = txtWidth->text();
    f.hspace = txtHspace->text();
    f.vspace = txtVspace->text();
    f.cssClass = txtClass->text();
    f.style = txtStyle->text();
    f.ismap = chkIsmap->isChecked();
    f.usemap = txtUsemap->text();
    return f;
}

void frmWimg::apply(RichTextBox *editor)
{
    writeOverSelection(editor, PageElements::img(fields(), editor->SelText()));
}

void frmWimg::showPicture(const QString &path)
{
    // The path is screened before loading. If it is not a preview picture, or the load fails, the
    // earlier preview and size fields stay as they were.
    if (!WizardText::isPreviewPicture(path))
        return;
    QImage picture;
    if (!picture.load(path))
        return;
    const QPixmap pixmap = QPixmap::fromImage(picture);
    imgIMG->setPixmap(pixmap);
    picImg->setPixmap(pixmap);
    picImg->resize(pixmap.size());
    // The size fields take the picture's natural size, not the square's. For example, a 640 by 480
    // picture gives Height 480 and Width 640.
    txtHeight->setText(QString::number(pixmap.height()));
    txtWidth->setText(QString::number(pixmap.width()));
}
