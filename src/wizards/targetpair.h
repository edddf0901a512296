#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;

/// The target pair of the A, BASE and FORM wizards: a drop-down of the standard target names
/// (`cboTarget`) and a free text box for a frame or window name (`txtTarget`). Whichever gets
/// a non-empty text empties the other, so at most one of them holds text.
class TargetPair : public QWidget
{
    Q_OBJECT

public:
    explicit TargetPair(QWidget *parent = nullptr);

    QComboBox *cboTarget = nullptr;
    QLineEdit *txtTarget = nullptr;

    QString comboText() const;
    QString boxText() const;
};
