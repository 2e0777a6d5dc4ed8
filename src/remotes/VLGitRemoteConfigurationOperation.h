#pragma once

#include "VLGitRemoteInfo.h"
#include "VLGitRepositoryOperation.h"

#include <functional>

struct ZODivSVNLayout;
enum class VLGitRefSpecType;
enum class VLGitRemoteSCMType;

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
    // Deletes in order; the first failure ends it, the remotes deleted before stay deleted. Each
    // remote's sections go into `removedSections` when given, read just before it goes.
    static std::shared_ptr<VLGitRemoteConfigurationOperation>
    deleteRemotesOperation(std::shared_ptr<ManagedObjectContext> context,
                           const std::shared_ptr<VLGitRepository>& repository, const QStringList& remoteNames,
                           std::shared_ptr<VLGitRemovedRemoteSections> removedSections = nullptr);
    // Deletes the remote a command added while its URL is still the one it was added with (a
    // password in either aside); refused, naming the URL it has now, once it was set to another
    // since (in a terminal, say). A remote gone already leaves nothing to do.
    static std::shared_ptr<VLGitRemoteConfigurationOperation>
    deleteAddedRemoteOperation(std::shared_ptr<ManagedObjectContext> context,
                               const std::shared_ptr<VLGitRepository>& repository, const QString& remoteName,
                               const QString& remoteURL);
    // A git-svn remote with its layout.
    static std::shared_ptr<VLGitRemoteConfigurationOperation>
    addSVNRemoteOperation(std::shared_ptr<ManagedObjectContext> context,
                          const std::shared_ptr<VLGitRepository>& repository, const QString& remoteName,
                          const QString& remoteURL, const ZODivSVNLayout& layout);
    static std::shared_ptr<VLGitRemoteConfigurationOperation>
    renameRemoteOperation(std::shared_ptr<ManagedObjectContext> context,
                          const std::shared_ptr<VLGitRepository>& repository, const QString& remoteName,
                          const QString& destinationRemoteName);

    // One refspec of the remote's list of that type: added without an old text, removed without a
    // new one, else replaced in its place. The texts are compared as they are written.
    static std::shared_ptr<VLGitRemoteConfigurationOperation>
    refSpecOperation(std::shared_ptr<ManagedObjectContext> context,
                     const std::shared_ptr<VLGitRepository>& repository, const QString& remoteName,
                     VLGitRefSpecType type, const QString& oldRefSpec, const QString& newRefSpec);
    // Whether "Fetch All" and automatic fetches leave the remote out (git's skipFetchAll and
    // skipDefaultUpdate, both written or both removed).
    static std::shared_ptr<VLGitRemoteConfigurationOperation>
    fetchModeOperation(std::shared_ptr<ManagedObjectContext> context,
                       const std::shared_ptr<VLGitRepository>& repository, const QString& remoteName,
                       VLGitRemoteSCMType scmType, bool skipsFetchAll);

protected:
    void execute() override;

private:
    const GitWork m_work;
};
