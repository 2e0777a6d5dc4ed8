/*
 * Passes the submodule's path, as a list of one, to the submodule manager with a handler for the
 * end on the main queue; a null submodule is refused at construction.
 */
#include "VLGitSynchronizeSubmoduleAction.h"

#include "Assert.h"
#include "VLGitSubmodule.h"
#include "VLGitSubmoduleManager.h"

VLGitSynchronizeSubmoduleAction::VLGitSynchronizeSubmoduleAction(
    const std::shared_ptr<VLGitRepository>& repository, std::shared_ptr<VLGitSubmodule> submodule)
    : VLGitSubmoduleAction(repository)
    , m_submodule(std::move(submodule))
{
    VL_PARAMETER_ASSERT(m_submodule, "submodule");
}

void VLGitSynchronizeSubmoduleAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    submoduleManager().synchronizeSubmodulesWithPaths({m_submodule->path()}, mainQueueEndingHandler());
}
