/*
 * Creates the nodes of a conversation tree and brings existing ones up to date. Each factory
 * copies what a row shows out of the pull request, comment or commit, and gives the node an
 * identifier that comes out the same when it is built again from the same source. A freshly built
 * node can thus be paired with one already in the tree, and updateWithItem moves the new values
 * into the old node and tells whether anything shown has changed.
 */
#include "VLPullRequestsConversationItem.h"

#include "Assert.h"
#include "KDStringAdditions.h"
#include "ManagedObject.h"
#include "VLPullRequestKeys.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"
#include "VLServicePullRequestComment.h"

#include <QTimeZone>

namespace {

using Item = VLPullRequestsConversationItem;

// A date beyond any real one, for the header and the add-comment item, whose place does not depend
// on when something happened.
QDateTime distantFuture()
{
    return QDateTime(QDate(4000, 12, 31), QTime(0, 0), Qt::UTC);
}

// The digest depends on the record's URI and not on its contents, so editing a title or a comment
// keeps the identifier. The factories append a suffix, since the header and the body come from the
// same pull request and would otherwise share one.
QString recordIdentifier(const ManagedObject& record)
{
    return KDMD5HexString(record.objectID().uriRepresentation().toString(QUrl::FullyEncoded).toUtf8());
}

// Converted to UTC first, so that 12:00 at +02:00 and 10:00 UTC give the same identifier. The text
// holds whole seconds.
QString dateIdentifier(const QDateTime& date)
{
    return KDMD5HexString(date.toUTC().toString(Qt::ISODate).toUtf8());
}

} // namespace

VLPullRequestsConversationItem::VLPullRequestsConversationItem(Kind kind, QString identifier)
    : KDTreeNode(std::move(identifier))
    , m_kind(kind)
{
}

// The user name wins over the full name, and the fixed text covers a record with neither as well
// as a missing user, for whom the factories pass two empty strings.
QString VLPullRequestsConversationItem::displayUserName(const QString& username, const QString& fullName)
{
    if (!username.isEmpty())
        return username;
    if (!fullName.isEmpty())
        return fullName;
    return QStringLiteral("unknown_user");
}

// A tree has one root, so a constant serves as its identifier.
std::shared_ptr<Item> VLPullRequestsConversationItem::rootItem()
{
    return std::make_shared<Item>(Kind::Root, QStringLiteral("VLPullRequestsConversationRootItem"));
}

// The values are a snapshot: later changes of the record show only after a new item is built and
// passed to updateWithItem.
std::shared_ptr<Item> VLPullRequestsConversationItem::headerItemWithPullRequest(
    const std::shared_ptr<VLServicePullRequest>& pullRequest)
{
    VL_ASSERT(pullRequest, "Invalid parameter not satisfying: servicePullRequest");
    auto item = std::make_shared<Item>(Kind::Header, recordIdentifier(*pullRequest) + QStringLiteral("HeaderItem"));
    item->m_pullRequest = pullRequest;
    item->m_itemDate = distantFuture();
    item->m_title = pullRequest->title();
    item->m_number = pullRequest->number();
    item->m_numberOfCommits = pullRequest->numberOfCommits();
    // Either branch may be missing, in which case its name stays empty.
    if (const auto head = pullRequest->branch())
        item->m_branchName = head->refName();
    if (const auto base = pullRequest->baseBranch())
        item->m_baseBranchName = base->refName();
    const auto user = pullRequest->user();
    item->m_username = displayUserName(user ? user->username() : QString(), user ? user->fullName() : QString());
    item->m_userAvatarURL = user ? user->avatarURL() : QUrl();
    for (const auto& assignee : pullRequest->assignees())
        item->m_assignees.append(displayUserName(assignee->username(), assignee->fullName()));
    switch (pullRequest->state()) {
    case VLServicePullRequestState::Open:
        // Draft is told apart for open pull requests only; a closed or merged one shows that state
        // whether it was a draft or not.
        item->m_stateName = pullRequest->isDraft() ? QStringLiteral("Draft") : QStringLiteral("Open");
        break;
    case VLServicePullRequestState::Closed:
        item->m_stateName = QStringLiteral("Closed");
        break;
    case VLServicePullRequestState::Merged:
        item->m_stateName = QStringLiteral("Merged");
        break;
    // A state without a name of its own leaves the text empty.
    case VLServicePullRequestState::Other:
        break;
    }
    return item;
}

// Takes its date from the pull request's creation, unlike the header made from the same record.
// The creation date is stored twice: as the item's date, and as the value that sameValues
// compares.
std::shared_ptr<Item> VLPullRequestsConversationItem::bodyItemWithPullRequest(
    const std::shared_ptr<VLServicePullRequest>& pullRequest)
{
    VL_ASSERT(pullRequest, "Invalid parameter not satisfying: servicePullRequest");
    auto item = std::make_shared<Item>(Kind::Body, recordIdentifier(*pullRequest) + QStringLiteral("BodyItem"));
    item->m_pullRequest = pullRequest;
    item->m_itemDate = pullRequest->createdAt();
    item->m_createdAt = pullRequest->createdAt();
    item->m_body = pullRequest->body();
    const auto user = pullRequest->user();
    item->m_username = displayUserName(user ? user->username() : QString(), user ? user->fullName() : QString());
    item->m_userAvatarURL = user ? user->avatarURL() : QUrl();
    return item;
}

