#include "platform/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace Translations {

bool install(QCoreApplication &app)
{
    // Czech is the program's own language, whatever the user's locale, so Qt's texts follow
    // it; numbers and dates still follow the user's locale.
    auto *qt = new QTranslator(&app);
    if (!qt->load(QLocale(QLocale::Czech, QLocale::CzechRepublic), QStringLiteral("qt"),
                  QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qt;
        return false;
    }
    return QCoreApplication::installTranslator(qt);
}

} // namespace Translations
