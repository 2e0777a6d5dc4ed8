#pragma once

#include "VLGitOperation.h"
#include "VLGitRemoteConnection.h"

#include <QMap>

class GitCancellationToken;

// Tries a connection against its remote with the connection's variables: `git ls-remote --heads`
// for Git, a git-svn clone of revision 0 into a private folder removed afterwards for SVN. A cancel
// ends the running git at once. A Git connection of a repository's remote is tried in that
// repository's folder, so that its own configuration (a proxy, a CA file, `insteadOf`, an ssh
// command, `includeIf "gitdir:"`) applies to the check as it does to the fetch.
class VLGitValidateRemoteConnectionOperation : public VLGitOperation {
public:
    VLGitValidateRemoteConnectionOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                           VLGitRemoteConnectionPtr remoteConnection,
                                           QString repositoryFolderPath = {});

    const VLGitRemoteConnectionPtr& remoteConnection() const { return m_remoteConnection; }
    bool isValid() const { return m_valid; }

    void cancel() override;
    ErrorPtr mappedErrorForGitError(const ErrorPtr& gitError) const override;

protected:
    void execute() override;

private:
    const VLGitRemoteConnectionPtr m_remoteConnection;
    // Empty for a check outside any repository (a clone, a submodule).
    const QString m_repositoryFolderPath;
    const std::shared_ptr<GitCancellationToken> m_cancellationToken;
    std::atomic<bool> m_valid{false};
    // The check's own variables, written before git runs and read as its failure is mapped.
    QMap<QString, QString> m_runEnvironment;
};
