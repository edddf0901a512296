#pragma once

#include <QString>
#include <QStringList>

/// The text of the FORM wizard from its fields: the FORM element around the saved selection.
namespace FormElement {

struct Fields
{
    QString scheme, url; ///< ACTION: the scheme followed by the URL, when the URL is not empty
    QString acceptCharset;
    QString encType;
    QString method = QStringLiteral("get");
    QString name;
    QString comboTarget, boxTarget;
    QString cssClass, style;
};

/// Written even when every field is empty.
QString build(const Fields &fields, const QString &saved);

/// The sending methods offered: "get", "post".
QStringList methods();

} // namespace FormElement
