/*
 * Scans the recovery folder for journals and sorts them: a journal whose content could not be read
 * is set aside at once, and the readable ones are offered together in one dialog. Each answer
 * applies to the journal at the same position: Discard deletes it, Recover opens it in a new
 * window through recover(), and a recovery whose edits do not fit is also set aside. Each journal
 * set aside is listed with its reason in one warning at the end.
 */
#include "app/docrecovery.h"

#include "app/doclifecycle.h"
#include "app/frmdoc.h"
#include "app/frmmdi.h"
#include "document/doctypes.h"
#include "document/recoveryjournal.h"
#include "platform/apppaths.h"
#include "platform/dialogs.h"
#include "platform/services.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("DocRecovery", text);
}

// Gives the text for a damage kind; None, and any value the switch does not name, falls through to
// the mismatch reason used when a readable journal fails to restore.
QString damageReason(JournalFile::Damage damage)
{
    switch (damage) {
    case JournalFile::Damage::Truncated:
        return tr("soubor je zkrácený");
    case JournalFile::Damage::Checksum:
        return tr("nesouhlasí kontrolní součet");
    case JournalFile::Damage::Malformed:
        return tr("soubor nemá očekávaný tvar");
    case JournalFile::Damage::None:
        break;
    }
    return tr("změny nepasují na text, ke kterému patří");
}

// Opens the journal's document as a new window; false (and no window) when its edits do not
// fit its snapshot.
bool recover(frmMDI &mdi, FoundJournal &found)
{
    // Only journals whose content was read are offered, so the content is present here.
    const JournalContent &content = *found.read().content;
    frmDoc *doc = DocNew(mdi);
    if (!doc->restore(content)) {
        doc->closeWindow();
        return false;
    }
    // The journal names an untitled document by its caption; a recovered one is untitled
    // again, under the next number.
    const QString &path = content.info.document;
    if (!DocTypes::isUntitledCaption(path)) {
        doc->setFilePath(path);
        DocSetModeOf(mdi, path);
    }
    doc->setModified(true);
    // The old journal goes only once the new one holds the text.
    doc->journal()->flush(true);
    // The old journal is discarded only when the new journal's file exists after the flush;
    // otherwise it stays beside the open window.
    if (QFileInfo::exists(doc->journal()->filePath()))
        found.discard();
    return true;
}

} // namespace

void OfferRecovery(frmMDI &mdi)
{
    std::vector<FoundJournal> found = FoundJournal::scan(AppPaths::recoveryDir());
    QStringList damaged;
    auto setAside = [&](FoundJournal &j, const QString &reason) {
        const QString document =
            j.read().document.isEmpty() ? QFileInfo(j.path()).fileName() : j.read().document;
        damaged.append(document + QStringLiteral(" (") + reason + QStringLiteral(")\n") +
                       j.setAside());
    };
    QList<RecoveryOffer> offers;
    // Parallel to offers, so the dialog's answer at index i belongs to offered[i]; the pointers
    // stay valid because found is not resized after the scan.
    std::vector<FoundJournal *> offered;
    for (FoundJournal &j : found) {
        const std::optional<JournalContent> &content = j.read().content;
        if (!content) {
            setAside(j, damageReason(j.read().damage));
            continue;
        }
        offers.append({content->info.document, content->lastChange, content->textLength()});
        offered.push_back(&j);
    }
    if (!offers.isEmpty()) {
        const QList<RecoveryChoice> choices = Services::dialogs().recoverDocuments(&mdi, offers);
        // Only as many journals as there are answers are handled; a journal without an answer, or
        // with another choice, stays where it is.
        for (size_t i = 0; i < offered.size() && i < size_t(choices.size()); ++i) {
            FoundJournal &j = *offered[i];
            if (choices[qsizetype(i)] == RecoveryChoice::Discard)
                j.discard();
            else if (choices[qsizetype(i)] == RecoveryChoice::Recover && !recover(mdi, j))
                setAside(j, damageReason(JournalFile::Damage::None));
        }
    }
    if (!damaged.isEmpty()) {
        Services::dialogs().message(
            &mdi,
            tr("Tyto záznamy pro obnovení dokumentů jsou poškozené, a proto z nich nebylo "
               "obnoveno nic. Zůstaly uloženy stranou:") +
                QStringLiteral("\n\n") + damaged.join(QStringLiteral("\n\n")),
            Dialogs::Icon::Warning);
    }
}
