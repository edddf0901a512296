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

/// The maker as the about dialog shows it.
inline QString makerName()
{
    return QStringLiteral("Quorvan");
}

/// The maker's postal address, one line per part.
inline QString makerPostalAddress()
{
    return QStringLiteral("Lipová 12\n602 00 Brno\nČeská republika");
}

inline QString makerEmail()
{
    return QStringLiteral("orntext@quorvan.example");
}

} // namespace Product
