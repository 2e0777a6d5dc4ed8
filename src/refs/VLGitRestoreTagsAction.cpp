/*
 * Passes the tag snapshots to the tag manager and ends with its reply. The reply is moved to the
 * main queue, which is where the action's state is written. The names that came back are stored
 * first, then one of the two endings runs, and both ask for a reload of the tags.
 */
#include "VLGitRestoreTagsAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitTagManager.h"

VLGitRestoreTagsAction::VLGitRestoreTagsAction(const std::shared_ptr<VLGitRepository>& repository,
                                                QList<VLGitTagInfo> tagInfos)
    : VLGitAction(repository)
    , m_tagInfos(std::move(tagInfos))
{
}

void VLGitRestoreTagsAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    // Needs the action to be owned by a shared_ptr already; the cast gives the callbacks access to
    // the members of this class.
    const auto self = std::static_pointer_cast<VLGitRestoreTagsAction>(shared_from_this());
    manager<VLGitTagManager>().restoreTags(m_tagInfos,
                                           [self](const QStringList& restored, const ErrorPtr& error) {
                                               MainQueue::async([self, restored, error] {
                                                   self->m_restoredTagNames = restored;
                                                   if (error)
                                                       self->actionDidFailWithError(error);
                                                   else
                                                       self->actionDidFinish();
                                               });
                                           });
}

void VLGitRestoreTagsAction::actionDidFinish()
{
    setNeedsReloadTags(true);
    VLGitAction::actionDidFinish();
}

void VLGitRestoreTagsAction::actionDidFailWithError(const ErrorPtr& error)
{
    // A failure can follow tags that were restored, so the reload must not depend on success.
    setNeedsReloadTags(true);
    VLGitAction::actionDidFailWithError(error);
}
