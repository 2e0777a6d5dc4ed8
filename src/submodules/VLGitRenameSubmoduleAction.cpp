/*
 * Passes the old and the new name to the submodule manager, along with the handler that ends the
 * action on the main queue.
 */
#include "VLGitRenameSubmoduleAction.h"

#include "Assert.h"
#include "VLGitSubmoduleManager.h"

VLGitRenameSubmoduleAction::VLGitRenameSubmoduleAction(const std::shared_ptr<VLGitRepository>& repository,
                                                       QString submoduleName, QString destinationName)
    : VLGitSubmoduleAction(repository)
    , m_submoduleName(std::move(submoduleName))
    , m_destinationName(std::move(destinationName))
{
    // The assertions read the members because the parameters have already been moved from.
    VL_PARAMETER_ASSERT(!m_submoduleName.isEmpty(), "submoduleName");
    VL_PARAMETER_ASSERT(!m_destinationName.isEmpty(), "newSubmoduleName");
}

void VLGitRenameSubmoduleAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    submoduleManager().renameSubmoduleWithName(m_submoduleName, m_destinationName, mainQueueEndingHandler());
}
