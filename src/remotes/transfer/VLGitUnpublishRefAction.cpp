#include "VLGitUnpublishRefAction.h"

#include "VLGitRemoteTransferManager.h"

#include "Assert.h"
#include "MainQueue.h"

VLGitUnpublishRefAction::VLGitUnpublishRefAction(const std::shared_ptr<VLGitRepository>& repository,
                                                 VLGitRemoteInfo remoteInfo, QString remoteRefName,
                                                 QString publishedObjectHash)
    : VLGitAction(repository)
    , m_remoteInfo(std::move(remoteInfo))
    , m_remoteRefName(std::move(remoteRefName))
    , m_publishedObjectHash(std::move(publishedObjectHash))
{
}

void VLGitUnpublishRefAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    const auto self = std::static_pointer_cast<VLGitUnpublishRefAction>(shared_from_this());
    manager<VLGitRemoteTransferManager>().unpublishRef(m_remoteInfo, m_remoteRefName, m_publishedObjectHash,
                                                       [self](const ErrorPtr& error) {
                                                           MainQueue::async([self, error] {
                                                               if (error) {
                                                                   self->actionDidFailWithError(error);
                                                                   return;
                                                               }
                                                               self->setNeedsReloadBranches(true);
                                                               self->setNeedsReloadRemotes(true);
                                                               self->actionDidFinish();
                                                           });
                                                       });
}
