/*
 * Passes the patterns to the manager together with a shared, at first empty record of what was
 * really added. The record is made with the action, so an undo step can hold it early.
 */
#include "VLGitLFSAddTrackedFilePatternsAction.h"

#include "VLGitLFSAddedPatterns.h"
#include "VLGitLFSManager.h"

VLGitLFSAddTrackedFilePatternsAction::VLGitLFSAddTrackedFilePatternsAction(
    const std::shared_ptr<VLGitRepository>& repository)
    : VLGitLFSAction(repository)
    , m_addedPatterns(std::make_shared<VLGitLFSAddedPatterns>())
{
}

void VLGitLFSAddTrackedFilePatternsAction::performCommand(VLGitLFSManager& manager,
                                                          CompletionHandler completionHandler)
{
    manager.addTrackedFilePatterns(patterns(), m_addedPatterns, std::move(completionHandler));
}
