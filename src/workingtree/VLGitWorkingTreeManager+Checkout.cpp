#include "VLGitWorkingTreeManager.h"

#include "VLGitCheckoutRevisionOperation.h"

void VLGitWorkingTreeManager::checkoutRevision(const QString& revision, CompletionHandler completionHandler)
{
    enqueueChange(
        std::make_shared<VLGitCheckoutRevisionOperation>(backgroundContext(), repository(), revision),
        std::move(completionHandler));
}
