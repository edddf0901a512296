// Builds the HTML and CSS reference pages (help/HTML/index.htm, help/CSS/index.htm) from the
// code assistant vocabularies and the help-text INI files, the manual's page of the editor's
// keys (help/default/klavesnice.htm) from the keyboard map, and the on-line page
// (help/online.htm) that leads to the maker's web site, at build time.

#include "app/keymap.h"
#include "authoring/helptext.h"
#include "authoring/vocabularymanual.h"
#include "platform/product.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>

namespace {

bool writePage(const QString &path, const QString &page)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(page.toUtf8());
    return f.commit();
}

// The address lives in the product's settings only; the page is made from it.
QString onlinePage()
{
    const QString address = Product::webAddress().toHtmlEscaped();
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"cs\">\n<head>\n<meta charset=\"utf-8\">\n"
                          "<meta http-equiv=\"refresh\" content=\"0; url=%1\">\n"
                          "<title>%2 On-Line</title>\n</head>\n<body>\n"
                          "<p>Stránky programu %2 na internetu: <a href=\"%1\">%1</a></p>\n"
                          "</body>\n</html>\n")
        .arg(address, Product::name().toHtmlEscaped());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: orntext-helpgen DATA_DIR HELP_DIR\n");
        return 2;
    }
    const QDir data(args[1]);
    for (const char16_t *name : {HelpText::ElementFile, HelpText::AttributeFile,
                                 HelpText::ValueFile, HelpText::CssFile, HelpText::CssValueFile}) {
        const QString path = data.filePath(QString::fromUtf16(name));
        if (!QFileInfo::exists(path)) {
            std::fprintf(stderr, "orntext-helpgen: missing %s\n", qPrintable(path));
            return 1;
        }
    }
    const QDir help(args[2]);
    const QString htmlPath = help.filePath(QStringLiteral("HTML/index.htm"));
    const QString cssPath = help.filePath(QStringLiteral("CSS/index.htm"));
    if (!writePage(htmlPath, VocabularyManual::htmlPage(data.path())) ||
        !writePage(cssPath, VocabularyManual::cssPage(data.path())) ||
        !writePage(help.filePath(QStringLiteral("default/klavesnice.htm")), KeyMap::manualPage()) ||
        !writePage(help.filePath(QStringLiteral("online.htm")), onlinePage())) {
        std::fprintf(stderr, "orntext-helpgen: cannot write into %s\n", qPrintable(help.path()));
        return 1;
    }
    return 0;
}
