// A stand-in for a running editor that the recovery test kills: it makes a main window, edits
// documents through their editors as a user would, waits until the recovery journals have
// written the edits on their own (after their delay), writes what each document holds to the
// work folder, prints READY and waits to be killed.
//
// Usage: journalhelper <user data folder> <work folder> <scenario>
// The work folder holds the files the scenario opens; for each document i it gets
// expected-<i>.caption, expected-<i>.text (Text as UTF-8) and expected-<i>.saved (the bytes a
// save would write).
#include "app/doclifecycle.h"
#include "app/frmdoc.h"
#include "app/frmmdi.h"
#include "document/undohistory.h"
#include "document/doctypes.h"
#include "document/journaldisk.h"
#include "document/recoveryjournal.h"
#include "document/richtextbox.h"
#include "platform/apppaths.h"
#include "search/searchcommands.h"
#include "support/keyboard.h"
#include "support/scripteddialogs.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTest>

#include <cstdio>

namespace {

void key(frmDoc *doc, Qt::Key k, int times = 1)
{
    for (int i = 0; i < times; ++i)
        QTest::keyClick(doc->rtbText->view(), k);
}

void type(frmDoc *doc, const QString &text)
{
    typeText(doc->rtbText->view(), text);
}

// Waits until the document's journal has written its changes on its own.
void waitForJournal(frmDoc *doc)
{
    const QDeadlineTimer deadline(30000);
    while (doc->journal()->hasPending() && !deadline.hasExpired())
        QTest::qWait(20);
    JournalDisk::waitIdle();
}

QList<frmDoc *> runScenario(frmMDI &w, const QString &work, const QString &scenario)
{
    QList<frmDoc *> docs;
    auto open = [&](const QString &name) {
        if (!DocOpenPath(w, work + u'/' + name))
            qFatal("cannot open %s", qPrintable(name));
        docs.append(w.activeDocument());
        return docs.last();
    };
    if (scenario == u"plain") {
        frmDoc *d = open(QStringLiteral("plain.txt"));
        d->rtbText->setSelStart(5);
        type(d, QStringLiteral("vložený text"));
        key(d, Qt::Key_Return);
        type(d, QStringLiteral("další"));
        key(d, Qt::Key_Backspace, 2);
        d->rtbText->select(0, 3);
        key(d, Qt::Key_Delete);
    } else if (scenario == u"cp1250") {
        frmDoc *d = open(QStringLiteral("czech.txt"));
        d->rtbText->setSelStart(d->rtbText->TextLength());
        type(d, QStringLiteral("ěščřžýáíé ĚŠČŘŽÝÁÍÉ ůú"));
        key(d, Qt::Key_Return);
        type(d, QStringLiteral("ďťň"));
        d->rtbText->setSelStart(2);
        type(d, QStringLiteral("Ř"));
    } else if (scenario == u"rtf") {
        frmDoc *d = open(QStringLiteral("doc.rtf"));
        d->rtbText->select(0, 5);
        d->rtbText->setSelBold(true);
        // A new snapshot holds the bold; the text typed next follows it as edits.
        waitForJournal(d);
        d->rtbText->setSelStart(12);
        d->rtbText->setSelItalic(true);
        d->rtbText->setTypingColor(Qt::red);
        type(d, QStringLiteral("kurzíva"));
        key(d, Qt::Key_Return);
        type(d, QStringLiteral("a dál"));
    } else if (scenario == u"replaceall") {
        frmDoc *d = open(QStringLiteral("many.txt"));
        ReplaceAll(d->rtbText, &w, QStringLiteral("kůň"), QStringLiteral("koníček"));
        d->rtbText->setSelStart(d->rtbText->TextLength());
        type(d, QStringLiteral("konec"));
    } else if (scenario == u"mixed") {
        // Across the lines that end in LF and CR, then back by undo, then more edits.
        frmDoc *d = open(QStringLiteral("mixed.txt"));
        d->rtbText->select(2, 12);
        key(d, Qt::Key_Delete);
        d->undoHistory()->fDocUndo();
        d->rtbText->setSelStart(17);
        key(d, Qt::Key_Return);
        d->rtbText->select(7, 2);
        type(d, QStringLiteral("X"));
    } else if (scenario == u"samename") {
        type(open(QStringLiteral("a/same.htm")), QStringLiteral("<b>A</b>"));
        type(open(QStringLiteral("b/same.htm")), QStringLiteral("<i>B</i>"));
    } else if (scenario == u"untitled") {
        frmDoc *d = DocNew(w);
        docs.append(d);
        type(d, QStringLiteral("Nový dokument"));
        key(d, Qt::Key_Return);
        type(d, QStringLiteral("bez jména"));
        d->rtbText->select(0, 4);
        d->rtbText->setSelBold(true);
    } else {
        qFatal("unknown scenario %s", qPrintable(scenario));
    }
    return docs;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 4)
        qFatal("usage: journalhelper <user data folder> <work folder> <scenario>");
    const QString userData = QString::fromLocal8Bit(argv[1]);
    const QString work = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(work + QStringLiteral("/program"));
    AppPaths::setProgramDirForTesting(work + QStringLiteral("/program"));
    AppPaths::setUserDirsForTesting(work + QStringLiteral("/config"), userData);
    ScriptedServices services;
    RecoveryJournal::setFlushDelay(300);

    frmMDI w;
    w.show();
    const QList<frmDoc *> docs = runScenario(w, work, QString::fromLocal8Bit(argv[3]));

    for (frmDoc *d : docs)
        waitForJournal(d);

    for (int i = 0; i < docs.size(); ++i) {
        RichTextBox *box = docs[i]->rtbText;
        const QString base = work + QStringLiteral("/expected-%1").arg(i);
        writeFile(base + QStringLiteral(".caption"), docs[i]->caption().toUtf8());
        writeFile(base + QStringLiteral(".text"), box->Text().toUtf8());
        const bool rtf = DocTypes::isRtfPath(docs[i]->caption()) || docs[i]->isUntitled();
        if (box->SaveFile(base + QStringLiteral(".saved"),
                          rtf ? RichTextBox::rtfRTF : RichTextBox::rtfText) !=
            RichTextBox::SaveResult::Ok)
            qFatal("cannot save the expected content");
    }
    std::puts("READY");
    std::fflush(stdout);
    return app.exec();
}
