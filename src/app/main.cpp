#include "app/frmmdi.h"
#include "app/toolicons.h"
#include "platform/htmlview.h"
#include "platform/translations.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <cstdlib>

namespace {

bool haveDisplay()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return true;
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char *argv[])
{
    if (!haveDisplay()) {
        std::fputs("Orn Text Editor needs a graphical display, and none was found (DISPLAY and "
                   "WAYLAND_DISPLAY are unset).\nOn a machine without a screen, start it under a "
                   "virtual one: xvfb-run -a ./orntext\n",
                   stderr);
        return 1;
    }
    HtmlView::prepareProcess();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quorvan"));
    QApplication::setApplicationName(QStringLiteral("OrnText"));
    QApplication::setApplicationVersion(QStringLiteral(ORN_VERSION));
    QApplication::setWindowIcon(ToolIcons::appIcon());
    Translations::install(app);

    frmMDI window;
    window.showInitial();
    return app.exec();
}
