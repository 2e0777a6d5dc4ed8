#pragma once

#include "ManagedObject.h"
#include "VLServiceEnumerations.h"

#include <QUrl>

class VLServiceAccount;
class VLServicePullRequestBranch;
class VLServicePullRequestComment;
class VLServiceRepository;

// One pull request of a service repository, with its head and base branch records, which go with
// it. Statistics are -1 until the service or the clone tells them.
class VLServicePullRequest : public ManagedObject {
public:
    static QString entityName() { return QStringLiteral("VLServicePullRequest"); }

    static std::shared_ptr<VLServicePullRequest>
    servicePullRequestWithIdentifier(const QString& identifier, const std::shared_ptr<VLServiceAccount>& user,
                                     qint64 number, const QDateTime& createdAt,
                                     const std::shared_ptr<VLServiceRepository>& repository,
                                     ManagedObjectContext& managedObjectContext);
    static std::shared_ptr<VLServicePullRequest>
    servicePullRequestWithID(const ObjectID& objectID, ManagedObjectContext& context, ErrorPtr* error);
    static std::optional<QList<std::shared_ptr<VLServicePullRequest>>>
    fetchAllUnassociatedServicePullRequests(ManagedObjectContext& context, ErrorPtr* error);
    // Those loaded before the date, and those never loaded, with their repositories.
    static std::optional<QList<std::shared_ptr<VLServicePullRequest>>>
    fetchAllServicePullRequestsLastLoadedBefore(const QDateTime& date, ManagedObjectContext& context,
                                                ErrorPtr* error);
    static std::optional<QList<std::shared_ptr<VLServicePullRequest>>>
    fetchAllServicePullRequestsWithState(VLServicePullRequestState state,
                                         const std::shared_ptr<VLServiceRepository>& repository,
                                         ManagedObjectContext& context, ErrorPtr* error);

