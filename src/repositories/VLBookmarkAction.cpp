/*
 * Carries a command's answer from the bookmark manager to the main queue and on through a backup
 * to the end of the action. The handlers made here wrap a step: an error goes to
 * actionDidFailWithError, while a success leads to actionDidFinish, which by default asks for the
 * backup before finalizeAction runs. Both managers are made on first use and kept.
 */
#include "VLBookmarkAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "ManagedObjectContext.h"
#include "VLBookmark.h"
#include "VLGitRepositoryManager.h"

VLBookmarkAction::VLBookmarkAction(std::shared_ptr<ManagedObjectContext> context)
    : m_context(context ? std::move(context) : ManagedObjectContext::mainContext())
{
    VL_PARAMETER_ASSERT(m_context, "managedObjectContext");
}

// Defined here, where VLGitRepositoryManager is a complete type, as the unique_ptr member needs
// for deletion.
VLBookmarkAction::~VLBookmarkAction() = default;

const VLBookmarkManager& VLBookmarkAction::bookmarkManager()
{
    if (!m_bookmarkManager)
        m_bookmarkManager = VLBookmarkManager::defaultManager();
    return *m_bookmarkManager;
}

VLGitRepositoryManager& VLBookmarkAction::repositoryManager()
{
    if (!m_repositoryManager)
        m_repositoryManager = std::make_unique<VLGitRepositoryManager>();
    return *m_repositoryManager;
}

void VLBookmarkAction::actionDidFinish()
{
    VL_ASSERT_MAIN_THREAD();
    if (!automaticallyCreatesBackup()) {
        VLAction::actionDidFinish();
        return;
    }
    // The step is given explicitly: an empty one would make the handler call actionDidFinish again
    // and start another backup. A failed backup fails the action.
    bookmarkManager().createBackupWithCompletionHandler(
        mainQueueHandler([this] { actionDidCreateBackup(); }));
}

void VLBookmarkAction::actionDidCreateBackup()
{
    VL_ASSERT_MAIN_THREAD();
    finalizeAction();
}

void VLBookmarkAction::performOnMainQueue(std::function<void()> block)
{
    // Needs an action owned by a shared_ptr, otherwise weak_from_this is empty and the block is
    // dropped. The lock keeps the action alive while the block uses its raw this.
    std::weak_ptr<VLAction> weakSelf = weak_from_this();
    MainQueue::async([weakSelf, block = std::move(block)] {
        if (const auto self = weakSelf.lock())
            block();
    });
}

VLBookmarkManager::CompletionHandler VLBookmarkAction::mainQueueHandler(std::function<void()> step)
{
    return [this, step = std::move(step)](const ErrorPtr& error) {
        performOnMainQueue([this, step, error] {
            if (error)
                actionDidFailWithError(error);
            else if (step)
                step();
            else
                actionDidFinish();
        });
    };
}

// The step is called untested, so unlike mainQueueHandler this needs a non-empty one.
VLBookmarkManager::IDCompletionHandler
VLBookmarkAction::mainQueueIDHandler(std::function<void(const ObjectID&)> step)
{
    return [this, step = std::move(step)](const ObjectID& bookmarkID, const ErrorPtr& error) {
        performOnMainQueue([this, step, bookmarkID, error] {
            if (error)
                actionDidFailWithError(error);
            else
                step(bookmarkID);
        });
    };
}

VLBookmarkManager::IDsCompletionHandler
VLBookmarkAction::mainQueueIDsHandler(std::function<void(const QList<ObjectID>&)> step)
{
    return [this, step = std::move(step)](const std::optional<QList<ObjectID>>& bookmarkIDs,
                                          const ErrorPtr& error) {
        performOnMainQueue([this, step, bookmarkIDs, error] {
            if (error)
                actionDidFailWithError(error);
            else
                step(bookmarkIDs.value_or(QList<ObjectID>()));
        });
    };
}

std::shared_ptr<VLBookmark> VLBookmarkAction::bookmarkWithID(const ObjectID& bookmarkID) const
{
    if (bookmarkID.isNull())
        return nullptr;
    // A failed lookup is reported like a missing bookmark, as null.
    ErrorPtr ignored;
    return VLBookmark::bookmarkWithID(bookmarkID, *m_context, &ignored);
}

// Keeps the order of the IDs but skips those not found: three IDs with one missing give two
// bookmarks, so positions may differ.
QList<std::shared_ptr<VLBookmark>>
VLBookmarkAction::bookmarksWithIDs(const QList<ObjectID>& bookmarkIDs) const
{
    QList<std::shared_ptr<VLBookmark>> bookmarks;
    for (const auto& bookmarkID : bookmarkIDs) {
        if (auto bookmark = bookmarkWithID(bookmarkID))
            bookmarks.append(std::move(bookmark));
    }
    return bookmarks;
}
