#include "VLPullRequestsConversationModel.h"

#include "UserDefaults.h"
#include "VLGPGSignatureImages.h"
#include "VLPullRequestsConversationItem.h"
#include "VLPullRequestsConversationItemController.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestComment.h"

#include <QLocale>

namespace {

using Item = VLPullRequestsConversationItem;

const QList<KDTreeNode::Pointer> noNodes;

// Service text shows on one line where a row has one line: control characters become spaces.
QString oneLine(QString text)
{
    for (QChar& character : text)
        if (character.category() == QChar::Other_Control || character == QChar(0x2028) || character == QChar(0x2029))
            character = QLatin1Char(' ');
    return text;
}

QString headerInfo(const Item& item)
{
    const QString info = VLPullRequestsConversationModel::tr("%1 wants to merge %2 into %3")
                             .arg(item.username(), oneLine(item.branchName()), oneLine(item.baseBranchName()));
    if (item.assignees().isEmpty())
        return info;
    QStringList assignees;
    for (const QString& assignee : item.assignees())
        assignees << oneLine(assignee);
    return VLPullRequestsConversationModel::tr("%1 · assigned to %2").arg(info, assignees.join(QStringLiteral(", ")));
}

QString displayText(const Item& item)
{
    switch (item.kind()) {
    case Item::Kind::Header:
        return item.number() == -1 ? oneLine(item.title())
                                   : QStringLiteral("#%1 %2").arg(item.number()).arg(oneLine(item.title()));
    case Item::Kind::Body:
    case Item::Kind::Comment:
        return item.username() + QStringLiteral(": ") + oneLine(item.body());
    case Item::Kind::CommitGroup:
        return (item.numberOfCommits() == 1 ? VLPullRequestsConversationModel::tr("1 commit on %1")
                                            : VLPullRequestsConversationModel::tr("%1 commits on %2")
                                                  .arg(item.numberOfCommits()))
            .arg(QLocale().toString(item.itemDate().toLocalTime().date(), QLocale::ShortFormat));
    case Item::Kind::Commit:
        return item.commitHash().left(7) + QLatin1Char(' ') + oneLine(item.title());
    case Item::Kind::AddComment:
        return VLPullRequestsConversationModel::tr("Add a comment…");
    case Item::Kind::Spacer:
    case Item::Kind::Root:
        break;
    }
    return {};
}

bool isAzureDevOps(const std::shared_ptr<VLServiceAccount>& author)
{
    const auto service = author ? author->service() : nullptr;
    return service && (service->type() == VLServiceType::AzureDevOps || service->type() == VLServiceType::AzureDevOpsServer);
}

// Only the user's own accounts edit; Azure DevOps lets anyone edit a description and nobody act
// on its comments from here. A deleted comment (no body) cannot be edited or deleted again.
QStringList rowActions(const Item& item)
{
    if (item.kind() == Item::Kind::Body) {
        const auto author = item.servicePullRequest() ? item.servicePullRequest()->user() : nullptr;
        if (isAzureDevOps(author) || (author && author->isConfigured()))
            return {QStringLiteral("editPullRequestBody:")};
        return {};
    }
    const auto& comment = item.servicePullRequestComment();
    if (item.kind() != Item::Kind::Comment || !comment)
        return {};
    const auto author = comment->user();
    if (isAzureDevOps(author))
        return {};
    QStringList actions;
    if (author && author->isConfigured() && !item.body().isEmpty())
        actions << QStringLiteral("editComment:") << QStringLiteral("deleteComment:");
    // Replies follow the command's own rule, which wants the comment's author configured here,
    // so that no button offers what its command refuses.
    const auto service = author && author->isConfigured() ? author->service() : nullptr;
    if (service && (service->supportsPullRequestCommentReplies() ||
                    (service->supportsPullRequestCommentThreads() && !comment->parentComment())))
        actions << QStringLiteral("replyToComment:");
    return actions;
}

QVariantList assigneesOf(const Item& item)
{
    QVariantList assignees;
    if (item.kind() != Item::Kind::Header || !item.servicePullRequest())
        return assignees;
    for (const auto& assignee : item.servicePullRequest()->assignees())
        assignees.append(QVariantMap{
            {QStringLiteral("avatarURL"), assignee->avatarURL()},
            {QStringLiteral("name"), assignee->fullName().isEmpty() ? assignee->username() : assignee->fullName()}});
    return assignees;
}

} // namespace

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

VLPullRequestsConversationModel::VLPullRequestsConversationModel(QObject* parent)
    : QAbstractItemModel(parent)
{
}

VLPullRequestsConversationModel::~VLPullRequestsConversationModel() = default;

void VLPullRequestsConversationModel::setItemController(VLPullRequestsConversationItemController* controller)
{
    beginResetModel();
    m_itemController = controller;
    m_rowsByNode.clear();
    endResetModel();
}

const QList<KDTreeNode::Pointer>& VLPullRequestsConversationModel::childNodes(const KDTreeNode* parent) const
{
    if (!m_itemController)
        return noNodes;
    return parent ? parent->childNodes() : m_itemController->items();
}

