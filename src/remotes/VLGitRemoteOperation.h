#pragma once

#include "VLGitRemoteInfo.h"
#include "VLGitRepositoryOperation.h"

#include <QByteArray>
#include <QMap>
#include <mutex>
#include <optional>

class GitArguments;
class GitCancellationToken;
enum class VLGitRemoteOperationType;

// Base of the operations that reach a remote (fetch, pull, push, git-svn, LFS transfers): each
// git they run gets its connection's environment, a cancel ends that git at once, and a failure
// names the remote.
class VLGitRemoteOperation : public VLGitRepositoryOperation {
public:
    // Without a snapshot the operation works on the repository itself (remote ".").
    VLGitRemoteOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                         const std::shared_ptr<VLGitRepository>& repository,
                         std::optional<VLGitRemoteInfo> remoteInfo, VLGitRepositoryOperationTraits traits);

    const std::optional<VLGitRemoteInfo>& remoteInfo() const { return m_remoteInfo; }
    const QString& remoteName() const { return m_remoteName; }
    // Set by the subclass before it runs git; null runs git without a connection's variables.
    VLGitRemoteConnectionPtr remoteConnection() const;
    void setRemoteConnection(VLGitRemoteConnectionPtr connection);

    virtual VLGitRemoteOperationType remoteOperationType() const = 0;
    // Every remote operation is filed under one type key, so that the queue lists and cancels them.
    QString group() const override;

    void cancel() override;
    ErrorPtr mappedErrorForGitError(const ErrorPtr& gitError) const override;

protected:
    // Runs git in the repository with the connection's variables; standard output, or none and
    // the error (cancelled once the operation is). The caller finishes with the error.
    std::optional<QByteArray> runGitRemoteCommand(const GitArguments& arguments, ErrorPtr* error);
    // The variables the connection gives a command.
    QMap<QString, QString> remoteCommandEnvironment() const;
    const std::shared_ptr<GitCancellationToken>& cancellationToken() const { return m_cancellationToken; }

private:
    ErrorPtr withRemoteName(const ErrorPtr& error) const;

    const std::optional<VLGitRemoteInfo> m_remoteInfo;
    const QString m_remoteName;
    mutable std::mutex m_mutex;
    VLGitRemoteConnectionPtr m_remoteConnection;
    const std::shared_ptr<GitCancellationToken> m_cancellationToken;
};
