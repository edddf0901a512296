#pragma once

#include <QString>
#include <QStringList>

/// The help files the help commands open, and the mail link that sends a document's text.
/// Plain functions over paths; the commands hand their results to the shell.
namespace HelpLinks {

/// The program's help and the two web manuals.
enum class HelpSet { Program, HtmlManual, CssManual };

/// The three forms of a set under the help folder `helpDir`, in the order they are opened:
/// compiled help, web page, classic help.
QStringList forms(HelpSet set, const QString &helpDir);

/// The forms of a set that exist under the first of `helpDirs` holding any of them; every one
/// of them is opened. Empty when none is installed.
QStringList formsToOpen(HelpSet set, const QStringList &helpDirs);

/// What the help command says when none of the set's forms is installed: the set's sentence
/// and the three paths under `helpDir`, each on its own line between "[ " and " ]".
QString missingMessage(HelpSet set, const QString &helpDir);

/// The on-line page (online.htm) under the first of `helpDirs` that has it; empty when none.
QString onlinePage(const QStringList &helpDirs);

/// A link that starts a new message with `text` as its body: no recipient and an empty
/// subject. The whole body is percent-encoded as UTF-8, so "&", "#", "%", "+" and line breaks
/// reach the mail program as they are in the text.
QString mailLink(QStringView text);

} // namespace HelpLinks
