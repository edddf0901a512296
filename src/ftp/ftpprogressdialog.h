#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;

/// What the user sees while a call to the FTP server runs: what it does, bytes and rate of a
/// transfer, and a button (or Esc) that cancels it. Modal for its window only.
class FtpProgressDialog : public QDialog
{
    Q_OBJECT

public:
    /// `onCancel` runs once, at the first cancel.
    FtpProgressDialog(QWidget *parent, const QString &what, std::function<void()> onCancel);

    /// Shows `done` of `total` bytes (total unknown when not above 0) after `seconds`.
    void showProgress(qint64 done, qint64 total, double seconds);

    void reject() override;

private:
    std::function<void()> m_onCancel;
    QLabel *m_what = nullptr;
    QLabel *m_bytes = nullptr;
    QProgressBar *m_bar = nullptr;
};
