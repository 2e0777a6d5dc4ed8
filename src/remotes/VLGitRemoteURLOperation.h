#pragma once

#include "VLGitRemoteOperation.h"

// A remote operation against a bare URL instead of a stored remote (a pull request's fork): the
// connection given for it supplies the command's environment. Filed under its own type key
// ("VLGitRemoteURLOperation"), so that the checks over a repository's remote runs (a fetch skipped
// while the remote is being pulled) never count it; cancelling by identifier reaches it too.
class VLGitRemoteURLOperation : public VLGitRemoteOperation {
public:
    VLGitRemoteURLOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                            const std::shared_ptr<VLGitRepository>& repository,
                            VLGitRemoteConnectionPtr remoteConnection, VLGitRepositoryOperationTraits traits);

    QString remoteURLString() const override { return m_remoteURLString; }
    QString group() const override;

protected:
    // False, finishing with the invalid-argument error, for a URL that is none of git's remote
    // forms (an option, "ext::" and other command-running transports among them).
    bool validateRemoteURL();

private:
    const QString m_remoteURLString;
};
