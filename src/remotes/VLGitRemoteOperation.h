#pragma once

#include "VLGitRemoteInfo.h"
#include "VLGitRepositoryOperation.h"

#include <QByteArray>
#include <QMap>
#include <memory>
#include <mutex>
#include <optional>

class GitArguments;
class GitCancellationToken;
class ZODivCommand;
class ZODivConfig;
class ZODivRefSpec;
class ZODivSVNCommand;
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
    ~VLGitRemoteOperation() override;

    const std::optional<VLGitRemoteInfo>& remoteInfo() const { return m_remoteInfo; }
    const QString& remoteName() const { return m_remoteName; }
    // Set by the subclass before it runs git; null runs git without a connection's variables.
    VLGitRemoteConnectionPtr remoteConnection() const;
    void setRemoteConnection(VLGitRemoteConnectionPtr connection);

    // Unattended runs (the automatic fetch) ask nobody for a secret or a host key.
    bool isUnattended() const { return m_unattended; }
    void setUnattended(bool unattended) { m_unattended = unattended; }

    virtual VLGitRemoteOperationType remoteOperationType() const = 0;
    // What the activity log shows of the run's refs; none by default.
    virtual QString refSpec() const { return {}; }
    // The bare URL of an operation without a stored remote (VLGitRemoteURLOperation); empty else.
    virtual QString remoteURLString() const { return {}; }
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
    // Runs a command that reports git's progress to its end on this worker thread, with the
    // connection's variables and the operation's cancel; its failure becomes the operation's.
    // Subclasses call it last in execute.
    void executeGitRemoteCommand(std::unique_ptr<ZODivCommand> command);
    // After each change of the progress of the command executeGitRemoteCommand runs, on its thread.
    virtual void gitProgressDidChange() {}
    // The same for git-svn, logging in as the user the SVN remote's URL names ("svn://ada@host/…").
    void executeGitSVNCommand(std::unique_ptr<ZODivSVNCommand> command);
    // The connection of that side of the remote becomes the operation's. Without a remote there
    // is none to take; a remote without one (no URL) fails, naming the remote, instead of running
    // git against whatever the configuration says.
    bool takeRemoteConnection(VLGitRemoteConnectionType side);
    // The refspec of a text (none for an empty one); false, finishing with the invalid-argument
    // error, for a text git could take for an option.
    bool refSpecFromString(const QString& text, std::optional<ZODivRefSpec>& refSpec);
    // The command executeGitRemoteCommand ran, for its results; null before.
    const ZODivCommand* gitCommand() const { return m_gitCommand.get(); }

private:
    ErrorPtr withRemoteName(const ErrorPtr& error) const;
    ErrorPtr withUnattendedReason(const ErrorPtr& error, const VLGitRemoteConnection& connection) const;
    ErrorPtr withStoredSecretRefusedReason(const ErrorPtr& error) const;
    ErrorPtr withTypedPasswordRefusedReason(const ErrorPtr& error) const;
    // Whether the URL git used holds a password: the model keeps URLs without theirs, so the
    // repository's configuration is read.
    bool usedURLWithPassword() const;
    // The credential helpers git asks for an http remote's password ("store", "cache --timeout=60"),
    // as the user's configuration names them; empty for another remote.
    QStringList credentialHelpersOfHTTPRemote() const;
    // The connection to the URL git makes of the remote's with its url.<base>.insteadOf (or
    // pushInsteadOf) settings; the same connection when they rewrite nothing.
    VLGitRemoteConnectionPtr connectionToTheURLGitUses(VLGitRemoteConnectionPtr connection,
                                                       VLGitRemoteConnectionType side) const;
    // A push URL that is the fetch URL shares one stored record, which holds the proxy and the
    // certificate check of the side read last: each side takes its own keys' instead, as the
    // configuration has them.
    VLGitRemoteConnectionPtr connectionWithTheSettingsOfItsSide(VLGitRemoteConnectionPtr connection,
                                                                VLGitRemoteConnectionType side,
                                                                const ZODivConfig& config) const;
    // The connection's variables for a git about to run, kept: its failure is judged with them.
    QMap<QString, QString> environmentOfNewRun();

    const std::optional<VLGitRemoteInfo> m_remoteInfo;
    const QString m_remoteName;
    mutable std::mutex m_mutex;
    VLGitRemoteConnectionPtr m_remoteConnection;
    QMap<QString, QString> m_lastRunEnvironment;
    bool m_unattended = false;
    const std::shared_ptr<GitCancellationToken> m_cancellationToken;
    std::unique_ptr<ZODivCommand> m_gitCommand;
};
