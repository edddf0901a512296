/*
 * Keeps the state that ties the options dialog's link box to a file. choose reads a scheme's list,
 * sets the path that save will write and notes whether the list was too large. edited turns on
 * saving after the first change that leaves text. save relies on what the last choose left behind,
 * so choose must run before save can succeed.
 */
#include "options/linklisteditor.h"

#include "authoring/linklist.h"
#include "platform/cp1250.h"
#include "platform/filewrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

LinkListEditor::Shown LinkListEditor::choose(QStringView scheme)
{
    // Cleared on every choice, so a large list chosen earlier does not block saving the list
    // chosen now.
    m_tooLarge = false;
    const QString name = LinkList::fileName(scheme);
    // For an unknown scheme the path is cleared, so save then fails with "no list chosen".
    if (name.isEmpty()) {
        m_path.clear();
        return {};
    }
    // Saving goes to savePath, while reading uses path(), which may point at another file.
    m_path = LinkList::savePath(name);
    const QString listPath = LinkList::path(name);
    const LinkList::File file = LinkList::load(listPath);
    Shown shown;
    switch (file.state) {
    case LinkList::File::State::Read:
        shown.text = Cp1250::decode(file.bytes);
        break;
    case LinkList::File::State::Missing:
        shown.missing = true;
        break;
    case LinkList::File::State::TooLarge:
        m_tooLarge = true;
        shown.refusal = LinkList::tooLargeMessage(listPath, file.size);
        break;
    }
    return shown;
}

void LinkListEditor::edited(QStringView text)
{
    if (!text.isEmpty())
        m_canSave = true;
}

bool LinkListEditor::save(const QString &text, QString *error) const
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (m_path.isEmpty())
        return fail(QCoreApplication::translate("frmOptions", "Není vybrán žádný seznam."));
    // The box never showed that list, so what it holds is no edit of it.
    if (m_tooLarge) {
        return fail(QCoreApplication::translate(
            "frmOptions", "Seznam nebyl načten, protože je příliš velký; zde jej nelze přepsat."));
    }
    // Line ends are made uniform first: CR LF and lone CR become LF, and then every LF becomes CR
    // LF. "a\r\nb\rc" becomes "a\r\nb\r\nc". Handling lone CR first would turn each CR LF into two
    // line ends.
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    lines.replace(u'\n', QStringLiteral("\r\n"));
    if (!Cp1250::canEncode(lines))
        return fail(QCoreApplication::translate(
            "frmOptions", "Seznam obsahuje znaky, které kódování windows-1250 neumí uložit."));
    // The encoding is checked before this, so refused text never creates the folder.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QString reason;
    if (!FileWrite::save(m_path, Cp1250::encode(lines), &reason))
        return fail(reason);
    return true;
}
