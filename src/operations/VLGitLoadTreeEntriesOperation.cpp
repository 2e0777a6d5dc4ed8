/*
 * Streams a revision's tree entries from git, converts each batch, hands it to the optional
 * handler and gathers it in a local list. The list is published under the mutex only when the
 * stream succeeds. The flags and the handler are read without a lock, so they must be set before
 * the operation is started.
 */
#include "VLGitLoadTreeEntriesOperation.h"

#include "Assert.h"
#include "ZODivTreeEntry.h"

VLGitLoadTreeEntriesOperation::VLGitLoadTreeEntriesOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QString revision, std::optional<QString> filePath)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Load Tree Entries"),
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupHistory)}})
    , m_revision(std::move(revision))
    , m_filePath(std::move(filePath))
{
    VL_PARAMETER_ASSERT(!m_revision.isEmpty(), "revision");
}

QList<VLGitTreeEntry> VLGitLoadTreeEntriesOperation::loadedTreeEntries() const
{
    const std::lock_guard lock(m_mutex);
    return m_loadedTreeEntries;
}

void VLGitLoadTreeEntriesOperation::execute()
{
    ErrorPtr error;
    ZODivTreeEntryOptions options = 0;
    if (m_recursive)
        options |= ZODivTreeEntryOptionRecursive;
    if (m_listsFilesOnly)
        options |= ZODivTreeEntryOptionFilesOnly;
    // Each batch is made into entries as it arrives, so that a reader of the batches sees them
    // while git lists the rest.
    QList<VLGitTreeEntry> entries;
    // Captures the local list by reference, so it may be called only while the stream call below
    // is running.
    const auto addBatch = [this, &entries](ZODivTreeEntry::Batch&& gitEntries) {
        QList<VLGitTreeEntry> batch;
        batch.reserve(gitEntries.size());
        for (const ZODivTreeEntry& entry : gitEntries)
            batch.append(VLGitTreeEntry::treeEntryWithZODivTreeEntry(entry, repositoryDescriptor()));
        // The handler must come before the append, which moves the batch's entries away.
        if (m_batchHandler)
            m_batchHandler(batch);
        entries.append(std::move(batch));
    };
    // After a failure the handler may already have seen batches, while loadedTreeEntries() stays
    // empty.
    if (!ZODivTreeEntry::streamTreeEntriesForRevision(m_revision, m_filePath, gitRepository(), options,
                                                      addBatch, &error))
        return finishWithError(error);
    const std::lock_guard lock(m_mutex);
    m_loadedTreeEntries = std::move(entries);
}
