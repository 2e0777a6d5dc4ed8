#include "VLGitSubmoduleViewHelpers.h"

#include "VLGitBranch.h"
#include "VLGitRepository.h"
#include "VLGitSubmodule.h"
#include "VLGitTag.h"
#include "VLGitViewHelpers.h"

#include <QCoreApplication>

namespace {

QString revisionText(const VLGitSubmodule* submodule, const QString& commitHash)
{
    if (!submodule)
        return {};
    const auto own = submodule->submoduleRepository();
    if (!own || !own->isValid())
        return {};
    return VLGitSubmoduleViewHelpers::submoduleRevisionForCommitHash(commitHash, own);
}

} // namespace

QString VLGitSubmoduleViewHelpers::displayNameForSubmoduleStatus(VLGitSubmoduleStatus status)
{
    static const char* const names[] = {"unknown",  "uninitialized", "clean",   "updated",
                                        "unmerged", "invalid",       "invalid", "invalid"};
    const qint64 n = qint64(status);
    return n >= 0 && n < 8 ? QString::fromLatin1(names[n]) : QString();
}

QString VLGitSubmoduleViewHelpers::currentSubmoduleRevisionForSubmodule(const VLGitSubmodule* submodule)
{
    return revisionText(submodule, submodule ? submodule->commitHash() : QString());
}

QString VLGitSubmoduleViewHelpers::indexSubmoduleRevisionForSubmodule(const VLGitSubmodule* submodule)
{
    return revisionText(submodule, submodule ? submodule->indexCommitHash() : QString());
}

QString VLGitSubmoduleViewHelpers::submoduleRevisionForCommitHash(
    const QString& commitHash, const std::shared_ptr<VLGitRepository>& submoduleRepository)
{
    if (commitHash.isEmpty() || !submoduleRepository || !submoduleRepository->isValid())
        return QCoreApplication::translate("VLGitSubmoduleViewHelpers", "Not available");
    QString name;
    if (const auto head = submoduleRepository->headBranch()) {
        // The checked-out branch names only the commit it stands at: the index may record another.
        if (!head->isDetached() && head->commitHash() == commitHash)
            name = head->refName();
        else
            for (const auto& tag : submoduleRepository->allTags())
                if (tag->commitHash() == commitHash) {
                    name = tag->refName();
                    break;
                }
    }
    const QString shortHash = VLGitViewHelpers::shortCommitHashFromCommitHash(commitHash);
    return name.isEmpty()
               ? shortHash
               : QCoreApplication::translate("VLGitSubmoduleViewHelpers", "%1 (%2)").arg(name, shortHash);
}
