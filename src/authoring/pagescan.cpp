/*
 * Checks a page in two stages: scan reads its text once into references, anchors and rows of its
 * own, and resolve then looks each reference up against the site folder. PageScanner walks
 * HtmlScanner's tokens. Start tags yield anchors (any ID, and NAME of A), references from HREF,
 * SRC, BACKGROUND and STYLE's url(), and IMG's own rows. Style text yields url() references.
 * Resolver turns each reference into at most one row through a CheckContext, whose caches of other
 * pages' anchors and pictures' sizes are guarded by a mutex. readPage reads and vets a file before
 * it is scanned, and resolve merges, filters and orders the rows.
 */
#include "authoring/pagescan.h"

#include "authoring/htmlscanner.h"
#include "authoring/markupcheck.h"
#include "authoring/sitefiles.h"
#include "document/textfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QUrl>

#include <algorithm>

namespace PageCheck {

namespace {

using Kind = Problem::Kind;

QString tr(const char *text)
{
    return QCoreApplication::translate("PageCheck", text);
}

// Rounds to the nearest whole megabyte, but never below 1: 1677722 bytes gives (1677722 + 524288)
// / 1048576 = 2, and 100 bytes gives 0, shown as 1.
QString megabytes(qint64 bytes)
{
    return QString::number(std::max<qint64>(1, (bytes + 512 * 1024) / (1024 * 1024)));
}

// The pages a folder address is served as, in the order servers usually try them.
constexpr QLatin1StringView kIndexPages[] = {
    QLatin1StringView("index.html"),  QLatin1StringView("index.htm"),
    QLatin1StringView("default.htm"), QLatin1StringView("default.html"),
    QLatin1StringView("index.shtml"), QLatin1StringView("index.php")};

// Schemes of addresses on a server: listed as not checked. Other schemes (mailto:,
// javascript:, data:, tel: …) name nothing to check.
constexpr QLatin1StringView kRemoteSchemes[] = {
    QLatin1StringView("http"), QLatin1StringView("https"), QLatin1StringView("ftp"),
    QLatin1StringView("ftps")};

// WIDTH or HEIGHT in pixels ("120", "120px"); -1 for a percentage or anything else.
int pixels(QStringView value)
{
    // "120" and " 120PX " give 120. "50%" fails toInt and gives -1, and so does "-5", since
    // negative sizes are refused.
    value = value.trimmed();
    if (value.endsWith(u"px", Qt::CaseInsensitive))
        value.chop(2);
    bool ok = false;
    const int n = value.toInt(&ok);
    return ok && n >= 0 ? n : -1;
}

// An address as a browser takes it: blanks around it dropped, tabs and line breaks in it too.
QString cleanUrl(QStringView raw)
{
    // Entities are decoded first, so a tab written as &#9; is also removed.
    QString url = HtmlText::decodeEntities(raw).trimmed();
    url.remove(u'\t').remove(u'\n').remove(u'\r');
    return url;
}

// The scheme of an address ("http" of "http://x"), empty for a relative one.
QStringView schemeOf(QStringView url)
{
    // The first letter must be ASCII, so "./a:b" has no scheme. Later characters are ASCII
    // letters, digits, '+', '-' or '.' up to the colon, so "a/b:c" has none either, and a text
    // without a colon has none. "C:/x" gives the one-letter scheme "C", which resolve treats as a
    // drive.
    if (url.isEmpty() || !(url[0].isLetter() && url[0].unicode() < 128))
        return {};
    for (qsizetype i = 1; i < url.size(); ++i) {
        const QChar c = url[i];
        if (c == u':')
            return url.first(i);
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'+' && c != u'-' && c != u'.')
            return {};
    }
    return {};
}

// "%20" and the like as the server reads them (UTF-8); most addresses hold none.
QString percentDecoded(const QString &text)
{
    // QUrl decodes the escaped bytes as UTF-8. Text without '%' is returned as it is.
    return text.contains(u'%') ? QUrl::fromPercentEncoding(text.toUtf8()) : text;
}

bool isRemoteScheme(QStringView scheme)
{
    for (QLatin1StringView s : kRemoteSchemes) {
        if (scheme.compare(s, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString folderOf(const QString &path)
{
    // "/site/a.html" gives "/site". Both "/a.html" (slash at 0) and a name without any slash give
    // "/".
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash <= 0 ? QStringLiteral("/") : path.first(slash);
}

bool isUnder(const QString &path, const QString &folder)
{
    // path.at(folder.size()) is only reached when path starts with folder and is not equal to it,
    // so it is longer. The check keeps "/site2/x" from counting as under "/site".
    if (folder == u"/")
        return true;
    return path == folder || (path.startsWith(folder) && path.at(folder.size()) == u'/');
}

// The anchors of a page's text, without the rest of the check.
std::shared_ptr<Anchors> anchorsOf(QStringView text)
{
    // Used for pages this run did not scan. It uses the same rules as startTag: an ID of any tag,
    // and NAME only of A.
    auto anchors = std::make_shared<Anchors>();
    HtmlScanner scanner(text);
    for (auto token = scanner.next(); token != HtmlScanner::Token::End; token = scanner.next()) {
        if (token != HtmlScanner::Token::StartTag)
            continue;
        if (const auto *id = scanner.attribute(QLatin1StringView("id")))
            anchors->add(HtmlText::decodeEntities(id->value));
        if (scanner.isNamed(QLatin1StringView("a"))) {
            if (const auto *name = scanner.attribute(QLatin1StringView("name")))
                anchors->add(HtmlText::decodeEntities(name->value));
        }
    }
    return anchors;
}

class PageScanner
{
public:
    // The line index is built once over the whole text, so that every offset found later maps to a
    // line and column.
    PageScanner(ScannedPage &page, QStringView text) : m_page(page), m_text(text), m_lines(text) {}

    void run();
    int tags() const { return m_tags; }

private:
    void startTag(const HtmlScanner &scanner);
    void addReference(const HtmlScanner::Attribute &attribute, QString where, bool embedded,
                      bool mustBeFile);
    void addCss(QStringView css, qsizetype offset, bool inAttribute);
    Problem problemAt(qsizetype offset, qsizetype length, Kind kind, const QString &message)
    {
        const auto at = m_lines.at(offset);
        return {m_page.file, at.line, at.column, int(length), kind, message};
    }

    ScannedPage &m_page;
    QStringView m_text;
    HtmlText::LineIndex m_lines;
    int m_tags = 0;
    bool m_haveBase = false;
};

// The start-tag count lets scan tell an HTML page from plain text. Style text gets its start
// offset so that its url() positions land in the page text.
void PageScanner::run()
{
    HtmlScanner scanner(m_text);
    for (auto token = scanner.next(); token != HtmlScanner::Token::End; token = scanner.next()) {
        if (token == HtmlScanner::Token::StartTag) {
            ++m_tags;
            startTag(scanner);
        } else if (token == HtmlScanner::Token::StyleText) {
            addCss(scanner.styleText(), scanner.start(), false);
        }
    }
}

// Attribute names are compared case-insensitively. SRC of IMG is skipped in the loop and handled
// after it, so that it becomes a picture reference carrying its tag's position and sizes.
void PageScanner::startTag(const HtmlScanner &scanner)
{
    const bool isImg = scanner.isNamed(QLatin1StringView("img"));
    const bool isA = scanner.isNamed(QLatin1StringView("a"));
    const bool isArea = scanner.isNamed(QLatin1StringView("area"));
    const bool isLink = scanner.isNamed(QLatin1StringView("link"));
    const bool isFrame =
        scanner.isNamed(QLatin1StringView("frame")) || scanner.isNamed(QLatin1StringView("iframe"));
    for (const HtmlScanner::Attribute &a : scanner.attributes()) {
        if (a.name.compare(QLatin1StringView("id"), Qt::CaseInsensitive) == 0) {
            m_page.anchors->add(HtmlText::decodeEntities(a.value));
        } else if (a.name.compare(QLatin1StringView("name"), Qt::CaseInsensitive) == 0) {
            if (isA)
                m_page.anchors->add(HtmlText::decodeEntities(a.value));
        } else if (a.name.compare(QLatin1StringView("href"), Qt::CaseInsensitive) == 0) {
            if (isA || isArea) {
                addReference(a, QStringLiteral("HREF"), false, false);
            } else if (isLink) {
                // A style sheet or an icon is loaded with the page; other LINKs (alternate,
                // next …) are addresses a visitor may follow.
                const auto *rel = scanner.attribute(QLatin1StringView("rel"));
                const bool loaded =
                    rel &&
                    (rel->value.contains(QLatin1StringView("stylesheet"), Qt::CaseInsensitive) ||
                     rel->value.contains(QLatin1StringView("icon"), Qt::CaseInsensitive));
                addReference(a, QStringLiteral("HREF"), loaded, loaded);
            } else if (scanner.isNamed(QLatin1StringView("base")) && !m_haveBase) {
                m_haveBase = true;
                m_page.base = cleanUrl(a.value);
            }
        } else if (a.name.compare(QLatin1StringView("src"), Qt::CaseInsensitive) == 0) {
            // A SRC outside IMG (a script, a frame …) is loaded with the page. A frame's page may
            // be a folder served by its index page, so only frames do not require a file.
            if (!isImg)
                addReference(a, QStringLiteral("SRC"), true, !isFrame);
        } else if (a.name.compare(QLatin1StringView("background"), Qt::CaseInsensitive) == 0) {
            addReference(a, QStringLiteral("BACKGROUND"), true, true);
        } else if (a.name.compare(QLatin1StringView("style"), Qt::CaseInsensitive) == 0) {
            // A STYLE without a value has valueStart -1 and no CSS to read.
            if (a.valueStart >= 0)
                addCss(a.value, a.valueStart, true);
        }
    }
    if (!isImg)
        return;

    const qsizetype tagStart = scanner.start();
    const qsizetype tagLength = scanner.length();
    const auto *src = scanner.attribute(QLatin1StringView("src"));
    const auto *width = scanner.attribute(QLatin1StringView("width"));
    const auto *height = scanner.attribute(QLatin1StringView("height"));
    if (!src) {
        m_page.problems.append(problemAt(tagStart, tagLength, Kind::Error, tr("Obrázek nemá SRC")));
    } else {
        addReference(*src, QStringLiteral("SRC"), true, true);
        // This is the reference addResource-style call addReference just appended, so the
        // picture's extra fields go to the right entry.
        Reference &picture = m_page.references.last();
        picture.picture = true;
        // -1 marks a size not given or not in pixels. checkPicture compares only the non-negative
        // ones.
        picture.width = width ? pixels(width->value) : -1;
        picture.height = height ? pixels(height->value) : -1;
        const auto at = m_lines.at(tagStart);
        picture.tagLine = at.line;
        picture.tagColumn = at.column;
        picture.tagLength = int(tagLength);
    }
    // A missing ALT is a warning: every visitor who sees pictures gets the page as meant,
    // and an error would make the upload question stop pages that work.
    if (!scanner.attribute(QLatin1StringView("alt"))) {
        m_page.problems.append(problemAt(tagStart, tagLength, Kind::Warning,
                                         tr("Obrázek nemá ALT (text pro ty, kdo ho nevidí)")));
    }
    // Only a missing attribute counts here. A percentage WIDTH is present and gives no row.
    if (!width || !height) {
        const QString missing = !width && !height ? QStringLiteral("WIDTH a HEIGHT")
                                : !width          ? QStringLiteral("WIDTH")
                                                  : QStringLiteral("HEIGHT");
        m_page.problems.append(
            problemAt(tagStart, tagLength, Kind::Warning,
                      tr("Obrázek nemá %1: stránka se při načítání obrázku posune").arg(missing)));
    }
}

void PageScanner::addReference(const HtmlScanner::Attribute &attribute, QString where,
                               bool embedded, bool mustBeFile)
{
    Reference r;
    r.url = cleanUrl(attribute.value);
    r.where = std::move(where);
    // A bare attribute (no value) is placed at its name.
    const qsizetype at =
        attribute.valueStart >= 0 ? attribute.valueStart : attribute.name.data() - m_text.data();
    const auto pos = m_lines.at(at);
    r.line = pos.line;
    r.column = pos.column;
    r.length = int(attribute.valueStart >= 0 ? attribute.value.size() : attribute.name.size());
    r.embedded = embedded;
    r.mustBeFile = mustBeFile;
    m_page.references.append(std::move(r));
}

// u.start is relative to the CSS text, and `offset` moves it into the page: the style text's
// start, or the STYLE value's start.
void PageScanner::addCss(QStringView css, qsizetype offset, bool inAttribute)
{
    for (const HtmlText::CssUrl &u : HtmlText::cssUrls(css)) {
        Reference r;
        r.url = cleanUrl(u.url);
        // In an attribute the quotes may be written as &quot;.
        if (inAttribute && r.url.size() >= 2 && (r.url.front() == u'"' || r.url.front() == u'\'') &&
            r.url.back() == r.url.front())
            r.url = r.url.sliced(1, r.url.size() - 2).trimmed();
        r.where = QStringLiteral("url()");
        const auto pos = m_lines.at(offset + u.start);
        r.line = pos.line;
        r.column = pos.column;
        r.length = int(u.url.size());
        r.embedded = true;
        r.mustBeFile = true;
        m_page.references.append(std::move(r));
    }
}

// Appends its rows to `out` after the page's own rows. m_toldUnsaved limits an unsaved page to one
// row about its local addresses, however many it has.
class Resolver
{
public:
    Resolver(const ScannedPage &page, CheckContext &context, const Options &options,
             QList<Problem> &out)
        : m_page(page)
        , m_context(context)
        , m_options(options)
        , m_out(out)
    {}
    void resolve(const Reference &r);

private:
    void add(const Reference &r, Kind kind, const QString &message)
    {
        m_out.append({m_page.file, r.line, r.column, r.length, kind, message});
    }
    void checkAnchor(const Reference &r, const QString &fragment, const QString &target);
    void checkPicture(const Reference &r, const QString &path);

    const ScannedPage &m_page;
    CheckContext &m_context;
    const Options &m_options;
    QList<Problem> &m_out;
    bool m_toldUnsaved = false;
};

// Checks run in a fixed order, each ending the reference: empty, remote, drive or file:, other
// schemes, fragment only, remote BASE, root-relative or relative, outside the site, then the file
// lookup.
void Resolver::resolve(const Reference &r)
{
    const QString &url = r.url;
    if (url.isEmpty()) {
        // An empty SRC loads the page itself as a picture or script; an empty HREF is a
        // link template never filled in.
        add(r, r.mustBeFile ? Kind::Error : Kind::Warning, tr("Prázdná adresa v %1").arg(r.where));
        return;
    }
    const QStringView scheme = schemeOf(url);
    // "//host/x" has no scheme but is remote too. The HTTPS warning needs a loaded resource and a
    // scheme written exactly "http"; all other remote addresses become not-checked rows.
    if (url.startsWith(u"//") || isRemoteScheme(scheme)) {
        if (m_options.servedOverHttps && r.embedded && scheme.compare(u"http") == 0) {
            add(r, Kind::Warning,
                tr("„%1“ se načítá přes http: na stránce, která se posílá přes HTTPS; "
                   "prohlížeč ho zablokuje")
                    .arg(url));
        } else {
            add(r, Kind::NotChecked, tr("Vzdálená adresa „%1“ nebyla ověřena").arg(url));
        }
        return;
    }
    // A one-letter scheme is what "C:\page.html" gives.
    if (scheme.size() == 1 || scheme.compare(u"file", Qt::CaseInsensitive) == 0) {
        add(r, Kind::Error,
            tr("„%1“ vede na disk tohoto počítače; na serveru nebude fungovat").arg(url));
        return;
    }
    if (!scheme.isEmpty())
        return; // mailto:, javascript:, data: …

    const qsizetype hash = url.indexOf(u'#');
    const qsizetype query = url.indexOf(u'?');
    // The path ends at whichever of '?' and '#' comes first. "a.html?x#y" gives "a.html" and
    // fragment "y". "a.html#y?z" gives "a.html" and fragment "y?z".
    const qsizetype cut = query >= 0 && (hash < 0 || query < hash) ? query : hash;
    const QString pathPart = cut < 0 ? url : url.first(cut);
    const QString fragment = hash < 0 ? QString() : percentDecoded(url.sliced(hash + 1));

    // "#sec" alone is checked against this page's own anchors. "?q" alone checks nothing.
    if (pathPart.isEmpty()) {
        if (!fragment.isEmpty())
            checkAnchor(r, fragment, m_page.path);
        return;
    }
    // A remote BASE makes every relative address a server address, so none can be found on disk.
    // Fragment-only links were handled before this and stay checked.
    if (!m_page.base.isEmpty() &&
        (m_page.base.startsWith(u"//") || !schemeOf(m_page.base).isEmpty())) {
        add(r, Kind::NotChecked,
            tr("„%1“ se hledá na serveru z BASE „%2“; nebyla ověřena").arg(url, m_page.base));
        return;
    }
    const QString decoded = percentDecoded(pathPart);
    QString target;
    if (decoded.startsWith(u'/')) {
        if (m_context.siteRoot().isEmpty()) {
            add(r, Kind::NotChecked,
                tr("„%1“ se hledá od kořene webu, jehož složka není známá; nebyla ověřena")
                    .arg(url));
            return;
        }
        // With root "/home/u/site", "/img/a.png" becomes "/home/u/site/img/a.png".
        target = m_context.siteRoot() + decoded;
    } else {
        if (m_page.path.isEmpty()) {
            if (!m_toldUnsaved) {
                m_toldUnsaved = true;
                add(r, Kind::NotChecked,
                    tr("Stránka ještě není uložená; místní adresy nebyly ověřeny"));
            }
            return;
        }
        QString folder = folderOf(m_page.path);
        if (!m_page.base.isEmpty()) {
            // A local BASE moves where relative addresses start.
            const QString base = percentDecoded(m_page.base);
            const QString baseTarget = base.startsWith(u'/') && !m_context.siteRoot().isEmpty()
                                           ? m_context.siteRoot() + base
                                           : folder + u'/' + base;
            // BASE "sub/" on page "/s/p.html" moves the folder to "/s/sub". BASE "sub/x.html"
            // gives the same folder, since its file name is dropped.
            folder = base.endsWith(u'/') ? QDir::cleanPath(baseTarget)
                                         : folderOf(QDir::cleanPath(baseTarget));
        }
        target = folder + u'/' + decoded;
    }
    // cleanPath resolves "..", so "../../x" may climb above the site. The next check catches that
    // before any lookup.
    target = QDir::cleanPath(target);
    if (!m_context.siteRoot().isEmpty() && !isUnder(target, m_context.siteRoot())) {
        add(r, Kind::Error, tr("„%1“ vede mimo složku webu").arg(url));
        return;
    }
    const SiteFiles::Found found = m_context.files().find(target);
    switch (found.type) {
    case SiteFiles::Found::Type::Missing:
        add(r, Kind::Error, tr("„%1“ neexistuje").arg(url));
        return;
    case SiteFiles::Found::Type::Unreadable:
        add(r, Kind::NotChecked,
            tr("„%1“ nebyla ověřena: složku „%2“ nelze přečíst").arg(url, found.unreadable));
        return;
    case SiteFiles::Found::Type::OtherCase: {
        // The spelling found is shown relative to the page's folder. An unsaved page (reached only
        // by root-relative addresses) gets the full path.
        const QString spelled = m_page.path.isEmpty()
                                    ? found.path
                                    : QDir(folderOf(m_page.path)).relativeFilePath(found.path);
        add(r, Kind::Error,
            tr("„%1“ existuje jen jako „%2“ (jiná velká a malá písmena); na serveru se "
               "nenajde")
                .arg(url, spelled));
        return;
    }
    case SiteFiles::Found::Type::Folder:
        if (r.mustBeFile) {
            add(r, Kind::Error, tr("„%1“ je složka, ne soubor").arg(url));
            return;
        }
        // A folder link is fine as soon as one of the index pages exists there as a file.
        for (QLatin1StringView index : kIndexPages) {
            if (m_context.files().find(found.path + u'/' + index).type ==
                SiteFiles::Found::Type::File)
                return;
        }
        add(r, Kind::Warning,
            tr("Složka „%1“ nemá stránku index.html ani index.htm; server ukáže seznam "
               "souborů nebo chybu")
                .arg(url));
        return;
    case SiteFiles::Found::Type::File:
        break;
    }
    // Fragments are checked only on pages, judged by the target's file name. A fragment on a
    // picture or a file of another kind is ignored.
    if (!fragment.isEmpty() && isPage(QStringView(target).sliced(target.lastIndexOf(u'/') + 1)))
        checkAnchor(r, fragment, target);
    if (r.picture && (r.width >= 0 || r.height >= 0))
        checkPicture(r, target);
}

// A link into this page uses its own anchors, already complete because scanning ended before
// resolving. Other pages come from the context, which gives null for a page it cannot read.
void Resolver::checkAnchor(const Reference &r, const QString &fragment, const QString &target)
{
    std::shared_ptr<const Anchors> anchors;
    const bool self = target == m_page.path;
    if (self)
        anchors = m_page.anchors;
    else
        anchors = m_context.anchors(target);
    if (!anchors) {
        add(r, Kind::NotChecked,
            tr("Kotvu „#%1“ nelze ověřit: stránka „%2“ se nedá zkontrolovat")
                .arg(fragment, QFileInfo(target).fileName()));
        return;
    }
    // An exact match is checked first, then "top" in any case, and only then a spelling in other
    // letter case.
    if (anchors->names.contains(fragment))
        return;
    // "#top" goes to the top of any page.
    if (fragment.compare(u"top", Qt::CaseInsensitive) == 0)
        return;
    const QString where =
        self ? tr("na stránce") : tr("ve stránce „%1“").arg(QFileInfo(target).fileName());
    const QString otherCase = anchors->otherCase(fragment);
    if (!otherCase.isEmpty()) {
        add(r, Kind::Error,
            tr("Kotva „#%1“ %2 není; je tam jen „%3“ (jiná velká a malá písmena)")
                .arg(fragment, where, otherCase));
        return;
    }
    add(r, Kind::Error, tr("Kotva „#%1“ %2 není").arg(fragment, where));
}

void Resolver::checkPicture(const Reference &r, const QString &path)
{
    const QSize size = m_context.pictureSize(path);
    if (!size.isValid())
        return;
    // A size not given in pixels is skipped. A 100 × 50 picture passes with WIDTH 100 and no
    // HEIGHT, but WIDTH 100 with HEIGHT 60 gives "100 × 50 … 100 × 60". The row points at the
    // whole tag, not its address.
    if ((r.width < 0 || r.width == size.width()) && (r.height < 0 || r.height == size.height()))
        return;
    const auto written = [](int n) { return n < 0 ? QStringLiteral("–") : QString::number(n); };
    m_out.append({m_page.file, r.tagLine, r.tagColumn, r.tagLength, Kind::Warning,
                  tr("Obrázek „%1“ je velký %2 × %3 bodů, WIDTH a HEIGHT mu dávají %4 × %5")
                      .arg(r.url, QString::number(size.width()), QString::number(size.height()),
                           written(r.width), written(r.height))});
}

} // namespace

void Anchors::add(const QString &name)
{
    // An empty ID or NAME names nothing a link could reach.
    if (name.isEmpty())
        return;
    names.insert(name);
}

QString Anchors::otherCase(const QString &name) const
{
    // The folded map is built once, on the first call, even when several threads call at the same
    // time. Names added after that first call are not in it.
    std::call_once(m_foldedOnce, [this] {
        // The first in sorted order wins, so that the row does not depend on the set's order.
        QStringList sorted = names.values();
        std::sort(sorted.begin(), sorted.end());
        // Inserting in reverse sorted order lets the smallest spelling of each folded key
        // overwrite the others. From "Intro" and "INTRO", "INTRO" stays, since 'N' sorts before
        // 'n'.
        for (auto n = sorted.crbegin(); n != sorted.crend(); ++n)
            m_folded.insert(n->toCaseFolded(), *n);
    });
    return m_folded.value(name.toCaseFolded());
}

std::shared_ptr<const Anchors> CheckContext::anchors(const QString &path)
{
    {
        QMutexLocker lock(&m_mutex);
        const auto known = m_anchors.constFind(path);
        if (known != m_anchors.cend())
            return known.value();
    }
    // Read outside the lock: another thread may read the same page meanwhile, which costs
    // time once but never blocks the others.
    Problem failure;
    // A page that cannot be read gives a null pointer. That pointer is cached too, so the file is
    // tried only once.
    const std::optional<QString> text = readPage(path, path, &failure);
    std::shared_ptr<const Anchors> anchors;
    if (text)
        anchors = anchorsOf(*text);
    QMutexLocker lock(&m_mutex);
    // If another thread stored the same page meanwhile, this insert replaces it with an equal
    // result.
    m_anchors.insert(path, anchors);
    return anchors;
}

void CheckContext::addAnchors(const QString &path, std::shared_ptr<const Anchors> anchors)
{
    QMutexLocker lock(&m_mutex);
    m_anchors.insert(path, std::move(anchors));
}

QSize CheckContext::pictureSize(const QString &path)
{
    {
        QMutexLocker lock(&m_mutex);
        const auto known = m_sizes.constFind(path);
        if (known != m_sizes.cend())
            return known.value();
    }
    // Only the header is read; a file that is no picture gives no size.
    QImageReader reader(path);
    // An invalid size is cached as well, so a file that is no picture is probed only once.
    const QSize size = reader.size();
    QMutexLocker lock(&m_mutex);
    m_sizes.insert(path, size);
    return size;
}

QString absolutePath(const QString &path)
{
    // A relative path is taken from the working folder, and "." and ".." parts are resolved.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// `path` is the file that is read, and `file` is the name the failure row shows. On failure
// *failure is set and the result is empty.
std::optional<QString> readPage(const QString &path, const QString &file, Problem *failure)
{
    auto fail = [&](const QString &message) {
        *failure = {file, 0, 0, 0, Kind::NotChecked, message};
        return std::nullopt;
    };
    const QFileInfo info(path);
    if (info.isDir())
        return fail(tr("Je to složka, ne stránka"));
    // The size is checked before reading, and again after it. The read asks for one byte over the
    // limit, so a file that grew meanwhile, or whose size the first check could not see, is still
    // refused.
    if (info.exists() && info.size() > kMaxPageBytes) {
        return fail(tr("Stránka je příliš velká na kontrolu (%1 MB; kontroluje se nejvýše %2 MB)")
                        .arg(megabytes(info.size()), megabytes(kMaxPageBytes)));
    }
    TextFile::ReadResult read = TextFile::readFile(path, kMaxPageBytes + 1);
    switch (read.failure) {
    case TextFile::ReadResult::Failure::None:
        break;
    case TextFile::ReadResult::Failure::NotAFile:
        return fail(tr("Není to obyčejný soubor"));
    case TextFile::ReadResult::Failure::Unreadable:
        // A dangling symbolic link does not exist but is a link, so it is reported as unreadable
        // rather than missing.
        return info.exists() || info.isSymLink()
                   ? fail(tr("Soubor nelze přečíst: %1").arg(read.error))
                   : fail(tr("Soubor neexistuje"));
    }
    if (read.bytes.size() > kMaxPageBytes) {
        return fail(tr("Stránka je příliš velká na kontrolu (kontroluje se nejvýše %1 MB)")
                        .arg(megabytes(kMaxPageBytes)));
    }
    // Only the first 4096 bytes are examined for binary data.
    if (TextFile::looksBinary(
            QByteArrayView(read.bytes).first(std::min<qsizetype>(read.bytes.size(), 4096))))
        return fail(tr("Soubor není text, ale binární data"));
    return TextFile::decode(read.bytes, path).text;
}

// The limit is compared with the text's UTF-16 length, since the text is already decoded.
ScannedPage scan(const QString &file, const QString &path, QStringView text, const Options &options)
{
    ScannedPage page;
    page.file = file;
    page.path = path;
    page.anchors = std::make_shared<Anchors>();
    auto wholeFile = [&](const QString &message) {
        page.checked = false;
        page.problems.append({file, 0, 0, 0, Kind::NotChecked, message});
        return page;
    };
    if (text.size() > kMaxPageBytes) {
        return wholeFile(tr("Stránka je příliš velká na kontrolu (%1 MB; kontroluje se nejvýše "
                            "%2 MB)")
                             .arg(megabytes(text.size()), megabytes(kMaxPageBytes)));
    }
    if (text.contains(QChar(0)))
        return wholeFile(tr("Soubor není text, ale binární data"));
    PageScanner scanner(page, text);
    scanner.run();
    // Text without a single tag is no page. Its references and rows are dropped, and one
    // whole-file row replaces them.
    if (scanner.tags() == 0) {
        page.references.clear();
        page.problems.clear();
        return wholeFile(tr("Není to stránka HTML: nejsou v ní žádné značky"));
    }
    // The Tidy check runs only once the text is known to be HTML. Its rows get this page's file
    // name.
    if (options.markup) {
        for (Problem p : MarkupCheck::check(text)) {
            p.file = file;
            page.problems.append(std::move(p));
        }
    }
    return page;
}

QList<Problem> resolve(const ScannedPage &page, CheckContext &context, const Options &options)
{
    QList<Problem> rows = page.problems;
    Resolver resolver(page, context, options, rows);
    for (const Reference &r : page.references)
        resolver.resolve(r);
    if (!options.warnings) {
        rows.removeIf([](const Problem &p) { return p.kind == Kind::Warning; });
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Problem &a, const Problem &b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    return rows;
}

} // namespace PageCheck
