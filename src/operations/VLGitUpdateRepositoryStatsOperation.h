#pragma once

#include "VLGitRepositoryOperation.h"
#include "VLGitTreeEntry.h"

#include <QList>
#include <mutex>

struct ZODivContributionInfo;

// Loads every entry of the tree at HEAD and stores, per contributor, the commits authored and
// committed over all refs. A read of the history group only.
class VLGitUpdateRepositoryStatsOperation : public VLGitRepositoryOperation {
public:
    VLGitUpdateRepositoryStatsOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                        VLGitRepositoryDescriptor repositoryDescriptor);
    static std::shared_ptr<VLGitUpdateRepositoryStatsOperation>
    operationWithManagedObjectContext(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                      const std::shared_ptr<VLGitRepository>& repository);

    // Set once the tree was read, even when a later step failed.
    QList<VLGitTreeEntry> loadedTreeEntries() const;
    void setLoadedTreeEntries(QList<VLGitTreeEntry> treeEntries);

protected:
    void execute() override;

private:
    ErrorPtr updateContributors(const QList<ZODivContributionInfo>& authors,
                                const QList<ZODivContributionInfo>& committers);

    mutable std::mutex m_treeEntriesMutex;
    QList<VLGitTreeEntry> m_loadedTreeEntries;
};