int VLPullRequestsConversationModel::rowOfNode(const KDTreeNode* node) const
{
    const auto found = m_rowsByNode.constFind(node);
    if (found != m_rowsByNode.constEnd())
        return *found;
    const QList<KDTreeNode::Pointer>& siblings = childNodes(node->parentNode());
    for (int row = 0; row < siblings.size(); ++row)
        m_rowsByNode.insert(siblings[row].get(), row);
    return m_rowsByNode.value(node, -1);
}

Item* VLPullRequestsConversationModel::itemForIndex(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<Item*>(static_cast<KDTreeNode*>(index.internalPointer())) : nullptr;
}

QModelIndex VLPullRequestsConversationModel::indexForItem(const KDTreeNode* item) const
{
    if (!item)
        return {};
    const int row = rowOfNode(item);
    return row < 0 ? QModelIndex() : createIndex(row, 0, item);
}

QModelIndex VLPullRequestsConversationModel::index(int row, int column, const QModelIndex& parent) const
{
    const QList<KDTreeNode::Pointer>& nodes = childNodes(itemForIndex(parent));
    if (column != 0 || row < 0 || row >= nodes.size())
        return {};
    return createIndex(row, 0, nodes[row].get());
}

QModelIndex VLPullRequestsConversationModel::parent(const QModelIndex& child) const
{
    const Item* item = itemForIndex(child);
    return item ? indexForItem(item->parentNode()) : QModelIndex();
}

int VLPullRequestsConversationModel::rowCount(const QModelIndex& parent) const
{
    return parent.column() > 0 ? 0 : int(childNodes(itemForIndex(parent)).size());
}

int VLPullRequestsConversationModel::columnCount(const QModelIndex&) const
{
    return 1;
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
        return int(item->kind());
    case IdentifierRole:
        return item->identifier();
    case BodyRole:
        return item->body();
    case UsernameRole:
        return item->username();
    case AvatarURLRole:
        return item->userAvatarURL();
    case DateRole:
        return item->kind() == Item::Kind::Header || item->kind() == Item::Kind::AddComment ? QVariant()
                                                                                           : QVariant(item->itemDate());
    case InfoRole:
        return item->kind() == Item::Kind::Header ? headerInfo(*item) : QVariant();
    case ActionsRole:
        return rowActions(*item);
    case SignatureIconRole:
        if (item->commit() && item->commit()->gpgSignature())
            return VLGPGSignatureImages::statusIndicatorImageForSignature(*item->commit()->gpgSignature());
        return {};
    case CanShowSignatureRole:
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
    if (!item || item->kind() == Item::Kind::Spacer)
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void VLPullRequestsConversationModel::treeManagerWillDeleteItemsAtIndexPaths(KDTreeManager&, const QList<int>& indexes,
                                                                              KDTreeNode* parent)
{
    beginRemoveRows(indexForItem(parent), indexes.first(), indexes.last());
}

void VLPullRequestsConversationModel::treeManagerDidDeleteItemsAtIndexPaths(KDTreeManager&, const QList<int>&,
                                                                             KDTreeNode*)
{
    m_rowsByNode.clear();
    endRemoveRows();
}

void VLPullRequestsConversationModel::treeManagerWillInsertItemsAtIndexPaths(KDTreeManager&, const QList<int>& indexes,
                                                                              KDTreeNode* parent)
{
    beginInsertRows(indexForItem(parent), indexes.first(), indexes.last());
}

void VLPullRequestsConversationModel::treeManagerDidInsertItemsAtIndexPaths(KDTreeManager&, const QList<int>&,
                                                                             KDTreeNode*)
{
    m_rowsByNode.clear();
    endInsertRows();
}

void VLPullRequestsConversationModel::treeManagerWillMoveItemAtIndex(KDTreeManager&, int fromIndex,
                                                                      KDTreeNode* fromParent, int toIndex,
                                                                      KDTreeNode* toParent)
{
    // Qt names the row before which the moved row lands, as the rows stand before the move.
    const int destination = fromParent == toParent && toIndex > fromIndex ? toIndex + 1 : toIndex;
    beginMoveRows(indexForItem(fromParent), fromIndex, fromIndex, indexForItem(toParent), destination);
}

void VLPullRequestsConversationModel::treeManagerDidMoveItemAtIndex(KDTreeManager&, int, KDTreeNode*, int,
                                                                     KDTreeNode*)
{
    m_rowsByNode.clear();
    endMoveRows();
}

void VLPullRequestsConversationModel::treeManagerDidUpdateItems(KDTreeManager&, const QList<KDTreeNode*>& items)
{
    for (const KDTreeNode* item : items) {
        const QModelIndex index = indexForItem(item);
        if (index.isValid())
            Q_EMIT dataChanged(index, index);
    }
}

void VLPullRequestsConversationModel::pullRequestsConversationItemControllerDidReloadItems(
    VLPullRequestsConversationItemController&)
{
    Q_EMIT itemsDidReload();
}
