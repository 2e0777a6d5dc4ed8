#pragma once

#include "VLGitRepositoryOperation.h"
#include "VLGitRevisionRange.h"

#include <QStringList>
#include <memory>
#include <mutex>

class VLGitChangeset;
class VLGitDiffOptions;

// The changed files of a revision range "start...end": what the end changed since its merge base
// with the start, restricted to the paths (all files without), with their lines added and deleted.
// A read of the history group.
class VLGitLoadRevisionRangeChangesetOperation : public VLGitRepositoryOperation {
public:
    VLGitLoadRevisionRangeChangesetOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                             const std::shared_ptr<VLGitRepository>& repository,
                                             VLGitRevisionRange revisionRange, QStringList filePaths,
                                             std::shared_ptr<const VLGitDiffOptions> diffOptions);

    std::shared_ptr<VLGitChangeset> loadedChangeset() const;
    QString title() const override;
    QStringList groups() const override;

protected:
    void execute() override;

private:
    const VLGitRevisionRange m_revisionRange;
    const QStringList m_filePaths;
    const std::shared_ptr<const VLGitDiffOptions> m_diffOptions;
    mutable std::mutex m_mutex;
    std::shared_ptr<VLGitChangeset> m_loadedChangeset;
};
