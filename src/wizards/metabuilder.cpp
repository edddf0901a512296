/*
 * Supplies the META wizard's drop-down names, the content proposal for each picked name, the META
 * lines and their placement in the head. A pick goes through forHttpEquiv or forName, which return
 * the proposed content text and the list for the content box. The added lines are built by lines
 * and collected in a box, and placement turns that box into where it goes in the document.
 */
#include "wizards/metabuilder.h"

#include "authoring/linklist.h"
#include "platform/inifile.h"
#include "platform/product.h"
#include "platform/settingkeys.h"
#include "wizards/wizardlists.h"

namespace MetaBuilder {
namespace {

using namespace Qt::StringLiterals;

// The user profile the options dialog writes.

Proposal empty()
{
    // Returned for any name without its own proposal, including the empty first entry of each
    // drop-down.
    return {QString(), {QString()}};
}

} // namespace

QStringList httpEquivNames()
{
    return {QString(),    "Content-Language"_L1, "Content-Type"_L1,
            "Expires"_L1, "Refresh"_L1,          "Reply-To"_L1};
}

QStringList names()
{
    return {QString(),        "Author"_L1,   "Cache-Control"_L1, "Copyright"_L1,
            "Description"_L1, "Keywords"_L1, "Pragma"_L1,        "Robots"_L1};
}

Proposal forHttpEquiv(const QString &name, QString *refusal)
{
    if (refusal)
        refusal->clear();
    if (name == u"Content-Language") {
        return {"cs"_L1, {"ar"_L1, "cs"_L1, "da"_L1, "de"_L1, "es"_L1, "fi"_L1, "fr"_L1,
                          "hr"_L1, "hu"_L1, "it"_L1, "ja"_L1, "ko"_L1, "nl"_L1, "no"_L1,
                          "pl"_L1, "pt"_L1, "ru"_L1, "sk"_L1, "sv"_L1, "tr"_L1, "zh"_L1}};
    }
    if (name == u"Content-Type") {
        const QString prefix = QStringLiteral("text/html; charset=");
        QStringList entries;
        for (const QString &charset : WizardLists::charsets())
            entries << prefix + charset;
        // The charsets come from WizardLists in their own order; the proposal is the iso-8859-1
        // one whether or not that list holds it.
        return {prefix + "iso-8859-1"_L1, entries};
    }
    if (name == u"Expires") {
        const auto date = [](int year) {
            return QStringLiteral("Tue, 20 Aug %1 14:25:27 GMT").arg(year);
        };
        QStringList entries;
        // Nine entries, 2010 to 2050 in steps of five; the proposed text uses 2005, which is not
        // among them.
        for (int year = 2010; year <= 2050; year += 5)
            entries << date(year);
        return {date(2005), entries};
    }
    if (name == u"Refresh") {
        return {"10;URL=http://"_L1,
                {"5;URL=http://"_L1, "10;URL=http://"_L1, "15;URL=http://"_L1, "20;URL=http://"_L1,
                 "10;URL="_L1 + Product::webAddress() + "index.php"_L1}};
    }
    if (name == u"Reply-To")
        return {"@"_L1, LinkList::entriesFor(u"mailto:", refusal)};
    return empty();
}

Proposal forName(const QString &name, const QString &settingsPath)
{
    if (name == u"Author") {
        const IniFile ini(settingsPath);
        QStringList authors;
        for (const SettingKey &key : Keys::UserNames)
            authors << readKey(ini, key);
        // The proposal is the value of the first user name key; each key of Keys::UserNames adds
        // one entry in key order, whatever text readKey returns for it.
        return {authors.first(), authors};
    }
    if (name == u"Cache-Control")
        return {"no-cache"_L1, {"Public"_L1, "Private"_L1, "no-cache"_L1, "no-store"_L1}};
    if (name == u"Copyright") {
        const QString copyright =
            IniFile::read(settingsPath, Keys::Copyright.section, Keys::Copyright.key,
                          QString::fromUtf16(Keys::Copyright.defaultValue));
        return {copyright, {copyright}};
    }
    if (name == u"Pragma")
        return {"no-cache"_L1, {"no-cache"_L1}};
    if (name == u"Robots") {
        return {
            "NOINDEX,FOLLOW"_L1,
            {"INDEX,FOLLOW"_L1, "INDEX,NOFOLLOW"_L1, "NOINDEX,FOLLOW"_L1, "NOINDEX,NOFOLLOW"_L1}};
    }
    return empty();
}

QString lines(const QString &httpEquiv, const QString &name, const QString &content)
{
    QString out;
    if (!httpEquiv.isEmpty()) {
        // Example: ("Refresh", "Robots", "5") gives two lines, the HTTP-EQUIV one first, both with
        // CONTENT="5".
        out += "   <META HTTP-EQUIV=\""_L1 + httpEquiv + "\" CONTENT=\""_L1 + content + "\">"_L1 +
               WizardText::crlf;
    }
    if (!name.isEmpty())
        out += "   <META NAME=\""_L1 + name + "\" CONTENT=\""_L1 + content + "\">"_L1 +
               WizardText::crlf;
    return out;
}

std::optional<WizardText::EndTagPlacement> placement(const QString &box)
{
    if (box.isEmpty())
        return std::nullopt;
    // Every line ends in CR LF, so "</HEAD>" starts a line of its own.
    return WizardText::EndTagPlacement{QStringLiteral("</HEAD>"), box + "</HEAD>"_L1, box};
}

} // namespace MetaBuilder
