/*
 * Turns the conversation's items into the roles that the cell delegate reads: texts, bylines,
 * avatars, signatures and the commands a row offers. The items come from the item controller
 * through the provider set in setItemController(). data() finds the item of an index and derives
 * each answer from it at the time of the call, so a changed account or date style shows at the
 * next read. Commands travel as strings: rowActions() lists them, titleForRowAction() labels them
 * and the delegate sends the clicked one back in a signal.
 */
#include "VLPullRequestsConversationModel.h"

#include "UserDefaults.h"
#include "VLGPGSignatureImages.h"
#include "VLGitViewHelpers.h"
#include "VLPullRequestOneLineText.h"
#include "VLPullRequestsActionValidator.h"
#include "VLPullRequestsConversationItem.h"
#include "VLPullRequestsConversationItemController.h"
#include "VLPullRequestsReplyToCommentActionValidator.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestComment.h"
#include "VLServiceRepository.h"

namespace {

using Item = VLPullRequestsConversationItem;

// Dates in the style chosen under Preferences ▸ General, read at each call.
QString dateText(const QDateTime& date, bool includesTime)
{
    // Local time also decides the day where no time is shown: 23:30 UTC is already the next day
    // two hours further east.
    return VLGitViewHelpers::localizedStringValueFromDate(
        date.toLocalTime(), VLGitViewHelpers::userDateFormatStyle(), includesTime);
}

QString headerInfo(const Item& item)
{
    // One missing part leaves the whole sentence out, rather than showing it with a gap.
    if (item.username().isEmpty() || item.branchName().isEmpty() || item.baseBranchName().isEmpty())
        return {};
    // An unknown count (not yet computed) leaves the commits out.
    const qint64 commits = item.numberOfCommits();
    const QString base = VLPullRequestOneLineText(item.baseBranchName());
    const QString branch = VLPullRequestOneLineText(item.branchName());
    // The values go in with a single arg() call, which does not look for place markers in the text
    // it has inserted, so a branch name with "%2" in it stays as it is. The count is passed as a
    // string because that form of arg() takes only strings. A count of 0 uses the plural sentence.
    const QString info =
        commits < 0 ? VLPullRequestsConversationModel::tr("%1 wants to merge into %2 from %3")
                          .arg(item.username(), base, branch)
        : commits == 1 ? VLPullRequestsConversationModel::tr("%1 wants to merge 1 commit into %2 from %3")
                             .arg(item.username(), base, branch)
                       : VLPullRequestsConversationModel::tr("%1 wants to merge %2 commits into %3 from %4")
                             .arg(item.username(), QString::number(commits), base, branch);
    if (item.assignees().isEmpty())
        return info;
    QStringList assignees;
    for (const QString& assignee : item.assignees())
        assignees << VLPullRequestOneLineText(assignee);
    return VLPullRequestsConversationModel::tr("%1 · assigned to %2").arg(info, assignees.join(QStringLiteral(", ")));
}

QString displayText(const Item& item)
{
    switch (item.kind()) {
    case Item::Kind::Header: {
        const QString title = VLPullRequestOneLineText(item.title());
        // A number of -1 means there is none; otherwise 12 and "Fix" give "#12 Fix". The title is
        // inserted last, so a place marker within it is not replaced.
        return item.number() == -1 ? title : QStringLiteral("#%1 %2").arg(item.number()).arg(title);
    }
    case Item::Kind::Body:
    case Item::Kind::Comment:
        // The delegate does not draw this text for these two kinds, but the byline from TitleRole
        // and the document made from BodyRole.
        return item.username() + QStringLiteral(": ") + VLPullRequestOneLineText(item.body());
    case Item::Kind::CommitGroup:
        return (item.numberOfCommits() <= 1 ? VLPullRequestsConversationModel::tr("%1 commit added on %2")
                                            : VLPullRequestsConversationModel::tr("%1 commits added on %2"))
            .arg(QString::number(item.numberOfCommits()), dateText(item.itemDate(), false));
    case Item::Kind::Commit:
        return item.commitHash().left(7) + QLatin1Char(' ') + VLPullRequestOneLineText(item.title());
    case Item::Kind::AddComment:
        return VLPullRequestsConversationModel::tr("Add a comment…");
    case Item::Kind::Spacer:
    case Item::Kind::Root:
        break;
    }
    return {};
}

QString rowTitle(const Item& item)
{
    if (item.kind() == Item::Kind::Body)
        return VLPullRequestsConversationModel::tr("%1 created this pull request on %2")
            .arg(item.username(), dateText(item.createdAt(), true));
    if (item.kind() != Item::Kind::Comment)
        return {};
    // Services write an unedited comment's update date as its creation date.
    if (item.updatedAt().isValid() && item.updatedAt() > item.createdAt())
        return VLPullRequestsConversationModel::tr("%1 edited on %2")
            .arg(item.username(), dateText(item.updatedAt(), true));
    // Also used when the update date is invalid or not later than the creation date.
    return VLPullRequestsConversationModel::tr("%1 commented on %2")
        .arg(item.username(), dateText(item.createdAt(), true));
}

bool isAzureDevOps(const std::shared_ptr<VLServiceAccount>& author)
{
    // A missing author or service counts as not Azure DevOps, so the callers go on to their
    // general rules.
    const auto service = author ? author->service() : nullptr;
    return service && (service->type() == VLServiceType::AzureDevOps || service->type() == VLServiceType::AzureDevOpsServer);
}

// Only the user's own accounts edit; Azure DevOps lets anyone edit a description and nobody act
// on its comments from here. A deleted comment (no body) cannot be edited or deleted again.
// An account that writes: configured, with a token the service has not refused, not offline.
bool writes(const std::shared_ptr<VLServiceAccount>& account)
{
    return VLPullRequestsActionValidator::isConfiguredAccount(account);
}

// The list's order is that of the buttons from left to right. An empty list means no buttons, and
// for the add-comment row that it is drawn dimmed.
QStringList rowActions(const Item& item)
{
    if (item.kind() == Item::Kind::Body) {
        const auto author = item.servicePullRequest() ? item.servicePullRequest()->user() : nullptr;
        if (isAzureDevOps(author) || writes(author))
            return {QStringLiteral("editPullRequestBody:")};
        return {};
    }
    if (item.kind() == Item::Kind::AddComment) {
        const auto repository = item.servicePullRequest() ? item.servicePullRequest()->repository() : nullptr;
        if (repository && writes(repository->configuredAccount()))
            return {QStringLiteral("addComment:")};
        return {};
    }
    const auto& comment = item.servicePullRequestComment();
    if (item.kind() != Item::Kind::Comment || !comment)
        return {};
    const auto author = comment->user();
    if (isAzureDevOps(author))
        return {};
    // Two accounts count here: the comment author's for editing and deleting, the repository's
    // configured one for replying. Someone else's comment can thus offer Reply alone, while the
    // user's own comment with a text can offer Edit, Delete and Reply.
    QStringList actions;
    if (writes(author) && !item.body().isEmpty())
        actions << QStringLiteral("editComment:") << QStringLiteral("deleteComment:");
    // Replies follow the command's own rule (anyone's comment, with the user's own account for the
    // repository), so that no button offers what its command refuses.
    const auto pullRequest = comment->pullRequest();
    const auto repository = pullRequest ? pullRequest->repository() : nullptr;
    const auto account = repository ? repository->configuredAccount() : nullptr;
    const auto service = pullRequest && pullRequest->user() ? pullRequest->user()->service() : nullptr;
    // The service must be tested before the call, which takes it by reference.
    if (writes(account) && service &&
        VLPullRequestsReplyToCommentActionValidator::isAnswerable(*service, *comment))
        actions << QStringLiteral("replyToComment:");
    return actions;
}

QVariantList assigneesOf(const Item& item)
{
    QVariantList assignees;
    // Rows other than the header get an empty list.
    if (item.kind() != Item::Kind::Header || !item.servicePullRequest())
        return assignees;
    // The delegate's paintAssignees() reads these two keys, so a renamed key has to change there
    // as well. Without a full name the username supplies the letter drawn in place of a missing
    // avatar.
    for (const auto& assignee : item.servicePullRequest()->assignees())
        assignees.append(QVariantMap{
            {QStringLiteral("avatarURL"), assignee->avatarURL()},
            {QStringLiteral("name"), assignee->fullName().isEmpty() ? assignee->username() : assignee->fullName()}});
    return assignees;
}

} // namespace

