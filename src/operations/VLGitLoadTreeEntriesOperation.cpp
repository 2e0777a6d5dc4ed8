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
    const auto gitEntries =
        ZODivTreeEntry::allTreeEntriesForRevision(m_revision, m_filePath, gitRepository(), options, &error);
    if (!gitEntries)
        return finishWithError(error);
    QList<VLGitTreeEntry> entries;
    entries.reserve(gitEntries->size());
    for (const ZODivTreeEntry& entry : *gitEntries)
        entries.append(VLGitTreeEntry::treeEntryWithZODivTreeEntry(entry, repositoryDescriptor()));
    const std::lock_guard lock(m_mutex);
    m_loadedTreeEntries = std::move(entries);
}
