#pragma once

#include <QString>
#include <QVersionNumber>

/// Fixed facts about the product that several windows show or write, kept in one place so
/// that the about dialog, the status bar's logo and generated pages always agree.
namespace Product {

/// The application title of message boxes and the name in generated pages.
inline QString name()
{
    return QStringLiteral("Orn Text Editor");
}

/// The maker's web site.
inline QString webAddress()
{
    return QStringLiteral("https://quorvan.example/orntext/");
}

/// This release as major, minor and revision (micro) numbers.
inline QVersionNumber version()
{
    return QVersionNumber::fromString(QStringLiteral(ORN_VERSION));
}

} // namespace Product