// A new command for a description or comment needs its title here: an unknown one gets an empty
// label, and so a button of no width. The add-comment command has no title because its row draws
// its display text.
QString VLPullRequestsConversationModel::titleForRowAction(const QString& command)
{
    if (command == QLatin1String("editComment:") || command == QLatin1String("editPullRequestBody:"))
        return tr("Edit");
    if (command == QLatin1String("deleteComment:"))
        return tr("Delete");
    if (command == QLatin1String("replyToComment:"))
        return tr("Reply");
    return {};
}

void VLPullRequestsConversationModel::setItemController(VLPullRequestsConversationItemController* controller)
{
    if (!controller) {
        setRootNodesProvider({});
        return;
    }
    // The provider keeps the bare pointer, so the controller has to live as long as the model may
    // ask for nodes, or be taken out first by passing null. The written return type matters: a
    // deduced one would return a copy of the list instead of a reference to the controller's own.
    setRootNodesProvider([controller]() -> const QList<KDTreeNode::Pointer>& { return controller->items(); });
}

Item* VLPullRequestsConversationModel::itemForIndex(const QModelIndex& index) const
{
    // The cast is not checked, so the controller's tree may hold nodes of this item type only. A
    // null node stays null, which data() and flags() test for.
    return static_cast<Item*>(nodeForIndex(index));
}

