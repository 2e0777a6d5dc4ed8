#include "VLGitRefsManagers.h"

#include "VLGitApplyStashOperation.h"
#include "VLGitBranchManager.h"
#include "VLGitReloadRepositoryAction.h"
#include "VLGitStashManager.h"
#include "VLGitTagManager.h"

namespace {

// A manager made for one reload holds itself until the reload has announced its outcome.
template <class Manager> void installReloader(VLGitReloadRepositoryOption part)
{
    VLGitReloadRepositoryAction::setPartReloader(part, [](const std::shared_ptr<VLGitRepository>& repository,
                                                          std::function<void(const ErrorPtr&)> completion) {
        Manager::managerWithRepository(repository)->reloadWithCompletionHandler(std::move(completion));
    });
}

} // namespace

void VLGitRefsManagers::install()
{
    installReloader<VLGitBranchManager>(VLGitReloadRepositoryOption::Branches);
    installReloader<VLGitTagManager>(VLGitReloadRepositoryOption::Tags);
    installReloader<VLGitStashManager>(VLGitReloadRepositoryOption::Stashes);
    VLGitRefsManaging::setFactory([](const std::shared_ptr<VLGitRepository>& repository) {
        return std::make_shared<VLGitRefsManagers>(repository);
    });
}

VLGitRefsManagers::VLGitRefsManagers(const std::shared_ptr<VLGitRepository>& repository)
    : m_repository(repository)
{
}

void VLGitRefsManagers::setLeaseCommitHash(const QString& leaseCommitHash, const QString& leaseRefName,
                                           const QString& branchRefName, CompletionHandler completionHandler)
{
    VLGitBranchManager::managerWithRepository(m_repository)
        ->setLeaseCommitHash(leaseCommitHash, leaseRefName, branchRefName, std::move(completionHandler));
}

void VLGitRefsManagers::saveStashWithMessage(const QString& message,
                                             SaveStashCompletionHandler completionHandler)
{
    VLGitStashManager::managerWithRepository(m_repository)
        ->saveStashWithMessage(message, 0, {}, std::move(completionHandler));
}

void VLGitRefsManagers::popStash(const VLGitStashInfo& stashInfo, CompletionHandler completionHandler)
{
    // What the command left staged (a cherry-pick without commit) stays staged beside the stash's
    // own index, which git would otherwise unstage and refuse. A staged change of a file the command
    // took away comes back as a conflict rather than staying on the stash for the user to find.
    VLGitStashManager::managerWithRepository(m_repository)
        ->applyStash(stashInfo,
                     VLGitApplyStashOptionRestoreIndex | VLGitApplyStashOptionKeepStagedChanges |
                         VLGitApplyStashOptionDeleteStash | VLGitApplyStashOptionFilesWhereIndexIsRefused,
                     std::move(completionHandler));
}
