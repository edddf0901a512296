#include "document/rtfmime.h"

#include "document/blockstate.h"
#include "document/rtfreader.h"
#include "document/rtfwriter.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace RtfMime {

QMimeData *fromFragment(const QByteArray &rtf, const QString &plainText)
{
    auto *data = new QMimeData;
    for (const char *type : RtfTypes)
        data->setData(QLatin1String(type), rtf);
    data->setText(plainText);
    return data;
}

namespace {
constexpr int kHtmlLimit = 1'000'000;
} // namespace

QMimeData *fromSelection(const QTextDocument *doc, int from, int to)
{
    if (!doc)
        return fromFragment(QByteArray(), QString());
    const int count = doc->characterCount();
    from = std::clamp(from, 0, count);
    to = std::clamp(to, from, count);
    QString text;
    bool joined = false;
    // Positions are counted along (a block asked for its own walks the document's tree).
    QTextBlock b = doc->findBlock(from);
    for (int position = b.position(); b.isValid() && position < to;
         position += b.length(), b = b.next()) {
        const int start = std::max(from, position);
        const int mark = position + b.length() - 1;
        text += b.text().mid(start - position, std::min(to, mark) - start);
        if (mark < to && BlockState::isJoin(b))
            joined = true; // the pieces of a long line go on without a break
        else if (mark < to)
            text += QLatin1Char('\n');
    }
    text.remove(QChar::ObjectReplacementCharacter);
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    QMimeData *data = fromFragment(RtfWriter::write(doc, from, to), text);
    // Programs that read no RTF (browsers, mail editors) take the formatting from HTML.
    QTextCursor range(const_cast<QTextDocument *>(doc));
    range.setPosition(std::min(from, count - 1));
    range.setPosition(std::min(to, count - 1), QTextCursor::KeepAnchor);
    // The HTML would make a paragraph of each piece of a long line; plain text serves there.
    // Over megabytes, the HTML export takes many times longer than the RTF and adds nothing
    // to it for the programs that read formatted text.
    if (range.hasSelection() && !joined && to - from <= kHtmlLimit)
        data->setHtml(QTextDocumentFragment(range).toHtml());
    return data;
}

QByteArray rtf(const QMimeData *data)
{
    if (!data)
        return QByteArray();
    for (const char *type : RtfTypes) {
        const QByteArray bytes = data->data(QLatin1String(type));
        if (RtfReader::isRtf(bytes))
            return bytes;
    }
    return QByteArray();
}

QString plainText(const QMimeData *data)
{
    if (!data || !data->hasText())
        return QString();
    QString text = data->text();
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

bool insert(const QMimeData *data, QTextCursor &cursor, bool rich)
{
    if (!data || cursor.isNull())
        return false;
    if (rich) {
        const QByteArray bytes = rtf(data);
        if (!bytes.isEmpty())
            return RtfReader::insert(bytes, cursor);
        if (data->hasHtml()) {
            const QTextDocumentFragment fragment = QTextDocumentFragment::fromHtml(data->html());
            if (!fragment.isEmpty()) {
                cursor.insertFragment(fragment);
                return true;
            }
        }
    }
    if (!data->hasText())
        return false;
    insertPlainText(plainText(data), cursor);
    return true;
}

void insertPlainText(const QString &text, QTextCursor &cursor)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    cursor.beginEditBlock();
    cursor.insertText(t); // each "\n" starts a new block
    cursor.endEditBlock();
}

} // namespace RtfMime