QVariant VLPullRequestsConversationModel::data(const QModelIndex& index, int role) const
{
    const Item* item = itemForIndex(index);
    if (!item)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return displayText(*item);
    case KindRole:
        // As a plain number, which the delegate's kindOf() casts back to the kind.
        return int(item->kind());
    case IdentifierRole:
        return item->identifier();
    case BodyRole:
        return item->body();
    case UsernameRole:
        return item->username();
    case AvatarURLRole:
        return item->userAvatarURL();
    case TitleRole:
        return rowTitle(*item);
    case InfoRole:
        return item->kind() == Item::Kind::Header ? headerInfo(*item) : QVariant();
    case ActionsRole:
        return rowActions(*item);
    case SignatureIconRole:
        if (item->commit() && item->commit()->gpgSignature())
            return VLGPGSignatureImages::statusIndicatorImageForSignature(*item->commit()->gpgSignature());
        return {};
    case CanShowSignatureRole:
        // Stricter than the icon above, which is there for any signature: the mark reacts to a
        // click only if the signature is good and the preference to verify signatures is on.
        return item->commit() && item->commit()->gpgSignature() && item->commit()->gpgSignature()->isGoodSignature() &&
               UserDefaults::standardUserDefaults().boolForKey(QStringLiteral("VLUserDefaultsHistoryVerifiesGPGSignatures"));
    case AssigneesRole:
        return assigneesOf(*item);
    default:
        return {};
    }
}

Qt::ItemFlags VLPullRequestsConversationModel::flags(const QModelIndex& index) const
{
    const Item* item = itemForIndex(index);
    // The gap between entries is neither enabled nor selectable, so a selection cannot land on it.
    if (!item || item->kind() == Item::Kind::Spacer)
        return Qt::NoItemFlags;
    // The add-comment row is a button, not a place to select.
    if (item->kind() == Item::Kind::AddComment)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void VLPullRequestsConversationModel::pullRequestsConversationItemControllerDidReloadItems(
    VLPullRequestsConversationItemController&)
{
    // Passes the controller's callback on as a signal, so that listeners need not know the
    // controller.
    Q_EMIT itemsDidReload();
}
