/*
 * Pushes one tag through the transfer manager, then ends the action on the main queue: with the
 * push's error, or as finished with a reload of the remotes requested.
 */
#include "VLGitPublishTagAction.h"

#include "VLGitRemoteTransferManager.h"

#include "Assert.h"
#include "MainQueue.h"

VLGitPublishTagAction::VLGitPublishTagAction(const std::shared_ptr<VLGitRepository>& repository,
                                             VLGitTagInfo tagInfo, VLGitRemoteInfo remoteInfo)
    : VLGitAction(repository)
    , m_tagInfo(std::move(tagInfo))
    , m_remoteInfo(std::move(remoteInfo))
{
}

void VLGitPublishTagAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    // The callbacks hold this strong pointer, so the action stays alive through the push and the
    // hop to the main queue.
    const auto self = std::static_pointer_cast<VLGitPublishTagAction>(shared_from_this());
    manager<VLGitRemoteTransferManager>().publishRef(
        m_remoteInfo, m_tagInfo.fullRefName(), m_tagInfo.fullRefName(), 0, [self](const ErrorPtr& error) {
            MainQueue::async([self, error] {
                if (error) {
                    self->actionDidFailWithError(error);
                    return;
                }
                // Reached only after a push without error: a failed one returned above and
                // requests no reload.
                self->setNeedsReloadRemotes(true);
                self->actionDidFinish();
            });
        });
}
