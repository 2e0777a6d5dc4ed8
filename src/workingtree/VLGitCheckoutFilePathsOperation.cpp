#include "VLGitCheckoutFilePathsOperation.h"

#include "ZODivWorkingTreeManager.h"

VLGitCheckoutFilePathsOperation::VLGitCheckoutFilePathsOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext, const std::shared_ptr<VLGitRepository>& repository,
    QList<QByteArray> filePaths, QString revision)
    : VLGitWorkingTreeEntriesOperation(std::move(managedObjectContext), repository, {})
    , m_filePaths(std::move(filePaths))
    , m_revision(std::move(revision))
{
}

QString VLGitCheckoutFilePathsOperation::title() const
{
    return QStringLiteral("Checkout Files");
}

void VLGitCheckoutFilePathsOperation::execute()
{
    ErrorPtr error;
    if (!ZODivWorkingTreeManager::workingTreeManagerWithRepository(gitRepository())
             .checkoutFilePathsAtRevision(m_filePaths, m_revision, &error))
        finishWithError(error);
}
