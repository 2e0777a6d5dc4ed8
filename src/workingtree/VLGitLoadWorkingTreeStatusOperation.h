#pragma once

#include "VLGitRepositoryOperation.h"
#include "VLGitWorkingTreeStatus.h"

#include <functional>
#include <mutex>
#include <optional>

class GitCancellationToken;

// Reads the status of every path of the working tree and index and the merge in progress, side by
// side, into one status record. A write operation of the working-tree group, so loads never
// overlap each other or a change of the working tree.
class VLGitLoadWorkingTreeStatusOperation : public VLGitRepositoryOperation {
public:
    VLGitLoadWorkingTreeStatusOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                        const std::shared_ptr<VLGitRepository>& repository,
                                        VLGitStatusOptions options);
    static std::shared_ptr<VLGitLoadWorkingTreeStatusOperation>
    operationWithManagedObjectContext(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                      const std::shared_ptr<VLGitRepository>& repository,
                                      VLGitStatusOptions options);

    VLGitStatusOptions options() const { return m_options; }
    // Asked when the load starts: true ends it at once without a record (a newer load is on its way).
    void setSupersededCheck(std::function<bool()> check) { m_supersededCheck = std::move(check); }

    // Absent until a load succeeded, and after a load that was superseded or cancelled.
    std::optional<VLGitWorkingTreeStatus> workingTreeStatus() const;
    // How long git took to list the entries.
    double entriesLoadSeconds() const;
    void cancel() override;

    // The Git layer's status options for the bits.
    static struct ZODivWorkingTreeStatusOptions gitStatusOptionsFromOptions(VLGitStatusOptions options);

protected:
    void execute() override;

private:
    std::optional<QList<VLGitWorkingTreeEntry>> loadWorkingTreeEntries(ErrorPtr* error);

    const VLGitStatusOptions m_options;
    const std::shared_ptr<GitCancellationToken> m_cancellationToken;
    std::function<bool()> m_supersededCheck;
    mutable std::mutex m_mutex;
    std::optional<VLGitWorkingTreeStatus> m_workingTreeStatus;
    double m_entriesLoadSeconds = 0;
};
