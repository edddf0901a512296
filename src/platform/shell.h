#pragma once

#include <QString>

/// Opens a file or an address with the desktop's default handler.
class Shell
{
public:
    virtual ~Shell() = default;
    /// `target` is a local path or a URL ("https://…", "mailto:…"). False when no handler
    /// took it.
    virtual bool open(const QString &target) = 0;
};

class DesktopShell : public Shell
{
public:
    bool open(const QString &target) override;
};
