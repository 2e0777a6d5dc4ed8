/*
 * Counts a ref's reflog entries through ZODivRefLogCommands and keeps the number for the caller to
 * read after success.
 */
#include "VLGitCountRefLogEntriesOperation.h"

#include "ZODivRefLogCommands.h"

VLGitCountRefLogEntriesOperation::VLGitCountRefLogEntriesOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QString fullRefName)
    : VLGitRepositoryOperation(
          std::move(managedObjectContext), repository,
          {.title = QStringLiteral("Count Reflog Entries"), .type = VLGitRepositoryOperationType::RefLog})
    , m_fullRefName(std::move(fullRefName))
{
}

void VLGitCountRefLogEntriesOperation::execute()
{
    ErrorPtr error;
    const auto count = ZODivRefLogCommands::numberOfEntries(gitRepository(), m_fullRefName, &error);
    // Tests for a missing value, not for zero: an empty reflog is a successful count of 0.
    if (!count) {
        finishWithError(error);
        return;
    }
    m_entryCount = *count;
}
