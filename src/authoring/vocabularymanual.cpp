/*
 * Builds the two reference pages, in Czech, as complete HTML strings. htmlPage walks every tag of
 * the HTML vocabulary and lists its attributes; attribute value lists are linked from the
 * attributes and written once each after all elements. cssPage walks every CSS property and lists
 * its values in groups. Help texts are read from INI files in the given directory, with a dash
 * wherever a text is absent. Both pages share pageStart, tocList, backToToc and anchor, so each
 * link and its target are spelled the same way.
 */
#include "authoring/vocabularymanual.h"

#include "authoring/cssvocabulary.h"
#include "authoring/helptext.h"
#include "authoring/htmlvocabulary.h"
#include "platform/inifile.h"

#include <QDir>

namespace {

// Passed as the fallback to every INI lookup on both pages.
const QString kMissing = QStringLiteral("–");

QString esc(const QString &text)
{
    // Vocabulary names and INI texts are all escaped; ids are not, since anchor() yields only
    // letters, digits, '-' and '_' after its prefix.
    return text.toHtmlEscaped();
}

QString pageStart(const QString &title, const QString &intro)
{
    // HTML 4.01 Strict doctype, a UTF-8 meta tag and an embedded style sheet; the escaped title
    // goes into both <title> and <h1>.
    return QStringLiteral(
               "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" "
               "\"http://www.w3.org/TR/html4/strict.dtd\">\n<html lang=\"cs\">\n<head>\n"
               "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n"
               "<title>") +
           esc(title) +
           QStringLiteral(
               "</title>\n<style>\n"
               "body { font-family: sans-serif; max-width: 60em; margin: 1em auto; "
               "padding: 0 1em; line-height: 1.4; }\n"
               "code { font-family: monospace; background: #F0F0F0; padding: 0 0.2em; }\n"
               "dt { margin-top: 0.5em; font-weight: bold; }\n"
               "#obsah ul { columns: 12em; }\n"
               "div.entry { border-top: 1px solid #C0C0C0; margin-top: 1.5em; }\n"
               "table.info th { text-align: left; padding-right: 1em; }\n"
               "</style>\n</head>\n<body>\n<h1>") +
           esc(title) + QStringLiteral("</h1>\n<p>") + esc(intro) + QStringLiteral("</p>\n");
}

const QString kPageEnd = QStringLiteral("</body>\n</html>\n");

// Each pair holds an anchor id and a label, and only the label is escaped.
QString tocList(const QList<QPair<QString, QString>> &links) // (anchor, label)
{
    QString out = QStringLiteral("<ul>\n");
    for (const auto &[id, label] : links)
        out += QStringLiteral("<li><a href=\"#") + id + QStringLiteral("\">") + esc(label) +
               QStringLiteral("</a></li>\n");
    return out + QStringLiteral("</ul>\n");
}

QString backToToc()
{
    // Each entry ends with this link back to the contents block, whose div has the id "obsah".
    return QStringLiteral("<p><a href=\"#obsah\">Zpět na obsah</a></p>\n");
}

// A value key without its distinguishing digit is the attribute as written ("type=4" is
// type=).
QString attributeOfKey(const QString &key)
{
    // For example "type=4" becomes "type="; a key with no trailing digits comes back unchanged,
    // which htmlPage uses to spot numbered keys.
    QString name = key;
    while (!name.isEmpty() && name.back().isDigit())
        name.chop(1);
    return name;
}

QStringList noFonts()
{
    // Passed to FillValueList in place of a font source; the face= list is described in words on
    // the page rather than listed.
    return {};
}

} // namespace

