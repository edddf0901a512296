/*
 * Shows a borderless, always-on-top splash while RTF is converted to HTML, and puts the result
 * into a document. RunRtfToHtmlCommand builds the splash on the stack and lets it paint before the
 * conversion starts. It then runs XToHtml with a progress callback that keeps painting without
 * taking user input, closes the splash, gives the activation back and reports failures.
 * ConvertDocumentToHtml feeds it the editor's RTF and, on a non-empty result, puts that source
 * into the editor and marks the document as HTML source.
 */
#include "app/frmconvert.h"

#include "app/frmdoc.h"
#include "app/toolicons.h"
#include "convert/xtohtml.h"
#include "document/richtextbox.h"
#include "platform/dialogs.h"
#include "platform/services.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

frmConvert::frmConvert(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmConvert"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    // A fixed geometry; the layout fills it with the picture beside the two texts.
    setGeometry(100, 150, 367, 219);

    imgPicture = new QLabel(this);
    imgPicture->setObjectName(QStringLiteral("imgPicture"));
    const QIcon themed = QIcon::fromTheme(QStringLiteral("text-html"));
    // The theme's HTML icon when there is one, otherwise the bundled drawing, both at 96 pixels.
    imgPicture->setPixmap(themed.isNull() ? ToolIcons::render(QStringLiteral("html"), 96)
                                          : themed.pixmap(96, 96));
    imgPicture->setAlignment(Qt::AlignCenter);

    lblWorking = new QLabel(tr("Pracuji ..."), this);
    lblWorking->setObjectName(QStringLiteral("lblWorking"));
    QFont working(QStringLiteral("Arial"));
    working.setPointSize(24);
    lblWorking->setFont(working);

    lblWait = new QLabel(tr("Prosím vyčkejte."), this);
    lblWait->setObjectName(QStringLiteral("lblWait"));
    QFont wait = lblWait->font();
    wait.setBold(true);
    lblWait->setFont(wait);
    QPalette red = lblWait->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    lblWait->setPalette(red);

    auto *texts = new QVBoxLayout;
    texts->addStretch();
    texts->addWidget(lblWorking);
    texts->addWidget(lblWait);
    texts->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(20);
    layout->addWidget(imgPicture);
    layout->addLayout(texts, 1);
}

void frmConvert::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter p(this);
    p.setPen(QPen(QColor(0, 0, 128), 2));
    // A 2-pixel navy frame, its rectangle moved in by 1 so the whole pen width stays inside the
    // widget.
    p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

std::optional<QString> RunRtfToHtmlCommand(QWidget *parent, const QString &rtf)
{
    // The splash takes the activation while it shows; the window that had it gets it back.
    QWidget *const active = QApplication::activeWindow();
    frmConvert splash(parent);
    splash.show();
    splash.raise();
    splash.setCursor(Qt::WaitCursor);
    // Events are processed and the splash repainted before the conversion blocks the event loop,
    // so it is visible from the start.
    QCoreApplication::processEvents();
    splash.repaint();

    XToHtml converter;
    if (const QScreen *screen = splash.screen()) {
        const double dpiX = screen->logicalDotsPerInchX();
        const double dpiY = screen->logicalDotsPerInchY();
        // Twips per pixel come from the screen's logical DPI: 96 DPI gives 1440 / 96 = 15; a zero
        // DPI keeps the converter's own value.
        if (dpiX > 0 && dpiY > 0)
            converter.setTwipsPerPixel(1440.0 / dpiX, 1440.0 / dpiY);
    }
    // Keep the splash window painting through a long document, without taking user input
    // that could change or close the document being converted.
    converter.setProgress(
        [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
    std::optional<QString> html;
    const bool converted = converter.ConvertRTF(rtf);
    if (converted) {
        QString made = converter.HTML();
        // A conversion that succeeds with empty output gives nullopt, like a failure.
        if (!made.isEmpty())
            html = std::move(made);
    }

    splash.repaint();
    splash.unsetCursor();
    QCoreApplication::processEvents();
    splash.close();
    if (active)
        active->activateWindow();
    // The failure message comes after the splash is closed, so it does not appear under the on-top
    // window.
    if (converter.failures() > 0)
        Services::dialogs().message(parent, XSARTF::failureMessage());
    return html;
}

void ConvertDocumentToHtml(frmDoc &doc)
{
    RichTextBox *box = doc.rtbText;
    // The RTF bytes are read as Latin-1, one character per byte.
    const std::optional<QString> html =
        RunRtfToHtmlCommand(&doc, QString::fromLatin1(box->TextRTF()));
    // On failure or empty output the document stays as it was; a failure has already been
    // reported.
    if (!html || html->isEmpty())
        return;
    box->setPlainContent(*html); // source code, in the editor's plain look
    doc.markHtmlSource();
    box->SetFocus(); // the new content may come with a view of its own
}
