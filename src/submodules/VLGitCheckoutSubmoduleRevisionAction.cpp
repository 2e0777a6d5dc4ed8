/*
 * Has the superproject's submodule manager check out a revision in the submodule's own repository.
 * A missing repository or an empty revision is caught at construction, before the action can run;
 * main() then needs the main thread.
 */
#include "VLGitCheckoutSubmoduleRevisionAction.h"

#include "Assert.h"
#include "VLGitSubmoduleManager.h"

VLGitCheckoutSubmoduleRevisionAction::VLGitCheckoutSubmoduleRevisionAction(
    const std::shared_ptr<VLGitRepository>& repository, std::shared_ptr<VLGitRepository> submoduleRepository,
    QString revision)
    : VLGitSubmoduleAction(repository)
    , m_submoduleRepository(std::move(submoduleRepository))
    , m_revision(std::move(revision))
{
    VL_PARAMETER_ASSERT(m_submoduleRepository, "submoduleRepositoryDescriptor");
    VL_PARAMETER_ASSERT(!m_revision.isEmpty(), "revision");
}

void VLGitCheckoutSubmoduleRevisionAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    submoduleManager().checkoutRevision(m_revision, m_submoduleRepository, mainQueueEndingHandler());
}
