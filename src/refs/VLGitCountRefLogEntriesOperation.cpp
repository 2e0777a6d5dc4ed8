#include "VLGitCountRefLogEntriesOperation.h"

#include "ZODivRefLogCommands.h"

VLGitCountRefLogEntriesOperation::VLGitCountRefLogEntriesOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext, const std::shared_ptr<VLGitRepository>& repository,
    QString fullRefName)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository)
    , m_fullRefName(std::move(fullRefName))
{
}

QString VLGitCountRefLogEntriesOperation::title() const
{
    return QStringLiteral("Count Reflog Entries");
}

VLGitRepositoryOperationType VLGitCountRefLogEntriesOperation::type() const
{
    return VLGitRepositoryOperationType::RefLog;
}

void VLGitCountRefLogEntriesOperation::execute()
{
    ErrorPtr error;
    const auto count = ZODivRefLogCommands::numberOfEntries(gitRepository(), m_fullRefName, &error);
    if (!count) {
        finishWithError(error);
        return;
    }
    m_entryCount = *count;
}
