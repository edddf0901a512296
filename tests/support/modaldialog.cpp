/*
 * Arms a zero-delay timer before calling `open`, so the timer fires inside the dialog's own event
 * loop. It polls every 10 ms until a modal dialog is active, then runs `act` and rejects the
 * dialog if it is still visible.
 */
#include "support/modaldialog.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

bool withModalDialog(const std::function<void()> &open, const std::function<void(QDialog *)> &act)
{
    bool shown = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QPointer<QDialog> dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            // Not shown yet: look again once the event loop of the dialog runs.
            timer.start(10);
            return;
        }
        shown = true;
        act(dialog);
        if (dialog && dialog->isVisible())
            dialog->done(QDialog::Rejected);
    });
    timer.start(0);
    open();
    return shown;
}
