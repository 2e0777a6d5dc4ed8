#pragma once

#include "VLGitRepositoryOperation.h"

#include <QList>

struct ZODivContributionInfo;

// Stores, per contributor, the commits authored and committed over all refs. A read of the
// history group only. The tree at HEAD is not read here: tree views load it when they show it, so
// that large trees cost nothing at every open.
class VLGitUpdateRepositoryStatsOperation : public VLGitRepositoryOperation {
public:
    VLGitUpdateRepositoryStatsOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                        VLGitRepositoryDescriptor repositoryDescriptor);
    static std::shared_ptr<VLGitUpdateRepositoryStatsOperation>
    operationWithManagedObjectContext(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                      const std::shared_ptr<VLGitRepository>& repository);

protected:
    void execute() override;

private:
    ErrorPtr updateContributors(const QList<ZODivContributionInfo>& authors,
                                const QList<ZODivContributionInfo>& committers);
};
