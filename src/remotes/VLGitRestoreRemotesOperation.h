#pragma once

#include "VLGitRemoteInfo.h"
#include "VLGitRepositoryOperation.h"

#include <QList>

// Re-creates deleted remotes from their snapshots: URL, refspec lists, push URL and fetch flags;
// a git-svn remote as git-svn set it up, by its configuration section. A snapshot that holds the
// section as its deletion read it gets that section back as it was. A snapshot that fails is
// left as far as it got, the others are still restored, and the first failure is the result.
class VLGitRestoreRemotesOperation : public VLGitRepositoryOperation {
public:
    VLGitRestoreRemotesOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                 const std::shared_ptr<VLGitRepository>& repository,
                                 QList<VLGitRemoteInfo> remoteInfos);

protected:
    void execute() override;

private:
    bool restoreRemote(const VLGitRemoteInfo& remoteInfo, ErrorPtr* error) const;
    bool restoreConfigurationSection(const VLGitRemoteInfo& remoteInfo, ErrorPtr* error) const;
    bool restoreTrackingBranches(const VLGitRemoteInfo& remoteInfo, ErrorPtr* error) const;

    const QList<VLGitRemoteInfo> m_remoteInfos;
};
