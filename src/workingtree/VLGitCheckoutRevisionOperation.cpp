/*
 * Stores a revision and has the working-tree manager check it out on execution. The revision is
 * passed on as given, without a check here, so one that cannot be checked out shows up only as the
 * manager's error.
 */
#include "VLGitCheckoutRevisionOperation.h"

#include "ZODivWorkingTreeManager.h"

VLGitCheckoutRevisionOperation::VLGitCheckoutRevisionOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QString revision)
    : VLGitWorkingTreeEntriesOperation(std::move(managedObjectContext), repository, {})
    , m_revision(std::move(revision))
{
}

QString VLGitCheckoutRevisionOperation::title() const
{
    return QStringLiteral("Checkout Revision");
}

void VLGitCheckoutRevisionOperation::execute()
{
    ErrorPtr error;
    if (!ZODivWorkingTreeManager::workingTreeManagerWithRepository(gitRepository())
             .checkoutRevision(m_revision, &error))
        finishWithError(error);
}
