#pragma once

#include <QDialog>
#include <QVersionNumber>

class QLabel;
class QPushButton;

/// The about dialog " O programu ...": the program's name, version and description, and two
/// links that open the maker's web site and a new e-mail message to the maker.
class frmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit frmAbout(QWidget *parent = nullptr);

    /// "verze " and the major, minor and revision numbers ("verze 1.0.7").
    static QString versionText(const QVersionNumber &version);
    /// The link of the e-mail label: a message to the maker whose subject names this release.
    QString mailLink() const;

    QLabel *lblVersion = nullptr;
    QLabel *lblWeb = nullptr;
    QLabel *lblEmail = nullptr;
    QPushButton *cmdCancel = nullptr;
};