    QString uuid() const { return stringValue(QStringLiteral("uuid")); }
    QDateTime creationDate() const { return dateValue(QStringLiteral("creationDate")); }
    QDateTime lastModifiedDate() const { return dateValue(QStringLiteral("lastModifiedDate")); }
    // The service's ID in decimal: the key within one service repository.
    QString identifier() const { return stringValue(QStringLiteral("identifier")); }
    void setIdentifier(const QString& identifier) { setValue(QStringLiteral("identifier"), identifier); }
    // -1 where the service numbers none.
    qint64 number() const { return integerValue(QStringLiteral("number")); }
    void setNumber(qint64 number) { setValue(QStringLiteral("number"), number); }
    QString title() const { return stringValue(QStringLiteral("title")); }
    void setTitle(const QString& title) { setValue(QStringLiteral("title"), title); }
    QString body() const { return stringValue(QStringLiteral("body")); }
    void setBody(const QString& body) { setValue(QStringLiteral("body"), body); }
    VLServicePullRequestState state() const
    {
        return VLServicePullRequestState(integerValue(QStringLiteral("state")));
    }
    void setState(VLServicePullRequestState state) { setValue(QStringLiteral("state"), qint64(state)); }
    QDateTime createdAt() const { return dateValue(QStringLiteral("createdAt")); }
    void setCreatedAt(const QDateTime& date) { setValue(QStringLiteral("createdAt"), date); }
    QDateTime closedAt() const { return dateValue(QStringLiteral("closedAt")); }
    void setClosedAt(const QDateTime& date) { setValue(QStringLiteral("closedAt"), date); }
    QDateTime mergedAt() const { return dateValue(QStringLiteral("mergedAt")); }
    void setMergedAt(const QDateTime& date) { setValue(QStringLiteral("mergedAt"), date); }
    QDateTime lastLoadedDate() const { return dateValue(QStringLiteral("lastLoadedDate")); }
    void setLastLoadedDate(const QDateTime& date) { setValue(QStringLiteral("lastLoadedDate"), date); }
    QUrl webURL() const;
    // The address as stored, in its encoded form.
    QString webURLString() const { return stringValue(QStringLiteral("webURLString")); }
    // Takes the text in that form, as VLServicePullRequestAdapter::webURLStringFromString spells it.
    void setWebURLString(const QString& string);
    qint64 numberOfCommits() const { return integerValue(QStringLiteral("numberOfCommits")); }
    void setNumberOfCommits(qint64 value) { setValue(QStringLiteral("numberOfCommits"), value); }
    qint64 numberOfChangedFiles() const { return integerValue(QStringLiteral("numberOfChangedFiles")); }
    void setNumberOfChangedFiles(qint64 value) { setValue(QStringLiteral("numberOfChangedFiles"), value); }
    qint64 numberOfComments() const { return integerValue(QStringLiteral("numberOfComments")); }
    void setNumberOfComments(qint64 value) { setValue(QStringLiteral("numberOfComments"), value); }
    qint64 additions() const { return integerValue(QStringLiteral("additions")); }
    void setAdditions(qint64 value) { setValue(QStringLiteral("additions"), value); }
    qint64 deletions() const { return integerValue(QStringLiteral("deletions")); }
    void setDeletions(qint64 value) { setValue(QStringLiteral("deletions"), value); }
    // The service's revision, sent back with edits; -1 where it keeps none.
    qint64 version() const { return integerValue(QStringLiteral("version")); }
    void setVersion(qint64 version) { setValue(QStringLiteral("version"), version); }
    bool isMergeable() const { return boolValue(QStringLiteral("mergeable")); }
    void setMergeable(bool mergeable) { setValue(QStringLiteral("mergeable"), mergeable); }
    // The head branch lives in another repository than the base branch.
    bool isForkedRepository() const { return boolValue(QStringLiteral("forkedRepository")); }
    void setForkedRepository(bool forked) { setValue(QStringLiteral("forkedRepository"), forked); }
    // Open, but marked by its author as not ready for review; false in stores of earlier releases
    // until the next load.
    bool isDraft() const { return boolValue(QStringLiteral("draft")); }
    void setDraft(bool draft) { setValue(QStringLiteral("draft"), draft); }

    std::shared_ptr<VLServiceRepository> repository() const;
    void setRepository(const std::shared_ptr<VLServiceRepository>& repository);
    std::shared_ptr<VLServiceAccount> user() const;
    void setUser(const std::shared_ptr<VLServiceAccount>& user);
    // In the service's order.
    QList<std::shared_ptr<VLServiceAccount>> assignees() const;
    void setAssignees(const QList<std::shared_ptr<VLServiceAccount>>& assignees);
    std::shared_ptr<VLServicePullRequestBranch> branch() const;
    void setBranch(const std::shared_ptr<VLServicePullRequestBranch>& branch);
    std::shared_ptr<VLServicePullRequestBranch> baseBranch() const;
    void setBaseBranch(const std::shared_ptr<VLServicePullRequestBranch>& branch);
    QList<std::shared_ptr<VLServicePullRequestComment>> allComments() const;
    // Those that answer no other comment: the threads' first comments.
    QList<std::shared_ptr<VLServicePullRequestComment>> allMainComments() const;
    std::shared_ptr<VLServicePullRequestComment> pullRequestCommentForID(const QString& identifier) const;

    // GitHub's lists carry commits, files and lines; every other service's statistics come from
    // the clone. Told by the author's service.
    bool statisticsProvidedByService() const;
    bool needsUpdateStatistics() const;
    bool needsUpdateInformation() const { return needsUpdateStatistics(); }
    // "refs/pullrequests/<author>/<head branch>", where a fork's head is fetched; none when the
    // author has no user name or the name is no valid ref name.
    QString forkDataRefName() const;
    // Sets the four statistics the clone computes back to -1, unless the service provides them.
    void resetStatistics();

    QVariantMap dictionaryRepresentation() const;

protected:
    void awakeFromInsert() override;
    void willSave() override;
};
