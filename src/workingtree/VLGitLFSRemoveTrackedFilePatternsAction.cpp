/*
 * Passes the removal to the manager; an addition's holder, if one was set, takes precedence over
 * the action's own patterns.
 */
#include "VLGitLFSRemoveTrackedFilePatternsAction.h"

#include "VLGitLFSManager.h"

void VLGitLFSRemoveTrackedFilePatternsAction::performCommand(VLGitLFSManager& manager,
                                                             CompletionHandler completionHandler)
{
    if (m_addedPatterns)
        manager.removeTrackedFilePatterns(m_addedPatterns, std::move(completionHandler));
    else
        manager.removeTrackedFilePatterns(patterns(), std::move(completionHandler));
}
