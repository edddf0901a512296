// Throughput of RtfReader and RtfWriter on a large generated document with mixed formatting:
// Czech text in code page escapes, Unicode characters, bold, italic, underline, colours, font
// and size changes, alignment, indents, bullets and tabs.
//
//     bench_rtf [megabytes]        (default 20)

#include "document/rtfreader.h"
#include "document/rtfwriter.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstdio>

namespace {

// Appends whole paragraphs until the size reaches targetBytes, so the result overshoots by at most
// one paragraph plus the closing brace. A fixed seed makes every run produce the same input.
QByteArray generate(qsizetype targetBytes)
{
    static const char *const words[] = {
        "P\\'f8\\'edli\\'9a",
        "\\'9elu\\'9dou\\'e8k\\'fd",
        "k\\'f9\\'f2",
        "\\'fap\\'ecl",
        "\\'ef\\'e1belsk\\'e9",
        "\\'f3dy",
        "text",
        "editor",
        "form\\'e1t",
        "odstavec",
        "\\u9786?",
        "Lorem",
        "ipsum",
        "dolor",
        "sit",
        "amet",
        "consectetur",
        "adipiscing",
        "elit",
    };
    // The on and off codes are drawn independently, so a format can stay on across many words and
    // paragraphs, as in edited documents.
    static const char *const formats[] = {
        "\\b ",   "\\b0 ",  "\\i ",        "\\i0 ",       "\\ul ",     "\\ulnone ",
        "\\cf1 ", "\\cf0 ", "\\f1\\fs24 ", "\\f0\\fs20 ", "\\strike ", "\\strike0 ",
    };
    QByteArray rtf;
    // The extra 4096 bytes cover the header and the last paragraph's overshoot.
    rtf.reserve(targetBytes + 4096);
    rtf.append("{\\rtf1\\ansi\\ansicpg1250\\deff0\\deflang1029{\\fonttbl{\\f0\\fnil\\fcharset238 "
               "Arial CE;}{\\f1\\fnil\\fcharset238 Times New Roman CE;}{\\f2\\fnil\\fcharset2 "
               "Symbol;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;}\r\n\\viewkind4\\uc1"
               "\\pard\\f0\\fs20 ");
    quint32 seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        // Returns 15 bits, 0 to 32767.
        return (seed >> 16) & 0x7fff;
    };
    int paragraph = 0;
    while (rtf.size() < targetBytes) {
        // Paragraphs follow a cycle of ten. Kind 0 is centred, 1 resets, 4 starts a bullet with a
        // hanging indent, 5 repeats the bullet text without \pard, and 6 indents both sides. The
        // remaining kinds inherit the previous paragraph's properties.
        const int kind = paragraph++ % 10;
        if (kind == 0)
            rtf.append("\\pard\\qc ");
        else if (kind == 1)
            rtf.append("\\pard ");
        else if (kind == 4)
            rtf.append("\\pard{\\pntext\\f2\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf2\\pnindent0"
                       "{\\pntxtb\\'B7}}\\fi-360\\li360 ");
        else if (kind == 5)
            rtf.append("{\\pntext\\f2\\'B7\\tab}");
        else if (kind == 6)
            rtf.append("\\pard\\li720\\ri360 ");
        // Each paragraph has 10 to 49 words.
        const int count = 10 + int(next() % 40);
        for (int w = 0; w < count; ++w) {
            // About one word in six gets a format code before it, and one in fifteen a tab after
            // it.
            if (next() % 6 == 0)
                rtf.append(formats[next() % std::size(formats)]);
            rtf.append(words[next() % std::size(words)]);
            rtf.append(next() % 15 == 0 ? "\\tab " : " ");
        }
        rtf.append("\\par\r\n");
    }
    rtf.append("}\r\n");
    return rtf;
}

double megabytes(qsizetype bytes)
{
    return bytes / (1024.0 * 1024.0);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // The max keeps a zero or non-numeric argument at 1 MB.
    const int mb = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    const QByteArray input = generate(qsizetype(mb) * 1024 * 1024);

    // Keeps the best of three rounds, so the figures report the fastest pass.
    double bestRead = 1e9, bestWrite = 1e9;
    QByteArray output;
    int blocks = 0;
    for (int round = 0; round < 3; ++round) {
        QTextDocument doc;
        // Disabling undo keeps the reader's inserts from being recorded and timed.
        doc.setUndoRedoEnabled(false);
        QElapsedTimer t;
        t.start();
        RtfReader::readDocument(input, &doc);
        bestRead = std::min(bestRead, t.nsecsElapsed() / 1e9);
        blocks = doc.blockCount();

        t.restart();
        output = RtfWriter::write(&doc);
        bestWrite = std::min(bestWrite, t.nsecsElapsed() / 1e9);
    }

    std::printf("input:  %.1f MB RTF, %d paragraphs\n", megabytes(input.size()), blocks);
    std::printf("read:   %.3f s, %.1f MB/s\n", bestRead, megabytes(input.size()) / bestRead);
    // Write throughput is computed from the size of the output, not the input.
    std::printf("write:  %.3f s, %.1f MB/s (%.1f MB written)\n", bestWrite,
                megabytes(output.size()) / bestWrite, megabytes(output.size()));
    return 0;
}
