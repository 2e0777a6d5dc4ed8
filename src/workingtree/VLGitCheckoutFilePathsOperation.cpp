/*
 * Checks the given paths out at a revision, then records a snapshot of the resulting files for a
 * later undo.
 */
#include "VLGitCheckoutFilePathsOperation.h"

#include "ZODivWorkingTreeManager.h"
#include "ZODivWorkingTreeSnapshot.h"

VLGitCheckoutFilePathsOperation::VLGitCheckoutFilePathsOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QList<QByteArray> filePaths, QString revision)
    : VLGitWorkingTreeEntriesOperation(std::move(managedObjectContext), repository, {})
    , m_filePaths(std::move(filePaths))
    , m_revision(std::move(revision))
{
}

QString VLGitCheckoutFilePathsOperation::title() const
{
    return QStringLiteral("Checkout Files");
}

// Returns a shared pointer copied under the lock, so the snapshot outlives the operation if the
// caller keeps it. It is null before the checkout is done, after a failed one, and when no
// snapshot could be taken.
std::shared_ptr<const ZODivWorkingTreeSnapshot> VLGitCheckoutFilePathsOperation::filesAfterCheckout() const
{
    const std::lock_guard lock(m_mutex);
    return m_filesAfterCheckout;
}

void VLGitCheckoutFilePathsOperation::execute()
{
    ErrorPtr error;
    const ZODivWorkingTreeManager manager =
        ZODivWorkingTreeManager::workingTreeManagerWithRepository(gitRepository());
    if (!manager.checkoutFilePathsAtRevision(m_filePaths, m_revision, &error))
        return finishWithError(error);
    // Without it the undo could not tell a later edit; the checkout itself stands either way.
    std::optional<ZODivWorkingTreeSnapshot> after = manager.snapshotForFilePaths(m_filePaths, true, nullptr);
    // Locked only after the git work, so a caller of filesAfterCheckout() never waits for the
    // checkout itself.
    const std::lock_guard lock(m_mutex);
    if (after)
        m_filesAfterCheckout = std::make_shared<const ZODivWorkingTreeSnapshot>(std::move(*after));
}
