/*
 * Keeps a tree outline in step with the pull request it shows. While the tab is visible its
 * observers run, and a remote operation or a matching service notification leads to update() and
 * then reloadItems(). The tree changes that follow come back through the treeManager callbacks and
 * go on to the outline model. Selection changes are stored under the current pull request's key,
 * except while m_isRestoring marks them as made by the code itself. The outline and model pointers
 * stay null until makeOutlineView() has run, so the callbacks test for that.
 */
#include "VLPullRequestsTabViewController.h"

#include "UserDefaults.h"
#include "VLGitDiffOptions.h"
#include "VLGitRepository.h"
#include "VLMenuItem.h"
#include "VLPullRequestActionSenderValidator.h"
#include "VLPullRequestKeys.h"
#include "VLPullRequestRevisions.h"
#include "VLPullRequestsOutlineModel.h"
#include "VLRepositoryUIController.h"
#include "VLSearchController.h"
#include "VLSearchControllerManager.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceNotificationManager.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"
#include "VLServiceRepository.h"
#include "VLServicesObserver.h"
#include "VLUserDefaultsKeyObserver.h"
#include "VLWindowObserver.h"

#include <QApplication>
#include <QMenu>
#include <QTreeView>

namespace {

constexpr char ContextLinesDefault[] = "VLUserDefaultsDiffContextLines";
constexpr char MergeDiffModeDefault[] = "VLUserDefaultsHistoryMergeDiffMode";

} // namespace

VLPullRequestsTabViewController::VLPullRequestsTabViewController(QObject* parent)
    : VLBaseRepositoryViewController(parent)
    , m_servicesObserver(std::make_unique<VLServicesObserver>(this))
{
}

VLPullRequestsTabViewController::~VLPullRequestsTabViewController()
{
    // Runs again here even when the subclass's destructor has already called it, so each step in
    // releaseItems() has to bear repeating.
    releaseItems();
}

void VLPullRequestsTabViewController::releaseItems()
{
    // An empty provider cuts the model off from the item controller's tree; the model is null if
    // the view was never built.
    if (m_model)
        m_model->setRootNodesProvider({});
    m_servicesObserver->stopObserving();
}

QTreeView* VLPullRequestsTabViewController::makeOutlineView(
    KDItemViewActions<QTreeView>* outline, VLPullRequestsOutlineModel* model, const QString& objectName,
    std::function<const QList<std::shared_ptr<KDTreeNode>>&()> rootNodes)
{
    // The model gets its provider before the view gets the model, because setModel() lets the view
    // ask for rows at once.
    m_model = model;
    m_model->setRootNodesProvider(std::move(rootNodes));
    m_outlineView = outline;
    m_outlineView->setObjectName(objectName);
    m_outlineView->setHeaderHidden(true);
    m_outlineView->setModel(m_model);
    m_outlineView->setAnimated(false);
    // Rows may differ in height, so the view measures them one by one instead of applying the
    // first row's height throughout.
    m_outlineView->setUniformRowHeights(false);
    m_outlineView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Leaves the double click free for the tab's own action; expanding stays with the arrow and
    // the keyboard.
    m_outlineView->setExpandsOnDoubleClick(false);
    m_outlineView->setContextMenuPolicy(Qt::CustomContextMenu);
    // Must come after setModel(), which gives the view a new selection model; a connection made
    // earlier would listen to the old one.
    connect(m_outlineView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { storeSelection(); });
    // For a scroll area such as the tree view the requested point is in viewport coordinates,
    // hence the mapping through viewport(). A null or empty menu shows nothing.
    connect(m_outlineView, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        if (QMenu* menu = contextMenu(); menu && !menu->isEmpty())
            menu->popup(m_outlineView->viewport()->mapToGlobal(point));
    });
    return m_outlineView;
}

void VLPullRequestsTabViewController::viewDidAppear()
{
    VLBaseRepositoryViewController::viewDidAppear();
    m_servicesObserver->startObserving();
    userDefaultsObserver().startObserving();
    if (VLWindowObserver* observer = windowObserver())
        observer->startObserving();
    // Looked up at each appearance because it depends on the window the view is in now. The scope
    // is registered before it is activated, and without a controller the tab works unsearched.
    m_searchController = VLSearchControllerManager::sharedManager().searchControllerForWindow(view()->window());
    if (m_searchController) {
        m_searchController->registerSearchScopeConfiguration(m_searchScopeConfiguration);
        m_searchController->activateSearchScopeConfiguration(m_searchScopeConfiguration);
    }
    // Changes that happened while the tab was hidden went unobserved, so the state is brought up
    // to date first and the rows are loaded after it.
    update();
    reloadItems();
}

