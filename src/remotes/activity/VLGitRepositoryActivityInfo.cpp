/*
 * Copies an operation's state into a self-contained snapshot and derives a single status from its
 * finished flag, cancelled flag and error.
 */
#include "VLGitRepositoryActivityInfo.h"

#include "VLGitRepositoryOperation.h"

std::optional<VLGitRepositoryActivityInfo>
VLGitRepositoryActivityInfo::repositoryActivityInfoWithRepositoryOperation(
    const VLGitRepositoryOperation& operation)
{
    if (operation.repositoryID().isNull())
        return std::nullopt;
    VLGitRepositoryActivityInfo info;
    info.identifier = operation.identifier();
    info.name = operation.title();
    info.dateStarted = operation.dateStarted();
    info.dateFinished = operation.dateFinished();
    info.parameters = operation.parameters();
    info.operationType = int(operation.type());
    info.repositoryID = operation.repositoryID();
    info.error = operation.error();
    // The first test that holds decides. A finished operation that was cancelled and also has an
    // error becomes Cancelled, while info.error still carries that error.
    if (!operation.isFinished())
        info.status = VLGitRepositoryActivityStatus::Running;
    else if (operation.isCancelled())
        info.status = VLGitRepositoryActivityStatus::Cancelled;
    else if (info.error)
        info.status = VLGitRepositoryActivityStatus::Failed;
    else
        info.status = VLGitRepositoryActivityStatus::Finished;
    return info;
}
