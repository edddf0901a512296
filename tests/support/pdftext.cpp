#include "support/pdftext.h"

#include <QFileInfo>
#include <QProcess>

namespace {

QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

QStringList PdfText::pages(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return {};
    // The page count comes from pdfinfo: pdftotext ends every page, an empty one too, with a
    // form feed, and nothing tells a last empty page from the end of the output.
    const QString info = run(QStringLiteral("pdfinfo"), {path});
    int count = 0;
    for (const QString &line : info.split(u'\n')) {
        if (line.startsWith(u"Pages:"))
            count = line.mid(6).trimmed().toInt();
    }
    const QStringList raw =
        run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).split(u'\f');
    QStringList out;
    for (int i = 0; i < count; ++i)
        out.append(i < raw.size() ? raw.at(i).simplified() : QString());
    return out;
}
