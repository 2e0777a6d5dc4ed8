#include "VLGitLFSAddTrackedFilePatternsAction.h"

#include "MainQueue.h"
#include "VLGitLFSManager.h"

void VLGitLFSAddTrackedFilePatternsAction::performCommand(VLGitLFSManager& manager,
                                                          CompletionHandler completionHandler)
{
    const auto self = std::static_pointer_cast<VLGitLFSAddTrackedFilePatternsAction>(shared_from_this());
    manager.addTrackedFilePatterns(patterns(), [self, completionHandler = std::move(completionHandler)](
                                                   const QStringList& addedPatterns, const ErrorPtr& error) {
        // Set on the main thread before the action ends there.
        MainQueue::async([self, addedPatterns] { self->m_addedPatterns = addedPatterns; });
        completionHandler(error);
    });
}
