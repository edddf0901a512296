/*
 * Shows a progress window for an FTP call: a label naming the work, a label with bytes and rate,
 * and a bar. Cancel and Esc both reach reject(), which runs the cancel callback and relabels the
 * dialog, so something else must close it.
 */
#include "ftp/ftpprogressdialog.h"

#include "platform/dialogs.h"

#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

FtpProgressDialog::FtpProgressDialog(QWidget *parent, const QString &what,
                                     std::function<void()> onCancel)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_onCancel(std::move(onCancel))
{
    setObjectName(QStringLiteral("frmProgress"));
    setWindowTitle(Dialogs::applicationTitle());
    setWindowModality(Qt::WindowModal);
    m_what = new QLabel(what, this);
    m_bytes = new QLabel(this);
    m_bytes->setObjectName(QStringLiteral("lblBytes"));
    m_bar = new QProgressBar(this);
    // A 0..0 range makes the bar a busy indicator until showProgress learns a total above zero.
    m_bar->setRange(0, 0);
    m_bar->setMinimumWidth(320);
    auto *cancel = new QPushButton(tr("&Storno"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cancel, &QPushButton::clicked, this, &FtpProgressDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_what);
    layout->addWidget(m_bytes);
    layout->addWidget(m_bar);
    layout->addWidget(cancel, 0, Qt::AlignRight);
}

void FtpProgressDialog::showProgress(qint64 done, qint64 total, double seconds)
{
    const QLocale locale;
    // Rate is bytes per elapsed second, e.g. 5,000,000 bytes after 2 s gives 2,500,000/s; no
    // elapsed time shows 0 rather than dividing by zero.
    const QString rate = locale.formattedDataSize(seconds > 0 ? qint64(done / seconds) : 0);
    m_bytes->setText(
        total > 0 ? tr("%1 z %2, %3/s")
                        .arg(locale.formattedDataSize(done), locale.formattedDataSize(total), rate)
                  : tr("%1, %2/s").arg(locale.formattedDataSize(done), rate));
    if (total > 0) {
        m_bar->setRange(0, 1000);
        // Per-mille keeps large byte counts within int, e.g. 300 of 1200 bytes gives 250.
        m_bar->setValue(int(std::clamp<qint64>(done * 1000 / total, 0, 1000)));
    }
}

void FtpProgressDialog::reject()
{
    // The dialog stays until the call has ended; it only says that it is ending.
    if (m_onCancel)
        m_onCancel();
    // Cleared so that a second Esc or click only relabels and never runs the callback again.
    m_onCancel = nullptr;
    m_what->setText(tr("Přerušuji ..."));
}
