/*
 * Reads a page of one ref's reflog through the ref log commands and converts each git entry to the
 * application's own type. The description sets just a title and a type, leaving the write flag and
 * the groups at their defaults.
 */
#include "VLGitLoadRefLogEntriesOperation.h"

#include "ZODivRefLogCommands.h"

VLGitLoadRefLogEntriesOperation::VLGitLoadRefLogEntriesOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QString fullRefName, unsigned limit, unsigned offset,
    QString searchPattern)
    : VLGitRepositoryOperation(
          std::move(managedObjectContext), repository,
          {.title = QStringLiteral("Load Reflog Entries"), .type = VLGitRepositoryOperationType::RefLog})
    , m_fullRefName(std::move(fullRefName))
    , m_limit(limit)
    , m_offset(offset)
    , m_searchPattern(std::move(searchPattern))
{
}

void VLGitLoadRefLogEntriesOperation::execute()
{
    ErrorPtr error;
    // An unset result means failure, whereas a ref without matching entries gives a set but empty
    // list and so succeeds.
    const auto entries = ZODivRefLogCommands::entries(gitRepository(), m_fullRefName,
                                                      {m_limit, m_offset, m_searchPattern}, &error);
    if (!entries) {
        finishWithError(error);
        return;
    }
    // Reached only on success, so a failed read leaves the result list empty.
    m_refLogEntries.reserve(entries->size());
    for (const ZODivRefLogEntry& entry : *entries)
        m_refLogEntries.append(VLGitRefLogEntry::refLogEntryWithGitRefLogEntry(entry));
}
