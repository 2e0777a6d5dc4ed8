/*
 * Writes or clears the repository's description. When a holder for the replaced file is given, the
 * old contents are read and stored in it before the write, so that a restore operation sharing the
 * holder can put them back.
 */
#include "VLGitSetRepositoryDescriptionOperation.h"

#include "VLGitReplacedDescription.h"
#include "ZODivRepository.h"

VLGitSetRepositoryDescriptionOperation::VLGitSetRepositoryDescriptionOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, std::optional<QString> userDescription,
    std::shared_ptr<VLGitReplacedDescription> replaced)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Set Repository Description"),
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupRepository)}})
    , m_userDescription(std::move(userDescription))
    , m_replaced(std::move(replaced))
{
}

// Passes no holder, so an operation made here keeps no copy of the old file.
std::shared_ptr<VLGitSetRepositoryDescriptionOperation>
VLGitSetRepositoryDescriptionOperation::operationWithManagedObjectContext(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, const std::optional<QString>& userDescription)
{
    return std::make_shared<VLGitSetRepositoryDescriptionOperation>(std::move(managedObjectContext),
                                                                    repository, userDescription);
}

void VLGitSetRepositoryDescriptionOperation::execute()
{
    ErrorPtr error;
    if (m_replaced) {
        std::optional<QByteArray> contents;
        // A failed read ends the operation before the write, because the old file could not be put
        // back afterwards.
        if (!gitRepository().descriptionFileContents(&contents, &error)) {
            finishWithError(error);
            return;
        }
        // Has to happen before setDescription replaces the file. Contents may be absent here,
        // which records that there was no file.
        m_replaced->take(std::move(contents));
    }
    if (!gitRepository().setDescription(m_userDescription, &error))
        finishWithError(error);
}
