#pragma once

#include "wizards/wizardtext.h"

#include <QString>
#include <QStringList>

#include <optional>

/// What the META wizard proposes and writes: the content proposals for a picked HTTP-EQUIV
/// name or NAME, the META lines, and where the collected lines go in the document.
namespace MetaBuilder {

/// Names offered in the two drop-downs, in list order (each list starts with an empty entry).
QStringList httpEquivNames();
QStringList names();

/// The content line's text and its list after a pick.
struct Proposal
{
    QString content;
    QStringList entries;
};

/// The proposal for a picked HTTP-EQUIV name. "Reply-To" offers the e-mail link list in file
/// order, read now (one empty entry when the list file is missing or too large; `refusal`,
/// when given, then gets the message that the list is too large, and is emptied otherwise).
Proposal forHttpEquiv(const QString &name, QString *refusal = nullptr);
/// The proposal for a picked NAME. "Author" and "Copyright" read the user profile in the
/// settings file at `settingsPath` now, so that changes made meanwhile show.
Proposal forName(const QString &name, const QString &settingsPath);

/// The lines "&Přidat" writes: an HTTP-EQUIV line when `httpEquiv` is not empty, then a NAME
/// line when `name` is not empty; each "   <META …>" and CR LF. The content may be empty.
QString lines(const QString &httpEquiv, const QString &name, const QString &content);

/// Where the collected lines go: in front of "</HEAD>", or over the selection when there is
/// none; nothing for an empty box.
std::optional<WizardText::EndTagPlacement> placement(const QString &box);

} // namespace MetaBuilder
