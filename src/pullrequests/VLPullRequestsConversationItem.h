#pragma once

#include "KDTreeNode.h"
#include "VLGitCommit.h"

#include <QDateTime>
#include <QUrl>
#include <memory>

class VLServicePullRequest;
class VLServicePullRequestComment;

// One row of a pull request's conversation: the header, the description, a comment (its replies
// as children), a day of commits (its commits and a closing spacer as children), or the row that
// adds a comment. Identifiers come from the represented record (an MD5 of its URI, a commit hash,
// a day's date to the second), so a rebuilt timeline names the same rows alike.
class VLPullRequestsConversationItem : public KDTreeNode {
public:
    enum class Kind { Root, Header, Body, Comment, CommitGroup, Commit, Spacer, AddComment };

    // The identifier of the add-comment row, the one row without a record.
    static constexpr char AddCommentItemIdentifier[] = "VLPullRequestsConversationAddCommentItem";

    static std::shared_ptr<VLPullRequestsConversationItem> rootItem();
    static std::shared_ptr<VLPullRequestsConversationItem>
    headerItemWithPullRequest(const std::shared_ptr<VLServicePullRequest>& pullRequest);
    static std::shared_ptr<VLPullRequestsConversationItem>
    bodyItemWithPullRequest(const std::shared_ptr<VLServicePullRequest>& pullRequest);
    static std::shared_ptr<VLPullRequestsConversationItem>
    commentItemWithPullRequestComment(const std::shared_ptr<VLServicePullRequestComment>& comment);
    static std::shared_ptr<VLPullRequestsConversationItem> commitGroupItemWithDate(const QDateTime& date);
    static std::shared_ptr<VLPullRequestsConversationItem> commitItemWithCommit(const VLGitCommit& commit);
    static std::shared_ptr<VLPullRequestsConversationItem> spacerItemWithDate(const QDateTime& date, double padding);
    static std::shared_ptr<VLPullRequestsConversationItem>
    addCommentItemWithPullRequest(const std::shared_ptr<VLServicePullRequest>& pullRequest);

    // The author's user name, else the full name, else "unknown_user".
    static QString displayUserName(const QString& username, const QString& fullName);

    VLPullRequestsConversationItem(Kind kind, QString identifier);

    Kind kind() const { return m_kind; }
    // The order among siblings; the header and the add-comment row are in the distant future.
    QDateTime itemDate() const { return m_itemDate; }
    const std::shared_ptr<VLServicePullRequest>& servicePullRequest() const { return m_pullRequest; }
    const std::shared_ptr<VLServicePullRequestComment>& servicePullRequestComment() const { return m_comment; }
    const std::optional<VLGitCommit>& commit() const { return m_commit; }

    // Header: the title; commit: the subject.
    const QString& title() const { return m_title; }
    // Body and comment: the markdown text.
    const QString& body() const { return m_body; }
    const QString& username() const { return m_username; }
    const QUrl& userAvatarURL() const { return m_userAvatarURL; }
    const QDateTime& createdAt() const { return m_createdAt; }
    const QDateTime& updatedAt() const { return m_updatedAt; }
    qint64 number() const { return m_number; }
    // Header: the pull request's own count; day group: the commits it holds.
    qint64 numberOfCommits() const { return m_numberOfCommits; }
    void setNumberOfCommits(qint64 count) { m_numberOfCommits = count; }
    const QString& branchName() const { return m_branchName; }
    const QString& baseBranchName() const { return m_baseBranchName; }
    const QStringList& assignees() const { return m_assignees; }
    // Header: "Open", "Draft", "Closed", "Merged" or none.
    const QString& stateName() const { return m_stateName; }
    const QString& authorName() const { return m_authorName; }
    const QString& authorEmail() const { return m_authorEmail; }
    const QString& commitHash() const { return m_commitHash; }
    double padding() const { return m_padding; }

    // Takes over the values of a newly built item of the same kind; the add-comment row keeps its
    // own. Answers whether anything shown changed.
    bool updateWithItem(const VLPullRequestsConversationItem& item);

    QVariant valueForKey(const QString& key) const override;

private:
    bool sameValues(const VLPullRequestsConversationItem& item) const;

    Kind m_kind;
    QDateTime m_itemDate;
    std::shared_ptr<VLServicePullRequest> m_pullRequest;
    std::shared_ptr<VLServicePullRequestComment> m_comment;
    std::optional<VLGitCommit> m_commit;
    QString m_title;
    QString m_body;
    QString m_username;
    QUrl m_userAvatarURL;
    QDateTime m_createdAt;
    QDateTime m_updatedAt;
    qint64 m_number = -1;
    qint64 m_numberOfCommits = 0;
    QString m_branchName;
    QString m_baseBranchName;
    QStringList m_assignees;
    QString m_stateName;
    QString m_authorName;
    QString m_authorEmail;
    QString m_commitHash;
    double m_padding = 0;
};
