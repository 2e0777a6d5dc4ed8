/*
 * Keeps one tree manager per key, the latest selected first, so that going back to a key finds its
 * tree as it was left. This object is the delegate of the managers it holds and passes their
 * notifications on to one receiver, but only those of the current manager. A swap runs between two
 * callbacks, the first still seeing the old manager and the second the new one.
 */
#include "VLPullRequestTreeCache.h"

VLPullRequestTreeCache::VLPullRequestTreeCache(qsizetype limit, UpdateItem updateItem)
    : m_limit(limit)
    , m_updateItem(std::move(updateItem))
    , m_treeManager(std::make_shared<KDTreeManager>())
{
    // This first manager is current but has no key, so it is not in m_trees.
    m_treeManager->setDelegate(this);
}

VLPullRequestTreeCache::~VLPullRequestTreeCache()
{
    // The managers are shared and may outlive the cache, so none may keep a pointer to it. The
    // current one is cleared separately because it need not be in the list.
    for (const Tree& tree : std::as_const(m_trees))
        tree.treeManager->setDelegate(nullptr);
    m_treeManager->setDelegate(nullptr);
}

void VLPullRequestTreeCache::selectTree(const QString& key, const std::function<void()>& willReplace,
                                        const std::function<void()>& didReplace)
{
    if (!m_trees.isEmpty() && !key.isEmpty() && m_trees.first().key == key)
        return;
    std::shared_ptr<KDTreeManager> treeManager;
    for (qsizetype index = 0; index < m_trees.size(); ++index)
        if (!key.isEmpty() && m_trees[index].key == key) {
            // Taking the entry out lets the prepend below put it back in front without a
            // duplicate.
            treeManager = m_trees.takeAt(index).treeManager;
            break;
        }
    // An empty key matches no entry, so it gets a new manager each time, and that one is not
    // stored.
    if (!treeManager) {
        treeManager = std::make_shared<KDTreeManager>();
        treeManager->setDelegate(this);
    }
    willReplace();
    m_treeManager = treeManager;
    didReplace();
    if (key.isEmpty())
        return;
    m_trees.prepend({key, treeManager});
    // With a limit of 2 and the keys b, a held, selecting c gives c, b, a, and a is dropped. Its
    // manager may still be held elsewhere, so it is detached first.
    while (m_trees.size() > m_limit)
        m_trees.takeLast().treeManager->setDelegate(nullptr);
}

void VLPullRequestTreeCache::replaceCurrentTree(const std::shared_ptr<KDTreeManager>& treeManager,
                                                const std::function<void()>& willReplace,
                                                const std::function<void()>& didReplace)
{
    // The new manager must differ from the current one, whose delegate is cleared further down.
    treeManager->setDelegate(this);
    willReplace();
    // The entry keeps its key and place, so selecting that key later finds the new tree. A current
    // tree without a key matches nothing here.
    for (Tree& tree : m_trees)
        if (tree.treeManager == m_treeManager)
            tree.treeManager = treeManager;
    m_treeManager->setDelegate(nullptr);
    m_treeManager = treeManager;
    didReplace();
}

// Answers for any manager, current or not, unlike the notifications below.
bool VLPullRequestTreeCache::treeManagerUpdateItem(KDTreeManager&, KDTreeNode& item, const KDTreeNode& withItem)
{
    return m_updateItem(item, withItem);
}

// Compared by address; null, also when no receiver is set, means the notification is dropped.
KDTreeManagerDelegate* VLPullRequestTreeCache::receiverOf(const KDTreeManager& manager) const
{
    return &manager == m_treeManager.get() ? m_receiver : nullptr;
}

// The receiver is looked up anew for each call, so a swap between a "will" and its "did" would
// leave the receiver with half a pair.
void VLPullRequestTreeCache::treeManagerWillDeleteItemsAtIndexPaths(KDTreeManager& manager, const QList<int>& indexes,
                                                                    KDTreeNode* parent)
{
    if (KDTreeManagerDelegate* receiver = receiverOf(manager))
        receiver->treeManagerWillDeleteItemsAtIndexPaths(manager, indexes, parent);
}

void VLPullRequestTreeCache::treeManagerDidDeleteItemsAtIndexPaths(KDTreeManager& manager, const QList<int>& indexes,
                                                                   KDTreeNode* parent)
{
    if (KDTreeManagerDelegate* receiver = receiverOf(manager))
        receiver->treeManagerDidDeleteItemsAtIndexPaths(manager, indexes, parent);
}

void VLPullRequestTreeCache::treeManagerWillInsertItemsAtIndexPaths(KDTreeManager& manager, const QList<int>& indexes,
                                                                    KDTreeNode* parent)
{
    if (KDTreeManagerDelegate* receiver = receiverOf(manager))
        receiver->treeManagerWillInsertItemsAtIndexPaths(manager, indexes, parent);
}

void VLPullRequestTreeCache::treeManagerDidInsertItemsAtIndexPaths(KDTreeManager& manager, const QList<int>& indexes,
                                                                   KDTreeNode* parent)
{
    if (KDTreeManagerDelegate* receiver = receiverOf(manager))
        receiver->treeManagerDidInsertItemsAtIndexPaths(manager, indexes, parent);
}

void VLPullRequestTreeCache::treeManagerWillMoveItemAtIndex(KDTreeManager& manager, int fromIndex,
                                                            KDTreeNode* fromParent, int toIndex, KDTreeNode* toParent)
{
    if (KDTreeManagerDelegate* receiver = receiverOf(manager))
        receiver->treeManagerWillMoveItemAtIndex(manager, fromIndex, fromParent, toIndex, toParent);
}

void VLPullRequestTreeCache::treeManagerDidMoveItemAtIndex(KDTreeManager& manager, int fromIndex,
                                                           KDTreeNode* fromParent, int toIndex, KDTreeNode* toParent)
{
    if (KDTreeManagerDelegate* receiver = receiverOf(manager))
        receiver->treeManagerDidMoveItemAtIndex(manager, fromIndex, fromParent, toIndex, toParent);
}

void VLPullRequestTreeCache::treeManagerWillReorderItems(KDTreeManager& manager, KDTreeNode* parent)
{
    if (KDTreeManagerDelegate* receiver = receiverOf(manager))
        receiver->treeManagerWillReorderItems(manager, parent);
}

void VLPullRequestTreeCache::treeManagerDidReorderItems(KDTreeManager& manager, KDTreeNode* parent)
{
    if (KDTreeManagerDelegate* receiver = receiverOf(manager))
        receiver->treeManagerDidReorderItems(manager, parent);
}

// Comes alone, with no "will" call before it.
void VLPullRequestTreeCache::treeManagerDidUpdateItems(KDTreeManager& manager, const QList<KDTreeNode*>& items)
{
    if (KDTreeManagerDelegate* receiver = receiverOf(manager))
        receiver->treeManagerDidUpdateItems(manager, items);
}
