#pragma once

#include "VLGitCommit.h"
#include "VLGitRepositoryOperation.h"

#include <QList>
#include <QStringList>
#include <mutex>

// The commit each revision names, one per revision in the order given (a revision given twice
// gives its commit twice; none, none). Any revision that names no commit fails the whole load. A
// read of the history group.
class VLGitLoadSingleCommitsOperation : public VLGitRepositoryOperation {
public:
    VLGitLoadSingleCommitsOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                    const std::shared_ptr<VLGitRepository>& repository,
                                    QStringList revisions);

    // Once finished without error.
    QList<VLGitCommit> loadedCommits() const;

protected:
    void execute() override;

private:
    const QStringList m_revisions;
    mutable std::mutex m_mutex;
    QList<VLGitCommit> m_loadedCommits;
};
