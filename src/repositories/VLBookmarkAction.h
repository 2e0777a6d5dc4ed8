#pragma once

#include "VLAction.h"
#include "VLBookmarkManager.h"

#include <memory>

class ManagedObjectContext;
class VLBookmark;
class VLGitRepositoryManager;

// Base of the commands that change the bookmark tree. The bookmark manager does the work; the
// answer comes back to the main queue while the action lives, and a successful action writes the
// bookmarks backup before it counts as finished.
class VLBookmarkAction : public VLAction {
public:
    // No context: the main context.
    explicit VLBookmarkAction(std::shared_ptr<ManagedObjectContext> context = nullptr);
    ~VLBookmarkAction() override;

    ManagedObjectContext& managedObjectContext() const { return *m_context; }
    const VLBookmarkManager& bookmarkManager();
    virtual bool automaticallyCreatesBackup() const { return true; }

protected:
    void actionDidFinish() override;
    virtual void actionDidCreateBackup();

    VLGitRepositoryManager& repositoryManager();
    // A manager's answer, on the main queue while the action lives: an error fails the action,
    // otherwise the step runs (no step: the action finishes).
    VLBookmarkManager::CompletionHandler mainQueueHandler(std::function<void()> step = {});
    VLBookmarkManager::IDCompletionHandler mainQueueIDHandler(std::function<void(const ObjectID&)> step);
    VLBookmarkManager::IDsCompletionHandler
    mainQueueIDsHandler(std::function<void(const QList<ObjectID>&)> step);
    // The bookmark in the action's context, or null.
    std::shared_ptr<VLBookmark> bookmarkWithID(const ObjectID& bookmarkID) const;
    QList<std::shared_ptr<VLBookmark>> bookmarksWithIDs(const QList<ObjectID>& bookmarkIDs) const;

private:
    // Runs the block on the main queue unless the action has gone by then.
    void performOnMainQueue(std::function<void()> block);

    std::shared_ptr<ManagedObjectContext> m_context;
    std::optional<VLBookmarkManager> m_bookmarkManager;
    std::unique_ptr<VLGitRepositoryManager> m_repositoryManager;
};
