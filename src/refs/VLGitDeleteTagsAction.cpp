/*
 * Passes the tag snapshots to the tag manager and returns to the main queue with the outcome,
 * where the action ends as failed or finished. Either ending marks the tags for reload first.
 */
#include "VLGitDeleteTagsAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitTagManager.h"

VLGitDeleteTagsAction::VLGitDeleteTagsAction(const std::shared_ptr<VLGitRepository>& repository,
                                              QList<VLGitTagInfo> tagInfos)
    : VLGitAction(repository)
    , m_tagInfos(std::move(tagInfos))
{
}

void VLGitDeleteTagsAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    // Held by both lambdas, so the action outlives the deletion.
    const auto self = std::static_pointer_cast<VLGitDeleteTagsAction>(shared_from_this());
    manager<VLGitTagManager>().deleteTags(m_tagInfos, [self](const ErrorPtr& error) {
        MainQueue::async([self, error] {
            if (error)
                self->actionDidFailWithError(error);
            else
                self->actionDidFinish();
        });
    });
}

void VLGitDeleteTagsAction::actionDidFinish()
{
    setNeedsReloadTags(true);
    VLGitAction::actionDidFinish();
}

void VLGitDeleteTagsAction::actionDidFailWithError(const ErrorPtr& error)
{
    // A tag that no longer names its snapshot's object makes the deletion fail, and then the
    // records are what is out of date.
    setNeedsReloadTags(true);
    VLGitAction::actionDidFailWithError(error);
}
