/*
 * Passes a deletion on to the submodule manager from the main thread. The shared pointer for
 * .gitmodules is handed over rather than its contents, so what the deletion writes there can be
 * read by whoever else holds it.
 */
#include "VLGitDeleteSubmodulesAction.h"

#include "Assert.h"
#include "VLGitSubmoduleManager.h"

VLGitDeleteSubmodulesAction::VLGitDeleteSubmodulesAction(const std::shared_ptr<VLGitRepository>& repository,
                                                         QStringList submodulePaths, quint64 options,
                                                         VLGitSharedFileBefore sharedFileBefore)
    : VLGitSubmoduleAction(repository)
    , m_submodulePaths(std::move(submodulePaths))
    , m_options(options)
    , m_sharedFileBefore(std::move(sharedFileBefore))
{
}

void VLGitDeleteSubmodulesAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    submoduleManager().deleteSubmodulesWithPaths(m_submodulePaths, m_options, m_sharedFileBefore,
                                                 mainQueueEndingHandler());
}
