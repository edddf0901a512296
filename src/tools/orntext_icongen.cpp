// orntext-icongen: writes the program's icon for the desktop's icon theme.
//
//   orntext-icongen OUTPUT_FOLDER
//
// makes OUTPUT_FOLDER/hicolor/<N>x<N>/apps/orntext.png at the theme's usual sizes and
// OUTPUT_FOLDER/hicolor/scalable/apps/orntext.svg, all from the same drawing the program's
// windows show, so the installed icon never differs from the one in the title bar.

#include "app/toolicons.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QSvgGenerator>

#include <cstdio>

namespace {

constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
constexpr int kSvgSize = 256;
const QString kPicture = QStringLiteral("orn");

bool writeSvg(const QString &path)
{
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(QSize(kSvgSize, kSvgSize));
    svg.setViewBox(QRect(0, 0, kSvgSize, kSvgSize));
    svg.setTitle(QStringLiteral("Orn Text Editor"));
    return ToolIcons::paintPicture(kPicture, &svg, kSvgSize);
}

} // namespace

int main(int argc, char **argv)
{
    // Drawing needs no screen; the build may run where there is none.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("Usage: orntext-icongen OUTPUT_FOLDER\n", stderr);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/hicolor");
    for (int size : kSizes) {
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(out).arg(size);
        if (!QDir().mkpath(folder) ||
            !ToolIcons::render(kPicture, size).save(folder + QStringLiteral("/orntext.png"))) {
            std::fprintf(stderr, "orntext-icongen: cannot write the %d pixel icon\n", size);
            return 1;
        }
    }
    const QString scalable = out + QStringLiteral("/scalable/apps");
    if (!QDir().mkpath(scalable) || !writeSvg(scalable + QStringLiteral("/orntext.svg"))) {
        std::fputs("orntext-icongen: cannot write the scalable icon\n", stderr);
        return 1;
    }
    return 0;
}
