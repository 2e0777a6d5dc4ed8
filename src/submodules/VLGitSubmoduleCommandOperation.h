#pragma once

#include "GitCancellationToken.h"
#include "VLGitRemoteConnection.h"
#include "VLGitRepositoryOperation.h"

#include <functional>
#include <memory>
#include <mutex>

class ZODivSubmoduleCommand;

// Base of the submodule operations that clone or fetch (add, update): the command gets the
// connection's environment (git's own without one), its progress becomes the operation's and
// reaches the progress handler, and a cancel ends git at once.
class VLGitSubmoduleCommandOperation : public VLGitRepositoryOperation {
public:
    using ProgressHandler = std::function<void(double value, const QString& output)>;

    using VLGitRepositoryOperation::VLGitRepositoryOperation;
    ~VLGitSubmoduleCommandOperation() override;

    VLGitRemoteConnectionPtr remoteConnection() const;
    void setRemoteConnection(VLGitRemoteConnectionPtr connection);
    // Called on the worker thread at every progress report; set before the operation starts.
    void setProgressHandler(ProgressHandler handler) { m_progressHandler = std::move(handler); }

    void cancel() override;

protected:
    // git's failure after the user cancelled its question (a password, a key's passphrase, a host
    // key) is the cancellation: nothing to show.
    ErrorPtr mappedErrorForGitError(const ErrorPtr& gitError) const override;
    // Runs the command to its end on this worker thread; its failure becomes the operation's.
    void executeSubmoduleCommand(std::unique_ptr<ZODivSubmoduleCommand> command);
    // The same, its failure handed back instead.
    ErrorPtr runSubmoduleCommand(std::unique_ptr<ZODivSubmoduleCommand> command);

private:
    mutable std::mutex m_mutex;
    VLGitRemoteConnectionPtr m_remoteConnection;
    // The askpass run of the last command's environment.
    QString m_askpassRun;
    ProgressHandler m_progressHandler;
    const std::shared_ptr<GitCancellationToken> m_cancellationToken = GitCancellationToken::make();
};
