#include "VLServiceActivityInfo.h"

#include "VLServiceAccountOperation.h"
#include "VLServiceRepositoryOperation.h"

VLServiceActivityInfo
VLServiceActivityInfo::serviceActivityInfoWithServiceOperation(const VLServiceOperation& operation)
{
    VLServiceActivityInfo info;
    if (const auto* accountOperation = dynamic_cast<const VLServiceAccountOperation*>(&operation))
        info.serviceAccountID = accountOperation->serviceAccountID();
    if (const auto* repositoryOperation = dynamic_cast<const VLServiceRepositoryOperation*>(&operation))
        info.serviceRepositoryID = repositoryOperation->serviceRepositoryID();
    info.identifier = operation.identifier();
    info.name = operation.title();
    info.operationClassName = VLOperation::className(operation);
    info.isUpdatePullRequestsOperation = operation.isUpdatePullRequestsOperation();
    info.dateStarted = operation.dateStarted();
    info.dateFinished = operation.dateFinished();
    info.parameters = operation.parameters();
    info.error = operation.error();
    // Cancelled wins over failed: a run the user stopped is not reported as broken.
    if (!operation.isFinished())
        info.status = VLServiceActivityStatus::Running;
    else if (operation.isCancelled())
        info.status = VLServiceActivityStatus::Cancelled;
    else
        info.status = info.error ? VLServiceActivityStatus::Failed : VLServiceActivityStatus::Succeeded;
    return info;
}
