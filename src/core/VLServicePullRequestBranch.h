#pragma once

#include "ManagedObject.h"

class VLGitBranch;
class VLGitRemoteBranch;
class VLGitRepository;
class VLServiceAccount;
class VLServicePullRequest;
class VLServiceRepository;

// The head or the base side of one pull request: the branch as the service last named it.
class VLServicePullRequestBranch : public ManagedObject {
public:
    static QString entityName() { return QStringLiteral("VLServicePullRequestBranch"); }

    static std::shared_ptr<VLServicePullRequestBranch> servicePullRequestBranchWithRefName(
        const QString& refName, const QString& commitHash, const std::shared_ptr<VLServiceAccount>& user,
        const std::shared_ptr<VLServiceRepository>& repository, ManagedObjectContext& managedObjectContext);
    // The name under which a service addresses a head branch of another repository: GitHub's
    // "owner:branch", every other service's branch name alone.
    static QString makeForkedPullRequestBranchNameWithServiceRepository(const VLServiceRepository& repository,
                                                                        const QString& refName);
    // Commits, files and lines are all known and something changed.
    static bool statisticsAvailableForPullRequest(const VLServicePullRequest& pullRequest);

    QString uuid() const { return stringValue(QStringLiteral("uuid")); }
    QDateTime creationDate() const { return dateValue(QStringLiteral("creationDate")); }
    QDateTime lastModifiedDate() const { return dateValue(QStringLiteral("lastModifiedDate")); }
    // The short name on the service, without "refs/heads/".
    QString refName() const { return stringValue(QStringLiteral("refName")); }
    void setRefName(const QString& refName) { setValue(QStringLiteral("refName"), refName); }
    QString commitHash() const { return stringValue(QStringLiteral("commitHash")); }
    void setCommitHash(const QString& hash) { setValue(QStringLiteral("commitHash"), hash); }
    std::shared_ptr<VLServiceAccount> user() const;
    void setUser(const std::shared_ptr<VLServiceAccount>& user);
    std::shared_ptr<VLServiceRepository> repository() const;
    void setRepository(const std::shared_ptr<VLServiceRepository>& repository);
    std::shared_ptr<VLServicePullRequest> headPullRequest() const;
    std::shared_ptr<VLServicePullRequest> basePullRequest() const;

    // The remote branch of the clone that carries this branch: over the clone's remotes linked to
    // the branch's service repository, in relevance order, the first that has it.
    std::shared_ptr<VLGitRemoteBranch> remoteBranchInRepository(const VLGitRepository& repository) const;
    QString matchingRefNameInRepository(const VLGitRepository& repository) const;
    QString commitHashInRepository(const VLGitRepository& repository) const;
    // The clone's branch of the same name, only when it tracks that remote branch.
    std::shared_ptr<VLGitBranch>
    localBranchThatTracksCorrectRemoteBranchInRepository(const VLGitRepository& repository) const;

    QVariantMap dictionaryRepresentation() const;

protected:
    void awakeFromInsert() override;
    void willSave() override;

private:
    // A base branch that moved to another branch, or a head with a new commit on a service that
    // leaves statistics to the clone, makes known statistics zero until they are computed again.
    void resetStatsIfNecessary();
};
