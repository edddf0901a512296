#pragma once

#include "print/paginator.h"

#include <QElapsedTimer>
#include <QString>

#include <memory>

class QProgressDialog;
class QWidget;

/// The steps of a long pagination or print run: between two pages the windows get to paint,
/// and once the run has taken half a second a progress dialog shows how far it is and offers
/// "&Zrušit". While the dialog is up it is modal, so the only input the run lets through is
/// to it.
class PrintProgress
{
public:
    /// `total` is the position at which the run is done (the text length); the dialog shows
    /// once the run has taken `showAfterMs`.
    PrintProgress(QWidget *parent, const QString &label, int total, int showAfterMs = 500);
    ~PrintProgress();
    PrintProgress(const PrintProgress &) = delete;
    PrintProgress &operator=(const PrintProgress &) = delete;

    /// One step at `position`; false once the user has cancelled.
    bool operator()(int position);
    /// This object as the step of a run; it must outlive the run.
    PageStep step();

private:
    QWidget *m_parent;
    QString m_label;
    int m_total;
    int m_showAfterMs;
    QElapsedTimer m_clock;
    std::unique_ptr<QProgressDialog> m_dialog;
};
