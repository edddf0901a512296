#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class frmDoc;

/// The "please wait" window shown while a document is converted to HTML: borderless, always
/// on top, kept out of the taskbar, at a fixed place on the screen.
class frmConvert : public QWidget
{
    Q_OBJECT

public:
    explicit frmConvert(QWidget *parent = nullptr);

    QLabel *imgPicture = nullptr;
    QLabel *lblWorking = nullptr;
    QLabel *lblWait = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;
};

/// The command "Převod RTF na HTML": shows the splash window on top while the RTF (the
/// document's TextRTF) is converted, and returns the HTML, or nullopt when the conversion
/// failed or made nothing (the document is then left as it is). A failure has already been
/// told to the user.
std::optional<QString> RunRtfToHtmlCommand(QWidget *parent, const QString &rtf);

/// The command on a document: its text becomes the HTML source as one ordinary change (an
/// empty or failed result leaves it as it was). The source is no longer the formatted text
/// of the document's file: the document saves as plain text, and its next save asks for a
/// name, offering the same name with ".htm", so the file it came from stays as it is.
void ConvertDocumentToHtml(frmDoc &doc);
