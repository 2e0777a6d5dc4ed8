/*
 * Collects the repositories behind the bookmarks, hands them to the repository manager for
 * validation and turns its answer into the action's end, finished or failed.
 */
#include "VLValidateBookmarkRepositoriesAction.h"

#include "MainQueue.h"
#include "VLBookmark.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryManager.h"

QList<std::shared_ptr<VLGitRepository>> VLValidateBookmarkRepositoriesAction::allBookmarkRepositories() const
{
    // A failed fetch counts as no bookmarks: the error is dropped and the manager gets an empty
    // list.
    ErrorPtr ignored;
    const auto bookmarks =
        VLBookmark::fetchAllBookmarksWithManagedObjectContext(managedObjectContext(), &ignored);
    QList<std::shared_ptr<VLGitRepository>> repositories;
    for (const auto& bookmark : bookmarks.value_or(QList<std::shared_ptr<VLBookmark>>())) {
        // A bookmark without a repository is left out, so the list holds no null pointers.
        if (auto repository = bookmark->repository())
            repositories.append(std::move(repository));
    }
    return repositories;
}

void VLValidateBookmarkRepositoriesAction::main()
{
    // The callback holds only a weak reference, so waiting for the answer does not keep the action
    // alive; an answer after its end of life is dropped.
    std::weak_ptr<VLAction> weakSelf = weak_from_this();
    repositoryManager().validateRepositories(allBookmarkRepositories(),
                                             [this, weakSelf](const ErrorPtr& error) {
                                                 if (!weakSelf.lock())
                                                     return;
                                                 if (error)
                                                     actionDidFailWithError(error);
                                                 else
                                                     actionDidFinish();
                                             });
}
