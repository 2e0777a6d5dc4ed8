#include "VLGitCreateRefOperation.h"

#include "ZODivRefCommands.h"

VLGitCreateRefOperation::VLGitCreateRefOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                                 const std::shared_ptr<VLGitRepository>& repository,
                                                 QString fullRefName, QString revision)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository)
    , m_fullRefName(std::move(fullRefName))
    , m_revision(std::move(revision))
{
}

QString VLGitCreateRefOperation::title() const
{
    return QStringLiteral("Create Ref");
}

VLGitRepositoryOperationType VLGitCreateRefOperation::type() const
{
    return VLGitRepositoryOperationType::Refs;
}

bool VLGitCreateRefOperation::isWriteOperation() const
{
    return true;
}

QStringList VLGitCreateRefOperation::groups() const
{
    return {QString::fromLatin1(VLGitOperationGroupRepository)};
}

void VLGitCreateRefOperation::execute()
{
    ErrorPtr error;
    if (!ZODivRefCommands::createRef(gitRepository(), m_fullRefName, m_revision, &error))
        finishWithError(error);
}
