#include "VLGitLoadRefNamesOperation.h"

#include "ZODivRefCommands.h"

VLGitLoadRefNamesOperation::VLGitLoadRefNamesOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository)
{
}

QString VLGitLoadRefNamesOperation::title() const
{
    return QStringLiteral("Load Ref Names");
}

VLGitRepositoryOperationType VLGitLoadRefNamesOperation::type() const
{
    return VLGitRepositoryOperationType::Refs;
}

bool VLGitLoadRefNamesOperation::isWriteOperation() const
{
    return false;
}

QStringList VLGitLoadRefNamesOperation::groups() const
{
    return {QString::fromLatin1(VLGitOperationGroupRepository)};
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
