#pragma once

#include "VLGitCommit.h"
#include "VLGitRepositoryOperation.h"

#include <QList>
#include <mutex>

// The commits whose hashes begin with digits the user typed, however many there are (none, one,
// or each that an ambiguous prefix names), never the commit of a ref named like the digits. A
// read of the history group.
class VLGitLoadCommitsWithHashPrefixOperation : public VLGitRepositoryOperation {
public:
    VLGitLoadCommitsWithHashPrefixOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                            const std::shared_ptr<VLGitRepository>& repository,
                                            QString hashPrefix);

    // Once finished without error.
    QList<VLGitCommit> loadedCommits() const;

protected:
    void execute() override;

private:
    const QString m_hashPrefix;
    mutable std::mutex m_mutex;
    QList<VLGitCommit> m_loadedCommits;
};
