#pragma once

#include "VLGitRepositoryOperation.h"

#include <functional>

// Base of the operations that change a repository's remotes in its configuration: type 8, writes,
// and nothing touched but the configuration; the remotes reload brings the records in line.
class VLGitRemoteConfigurationOperation : public VLGitRepositoryOperation {
public:
    using GitWork = std::function<bool(const ZODivRepository& repository, ErrorPtr* error)>;

    VLGitRemoteConfigurationOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                      const std::shared_ptr<VLGitRepository>& repository,
                                      const QString& title, QStringList groups, GitWork work);

    // Adds a remote with its fetch URL (git's default refspec).
    static std::shared_ptr<VLGitRemoteConfigurationOperation>
    addRemoteOperation(std::shared_ptr<ManagedObjectContext> context,
                       const std::shared_ptr<VLGitRepository>& repository, const QString& remoteName,
                       const QString& remoteURL);
    // Deletes in order; the first failure ends it, the remotes deleted before stay deleted.
    static std::shared_ptr<VLGitRemoteConfigurationOperation>
    deleteRemotesOperation(std::shared_ptr<ManagedObjectContext> context,
                           const std::shared_ptr<VLGitRepository>& repository,
                           const QStringList& remoteNames);
    static std::shared_ptr<VLGitRemoteConfigurationOperation>
    renameRemoteOperation(std::shared_ptr<ManagedObjectContext> context,
                          const std::shared_ptr<VLGitRepository>& repository, const QString& remoteName,
                          const QString& destinationRemoteName);

protected:
    void execute() override;

private:
    const GitWork m_work;
};
