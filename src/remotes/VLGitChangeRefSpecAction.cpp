/*
 * Passes one refspec change, fixed at construction, to the remote manager and finishes when the
 * manager calls back.
 */
#include "VLGitChangeRefSpecAction.h"

#include "Assert.h"
#include "VLGitRemoteManager.h"

VLGitChangeRefSpecAction::VLGitChangeRefSpecAction(const std::shared_ptr<VLGitRepository>& repository,
                                                   VLGitRemoteInfo remoteInfo, VLGitRefSpecType type,
                                                   QString oldRefSpec, QString newRefSpec)
    : VLGitRemoteAction(repository)
    , m_remoteInfo(std::move(remoteInfo))
    , m_type(type)
    , m_oldRefSpec(std::move(oldRefSpec))
    , m_newRefSpec(std::move(newRefSpec))
{
}

void VLGitChangeRefSpecAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    // Whether this adds, replaces or deletes is not decided here: both texts go on as given, even
    // when one is empty.
    remoteManager().changeRefSpec(m_remoteInfo, m_type, m_oldRefSpec, m_newRefSpec,
                                  continuation([this] { actionDidFinish(); }));
}