// The only factory that sets an update date. The item's date stays the creation date, so editing a
// comment does not move it in time.
std::shared_ptr<Item> VLPullRequestsConversationItem::commentItemWithPullRequestComment(
    const std::shared_ptr<VLServicePullRequestComment>& comment)
{
    VL_ASSERT(comment, "Invalid parameter not satisfying: servicePullRequestComment");
    auto item = std::make_shared<Item>(Kind::Comment, recordIdentifier(*comment) + QStringLiteral("CommentItem"));
    item->m_comment = comment;
    item->m_itemDate = comment->createdAt();
    item->m_createdAt = comment->createdAt();
    item->m_updatedAt = comment->updatedAt();
    item->m_body = comment->body();
    const auto user = comment->user();
    item->m_username = displayUserName(user ? user->username() : QString(), user ? user->fullName() : QString());
    item->m_userAvatarURL = user ? user->avatarURL() : QUrl();
    return item;
}

// The date alone makes the identifier, so groups for the same moment get the same one. An invalid
// date has no usable text to digest, hence the assertion.
std::shared_ptr<Item> VLPullRequestsConversationItem::commitGroupItemWithDate(const QDateTime& date)
{
    VL_ASSERT(date.isValid(), "Invalid parameter not satisfying: date");
    auto item = std::make_shared<Item>(Kind::CommitGroup, dateIdentifier(date) + QStringLiteral("CommitGroupItem"));
    item->m_itemDate = date;
    item->m_createdAt = date;
    return item;
}

// The commit hash already identifies the commit, so it is used as it is, without a digest. The
// date is the committer's and not the author's; the two differ after a rebase, for example.
std::shared_ptr<Item> VLPullRequestsConversationItem::commitItemWithCommit(const VLGitCommit& commit)
{
    auto item = std::make_shared<Item>(Kind::Commit, commit.commitHash() + QStringLiteral("CommitItem"));
    item->m_commit = commit;
    item->m_itemDate = commit.committerDate();
    item->m_createdAt = commit.committerDate();
    item->m_title = commit.subject();
    // A commit may lack an author name or address; both become empty strings here.
    item->m_authorName = commit.author().name().value_or(QString());
    item->m_authorEmail = commit.author().email().value_or(QString());
    item->m_commitHash = commit.commitHash();
    return item;
}

// May carry the same date as a commit group; the suffix keeps their identifiers apart.
std::shared_ptr<Item> VLPullRequestsConversationItem::spacerItemWithDate(const QDateTime& date, double padding)
{
    VL_ASSERT(date.isValid(), "Invalid parameter not satisfying: date");
    auto item = std::make_shared<Item>(Kind::Spacer, dateIdentifier(date) + QStringLiteral("SpacerItem"));
    item->m_itemDate = date;
    item->m_createdAt = date;
    item->m_padding = padding;
    return item;
}

// The identifier is a constant and does not depend on the pull request, so the item for another
// pull request has the same one.
std::shared_ptr<Item> VLPullRequestsConversationItem::addCommentItemWithPullRequest(
    const std::shared_ptr<VLServicePullRequest>& pullRequest)
{
    auto item = std::make_shared<Item>(Kind::AddComment, QString::fromLatin1(AddCommentItemIdentifier));
    item->m_pullRequest = pullRequest;
    item->m_itemDate = distantFuture();
    return item;
}

// Compares what a row shows. The item date is left out because it either equals the creation date,
// which is compared, or is the fixed far date. Of the signature only its presence counts, and the
// commit itself is covered by its hash.
bool VLPullRequestsConversationItem::sameValues(const Item& item) const
{
    return m_title == item.m_title && m_body == item.m_body && m_username == item.m_username &&
           m_userAvatarURL == item.m_userAvatarURL && m_createdAt == item.m_createdAt &&
           m_updatedAt == item.m_updatedAt && m_number == item.m_number &&
           m_numberOfCommits == item.m_numberOfCommits && m_branchName == item.m_branchName &&
           m_baseBranchName == item.m_baseBranchName && m_assignees == item.m_assignees &&
           m_stateName == item.m_stateName && m_authorName == item.m_authorName &&
           m_authorEmail == item.m_authorEmail && m_commitHash == item.m_commitHash &&
           m_commit.has_value() == item.m_commit.has_value() &&
           (!m_commit || m_commit->gpgSignature().has_value() == item.m_commit->gpgSignature().has_value());
}

// The identifier is not touched, so the caller has to pass an item that stands for the same thing.
// The records are replaced even when the result is false, which only says that the row need not be
// drawn anew.
bool VLPullRequestsConversationItem::updateWithItem(const Item& item)
{
    // Items of different kinds fill different fields, so they are not mixed. An add-comment item
    // is left entirely as it is, including its pull request.
    if (m_kind != item.m_kind || m_kind == Kind::AddComment)
        return false;
    // Must come before the assignments, after which both items would be equal.
    const bool changed = !sameValues(item);
    const double padding = m_padding;
    m_itemDate = item.m_itemDate;
    m_pullRequest = item.m_pullRequest;
    m_comment = item.m_comment;
    m_commit = item.m_commit;
    m_title = item.m_title;
    m_body = item.m_body;
    m_username = item.m_username;
    m_userAvatarURL = item.m_userAvatarURL;
    m_createdAt = item.m_createdAt;
    m_updatedAt = item.m_updatedAt;
    m_number = item.m_number;
    m_numberOfCommits = item.m_numberOfCommits;
    m_branchName = item.m_branchName;
    m_baseBranchName = item.m_baseBranchName;
    m_assignees = item.m_assignees;
    m_stateName = item.m_stateName;
    m_authorName = item.m_authorName;
    m_authorEmail = item.m_authorEmail;
    m_commitHash = item.m_commitHash;
    // A spacer keeps its padding.
    m_padding = padding;
    return changed;
}

// Makes the date readable by name next to the keys that the base class answers.
QVariant VLPullRequestsConversationItem::valueForKey(const QString& key) const
{
    if (key == QLatin1String("itemDate"))
        return m_itemDate;
    return KDTreeNode::valueForKey(key);
}
