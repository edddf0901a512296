/*
 * Holds the widget-free rules of the wizards' URL fields: the scheme lists, the file dialog
 * filters, the order of link entries, the completion of typed text, and how the written address
 * and a picked file's URL are formed. Each function takes values and returns values, so the widget
 * group calls them with its current texts and list.
 */
#include "wizards/urlfields.h"

#include <algorithm>

namespace UrlFields {

QStringList webSchemes()
{
    // The empty first entry lets a URL be written without a scheme, since `address` puts the
    // scheme text directly in front of it.
    return {QString(), QStringLiteral("http://")};
}

QStringList webFtpSchemes()
{
    return {QString(), QStringLiteral("http://"), QStringLiteral("ftp://")};
}

QStringList webFtpMailSchemes()
{
    return {QString(), QStringLiteral("http://"), QStringLiteral("ftp://"),
            QStringLiteral("mailto:")};
}

QList<FileFilter> filters(Filter filter)
{
    const FileFilter all{QStringLiteral("Všechny soubory (*.*)"), QStringLiteral("*.*")};
    switch (filter) {
    case Filter::Page:
        return {{QStringLiteral("ASP Soubor (*.asp)"), QStringLiteral("*.asp")},
                {QStringLiteral("CGI Soubor (*.cgi)"), QStringLiteral("*.cgi")},
                {QStringLiteral("DHTML Soubor (*.dhtml)"), QStringLiteral("*.dhtml")},
                {QStringLiteral("HTML Soubor (*.htm,*.html)"), QStringLiteral("*.htm;*.html")},
                {QStringLiteral("Perl Soubor (*.pl)"), QStringLiteral("*.pl")},
                {QStringLiteral("PHP Soubor (*.php,*.phtml,*.php3)"),
                 QStringLiteral("*.php;*.phtml;*.php3")},
                {QStringLiteral("SHTML Soubor (*.shtml)"), QStringLiteral("*.shtml")},
                {QStringLiteral("VRML Soubor (*.wrl)"), QStringLiteral("*.wrl")},
                {QStringLiteral("XHTML Soubor (*.xhtml)"), QStringLiteral("*.xhtml")},
                {QStringLiteral("XML Soubor (*.xml)"), QStringLiteral("*.xml")},
                all};
    case Filter::StyleSheet:
        return {{QStringLiteral("CSS Soubor (*.css)"), QStringLiteral("*.css")}, all};
    case Filter::Picture:
        // The description names "*.pnp"; the pattern used is "*.png".
        return {{QStringLiteral("Web obrázky (*.gif,*.jpg,*.pnp)"),
                 QStringLiteral("*.gif;*.jpg;*.png")},
                all};
    }
    // This is reached only for a value outside the enum's cases; the list then holds just the
    // all-files entry.
    return {all};
}

QStringList dialogFilters(Filter filter)
{
    QStringList out;
    for (const FileFilter &f : filters(filter)) {
        // "*.*" would leave out files without a dot on Linux; every file is meant.
        QString patterns = f.patterns == u"*.*" ? QStringLiteral("*") : f.patterns;
        // For example, "*.htm;*.html" becomes "*.htm *.html", giving "HTML Soubor (*.htm,*.html)
        // (*.htm *.html)".
        patterns.replace(u';', u' ');
        out << f.description + QStringLiteral(" (") + patterns + u')';
    }
    return out;
}

QStringList sorted(QStringList entries)
{
    // stable_sort keeps file order among entries that compare equal ignoring case, such as
    // "Index.htm" and "index.htm".
    std::stable_sort(entries.begin(), entries.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return entries;
}

std::optional<Completion> complete(const QStringList &entries, const QString &typed)
{
    if (typed.isEmpty())
        return std::nullopt;
    std::optional<Completion> last;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString &e = entries.at(i);
        // Later matches overwrite earlier ones. Typing "ab" against "abc", "abd" gives index 1,
        // text "abd", and a selection starting at 2 with length 1.
        if (e.startsWith(typed, Qt::CaseSensitive))
            last = Completion{int(i), e, int(typed.size()), int(e.size() - typed.size())};
    }
    return last;
}

QString address(const QString &scheme, const QString &url)
{
    return url.isEmpty() ? QString() : scheme + url;
}

QString fileUrl(const QString &path)
{
    QString url = path;
    url.replace(u'\\', u'/');
    return url;
}

} // namespace UrlFields
