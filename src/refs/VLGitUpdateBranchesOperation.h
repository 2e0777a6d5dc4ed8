#pragma once

#include "VLGitUpdateKeptRefsOperation.h"
#include "ZODivBranch.h"

#include <QList>

// Refreshes the repository's branch records and their upstreams from git; the changeset says
// what changed (a branch whose upstream alone changed counts as updated).
class VLGitUpdateBranchesOperation : public VLGitUpdateKeptRefsOperation {
public:
    VLGitUpdateBranchesOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                 const std::shared_ptr<VLGitRepository>& repository);
    static std::shared_ptr<VLGitUpdateBranchesOperation>
    operationWithManagedObjectContext(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                      const std::shared_ptr<VLGitRepository>& repository,
                                      std::shared_ptr<VLGitKeptRefListing> keptListing = nullptr);

protected:
    std::optional<qsizetype> loadGitRefs(ErrorPtr* error) override;
    QByteArray keptListingOfGitRefs() const override;
    bool updateRecords(const std::shared_ptr<VLGitRepository>& repository,
                       const std::optional<QSet<QString>>& changedRefNames, VLUpdateChangeset& changeset,
                       ErrorPtr* error) override;

private:
    QList<ZODivBranch> m_gitBranches;
};
