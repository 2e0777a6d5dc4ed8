#include "VLGitLoadRefNamesOperation.h"

#include "ZODivRefCommands.h"

VLGitLoadRefNamesOperation::VLGitLoadRefNamesOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Load Ref Names"),
                                .type = VLGitRepositoryOperationType::Refs,
                                .isWriteOperation = false,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupRepository)}})
{
}

void VLGitLoadRefNamesOperation::execute()
{
    ErrorPtr error;
    std::optional<QStringList> names = ZODivRefCommands::allRefNames(gitRepository(), &error);
    if (!names) {
        finishWithError(error);
        return;
    }
    m_refNames = std::move(*names);
}
