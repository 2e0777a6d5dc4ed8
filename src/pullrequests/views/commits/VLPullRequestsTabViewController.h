#pragma once

#include "KDItemViewActions.h"
#include "KDTreeManagerDelegate.h"
#include "VLBaseRepositoryViewController.h"
#include "VLSearchControllerDelegate.h"
#include "VLServicesObserving.h"

#include <QCache>
#include <QSet>
#include <QStringList>
#include <QTreeView>
#include <functional>
#include <memory>

class KDTreeNode;
class QMenu;
class VLGitDiffOptions;
class VLPullRequestsOutlineModel;
class VLRepositoryUIController;
class VLSearchController;
class VLSearchScopeConfiguration;
class VLServicePullRequest;
class VLServicesObserver;

// What a pull request's Commits and Changeset tabs share: the outline that follows the tab's tree
// step by step, the selection kept per pull request (the last ten), the window's search scope
// while shown, and a reload each time the tab is shown, after a remote operation and when the
// service data of the pull request's repositories changes. The tree's steps come in through the
// item controller's delegate, which both tabs are.
class VLPullRequestsTabViewController : public VLBaseRepositoryViewController,
                                        public VLServicesObserving,
                                        public VLSearchControllerDelegate,
                                        public virtual KDTreeManagerDelegate {
    Q_OBJECT
public:
    static constexpr int PullRequestMemoryLimit = 10;

    ~VLPullRequestsTabViewController() override;

    const std::shared_ptr<VLServicePullRequest>& pullRequest() const { return m_pullRequest; }
    void setPullRequest(const std::shared_ptr<VLServicePullRequest>& pullRequest) { m_pullRequest = pullRequest; }
    QTreeView* outlineView() const { return m_outlineView; }
    // Fills the menu for the affected rows (what right-clicking shows).
    virtual QMenu* contextMenu() = 0;

    void servicePullRequestsDidUpdate(const Notification& notification) override;
    void repositoryDidFinishRemoteOperation(const Notification& notification) override;
    // The focus moving into the tab makes its scope the search field's.
    void windowDidChangeFirstResponder() override;
    // The first token of the window's search narrows the rows.
    void searchControllerDidUpdate() override;
    void searchControllerDidEndSearching() override;
    QWidget* searchControllerKeyView() override;

    void treeManagerWillDeleteItemsAtIndexPaths(KDTreeManager&, const QList<int>& indexes, KDTreeNode* parent) override;
    void treeManagerDidDeleteItemsAtIndexPaths(KDTreeManager&, const QList<int>& indexes, KDTreeNode* parent) override;
    void treeManagerWillInsertItemsAtIndexPaths(KDTreeManager&, const QList<int>& indexes, KDTreeNode* parent) override;
    void treeManagerDidInsertItemsAtIndexPaths(KDTreeManager&, const QList<int>& indexes, KDTreeNode* parent) override;
    void treeManagerWillMoveItemAtIndex(KDTreeManager&, int fromIndex, KDTreeNode* fromParent, int toIndex,
                                        KDTreeNode* toParent) override;
    void treeManagerDidMoveItemAtIndex(KDTreeManager&, int fromIndex, KDTreeNode* fromParent, int toIndex,
                                       KDTreeNode* toParent) override;
    void treeManagerWillReorderItems(KDTreeManager& manager, KDTreeNode* parent) override;
    void treeManagerDidReorderItems(KDTreeManager& manager, KDTreeNode* parent) override;
    void treeManagerDidUpdateItems(KDTreeManager&, const QList<KDTreeNode*>& items) override;

protected:
    explicit VLPullRequestsTabViewController(QObject* parent);

    // The tab's scope of the window's search, registered while the tab is shown.
    void setSearchScopeConfiguration(std::shared_ptr<VLSearchScopeConfiguration> configuration)
    {
        m_searchScopeConfiguration = std::move(configuration);
    }

    // The outline outlives the item controller: the subclass's destructor lets go of its rows
    // first, so nothing reads them meanwhile.
    void releaseItems();
    // Loads the tab's rows again.
    virtual void reloadItems() = 0;
    // The search's first token (filter and trimmed text), or nothing.
    virtual void searchDidChange(const QString& filterName, const QString& searchText) = 0;

    // Sets up the outline of the tab's rows with what both tabs show alike; `rootNodes` gives the tree.
    QTreeView* makeOutlineView(KDItemViewActions<QTreeView>* outline, VLPullRequestsOutlineModel* model,
                               const QString& objectName,
                               std::function<const QList<std::shared_ptr<KDTreeNode>>&()> rootNodes);
    // The subclass sets the keys of the settings it follows first.
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void repositoryDidChange() override;
    void prepareForUpdate() override;

    // Empty without a pull request or for a destroyed one.
    QString currentPullRequestKey() const;
    // Changes with the service, the pull request and its base and head commits.
    QString pullRequestIdentifier() const;
    // From the settings, read again at every update.
    std::shared_ptr<VLGitDiffOptions> diffOptions();
    // The current pull request's set in one of the tab's caches.
    QSet<QString>& identifiersOfCurrentPullRequest(QCache<QString, QSet<QString>>& cache);
    // Selects the rows selected when the pull request was last shown.
    void restoreSelection(const std::function<KDTreeNode*(const QString& identifier)>& nodeForIdentifier);
    // The clicked row when it is not selected, else the selection.
    QList<KDTreeNode*> affectedNodes() const;
    template <class Item> QList<Item*> affectedItemsOfClass() const
    {
        QList<Item*> items;
        for (KDTreeNode* node : affectedNodes())
            items.append(static_cast<Item*>(node));
        return items;
    }
    // The generator's menu for the affected rows, its pull-request commands validated.
    template <class Item, class Generator> QMenu* contextMenuOfGenerator(Generator& generator)
    {
        QList<const Item*> items;
        for (Item* item : affectedItemsOfClass<Item>())
            items.append(item);
        generator.setAffectedItems(items);
        generator.update();
        generator.setAffectedItems({});
        QMenu* menu = generator.menu();
        if (menu)
            validateMenuItems(*menu);
        return menu;
    }
    // Around the item controller's switch to another pull request's tree.
    void beginReplacingItems();
    void endReplacingItems();
    // Disables the menu's pull-request commands that the window's validation refuses.
    void validateMenuItems(QMenu& menu) const;
    // A command on a file at a revision, carried by the menu item's payload.
    void registerFileAction(const QString& command,
                            void (VLRepositoryUIController::*show)(const QString& filePath, const QString& revision));

    // Raised while the tab itself expands or selects rows, so it does not take them for the user's.
    bool m_isRestoring = false;

private:
    void storeSelection();

    std::shared_ptr<VLServicePullRequest> m_pullRequest;
    std::unique_ptr<VLServicesObserver> m_servicesObserver;
    std::shared_ptr<VLSearchScopeConfiguration> m_searchScopeConfiguration;
    VLSearchController* m_searchController = nullptr;
    std::shared_ptr<VLGitDiffOptions> m_diffOptions;
    QCache<QString, QStringList> m_selectedIdentifiers{PullRequestMemoryLimit};
    KDItemViewActions<QTreeView>* m_outlineView = nullptr;
    VLPullRequestsOutlineModel* m_model = nullptr;
};
