#pragma once

#include "KDTreeNode.h"
#include "VLPullRequestsConversationItemControllerDelegate.h"

#include <QAbstractItemModel>
#include <QHash>

class VLPullRequestsConversationItem;
class VLPullRequestsConversationItemController;

// The conversation's timeline as an outline model, following the tree manager step by step.
class VLPullRequestsConversationModel : public QAbstractItemModel,
                                        public VLPullRequestsConversationItemControllerDelegate {
    Q_OBJECT
public:
    enum Role {
        KindRole = Qt::UserRole + 1, // VLPullRequestsConversationItem::Kind as int
        IdentifierRole,
        BodyRole,     // markdown of the description and of comments
        UsernameRole,
        DateRole,
        InfoRole,     // the header's "ada wants to merge topic into main"
        AvatarURLRole, // the service's avatar of the author of the description or a comment
        ActionsRole,   // description and comment: the commands of the row's own buttons
        SignatureIconRole,    // commit: its signature's status, when it was verified
        CanShowSignatureRole, // commit: a good signature, whose details open from its mark
        AssigneesRole,        // header: one map per assignee, "avatarURL" and "name"
    };

    // The title of a row's button for its command.
    static QString titleForRowAction(const QString& command);

    explicit VLPullRequestsConversationModel(QObject* parent = nullptr);
    ~VLPullRequestsConversationModel() override;

    void setItemController(VLPullRequestsConversationItemController* controller);
    VLPullRequestsConversationItem* itemForIndex(const QModelIndex& index) const;
    QModelIndex indexForItem(const KDTreeNode* item) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

Q_SIGNALS:
    void itemsDidReload();

private:
    const QList<KDTreeNode::Pointer>& childNodes(const KDTreeNode* parent) const;
    int rowOfNode(const KDTreeNode* node) const;

    void treeManagerWillDeleteItemsAtIndexPaths(KDTreeManager&, const QList<int>& indexes, KDTreeNode* parent) override;
    void treeManagerDidDeleteItemsAtIndexPaths(KDTreeManager&, const QList<int>& indexes, KDTreeNode* parent) override;
    void treeManagerWillInsertItemsAtIndexPaths(KDTreeManager&, const QList<int>& indexes, KDTreeNode* parent) override;
    void treeManagerDidInsertItemsAtIndexPaths(KDTreeManager&, const QList<int>& indexes, KDTreeNode* parent) override;
    void treeManagerWillMoveItemAtIndex(KDTreeManager&, int fromIndex, KDTreeNode* fromParent, int toIndex,
                                        KDTreeNode* toParent) override;
    void treeManagerDidMoveItemAtIndex(KDTreeManager&, int fromIndex, KDTreeNode* fromParent, int toIndex,
                                       KDTreeNode* toParent) override;
    void treeManagerDidUpdateItems(KDTreeManager&, const QList<KDTreeNode*>& items) override;
    void pullRequestsConversationItemControllerDidReloadItems(VLPullRequestsConversationItemController&) override;

    VLPullRequestsConversationItemController* m_itemController = nullptr;
    mutable QHash<const KDTreeNode*, int> m_rowsByNode;
};
