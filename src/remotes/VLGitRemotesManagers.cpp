/*
 * Registers two callbacks, one that reloads a repository's remotes and one that looks for tags on
 * them. Neither touches a repository at install time: each gets its VLGitRemoteManager when it is
 * called and passes the completion on.
 */
#include "VLGitRemotesManagers.h"

#include "VLGitReloadRepositoryAction.h"
#include "VLGitRemoteManager.h"
#include "VLGitTagsOnRemotes.h"

void VLGitRemotesManagers::install()
{
    // A manager made for one reload holds itself until the reload has announced its outcome.
    VLGitReloadRepositoryAction::setPartReloader(VLGitReloadRepositoryOption::Remotes,
                                                 [](const std::shared_ptr<VLGitRepository>& repository,
                                                    std::function<void(const ErrorPtr&)> completion) {
                                                     // The repository comes with each call, so a single
                                                     // registration serves them all.
                                                     VLGitRemoteManager::managerWithRepository(repository)
                                                         ->reloadWithCompletionHandler(std::move(completion));
                                                 });
    VLGitTagsOnRemotes::install([](const std::shared_ptr<VLGitRepository>& repository,
                                   const QStringList& tagNames, VLGitTagsOnRemotes::Completion completion) {
        // Unlike the reload, this also hands the result of findTagsOnRemotes back to the caller.
        return VLGitRemoteManager::managerWithRepository(repository)
            ->findTagsOnRemotes(tagNames, std::move(completion));
    });
}
