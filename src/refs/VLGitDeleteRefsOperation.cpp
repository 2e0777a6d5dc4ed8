#include "VLGitDeleteRefsOperation.h"

#include "ZODivRefCommands.h"

VLGitDeleteRefsOperation::VLGitDeleteRefsOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                                   const std::shared_ptr<VLGitRepository>& repository,
                                                   QStringList refNames)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository)
    , m_refNames(std::move(refNames))
{
}

QString VLGitDeleteRefsOperation::title() const
{
    return QStringLiteral("Delete Refs");
}

VLGitRepositoryOperationType VLGitDeleteRefsOperation::type() const
{
    return VLGitRepositoryOperationType::Refs;
}

bool VLGitDeleteRefsOperation::isWriteOperation() const
{
    return true;
}

QStringList VLGitDeleteRefsOperation::groups() const
{
    return {QString::fromLatin1(VLGitOperationGroupRepository)};
}

void VLGitDeleteRefsOperation::execute()
{
    ErrorPtr error;
    if (!ZODivRefCommands::deleteRefs(gitRepository(), m_refNames, &error))
        finishWithError(error);
}
