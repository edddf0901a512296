// libFuzzer target for RtfReader, with RtfWriter on what was read:
//   - reading never crashes, hangs or leaks, whole-document and as a paste;
//   - the writer's output reads back and writes again to the same bytes.
// Inputs that do not start like RTF get "{\rtf1 " put in front, so that the fuzzer spends its
// time inside the parser. fuzz/rtf.dict holds the control words worth trying.

#include "document/rtfreader.h"
#include "document/rtfwriter.h"

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int appArgc = 1;
    static char *appArgv[] = {(*argv)[0], nullptr};
    (void)argc;
    new QGuiApplication(appArgc, appArgv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView input(reinterpret_cast<const char *>(data), qsizetype(size));
    const QByteArray rtf = RtfReader::isRtf(input) ? input.toByteArray()
                                                   : QByteArray("{\\rtf1 ") + input.toByteArray();
    QTextDocument doc;
    if (!RtfReader::readDocument(rtf, &doc))
        abort();
    const QByteArray once = RtfWriter::write(&doc);

    QTextDocument again;
    if (!RtfReader::readDocument(once, &again))
        abort();
    const QByteArray twice = RtfWriter::write(&again);
    if (twice != once) {
        fprintf(stderr, "round trip differs:\n--- once\n%s\n--- twice\n%s\n", once.constData(),
                twice.constData());
        abort();
    }

    QTextCursor cursor(&doc);
    cursor.setPosition(doc.characterCount() / 2);
    cursor.setPosition(doc.characterCount() - 1, QTextCursor::KeepAnchor);
    RtfReader::insert(rtf, cursor);
    RtfWriter::write(&doc, doc.characterCount() / 3, doc.characterCount());
    return 0;
}
