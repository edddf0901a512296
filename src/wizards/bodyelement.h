#pragma once

#include "wizards/wizardtext.h"

#include <QString>

/// The text of the BODY wizard from its fields: the BODY element, placed in front of
/// "</HTML>" when the document (or the selected text) has one, else over the selection.
namespace BodyElement {

struct Fields
{
    QString scheme, url; ///< BACKGROUND: the scheme followed by the URL, when not empty
    QString bgcolor, alink, link, vlink, text;
    QString cssClass, style;
};

/// Written even when every field is empty. Over the selection the saved selection becomes
/// the content of the element; in front of a found "</HTML>" the element is empty, so a
/// selection that holds "</HTML>" keeps all of its text once.
WizardText::EndTagPlacement build(const Fields &fields, const QString &saved);

} // namespace BodyElement
