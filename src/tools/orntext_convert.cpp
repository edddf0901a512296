// orntext-convert: the editor's converters on the command line.
//
//   orntext-convert rtf2html|compress|decompress [INPUT [OUTPUT]]
//
// Without INPUT (or with "-") the text comes from standard input; without OUTPUT (or with "-")
// the result goes to standard output. RTF is read as bytes (characters above 127 outside
// escapes in the document's declared code page, windows-1250 by default); HTML sources as
// UTF-8 or UTF-16 with a byte order mark, UTF-8, else windows-1250. Results are written as
// UTF-8. Exit status: 0 done, 1 the conversion failed, 2 a usage or file error.
//
// RTF takes the editor's path: it is read as the editor reads a file and written back in the
// editor's own form, which the converter then turns into HTML. So RTF from any word processor
// converts as it does in the editor, and both give the same HTML.

#include "convert/htmlcompress.h"
#include "convert/rtfcodepage.h"
#include "convert/xsartf.h"
#include "convert/xtohtml.h"
#include "document/rtfreader.h"
#include "document/rtfwriter.h"
#include "platform/cp1250.h"
#include "platform/filewrite.h"
#include "platform/textcodec.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <QFile>
#include <QStringDecoder>

#include <cerrno>
#include <cstdio>
#include <optional>

namespace {

enum Exit { Done = 0, ConversionFailed = 1, UsageOrFileError = 2 };

const char kUsage[] = "Usage: orntext-convert rtf2html|compress|decompress [INPUT [OUTPUT]]\n"
                      "  rtf2html    RTF to HTML elements\n"
                      "  compress    remove line breaks and squeeze blanks in HTML source\n"
                      "  decompress  break HTML source into lines after every > and ;\n"
                      "INPUT and OUTPUT default to standard input and output (also \"-\").\n";

void error(const QString &text)
{
    std::fputs(("orntext-convert: " + text + '\n').toLocal8Bit().constData(), stderr);
}

std::optional<QByteArray> readInput(const QString &path)
{
    QFile file;
    const bool isStdin = path.isEmpty() || path == u"-";
    const bool opened = isStdin ? file.open(stdin, QIODevice::ReadOnly)
                                : (file.setFileName(path), file.open(QIODevice::ReadOnly));
    if (!opened) {
        error(QStringLiteral("cannot read %1: %2")
                  .arg(isStdin ? QStringLiteral("standard input") : path, file.errorString()));
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error(QStringLiteral("cannot read %1: %2")
                  .arg(isStdin ? QStringLiteral("standard input") : path, file.errorString()));
        return std::nullopt;
    }
    return bytes;
}

bool writeOutput(const QString &path, const QByteArray &bytes)
{
    if (path.isEmpty() || path == u"-") {
        errno = 0;
        const bool ok =
            std::fwrite(bytes.constData(), 1, bytes.size(), stdout) == size_t(bytes.size()) &&
            std::fflush(stdout) == 0;
        if (!ok) {
            error(errno ? QStringLiteral("cannot write standard output: %1")
                              .arg(FileWrite::reason(errno))
                        : QStringLiteral("cannot write standard output"));
        }
        return ok;
    }
    QString reason;
    if (!FileWrite::save(path, bytes, &reason)) {
        error(QStringLiteral("cannot write %1: %2").arg(path, reason));
        return false;
    }
    return true;
}

QString decodeHtml(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(QByteArrayView(bytes).sliced(3));
    // As the editor reads it: an odd last byte becomes U+FFFD instead of going missing.
    if (bytes.startsWith("\xFF\xFE"))
        return TextCodec::decode(QByteArrayView(bytes).sliced(2), TextEncoding::Utf16LE);
    if (bytes.startsWith("\xFE\xFF"))
        return TextCodec::decode(QByteArrayView(bytes).sliced(2), TextEncoding::Utf16BE);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return Cp1250::decode(bytes);
}

} // namespace

int main(int argc, char *argv[])
{
    // Reading RTF lays out a text document, which needs fonts, but never a screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's own notes (about the offscreen screen, runtime folders) are not the tool's output.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fputs((text + u'\n').toLocal8Bit().constData(), stderr);
    });
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (!args.isEmpty() && (args[0] == u"-h" || args[0] == u"--help")) {
        std::fputs(kUsage, stdout);
        return Done;
    }
    const QString mode = args.value(0);
    if (args.size() < 1 || args.size() > 3 ||
        (mode != u"rtf2html" && mode != u"compress" && mode != u"decompress")) {
        if (!mode.isEmpty() && mode != u"rtf2html" && mode != u"compress" && mode != u"decompress")
            error(QStringLiteral("unknown command \"%1\"").arg(mode));
        std::fputs(kUsage, stderr);
        return UsageOrFileError;
    }

    const std::optional<QByteArray> input = readInput(args.value(1));
    if (!input)
        return UsageOrFileError;

    QString result;
    if (mode == u"rtf2html") {
        QTextDocument document;
        if (!RtfReader::readDocument(*input, &document)) {
            error(QStringLiteral("the input is not RTF (it does not start with {\\rtf)"));
            return ConversionFailed;
        }
        XToHtml converter;
        const bool converted =
            converter.ConvertRTF(QString::fromLatin1(RtfWriter::write(&document)));
        if (converter.failures() > 0) {
            QString text = XSARTF::failureMessage();
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            std::fputs((text + u'\n').toLocal8Bit().constData(), stderr);
        }
        if (!converted)
            return ConversionFailed;
        result = converter.HTML();
        // Text that made no HTML is a failure, never a silent success.
        if (result.trimmed().isEmpty() && !document.toPlainText().trimmed().isEmpty()) {
            error(QStringLiteral("the document's text made no HTML"));
            return ConversionFailed;
        }
    } else if (mode == u"compress") {
        result = HtmlCompress::CompressHtml(decodeHtml(*input));
    } else {
        result = HtmlCompress::DecompressHtml(decodeHtml(*input));
    }
    return writeOutput(args.value(2), result.toUtf8()) ? Done : UsageOrFileError;
}
