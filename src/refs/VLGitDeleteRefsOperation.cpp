#include "VLGitDeleteRefsOperation.h"

#include "ZODivRefCommands.h"

VLGitDeleteRefsOperation::VLGitDeleteRefsOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                                   const std::shared_ptr<VLGitRepository>& repository,
                                                   QStringList refNames)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Delete Refs"),
                                .type = VLGitRepositoryOperationType::Refs,
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupRepository)}})
    , m_refNames(std::move(refNames))
{
}

void VLGitDeleteRefsOperation::execute()
{
    ErrorPtr error;
    if (!ZODivRefCommands::deleteRefs(gitRepository(), m_refNames, &error))
        finishWithError(error);
}
