/*
 * Renders a QTextDocument as text, one line per block. blockFormatText builds the paragraph prefix
 * and charFormatText describes a character format. dump walks blocks and fragments and writes a
 * format only where it differs from the last one written, even across paragraphs. The lists vector
 * is shared by all blocks, so each QTextList keeps one number throughout the dump.
 */
#include "support/textdump.h"

#include "document/rtfformat.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

namespace {

QString charFormatText(const QTextCharFormat &f)
{
    QStringList parts;
    const QStringList families = f.property(QTextFormat::FontFamilies).toStringList();
    // A format with no font family shows "?", e.g. "?/0" when neither family nor point size is
    // set.
    parts << (families.isEmpty() ? QStringLiteral("?") : families.first()) + u'/' +
                 QString::number(f.fontPointSize());
    // Any weight from Bold upward shows "b".
    if (f.fontWeight() >= QFont::Bold)
        parts << QStringLiteral("b");
    if (f.fontItalic())
        parts << QStringLiteral("i");
    if (f.fontUnderline())
        parts << QStringLiteral("u");
    if (f.fontStrikeOut())
        parts << QStringLiteral("s");
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        parts << QStringLiteral("sup");
    if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        parts << QStringLiteral("sub");
    // Colours appear only when set explicitly, so an inherited colour adds nothing.
    if (f.hasProperty(QTextFormat::ForegroundBrush))
        parts << f.foreground().color().name();
    if (f.hasProperty(QTextFormat::BackgroundBrush))
        parts << QStringLiteral("bg") + f.background().color().name();
    return u'{' + parts.join(u' ') + u'}';
}

QString twips(qreal px)
{
    // Lengths are shown in twips as RtfFormat converts them, so they compare directly with RTF
    // values.
    return QString::number(RtfFormat::twipsFromPixels(px));
}

QString blockFormatText(const QTextBlock &block, QList<const QTextList *> &lists)
{
    const QTextBlockFormat f = block.blockFormat();
    QStringList parts;
    // Only the horizontal bits count; left or no alignment adds nothing.
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter)
        parts << QStringLiteral("center");
    else if (a & Qt::AlignJustify)
        parts << QStringLiteral("justify");
    else if (a & Qt::AlignRight)
        parts << QStringLiteral("right");
    // Zero values are skipped, so a default paragraph has no prefix at all.
    if (f.leftMargin())
        parts << QStringLiteral("li=") + twips(f.leftMargin());
    if (f.textIndent())
        parts << QStringLiteral("fi=") + twips(f.textIndent());
    if (f.rightMargin())
        parts << QStringLiteral("ri=") + twips(f.rightMargin());
    if (f.topMargin())
        parts << QStringLiteral("sb=") + twips(f.topMargin());
    if (f.bottomMargin())
        parts << QStringLiteral("sa=") + twips(f.bottomMargin());
    const QList<QTextOption::Tab> tabs = f.tabPositions();
    if (!tabs.isEmpty()) {
        QStringList t;
        for (const QTextOption::Tab &tab : tabs) {
            // Left tabs get no letter, e.g. a right tab shows as "r" followed by its twips and a
            // left one as the number alone.
            const char *kind = tab.type == QTextOption::RightTab       ? "r"
                               : tab.type == QTextOption::CenterTab    ? "c"
                               : tab.type == QTextOption::DelimiterTab ? "d"
                                                                       : "";
            t << QLatin1String(kind) + twips(tab.position);
        }
        parts << QStringLiteral("tabs=") + t.join(u',');
    }
    if (const QTextList *list = block.textList()) {
        // Lists are numbered by first appearance, e.g. the second distinct list met becomes "#2".
        if (!lists.contains(list))
            lists << list;
        static const QHash<int, QString> names = {
            {QTextListFormat::ListDisc, QStringLiteral("disc")},
            {QTextListFormat::ListCircle, QStringLiteral("circle")},
            {QTextListFormat::ListSquare, QStringLiteral("square")},
            {QTextListFormat::ListDecimal, QStringLiteral("decimal")},
            {QTextListFormat::ListLowerAlpha, QStringLiteral("alpha")},
            {QTextListFormat::ListUpperAlpha, QStringLiteral("ALPHA")},
            {QTextListFormat::ListLowerRoman, QStringLiteral("roman")},
            {QTextListFormat::ListUpperRoman, QStringLiteral("ROMAN")},
        };
        // Styles missing from the table show as "list".
        QString item = names.value(list->format().style(), QStringLiteral("list")) + u'#' +
                       QString::number(lists.indexOf(list) + 1);
        // Numbered styles add the label the list gives this block, in parentheses.
        if (!RtfFormat::isBulletStyle(list->format().style()))
            item += u'(' + list->itemText(block) + u')';
        parts << item;
    }
    // A non-empty prefix ends with a space so the text follows it.
    return parts.isEmpty() ? QString() : u'[' + parts.join(u' ') + QStringLiteral("] ");
}

} // namespace

namespace TextDump {

QString dump(const QTextDocument *doc)
{
    QStringList lines;
    QList<const QTextList *> lists;
    QString lastFormat;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        QString line = blockFormatText(b, lists);
        // Length 1 means the block holds only its paragraph separator, so the empty paragraph
        // shows its block character format after "mark"; this does not change lastFormat.
        if (b.length() == 1) {
            const QString f = charFormatText(b.charFormat());
            line += QStringLiteral("mark") + f;
        }
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            const QTextCharFormat f = frag.charFormat();
            if (f.isImageFormat()) {
                const QTextImageFormat img = f.toImageFormat();
                // A picture group property takes precedence over the blip type.
                const char *kind =
                    img.hasProperty(RtfFormat::PictureGroup)                         ? "group"
                    : img.intProperty(RtfFormat::PictureBlipType) == RtfFormat::Png  ? "png"
                    : img.intProperty(RtfFormat::PictureBlipType) == RtfFormat::Jpeg ? "jpeg"
                                                                                     : "image";
                // One marker is written per character, since adjacent identical pictures can share
                // one fragment.
                for (int i = 0; i < frag.length(); ++i)
                    line += QStringLiteral("<img %1x%2 %3>")
                                .arg(img.width())
                                .arg(img.height())
                                .arg(QLatin1String(kind));
                // Pictures leave lastFormat alone, so text after a picture repeats its format only
                // if it differs from the text before.
                continue;
            }
            const QString ft = charFormatText(f);
            // lastFormat carries across paragraphs, so a new paragraph in the same format as the
            // previous text shows no "{...}".
            if (ft != lastFormat) {
                line += ft;
                lastFormat = ft;
            }
            QString t = frag.text();
            // Escaping keeps each paragraph on a single line of the dump.
            t.replace(u'\t', QLatin1String("\\t"));
            t.replace(QChar::LineSeparator, QLatin1String("\\n"));
            line += t;
        }
        lines << line;
    }
    return lines.join(u'\n');
}

} // namespace TextDump
