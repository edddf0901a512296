#include "print/printprogress.h"

#include "platform/dialogs.h"

#include <QApplication>
#include <QProgressDialog>

#include <algorithm>

PrintProgress::PrintProgress(QWidget *parent, const QString &label, int total, int showAfterMs)
    : m_parent(parent)
    , m_label(label)
    , m_total(std::max(1, total))
    , m_showAfterMs(showAfterMs)
{
    m_clock.start();
}

PrintProgress::~PrintProgress() = default;

bool PrintProgress::operator()(int position)
{
    if (!m_dialog && m_clock.elapsed() >= m_showAfterMs) {
        m_dialog = std::make_unique<QProgressDialog>(m_label, QObject::tr("&Zrušit"), 0, m_total,
                                                     m_parent);
        m_dialog->setObjectName(QStringLiteral("printProgress"));
        m_dialog->setWindowTitle(Dialogs::applicationTitle());
        m_dialog->setWindowModality(Qt::ApplicationModal);
        m_dialog->setMinimumDuration(0);
        m_dialog->setAutoReset(false);
        m_dialog->setAutoClose(false);
        m_dialog->show();
    }
    if (m_dialog) {
        m_dialog->setValue(std::clamp(position, 0, m_total));
        // The modal dialog takes the clicks meant for its button; other windows get none.
        QApplication::processEvents();
        return !m_dialog->wasCanceled();
    }
    // Until the dialog is up there is nothing the user may click: paint only.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return true;
}

PageStep PrintProgress::step()
{
    return [this](int position) { return (*this)(position); };
}
