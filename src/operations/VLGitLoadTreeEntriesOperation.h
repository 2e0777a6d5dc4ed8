#pragma once

#include "VLGitRepositoryOperation.h"
#include "VLGitTreeEntry.h"

#include <QList>
#include <functional>
#include <mutex>
#include <optional>

// The entries of a revision's tree, or of one folder in it; the whole tree below it when
// recursive. A read of the history group.
class VLGitLoadTreeEntriesOperation : public VLGitRepositoryOperation {
public:
    VLGitLoadTreeEntriesOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                  const std::shared_ptr<VLGitRepository>& repository, QString revision,
                                  std::optional<QString> filePath);

    void setRecursive(bool recursive) { m_recursive = recursive; }
    bool isRecursive() const { return m_recursive; }
    // With recursive: files and submodules only, without sizes (the cheaper listing).
    void setListsFilesOnly(bool listsFilesOnly) { m_listsFilesOnly = listsFilesOnly; }
    // Called on the operation's thread with each batch of entries as git lists them, in order,
    // before the operation ends; the entries are final only when it succeeds.
    using BatchHandler = std::function<void(const QList<VLGitTreeEntry>& batch)>;
    void setBatchHandler(BatchHandler batchHandler) { m_batchHandler = std::move(batchHandler); }
    QList<VLGitTreeEntry> loadedTreeEntries() const;

protected:
    void execute() override;

private:
    const QString m_revision;
    const std::optional<QString> m_filePath;
    bool m_recursive = false;
    bool m_listsFilesOnly = false;
    BatchHandler m_batchHandler;
    mutable std::mutex m_mutex;
    QList<VLGitTreeEntry> m_loadedTreeEntries;
};
