/*
 * Hands one submodule to the submodule manager for initialisation, with the handler that ends the
 * action on the main queue.
 */
#include "VLGitInitSubmoduleAction.h"

#include "Assert.h"
#include "VLGitSubmodule.h"
#include "VLGitSubmoduleManager.h"

VLGitInitSubmoduleAction::VLGitInitSubmoduleAction(const std::shared_ptr<VLGitRepository>& repository,
                                                   std::shared_ptr<VLGitSubmodule> submodule)
    : VLGitSubmoduleAction(repository)
    , m_submodule(std::move(submodule))
{
    // Tests the member, as the parameter has been moved from; main() dereferences it.
    VL_PARAMETER_ASSERT(m_submodule, "submodule");
}

void VLGitInitSubmoduleAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    submoduleManager().initSubmodule(*m_submodule, mainQueueEndingHandler());
}
