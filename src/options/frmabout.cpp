/*
 * Builds the about dialog from two groups and a button. The "Program" group shows the
 * application's icon, the product name in large red type, the version line and a wrapped
 * description. The "Author" group shows the maker's name and postal address and two clickable
 * labels. Both labels open their link through the platform shell service: the e-mail label a
 * mailto link built by mailLink() from the version label's text, the web label the product's web
 * address. The single button accepts the dialog.
 */
#include "options/frmabout.h"

#include "platform/product.h"
#include "platform/services.h"
#include "platform/shell.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <functional>

namespace {

/// A label that runs an action when clicked, shown as a link with the hand pointer.
class LinkLabel : public QLabel
{
public:
    // Styles the label as a link: 12-point underlined blue text with the hand pointer. The action
    // is kept to run on a click.
    LinkLabel(const QString &text, std::function<void()> onClick, QWidget *parent)
        : QLabel(text, parent)
        , m_onClick(std::move(onClick))
    {
        QFont f = font();
        f.setPointSize(12);
        f.setUnderline(true);
        setFont(f);
        QPalette p = palette();
        p.setColor(QPalette::WindowText, Qt::blue);
        setPalette(p);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Runs the action only for a left-button release that is still inside the label, so
        // pressing and then dragging off it does nothing, as with a button. The base class gets
        // the event either way.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onClick();
        QLabel::mouseReleaseEvent(event);
    }

private:
    std::function<void()> m_onClick;
};

// A label that breaks its text over lines to fit the group's width; the parent owns it.
QLabel *wrapped(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

} // namespace

frmAbout::frmAbout(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(tr(" O programu ..."));

    auto *program = new QGroupBox(tr("Program:"), this);
    program->setObjectName(QStringLiteral("fraProgram"));
    auto *icon = new QLabel(program);
    icon->setObjectName(QStringLiteral("imgIcon"));
    // The application's window icon drawn at 48 × 48 pixels.
    icon->setPixmap(QApplication::windowIcon().pixmap(48, 48));
    auto *title = new QLabel(Product::name(), program);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPointSizeF(26.25);
    titleFont.setBold(true);
    title->setFont(titleFont);
    QPalette red = title->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    title->setPalette(red);
    // Kept as a member because mailLink() reads its text for the message subject.
    lblVersion = new QLabel(versionText(Product::version()), program);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    auto *description = wrapped(
        tr("Program pro tvorbu a úpravu prostého textu *.TXT, formátovaného textu *.RTF a také "
           "tvorbu WWW stránek s možností umístění na server pomoci FTP klienta."),
        program);
    description->setObjectName(QStringLiteral("lblDescription"));
    auto *head = new QHBoxLayout;
    head->addWidget(icon, 0, Qt::AlignTop);
    auto *names = new QVBoxLayout;
    names->addWidget(title);
    names->addWidget(lblVersion);
    head->addLayout(names, 1);
    auto *programLayout = new QVBoxLayout(program);
    programLayout->addLayout(head);
    programLayout->addWidget(description);

    auto *author = new QGroupBox(tr("Autor:"), this);
    author->setObjectName(QStringLiteral("fraAuthor"));
    // Name on the first line, postal address on the second.
    auto *maker = wrapped(Product::makerName() + u'\n' + Product::makerPostalAddress(), author);
    maker->setObjectName(QStringLiteral("lblAuthor"));
    // The shell's answer is not looked at: without a browser or mail program nothing happens.
    lblEmail = new LinkLabel(
        Product::makerEmail(), [this] { Services::shell().open(mailLink()); }, author);
    lblEmail->setObjectName(QStringLiteral("lblEmail"));
    lblWeb = new LinkLabel(
        Product::webAddress(), [] { Services::shell().open(Product::webAddress()); }, author);
    lblWeb->setObjectName(QStringLiteral("lblWeb"));
    auto *authorLayout = new QVBoxLayout(author);
    authorLayout->addWidget(maker);
    authorLayout->addWidget(lblEmail);
    authorLayout->addWidget(lblWeb);

    cmdCancel = new QPushButton(tr("&Konec"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setDefault(true);
    // The only button closes the dialog as accepted.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(program);
    layout->addWidget(author);
    layout->addWidget(cmdCancel, 0, Qt::AlignRight);
    setMinimumWidth(420);
}

QString frmAbout::versionText(const QVersionNumber &version)
{
    // Always three numbers: version 1.0.7 gives "verze 1.0.7", and a version of just 2 gives
    // "verze 2.0.0", because a missing segment reads as 0.
    return tr("verze ") + QStringLiteral("%1.%2.%3")
                              .arg(version.majorVersion())
                              .arg(version.minorVersion())
                              .arg(version.microVersion());
}

// Builds the subject from the product name and the version label. With the label "verze 1.0.7",
// the link ends "?subject=" plus the name, "%20verze%201.0.7".
QString frmAbout::mailLink() const
{
    // The subject is percent-encoded so that its blanks survive as part of the link.
    const QString subject = Product::name() + u' ' + lblVersion->text();
    // Only the subject is encoded; the address goes in as the product gives it.
    return QStringLiteral("mailto:") + Product::makerEmail() + QStringLiteral("?subject=") +
           QString::fromLatin1(QUrl::toPercentEncoding(subject));
}
