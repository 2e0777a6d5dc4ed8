/*
 * Starts the repair of one submodule by handing it to the submodule manager, together with the
 * handler that ends the action.
 */
#include "VLGitRestoreSubmoduleAction.h"

#include "Assert.h"
#include "VLGitSubmodule.h"
#include "VLGitSubmoduleManager.h"

VLGitRestoreSubmoduleAction::VLGitRestoreSubmoduleAction(const std::shared_ptr<VLGitRepository>& repository,
                                                         std::shared_ptr<VLGitSubmodule> submodule)
    : VLGitSubmoduleAction(repository)
    , m_submodule(std::move(submodule))
{
    // main() dereferences the pointer without a test, so it must not be null.
    VL_PARAMETER_ASSERT(m_submodule, "submodule");
}

void VLGitRestoreSubmoduleAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    submoduleManager().restoreSubmodule(*m_submodule, mainQueueEndingHandler());
}
