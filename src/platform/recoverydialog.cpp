/*
 * Builds the start-up recovery dialog from a list of offers and turns how it was left into one
 * choice per offer. The constructor adds one checked row per offer, in the offers' order, showing
 * the document, its last change in local time and its size in characters. choices() walks the rows
 * in that same order, so the i-th choice belongs to the i-th offer, and it reads the dialog's
 * result, so it means something only after the dialog has finished.
 */
#include "platform/recoverydialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

RecoveryDialog::RecoveryDialog(const QList<RecoveryOffer> &offers, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRecovery"));
    setWindowTitle(tr("Obnovení dokumentů"));
    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(
        tr("Program minule neskončil řádně. Tyto dokumenty měly neuložené změny:"), this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lstDocuments"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({tr("Dokument"), tr("Poslední změna"), tr("Velikost")});
    const QLocale locale = QLocale::system();
    // Rows are appended in the offers' order and never sorted or removed, which is what lets
    // choices() match its output to the offers by index alone.
    for (const RecoveryOffer &o : offers) {
        auto *item = new QTreeWidgetItem(m_list);
        item->setText(0, o.document);
        item->setToolTip(0, o.document);
        item->setText(1, locale.toString(o.lastChange.toLocalTime(), QLocale::ShortFormat));
        // The count goes through the system locale, so its digit grouping follows the user's
        // settings rather than a fixed format.
        item->setText(2, tr("%1 znaků").arg(locale.toString(o.characters)));
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        // Every row starts checked, so pressing the default button without touching anything
        // recovers every offer.
        item->setCheckState(0, Qt::Checked);
    }
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_list->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    layout->addWidget(m_list);

    auto *note = new QLabel(tr("Zaškrtnuté dokumenty se otevřou s textem, který měly; záznamy "
                               "ostatních se smažou. Tlačítko „Později“ je nechá do příštího "
                               "spuštění."),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *recover = buttons->addButton(tr("&Obnovit"), QDialogButtonBox::AcceptRole);
    recover->setObjectName(QStringLiteral("cmdRecover"));
    recover->setDefault(true);
    QPushButton *later = buttons->addButton(tr("&Později"), QDialogButtonBox::RejectRole);
    later->setObjectName(QStringLiteral("cmdLater"));
    // Both buttons only set the dialog's result through accept() or reject(); nothing is recovered
    // or deleted here, the caller acts on choices().
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(640, 320);
}

QList<RecoveryChoice> RecoveryDialog::choices() const
{
    QList<RecoveryChoice> out;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        // Any result other than Accepted, including closing the window, Escape, or asking before
        // the dialog was shown, gives Keep for every row whatever the check boxes say.
        if (result() != Accepted)
            out.append(RecoveryChoice::Keep);
        else if (m_list->topLevelItem(i)->checkState(0) == Qt::Checked)
            out.append(RecoveryChoice::Recover);
        else
            out.append(RecoveryChoice::Discard);
    }
    return out;
}
