/*
 * Derives display texts from submodule records without changing them. Status texts come from a
 * fixed table or from switches that fall back to a general sentence. Revision texts all pass
 * through one function, which the current and index variants call with different hashes of the
 * same record; it tries the checked-out branch, then the tags, then the bare short hash.
 */
#include "VLGitSubmoduleViewHelpers.h"

#include "VLGitRepository.h"
#include "VLGitSubmodule.h"
#include "VLGitTag.h"
#include "VLGitViewHelpers.h"

#include <QCoreApplication>

QString VLGitSubmoduleViewHelpers::displayNameForSubmoduleStatus(VLGitSubmoduleStatus status)
{
    // Indexed by the numeric value of the status, so the order must follow the enumeration. A new
    // status needs an entry here and a larger bound below.
    static const char* const names[] = {"unknown",  "uninitialized", "clean",   "updated",
                                        "unmerged", "invalid",       "invalid", "invalid"};
    const qint64 n = qint64(status);
    // Value 2 gives "clean", while 8 or a negative value gives an empty string instead of reading
    // outside the table.
    return n >= 0 && n < 8 ? QString::fromLatin1(names[n]) : QString();
}

QString VLGitSubmoduleViewHelpers::invalidSubmoduleTitle(const VLGitSubmodule& submodule)
{
    // The description below switches over the same three statuses; a case added to only one of
    // them would pair a specific text with the general one.
    switch (submodule.status()) {
    case VLGitSubmoduleStatus::MissingConfiguration:
        return QCoreApplication::translate("VLGitSubmoduleViewHelpers",
                                           "Submodule has no entry in .gitmodules");
    case VLGitSubmoduleStatus::MissingWorkingTree:
        return QCoreApplication::translate("VLGitSubmoduleViewHelpers", "Submodule folder is missing");
    case VLGitSubmoduleStatus::MissingGitDirectory:
        return QCoreApplication::translate("VLGitSubmoduleViewHelpers", "Submodule Git directory is missing");
    default:
        return QCoreApplication::translate("VLGitSubmoduleViewHelpers",
                                           "Submodule configuration is incomplete");
    }
}

QString VLGitSubmoduleViewHelpers::invalidSubmoduleDescription(const VLGitSubmodule& submodule)
{
    switch (submodule.status()) {
    case VLGitSubmoduleStatus::MissingConfiguration:
        return QCoreApplication::translate(
                   "VLGitSubmoduleViewHelpers",
                   "“%1” is in the index, but .gitmodules has no entry for it. Repair "
                   "adds one with its path and URL.")
            .arg(submodule.path());
    case VLGitSubmoduleStatus::MissingWorkingTree:
        return QCoreApplication::translate("VLGitSubmoduleViewHelpers",
                                           "The folder “%1” is missing. Repair checks it out again at its "
                                           "recorded revision.")
            .arg(submodule.path());
    case VLGitSubmoduleStatus::MissingGitDirectory:
        // The marker %1 occurs twice, and a single arg() call replaces both.
        return QCoreApplication::translate("VLGitSubmoduleViewHelpers",
                                           "The “.git” of “%1” leads to no Git directory. Put that directory "
                                           "back, or move the folder “%1” away: Repair then checks it out "
                                           "again.")
            .arg(submodule.path());
    default:
        return QCoreApplication::translate("VLGitSubmoduleViewHelpers",
                                           "Submodule configuration is incomplete.");
    }
}

QString VLGitSubmoduleViewHelpers::currentSubmoduleRevisionForSubmodule(const VLGitSubmodule* submodule)
{
    // The null check comes first because the record is dereferenced for both arguments.
    return submodule ? submoduleRevisionForCommitHash(submodule->commitHash(), *submodule) : QString();
}

QString VLGitSubmoduleViewHelpers::indexSubmoduleRevisionForSubmodule(const VLGitSubmodule* submodule)
{
    return submodule ? submoduleRevisionForCommitHash(submodule->indexCommitHash(), *submodule) : QString();
}

QString VLGitSubmoduleViewHelpers::submoduleRevisionForCommitHash(const QString& commitHash,
                                                                  const VLGitSubmodule& submodule)
{
    const auto own = submodule.submoduleRepository();
    // Tested before the hash, so an unusable repository gives an empty text even when the hash is
    // empty too.
    if (!own || !own->isValid())
        return {};
    if (commitHash.isEmpty())
        return QCoreApplication::translate("VLGitSubmoduleViewHelpers", "Not available");
    // The branch as the last refresh read it, not the submodule's branch records: those are read
    // only while its window is open, and a switch at the same commit would leave them behind. It
    // names only the commit it stands at: the index may record another.
    QString name;
    // With the branch "main" at commit A and the index recording B, a call for A is named "main",
    // while a call for B goes on to the tags.
    if (!submodule.headBranchName().isEmpty() && submodule.commitHash() == commitHash)
        name = submodule.headBranchName();
    else
        for (const auto& tag : own->allTags())
            if (tag->commitHash() == commitHash) {
                name = tag->refName();
                // The first match wins: with several tags on one commit, the order of allTags()
                // decides which is shown.
                break;
            }
    const QString shortHash = VLGitViewHelpers::shortCommitHashFromCommitHash(commitHash);
    // Both values go into one arg() call, so a "%2" inside a branch or tag name isn't taken for a
    // marker.
    return name.isEmpty()
               ? shortHash
               : QCoreApplication::translate("VLGitSubmoduleViewHelpers", "%1 (%2)").arg(name, shortHash);
}
