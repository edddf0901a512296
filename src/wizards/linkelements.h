#pragma once

#include "wizards/wizardtext.h"

#include <QString>
#include <QStringList>

#include <optional>

/// The text of the A, BASE and LINK wizards from their fields. `saved` is the text that was
/// selected in the document when the wizard applied (empty when nothing was).
namespace LinkElements {

struct AnchorFields
{
    QString scheme, url; ///< HREF: the scheme followed by the URL, when the URL is not empty
    QString name;
    QString comboTarget, boxTarget;
    QString title;
    QString cssClass, style;
};

/// The anchor around the saved selection; nothing when the URL and the name are both empty.
std::optional<QString> anchor(const AnchorFields &fields, const QString &saved);

struct BaseFields
{
    QString scheme, url;
    QString comboTarget, boxTarget;
};

/// The BASE element placed in front of "</HEAD>"; nothing when the URL and both targets are
/// empty.
std::optional<WizardText::EndTagPlacement> base(const BaseFields &fields, const QString &saved);

struct LinkFields
{
    QString scheme, url;
    QString rel = QStringLiteral("stylesheet");
    QString type = QStringLiteral("text/css");
};

/// The LINK element placed in front of "</HEAD>"; nothing when the URL is empty.
std::optional<WizardText::EndTagPlacement> link(const LinkFields &fields, const QString &saved);

/// The relations the LINK wizard offers (17 entries, the first empty).
QStringList relations();

} // namespace LinkElements