void VLPullRequestsTabViewController::viewWillDisappear()
{
    VLBaseRepositoryViewController::viewWillDisappear();
    m_servicesObserver->stopObserving();
    userDefaultsObserver().stopObserving();
    if (VLWindowObserver* observer = windowObserver())
        observer->stopObserving();
    // The scope is withdrawn while the pointer is still set. Once it is null,
    // searchControllerDidUpdate() reports an empty search and focus changes activate nothing.
    if (m_searchController)
        m_searchController->unregisterSearchScopeConfiguration(m_searchScopeConfiguration);
    m_searchController = nullptr;
}

void VLPullRequestsTabViewController::windowDidChangeFirstResponder()
{
    // Null when no widget of the application has the focus. isAncestorOf() is false for the view
    // itself, so the focus has to be on a widget inside it.
    const QWidget* focus = QApplication::focusWidget();
    if (m_searchController && isViewLoaded() && focus && view()->isAncestorOf(focus))
        m_searchController->activateSearchScopeConfiguration(m_searchScopeConfiguration);
}

void VLPullRequestsTabViewController::searchControllerDidUpdate()
{
    // Without a controller this counts as no search, which passes two null strings on and so lifts
    // the filter. Text is trimmed: "  fix " arrives as "fix", and a token of blanks arrives as
    // empty text.
    const auto search = m_searchController ? m_searchController->activeSearch() : QList<VLSearchToken>();
    // Only the first token counts.
    if (search.isEmpty())
        searchDidChange(QString(), QString());
    else
        searchDidChange(search.first().filterName, search.first().searchText.trimmed());
}

void VLPullRequestsTabViewController::searchControllerDidEndSearching()
{
    searchDidChange(QString(), QString());
}

QWidget* VLPullRequestsTabViewController::searchControllerKeyView()
{
    return m_outlineView;
}

QString VLPullRequestsTabViewController::currentPullRequestKey() const
{
    // The pointer can outlive the pull request's data, so destruction is tested before the key is
    // computed. Callers treat the empty key as having no pull request.
    return m_pullRequest && !VLPullRequestKeys::isDestroyed(*m_pullRequest)
               ? VLPullRequestKeys::pullRequestKey(*m_pullRequest)
               : QString();
}

QString VLPullRequestsTabViewController::pullRequestIdentifier() const
{
    if (!m_pullRequest || VLPullRequestKeys::isDestroyed(*m_pullRequest))
        return QString();
    const auto user = m_pullRequest->user();
    // A missing user or service only leaves the name out, and without a repository the hashes come
    // from default-constructed revisions. The identifier is then less specific but still usable
    // for comparison.
    const auto service = user ? user->service() : nullptr;
    const VLPullRequestRevisions revisions = repository()
                                                 ? VLPullRequestRevisions::revisionsOfPullRequest(*m_pullRequest, *repository())
                                                 : VLPullRequestRevisions();
    // Both commits are part of it: a fetch that moves the base and a pushed head both reload.
    return (service ? service->name() : QString()) + revisions.baseCommitHash + revisions.headCommitHash +
           m_pullRequest->identifier();
}

std::shared_ptr<VLGitDiffOptions> VLPullRequestsTabViewController::diffOptions()
{
    // Built on first use and shared until prepareForUpdate() drops it, so callers between two
    // updates get the same object.
    if (!m_diffOptions) {
        m_diffOptions = std::make_shared<VLGitDiffOptions>();
        // The clamp comes before the unsigned cast: a stored -3 becomes 0, where a bare cast would
        // give 18446744073709551613 lines.
        m_diffOptions->contextLines =
            quint64(qMax<qint64>(0, userDefaults().integerForKey(QString::fromLatin1(ContextLinesDefault))));
        m_diffOptions->mergeDiffMode = userDefaults().integerForKey(QString::fromLatin1(MergeDiffModeDefault));
    }
    return m_diffOptions;
}

void VLPullRequestsTabViewController::repositoryDidChange()
{
    VLBaseRepositoryViewController::repositoryDidChange();
    update();
}

void VLPullRequestsTabViewController::prepareForUpdate()
{
    VLBaseRepositoryViewController::prepareForUpdate();
    // Drops only this controller's reference; whoever still holds the old options keeps them
    // unchanged, and the next diffOptions() reads the settings anew.
    m_diffOptions.reset();
}

