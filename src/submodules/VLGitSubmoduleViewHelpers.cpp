#include "VLGitSubmoduleViewHelpers.h"

#include "VLGitRepository.h"
#include "VLGitSubmodule.h"
#include "VLGitTag.h"
#include "VLGitViewHelpers.h"

#include <QCoreApplication>

QString VLGitSubmoduleViewHelpers::displayNameForSubmoduleStatus(VLGitSubmoduleStatus status)
{
    static const char* const names[] = {"unknown",  "uninitialized", "clean",   "updated",
                                        "unmerged", "invalid",       "invalid", "invalid"};
    const qint64 n = qint64(status);
    return n >= 0 && n < 8 ? QString::fromLatin1(names[n]) : QString();
}

QString VLGitSubmoduleViewHelpers::currentSubmoduleRevisionForSubmodule(const VLGitSubmodule* submodule)
{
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
    if (!own || !own->isValid())
        return {};
    if (commitHash.isEmpty())
        return QCoreApplication::translate("VLGitSubmoduleViewHelpers", "Not available");
    // The branch as the last refresh read it, not the submodule's branch records: those are read
    // only while its window is open, and a switch at the same commit would leave them behind. It
    // names only the commit it stands at: the index may record another.
    QString name;
    if (!submodule.headBranchName().isEmpty() && submodule.commitHash() == commitHash)
        name = submodule.headBranchName();
    else
        for (const auto& tag : own->allTags())
            if (tag->commitHash() == commitHash) {
                name = tag->refName();
                break;
            }
    const QString shortHash = VLGitViewHelpers::shortCommitHashFromCommitHash(commitHash);
    return name.isEmpty()
               ? shortHash
               : QCoreApplication::translate("VLGitSubmoduleViewHelpers", "%1 (%2)").arg(name, shortHash);
}
