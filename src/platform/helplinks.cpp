/*
 * Maps each help set to a folder and three file names, builds their paths under a help folder, and
 * picks which of them to open from candidate folders; it also words the missing-help message and
 * builds a mailto link.
 */
#include "platform/helplinks.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>

namespace HelpLinks {
namespace {

struct SetFiles
{
    const char *folder;
    const char *compiled;
    const char *classic;
};

SetFiles filesOf(HelpSet set)
{
    switch (set) {
    case HelpSet::Program:
        return {"default", "OrnText.chm", "OrnText.hlp"};
    case HelpSet::HtmlManual:
        return {"HTML", "HTML.chm", "HTML.hlp"};
    case HelpSet::CssManual:
        return {"CSS", "CSS.chm", "CSS.hlp"};
    }
    // Reached only for a value outside the enum, which falls back to the program's help.
    return {"default", "OrnText.chm", "OrnText.hlp"};
}

QStringList existing(const QStringList &paths)
{
    QStringList out;
    for (const QString &p : paths) {
        if (QFileInfo(p).isFile())
            out.append(p);
    }
    return out;
}

} // namespace

QStringList forms(HelpSet set, const QString &helpDir)
{
    const SetFiles f = filesOf(set);
    // For Program under /opt/help this gives /opt/help/default/OrnText.chm,
    // /opt/help/default/index.htm and /opt/help/default/OrnText.hlp.
    const QString folder = helpDir + u'/' + QLatin1String(f.folder) + u'/';
    return {folder + QLatin1String(f.compiled), folder + QStringLiteral("index.htm"),
            folder + QLatin1String(f.classic)};
}

QStringList formsToOpen(HelpSet set, const QStringList &helpDirs)
{
    // The first folder holding at least one form wins; later folders are not looked at, even if
    // they hold forms this one lacks.
    for (const QString &dir : helpDirs) {
        const QStringList found = existing(forms(set, dir));
        if (!found.isEmpty())
            return found;
    }
    return {};
}

QString missingMessage(HelpSet set, const QString &helpDir)
{
    // The manuals' sentence is worded a little differently from the program help's.
    const char *sentence =
        set == HelpSet::Program
            ? QT_TRANSLATE_NOOP("HelpLinks", "Bohužel soubor s nápovědou je na jiném místě "
                                             "nebo nebyl nainstalován!")
            : QT_TRANSLATE_NOOP("HelpLinks", "Bohužel soubor s nápovědou je najíném místě "
                                             "nebo nebyl nainstalován!");
    QString text = QCoreApplication::translate("HelpLinks", sentence) + QStringLiteral("\n\n");
    // All three paths are listed whether or not they exist.
    for (const QString &path : forms(set, helpDir))
        text += QStringLiteral("[ ") + path + QStringLiteral(" ]\n");
    return text + u'\n' +
           QCoreApplication::translate("HelpLinks", "Prosím doinstalujte si tento soubor.");
}

QString onlinePage(const QStringList &helpDirs)
{
    for (const QString &dir : helpDirs) {
        const QString page = dir + QStringLiteral("/online.htm");
        if (QFileInfo(page).isFile())
            return page;
    }
    return {};
}

QString mailLink(QStringView text)
{
    // toPercentEncoding without exceptions leaves only letters, digits and -._~ unescaped, so "a
    // b&c" becomes a%20b%26c; the result is ASCII, so fromLatin1 loses nothing.
    return QStringLiteral("mailto:?subject=&body=") +
           QString::fromLatin1(QUrl::toPercentEncoding(text.toString()));
}

} // namespace HelpLinks