QSet<QString>& VLPullRequestsTabViewController::identifiersOfCurrentPullRequest(QCache<QString, QSet<QString>>& cache)
{
    // The cache owns the set and evicts the least recently used one beyond its limit. Use the
    // returned reference at once and don't keep it across another insertion. Without a pull
    // request the key is empty, and callers share the set stored under it.
    const QString pullRequestKey = currentPullRequestKey();
    if (!cache.contains(pullRequestKey))
        cache.insert(pullRequestKey, new QSet<QString>);
    return *cache.object(pullRequestKey);
}

void VLPullRequestsTabViewController::restoreSelection(
    const std::function<KDTreeNode*(const QString& identifier)>& nodeForIdentifier)
{
    // Gathers the rows first and applies them in one select() call. Identifiers that no longer
    // have a node are skipped, and with nothing remembered the empty selection clears the outline.
    QItemSelection selection;
    if (const QStringList* selected = m_selectedIdentifiers.object(currentPullRequestKey()))
        for (const QString& identifier : *selected)
            if (const KDTreeNode* node = nodeForIdentifier(identifier)) {
                const QModelIndex index = m_model->indexForNode(node);
                selection.select(index, index);
            }
    // The earlier value is put back instead of false, so a caller that raised the flag around a
    // longer restoration keeps it raised. Without the flag, storeSelection() would overwrite the
    // remembered rows with just those found.
    const bool wasRestoring = m_isRestoring;
    m_isRestoring = true;
    m_outlineView->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    m_isRestoring = wasRestoring;
}

void VLPullRequestsTabViewController::storeSelection()
{
    // Selection changes made by the code are not the user's choice, and without a key there is
    // nothing to store them under. A selection the user clears is stored as an empty list, so it
    // stays cleared.
    if (m_isRestoring || currentPullRequestKey().isEmpty())
        return;
    QStringList selected;
    for (const QModelIndex& index : m_outlineView->selectionModel()->selectedIndexes())
        if (const KDTreeNode* node = m_model->nodeForIndex(index))
            selected.append(node->identifier());
    // Replaces the earlier list for this key; the cache takes ownership of the new one.
    m_selectedIdentifiers.insert(currentPullRequestKey(), new QStringList(selected));
}

QList<KDTreeNode*> VLPullRequestsTabViewController::affectedNodes() const
{
    QList<KDTreeNode*> nodes;
    if (!m_outlineView)
        return nodes;
    const QModelIndex clicked = m_outlineView->clickedIndex();
    // With rows 2 and 3 selected, a click on row 5 yields row 5 alone, while a click on row 3
    // falls through and yields both. An invalid clicked index also falls through to the selection.
    if (clicked.isValid() && !m_outlineView->selectionModel()->isSelected(clicked)) {
        if (KDTreeNode* node = m_model->nodeForIndex(clicked))
            nodes.append(node);
        return nodes;
    }
    for (const QModelIndex& index : m_outlineView->selectionModel()->selectedRows())
        if (KDTreeNode* node = m_model->nodeForIndex(index))
            nodes.append(node);
    return nodes;
}

void VLPullRequestsTabViewController::beginReplacingItems()
{
    if (m_model)
        m_model->beginReplacingNodes();
}

void VLPullRequestsTabViewController::endReplacingItems()
{
    if (!m_model)
        return;
    // Swapping the nodes can change the selection, and the raised flag keeps that from being
    // stored as the new pull request's selection.
    m_isRestoring = true;
    m_model->endReplacingNodes();
    m_isRestoring = false;
}

void VLPullRequestsTabViewController::validateMenuItems(QMenu& menu) const
{
    const auto validator = VLPullRequestActionSenderValidator::validatorWithRepository(repository());
    // Validation can only disable: an item the generator already disabled stays so, and commands
    // the validator doesn't handle keep their state. Just the menu's direct actions are visited,
    // not those inside submenus.
    for (QAction* action : menu.actions())
        if (!action->isSeparator() && validator->canValidateMenuItem(action))
            action->setEnabled(action->isEnabled() && validator->validateMenuItem(action));
}

