#pragma once

#include "platform/settingkeys.h"

#include <QString>

class IniFile;

/// The values the main window keeps between start and exit. Each field starts at what the
/// window has before the file is read; a value in the file that does not convert leaves its
/// field unchanged. Values whose controls arrive later still live here, so nothing read at
/// start is lost at exit.
struct AppSettings
{
    enum WindowState { Normal = 0, Minimized = 1, Maximized = 2 };

    int windowState = Normal;
    bool showFormatTxt = false;
    bool showFormatHtml = false;
    bool showHtmlPanel = false;
    bool showAtributtePanel = false;
    int filesWidthTwips = 2645;
    QString fileDirPath;
    QString filePattern = QStringLiteral("*.*");
    /// Work mode: Text exactly when the stored text is "True" (compared with case).
    bool textMode = true;
    QString webLang = QStringLiteral("HTML");
    bool stepCode = false;
    QString editorFontName = QStringLiteral("Arial CE");
    int editorFontSize = 10;
    /// Local pages in the preview may reach the network ("Povolit náhledu síť").
    bool previewNetwork = false;

    /// The state a new document window starts in ([Editor] WindowState, which the document
    /// window closed last wrote).
    static int readDocumentWindowState(const QString &iniPath);
    static void writeDocumentWindowState(const QString &iniPath, int state);

    void load(const IniFile &ini);
    /// Writes the [Application] keys in their order into `ini` (not yet saved).
    void store(IniFile &ini) const;
};
