#include "convert/htmlcompress.h"

namespace {

// One left-to-right pass replacing every non-overlapping occurrence, built in a fresh string
// so that the cost stays linear however many occurrences there are.
QString replaceAll(const QString &text, QStringView from, QStringView to)
{
    qsizetype at = text.indexOf(from);
    if (at < 0)
        return text;
    QString out;
    out.reserve(to.size() > from.size() ? text.size() + text.size() / 4 : text.size());
    qsizetype done = 0;
    while (at >= 0) {
        out.append(QStringView(text).sliced(done, at - done));
        out.append(to);
        done = at + from.size();
        at = text.indexOf(from, done);
    }
    out.append(QStringView(text).sliced(done));
    return out;
}

} // namespace

namespace HtmlCompress {

QString CompressHtml(QString text)
{
    text = replaceAll(text, u";\r\n", u"; ");
    text = replaceAll(text, u"\r\n", u"");
    text.replace(u'\t', u' ');
    text = replaceAll(text, u"    ", u" ");
    text = replaceAll(text, u"   ", u" ");
    text = replaceAll(text, u"  ", u" ");
    return text;
}

QString DecompressHtml(QString text)
{
    text = replaceAll(text, u">", u">\r\n");
    text = replaceAll(text, u";", u";\r\n");
    return text;
}

} // namespace HtmlCompress