void VLPullRequestsTabViewController::registerFileAction(
    const QString& command, void (VLRepositoryUIController::*show)(const QString& filePath, const QString& revision))
{
    registerAction(command, [this, show](QObject* sender) {
        // File and revision are read from the sender when the command runs, so one registration
        // serves each menu item with that command. An incomplete payload or a missing repository
        // makes it a no-op.
        const VLMenuItem::Payload payload = VLMenuItem::payloadValue(qobject_cast<QAction*>(sender));
        if (!payload.filePath.isEmpty() && !payload.revision.isEmpty() && repository())
            (VLRepositoryUIController::sharedControllerForRepository(repository()).get()->*show)(payload.filePath,
                                                                                                payload.revision);
    });
}

void VLPullRequestsTabViewController::servicePullRequestsDidUpdate(const Notification& notification)
{
    const ObjectID linked = VLServiceNotificationManager::serviceRepositoryID(notification);
    const auto head = m_pullRequest ? m_pullRequest->branch() : nullptr;
    const auto base = m_pullRequest ? m_pullRequest->baseBranch() : nullptr;
    // Head and base are compared separately because a pull request from a fork has them in
    // different repositories, and news of either matters. Notifications about other repositories
    // cause no reload.
    if ((head && head->repository() && head->repository()->objectID() == linked) ||
        (base && base->repository() && base->repository()->objectID() == linked)) {
        update();
        reloadItems();
    }
}

void VLPullRequestsTabViewController::repositoryDidFinishRemoteOperation(const Notification&)
{
    // Reloads without comparing repositories, since the operation may have moved the base or head
    // commit.
    update();
    reloadItems();
}

void VLPullRequestsTabViewController::treeManagerWillDeleteItemsAtIndexPaths(KDTreeManager& manager,
                                                                             const QList<int>& indexes,
                                                                             KDTreeNode* parent)
{
    // This and the callbacks below pass the step on synchronously. Qt models must announce a
    // change before the data changes and finish it afterwards, so each "will" has to reach the
    // model ahead of its "did".
    if (m_model)
        m_model->treeManagerWillDeleteItemsAtIndexPaths(manager, indexes, parent);
}

void VLPullRequestsTabViewController::treeManagerDidDeleteItemsAtIndexPaths(KDTreeManager& manager,
                                                                            const QList<int>& indexes,
                                                                            KDTreeNode* parent)
{
    if (m_model)
        m_model->treeManagerDidDeleteItemsAtIndexPaths(manager, indexes, parent);
}

void VLPullRequestsTabViewController::treeManagerWillInsertItemsAtIndexPaths(KDTreeManager& manager,
                                                                             const QList<int>& indexes,
                                                                             KDTreeNode* parent)
{
    if (m_model)
        m_model->treeManagerWillInsertItemsAtIndexPaths(manager, indexes, parent);
}

void VLPullRequestsTabViewController::treeManagerDidInsertItemsAtIndexPaths(KDTreeManager& manager,
                                                                            const QList<int>& indexes,
                                                                            KDTreeNode* parent)
{
    if (m_model)
        m_model->treeManagerDidInsertItemsAtIndexPaths(manager, indexes, parent);
}

void VLPullRequestsTabViewController::treeManagerWillMoveItemAtIndex(KDTreeManager& manager, int fromIndex,
                                                                     KDTreeNode* fromParent, int toIndex,
                                                                     KDTreeNode* toParent)
{
    // Indexes go through as the tree manager gives them; any conversion to Qt's rule for the
    // destination row of a move is left to the model.
    if (m_model)
        m_model->treeManagerWillMoveItemAtIndex(manager, fromIndex, fromParent, toIndex, toParent);
}

void VLPullRequestsTabViewController::treeManagerDidMoveItemAtIndex(KDTreeManager& manager, int fromIndex,
                                                                    KDTreeNode* fromParent, int toIndex,
                                                                    KDTreeNode* toParent)
{
    if (m_model)
        m_model->treeManagerDidMoveItemAtIndex(manager, fromIndex, fromParent, toIndex, toParent);
}

void VLPullRequestsTabViewController::treeManagerWillReorderItems(KDTreeManager& manager, KDTreeNode* parent)
{
    if (m_model)
        m_model->treeManagerWillReorderItems(manager, parent);
}

void VLPullRequestsTabViewController::treeManagerDidReorderItems(KDTreeManager& manager, KDTreeNode* parent)
{
    if (m_model)
        m_model->treeManagerDidReorderItems(manager, parent);
}

void VLPullRequestsTabViewController::treeManagerDidUpdateItems(KDTreeManager& manager, const QList<KDTreeNode*>& items)
{
    if (m_model)
        m_model->treeManagerDidUpdateItems(manager, items);
}
