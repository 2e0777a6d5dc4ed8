/*
 * Writes saved description contents back through the Git repository, undoing the write that saved
 * them. It is queued as a write of the repository group, like the operation it reverses.
 */
#include "VLGitRestoreRepositoryDescriptionOperation.h"

#include "VLGitReplacedDescription.h"
#include "ZODivRepository.h"

VLGitRestoreRepositoryDescriptionOperation::VLGitRestoreRepositoryDescriptionOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository,
    std::shared_ptr<const VLGitReplacedDescription> replaced)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Restore Repository Description"),
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupRepository)}})
    , m_replaced(std::move(replaced))
{
}

void VLGitRestoreRepositoryDescriptionOperation::execute()
{
    // Nothing taken is not the same as absent contents taken: the first leaves the file alone, the
    // second means there was no file before the write.
    if (!m_replaced || !m_replaced->isTaken())
        return;
    ErrorPtr error;
    if (!gitRepository().setDescriptionFileContents(m_replaced->contents(), &error))
        finishWithError(error);
}
