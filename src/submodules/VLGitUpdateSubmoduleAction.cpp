/*
 * Hands the submodule info and the option bits to the submodule manager unchanged, on the main
 * thread, with a handler for the end on the main queue; the action interprets neither.
 */
#include "VLGitUpdateSubmoduleAction.h"

#include "Assert.h"
#include "VLGitSubmoduleManager.h"

VLGitUpdateSubmoduleAction::VLGitUpdateSubmoduleAction(const std::shared_ptr<VLGitRepository>& repository,
                                                       VLGitSubmoduleInfo submoduleInfo, quint64 options)
    : VLGitSubmoduleAction(repository)
    , m_submoduleInfo(std::move(submoduleInfo))
    , m_options(options)
{
}

void VLGitUpdateSubmoduleAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    submoduleManager().updateSubmodule(m_submoduleInfo, nullptr, m_options, nullptr,
                                       mainQueueEndingHandler());
}
