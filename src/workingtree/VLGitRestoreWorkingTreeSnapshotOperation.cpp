#include "VLGitRestoreWorkingTreeSnapshotOperation.h"

#include "Error.h"
#include "ZODivError.h"
#include "ZODivWorkingTreeManager.h"
#include "ZODivWorkingTreeSnapshot.h"

VLGitRestoreWorkingTreeSnapshotOperation::VLGitRestoreWorkingTreeSnapshotOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, VLGitWorkingTreeSnapshot snapshot)
    : VLGitWorkingTreeEntriesOperation(std::move(managedObjectContext), repository, {})
    , m_snapshot(std::move(snapshot))
{
}

QString VLGitRestoreWorkingTreeSnapshotOperation::title() const
{
    return QStringLiteral("Restore Working Tree Snapshot");
}

void VLGitRestoreWorkingTreeSnapshotOperation::execute()
{
    const ZODivWorkingTreeManager manager =
        ZODivWorkingTreeManager::workingTreeManagerWithRepository(gitRepository());
    if (!m_snapshot.isValid()) {
        finishWithError(Error::make(
            QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::InvalidArgument),
            {{QString::fromLatin1(ErrorFailureReasonKey), QStringLiteral("The snapshot is empty.")}}));
        return;
    }
    ErrorPtr error;
    if (!manager.restoreSnapshot(*m_snapshot.gitSnapshot(), &error)) {
        finishWithError(error);
        return;
    }
    if (m_resetsEntries && !m_snapshot.includesFiles() &&
        !manager.checkoutIndexFiles(m_snapshot.filePaths(), &error))
        finishWithError(error);
}
