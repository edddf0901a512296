#pragma once

#include "platform/dialogs.h"

#include <QDialog>

class QTreeWidget;

/// The start-up dialog that offers the documents recovery journals hold: each with its file,
/// the time of its last change and its size, checked to be recovered. "Obnovit" recovers the
/// checked ones and deletes the journals of the others; "Později" keeps them all.
class RecoveryDialog : public QDialog
{
    Q_OBJECT

public:
    RecoveryDialog(const QList<RecoveryOffer> &offers, QWidget *parent = nullptr);

    /// One choice for each offer, from how the dialog was left.
    QList<RecoveryChoice> choices() const;

private:
    QTreeWidget *m_list = nullptr;
};