namespace VocabularyManual {

// For example anchor("el-", "!DOCTYPE") gives "el-_DOCTYPE": every character outside a-z, A-Z, 0-9
// and '-' becomes '_'.
QString anchor(QStringView prefix, QStringView name)
{
    QString id = prefix.toString();
    for (QChar c : name) {
        const bool keep = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                          (c >= u'0' && c <= u'9') || c == u'-';
        id += keep ? c : u'_';
    }
    return id;
}

QString htmlPage(const QString &dataDir)
{
    const QDir dir(dataDir);
    // The element, attribute and value help files. Their sections are named by the tag, by
    // attributeHelpSection and by valueHelpSection, each holding a "help" key.
    const IniFile elements(dir.filePath(QString::fromUtf16(HelpText::ElementFile)));
    const IniFile attributes(dir.filePath(QString::fromUtf16(HelpText::AttributeFile)));
    const IniFile values(dir.filePath(QString::fromUtf16(HelpText::ValueFile)));
    const QString help = QStringLiteral("help");

    // Value lists are shown once each, after the elements; the first tag that leads to a
    // key decides its help sections and its heading.
    QStringList keys;
    // keys keeps each value key once, in the order first met; tagsOfKey gathers every tag that
    // leads to a key, in element order.
    QHash<QString, QStringList> tagsOfKey;

    QString body;
    QList<QPair<QString, QString>> elementLinks;
    for (const QString &tag : HtmlVocabulary::tags()) {
        const QString id = anchor(u"el-", tag);
        elementLinks.append({id, tag});
        // An element entry: the heading with its anchor, the help text, then the "tag" and "pos"
        // keys in a small table.
        body += QStringLiteral("<div class=\"entry\">\n<h2 id=\"") + id + QStringLiteral("\">") +
                esc(tag) + QStringLiteral("</h2>\n<p>") + esc(elements.value(tag, help, kMissing)) +
                QStringLiteral("</p>\n<table class=\"info\">\n<tr><th>Zápis</th><td><code>") +
                esc(elements.value(tag, u"tag", kMissing)) +
                QStringLiteral("</code></td></tr>\n<tr><th>Umístění</th><td>") +
                esc(elements.value(tag, u"pos", kMissing)) +
                QStringLiteral("</td></tr>\n</table>\n");

        const AssistList attrs = HtmlVocabulary::FillAttributeList(tag);
        if (attrs.entries.isEmpty()) {
            body += QStringLiteral("<p>Asistent kódu u tohoto elementu nenabízí žádné "
                                   "atributy.</p>\n");
        } else {
            // The attribute list of !DOCTYPE gets a heading for HTML versions instead of one for
            // attributes.
            body += tag == u"!DOCTYPE" ? QStringLiteral("<h3>Verze HTML</h3>\n<dl>\n")
                                       : QStringLiteral("<h3>Atributy</h3>\n<dl>\n");
            for (const QString &attr : attrs.entries) {
                const QString section = HtmlVocabulary::attributeHelpSection(attr, tag);
                body += QStringLiteral("<dt><code>") + esc(attr) +
                        QStringLiteral("</code></dt>\n<dd>") +
                        esc(attributes.value(section, help, kMissing));
                const QString key = HtmlVocabulary::valueKey(attr, tag);
                // Only keys whose value list reports ready get a link and a value section of their
                // own.
                if (HtmlVocabulary::FillValueList(key, &noFonts).ready) {
                    if (!keys.contains(key))
                        keys.append(key);
                    if (!tagsOfKey[key].contains(tag))
                        tagsOfKey[key].append(tag);
                    body += QStringLiteral(" <a href=\"#") + anchor(u"val-", key) +
                            QStringLiteral("\">Hodnoty</a>");
                }
                body += QStringLiteral("</dd>\n");
            }
            body += QStringLiteral("</dl>\n");
        }
        body += backToToc() + QStringLiteral("</div>\n");
    }

    QList<QPair<QString, QString>> valueLinks;
    for (const QString &key : keys) {
        // tags holds at least one entry, since a key enters keys only together with a tag.
        const QStringList &tags = tagsOfKey[key];
        QString heading = attributeOfKey(key);
        // Numbered keys belong to a few tags; name them so the lists can be told apart.
        if (heading != key)
            heading += QStringLiteral(" (") + tags.join(QStringLiteral(", ")) + u')';
        const QString id = anchor(u"val-", key);
        valueLinks.append({id, heading});
        body += QStringLiteral("<div class=\"entry\">\n<h2 id=\"") + id + QStringLiteral("\">") +
                esc(heading) + QStringLiteral("</h2>\n");
        const AssistList list = HtmlVocabulary::FillValueList(key, &noFonts);
        // The face= list is described rather than listed, since noFonts gives FillValueList no
        // font names to offer.
        if (key == u"face=") {
            body += QStringLiteral("<p>Asistent nabízí názvy všech písem nainstalovaných "
                                   "v systému.</p>\n");
        } else {
            body += QStringLiteral("<dl>\n");
            for (const QString &value : list.entries) {
                const QString section =
                    HtmlVocabulary::valueHelpSection(value, key, tags.constFirst());
                body += QStringLiteral("<dt><code>") + esc(value) +
                        QStringLiteral("</code></dt>\n<dd>") +
                        esc(values.value(section, help, kMissing)) + QStringLiteral("</dd>\n");
            }
            body += QStringLiteral("</dl>\n");
        }
        body += backToToc() + QStringLiteral("</div>\n");
    }

    // The page is assembled as head, contents (elements, then value lists), the collected entries
    // and the closing tags.
    return pageStart(QStringLiteral("HTML 4.01 – elementy, atributy a hodnoty"),
                     QStringLiteral("Přehled všech elementů, atributů a hodnot, které nabízí "
                                    "asistent kódu HTML, s jejich nápovědou.")) +
           QStringLiteral("<div id=\"obsah\">\n<h2>Obsah</h2>\n<h3>Elementy</h3>\n") +
           tocList(elementLinks) + QStringLiteral("<h3>Hodnoty atributů</h3>\n") +
           tocList(valueLinks) + QStringLiteral("</div>\n") + body + kPageEnd;
}

QString cssPage(const QString &dataDir)
{
    const QDir dir(dataDir);
    const IniFile properties(dir.filePath(QString::fromUtf16(HelpText::CssFile)));
    const IniFile values(dir.filePath(QString::fromUtf16(HelpText::CssValueFile)));
    const QString help = QStringLiteral("help");

    QString body;
    QList<QPair<QString, QString>> links;
    for (const QString &property : CssVocabulary::properties()) {
        // Property anchors use the prefix "p-"; the "css" key holds the syntax line shown as code,
        // and "help" holds the description.
        const QString id = anchor(u"p-", property);
        links.append({id, property});
        body += QStringLiteral("<div class=\"entry\">\n<h2 id=\"") + id + QStringLiteral("\">") +
                esc(property) + QStringLiteral("</h2>\n<p><code>") +
                esc(properties.value(property, u"css", kMissing)) +
                QStringLiteral("</code></p>\n<p>") +
                esc(properties.value(property, help, kMissing)) + QStringLiteral("</p>\n");
        const AssistList list = CssVocabulary::FillCssValueList(property);
        if (list.entries.isEmpty()) {
            body += QStringLiteral("<p>Asistent kódu u této vlastnosti nenabízí žádné "
                                   "hodnoty; hodnotu zapište podle zápisu výše.</p>\n");
        } else {
            // Blank entries separate groups of values (for example the parts of font:); each
            // group is a list of its own, and an empty group shows nothing.
            body += QStringLiteral("<h3>Hodnoty</h3>\n");
            QString group;
            // Entries "a", "", "", "b" give two lists; the second blank finds an empty group and
            // adds nothing.
            const auto closeGroup = [&] {
                if (!group.isEmpty())
                    body += QStringLiteral("<dl>\n") + group + QStringLiteral("</dl>\n");
                group.clear();
            };
            for (const QString &value : list.entries) {
                if (value.isEmpty()) {
                    closeGroup();
                    continue;
                }
                const QString section = CssVocabulary::valueHelpSection(value, property);
                group += QStringLiteral("<dt><code>") + esc(value) +
                         QStringLiteral("</code></dt>\n<dd>") +
                         esc(values.value(section, help, kMissing)) + QStringLiteral("</dd>\n");
            }
            // Closes the last group, which has no blank entry after it.
            closeGroup();
        }
        body += backToToc() + QStringLiteral("</div>\n");
    }

    return pageStart(QStringLiteral("CSS 2 – vlastnosti a hodnoty"),
                     QStringLiteral("Přehled všech vlastností kaskádových stylů a jejich "
                                    "hodnot, které nabízí asistent kódu CSS, s jejich "
                                    "nápovědou.")) +
           QStringLiteral("<div id=\"obsah\">\n<h2>Obsah</h2>\n") + tocList(links) +
           QStringLiteral("</div>\n") + body + kPageEnd;
}

} // namespace VocabularyManual
