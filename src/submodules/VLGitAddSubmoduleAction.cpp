/*
 * Hands a submodule add to the repository's submodule manager when the action runs on the main
 * thread. The connection is checked at construction, so a missing one shows up there; the
 * manager's result ends the action through mainQueueEndingHandler().
 */
#include "VLGitAddSubmoduleAction.h"

#include "Assert.h"
#include "VLGitSubmoduleManager.h"

VLGitAddSubmoduleAction::VLGitAddSubmoduleAction(const std::shared_ptr<VLGitRepository>& repository,
                                                 VLGitRemoteConnectionPtr remoteConnection, QString path,
                                                 qint64 options)
    : VLGitSubmoduleAction(repository)
    , m_remoteConnection(std::move(remoteConnection))
    , m_path(std::move(path))
    , m_options(options)
{
    VL_PARAMETER_ASSERT(m_remoteConnection, "remoteConnection");
}

void VLGitAddSubmoduleAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    submoduleManager().addSubmoduleWithGitRemoteConnection(m_remoteConnection, m_path, m_options, nullptr,
                                                           mainQueueEndingHandler());
}
