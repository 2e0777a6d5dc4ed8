#pragma once

#include "KDTreeManager.h"
#include "KDTreeManagerDelegate.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

// The trees of the pull requests a tab showed last, one tree manager each, the current one first,
// so a switch back shows the last rows at once. Only the current tree's steps reach the receiver;
// the tree's nodes are brought up to date by the function given. Main thread only.
class VLPullRequestTreeCache : private KDTreeManagerDelegate {
public:
    using UpdateItem = std::function<bool(KDTreeNode& item, const KDTreeNode& withItem)>;

    VLPullRequestTreeCache(qsizetype limit, UpdateItem updateItem);
    ~VLPullRequestTreeCache() override;

    void setReceiver(KDTreeManagerDelegate* receiver) { m_receiver = receiver; }
    KDTreeManager& treeManager() const { return *m_treeManager; }
    const QList<KDTreeNode::Pointer>& rootNodes() const { return m_treeManager->rootNodes(); }
    KDTreeNode* nodeForIdentifier(const QString& identifier) const
    {
        return m_treeManager->nodeForIdentifier(identifier);
    }

    // Makes the kept tree of the pull request key current, else a new one (an empty key's tree is
    // never kept). Nothing happens when it is current already; else `willReplace` and `didReplace`
    // run around the switch.
    void selectTree(const QString& key, const std::function<void()>& willReplace,
                    const std::function<void()>& didReplace);

    // The tree given, built elsewhere, becomes the current one in place of the current one, under
    // its key; `willReplace` and `didReplace` run around the switch.
    void replaceCurrentTree(const std::shared_ptr<KDTreeManager>& treeManager, const std::function<void()>& willReplace,
                            const std::function<void()>& didReplace);

private:
    struct Tree {
        QString key;
        std::shared_ptr<KDTreeManager> treeManager;
    };

    bool treeManagerUpdateItem(KDTreeManager& manager, KDTreeNode& item, const KDTreeNode& withItem) override;
    void treeManagerWillDeleteItemsAtIndexPaths(KDTreeManager& manager, const QList<int>& indexes,
                                                KDTreeNode* parent) override;
    void treeManagerDidDeleteItemsAtIndexPaths(KDTreeManager& manager, const QList<int>& indexes,
                                               KDTreeNode* parent) override;
    void treeManagerWillInsertItemsAtIndexPaths(KDTreeManager& manager, const QList<int>& indexes,
                                                KDTreeNode* parent) override;
    void treeManagerDidInsertItemsAtIndexPaths(KDTreeManager& manager, const QList<int>& indexes,
                                               KDTreeNode* parent) override;
    void treeManagerWillMoveItemAtIndex(KDTreeManager& manager, int fromIndex, KDTreeNode* fromParent, int toIndex,
                                        KDTreeNode* toParent) override;
    void treeManagerDidMoveItemAtIndex(KDTreeManager& manager, int fromIndex, KDTreeNode* fromParent, int toIndex,
                                       KDTreeNode* toParent) override;
    void treeManagerWillReorderItems(KDTreeManager& manager, KDTreeNode* parent) override;
    void treeManagerDidReorderItems(KDTreeManager& manager, KDTreeNode* parent) override;
    void treeManagerDidUpdateItems(KDTreeManager& manager, const QList<KDTreeNode*>& items) override;
    KDTreeManagerDelegate* receiverOf(const KDTreeManager& manager) const;

    const qsizetype m_limit;
    const UpdateItem m_updateItem;
    KDTreeManagerDelegate* m_receiver = nullptr;
    QList<Tree> m_trees;
    std::shared_ptr<KDTreeManager> m_treeManager;
};
