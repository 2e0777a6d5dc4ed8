#include "VLGitLFSRemoveTrackedFilePatternsAction.h"

#include "VLGitLFSManager.h"

void VLGitLFSRemoveTrackedFilePatternsAction::performCommand(VLGitLFSManager& manager,
                                                             CompletionHandler completionHandler)
{
    manager.removeTrackedFilePatterns(patterns(), std::move(completionHandler));
}
