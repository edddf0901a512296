#include "options/linklisteditor.h"

#include "platform/cp1250.h"
#include "platform/filewrite.h"
#include "wizards/linklist.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

LinkListEditor::Shown LinkListEditor::choose(QStringView scheme)
{
    const QString name = LinkList::fileName(scheme);
    if (name.isEmpty()) {
        m_path.clear();
        return {};
    }
    m_path = LinkList::savePath(name);
    const std::optional<QStringList> entries = LinkList::read(LinkList::path(name));
    if (!entries)
        return {QString(), true};
    // Every entry keeps its line end, so blank entries at the end survive a save.
    QString text;
    for (const QString &entry : *entries)
        text += entry + QStringLiteral("\r\n");
    return {text, false};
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
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    lines.replace(u'\n', QStringLiteral("\r\n"));
    if (!Cp1250::canEncode(lines))
        return fail(QCoreApplication::translate(
            "frmOptions", "Seznam obsahuje znaky, které kódování windows-1250 neumí uložit."));
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QString reason;
    if (!FileWrite::save(m_path, Cp1250::encode(lines), &reason))
        return fail(reason);
    return true;
}
