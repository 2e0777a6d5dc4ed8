#pragma once

#include "GitCancellationToken.h"
#include "VLGitRepositoryOperation.h"

#include <QMap>
#include <QStringList>
#include <optional>

// Base of the operations that run the git-flow script: they build the argument vector, this base
// runs `git … flow-velto <arguments>` and ends with the script's error.
class VLGitFlowOperation : public VLGitRepositoryOperation {
public:
    using VLGitRepositoryOperation::VLGitRepositoryOperation;

    // Stops the script with everything it started (its merges and hooks), where it is.
    void cancel() override;
    // For an action's cancel: false when the operation is gone or over, with nothing to stop.
    static bool cancelIfRunning(const std::weak_ptr<VLGitFlowOperation>& operation);

protected:
    // False with the operation finished on its error. The script fetches a branch it finishes
    // whenever a remote-tracking branch of it is there: one already deleted on the remote first
    // loses that stale remote-tracking branch, so that the finish goes on locally.
    bool runGitFlowCommand(const QStringList& arguments, const QString& branchFetchedFromRemote = {});

private:
    void pruneBranchDeletedOnRemote(const QString& remoteName, const QString& branchName,
                                    const QMap<QString, QString>& environment);
    // The refs under refs/ but the remote-tracking branches, by full name.
    std::optional<QMap<QString, QString>> branchesAndTags() const;
    // A finish the script left part-way when it failed without a stop to resolve: finishing again
    // takes it up. Declined is the user's cancel of a question of the connection, at its push.
    ErrorPtr errorOfFinishStoppedPartWay(const QStringList& arguments, const QString& remoteName,
                                         bool isDeclined, const ErrorPtr& error) const;
    ErrorPtr errorOfStopInProgress(const QStringList& arguments, const ErrorPtr& error) const;
    std::optional<QString> wordsOfHookThatRefusedMerge(const QVariantMap& gitUserInfo) const;
    QString finishAgainSuggestion(const QStringList& arguments) const;

    const std::shared_ptr<GitCancellationToken> m_cancellationToken = GitCancellationToken::make();
};
